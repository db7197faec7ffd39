// cPaginas: the survey reader of pages and page rules for the survey check, the question reader
// and the web generators. A page is named by its display position (PagId only) or by its id.
// A page with a condition row either always leads to one page (TipoRegla above 0) or goes by
// the answers: its rules 1..CuantasReglas, each with its conditions (answer options that must
// be chosen) and target page, and the otherwise page FalsePagIDPagina. Frame: SurveyReaderFrame.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "document/QuestionRecord.h"
#include "webgen/SurveyReaderFrame.h"

class cPaginas : public SurveyReaderFrame {
  public:
    explicit cPaginas(Database* database) : SurveyReaderFrame(database) {}

    // ---- Pages ----
    int Total();
    bool Final(int pagid);
    QString Mensaje(int pagid);
    // The id of the page at the display position; 0 when none stands there.
    int PagId(int orden);
    // True when the page holds a question that requires an answer.
    bool Obligatorio(int pagid);
    // True when the page's form calls the check script: it holds a question that requires an
    // answer, or a ranking, whose buttons call radio_ranking.
    bool NeedsCheckScript(int pagid);
    // True when some page of the survey passes the page test (Obligatorio, NeedsCheckScript,
    // TieneFecha).
    bool AnyPage(bool (cPaginas::*holds)(int));
    // The earlier go-to-page model; nothing calls it.
    bool SiguientesPaginas_GARBAGE(int pagid, int& truepagid, int& falsepagid);
    int Orden(int pagid);
    QString Titulo(int pagid);
    // True, with the address in url, for a final page that sends the respondent to a non-empty
    // address; False and the empty text otherwise.
    bool FinalURL(int pagid, QString& url);
    // Retired with the tables of the earlier go-to-page model; they fail on current documents.
    void Get_IRAPaginas_RESIDs_GARBAGE(int pagid, QList<int>& resids);
    int Get_CondicionIRA_Values_GARBAGE(int pagid, int& truepagid, int& falsepagid);
    bool MinConditions_GARBAGE(int pagid, int& cuantas);

    // ---- Page rules ----
    bool TieneReglas(int pagid);
    // The page always leads to this page when it is 1 or more; 0: the page goes by the answers.
    int TipoRegla(int pagid);
    // " && " when the rule's conditions must all hold, " || " when any one will do.
    QString ReglasAndOr(int regid);
    int CuantasReglas(int pagid);
    // The page's rule at order n (from 1); 0 when there is none.
    int RegID(int pagid, int n);
    int CuantasCondiciones(int regid);
    // The rule's k-th condition (from 1) in condition id order; 0 past the last.
    int CodID(int regid, int k);
    int PreIDCondicion(int codid);
    int ResIDCondicion(int codid);
    int TruePagIDRegla(int regid);
    int FalsePagIDPagina(int pagid);

    QString Estilo(int pagid);
    // True when the page holds a date question.
    bool TieneFecha(int pagid);

  private:
    // Whether one of the page's question records passes the test; a refused read fails so.
    bool AnyQuestion(int pagid, const QString& failure,
                     const std::function<bool(const QuestionRecord&)>& holds);
};
