// cPreguntas: the survey reader of questions for the survey check and the web generators: a
// question's texts, type, attribute and flags, the matrix or ranking block it belongs to, its
// validation bounds in the forms the generated PHP and JavaScript need, the length limit of its
// text field, its survey index and display number, and the survey's required questions.
// Frame: SurveyReaderFrame.
//
// Survey index: the place in the whole survey, pages in display order and questions in position
// order, every block row counted. Display number: the same count with a block counted once.
// Reader type: the stored type, except that an open-text question of more than one line reads 2.
// The question's own values are the fields of its record (document/QuestionRecords.h), one read
// of the record per value, as the generated files have always been made.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "document/QuestionRecord.h"
#include "webgen/SurveyReaderFrame.h"

class cPreguntas : public SurveyReaderFrame {
  public:
    explicit cPreguntas(Database* database) : SurveyReaderFrame(database) {}

    // The number of questions on the page.
    int Total(int pagid);
    int PagId(int preid);
    bool Obligatorio(int preid);
    QString Atributo(int preid);
    QString Pregunta(int preid);
    // The question at the position of the page; 0 when none stands there.
    int PreId(int pagid, int orden);
    int TipId(int preid);
    // The question's block; 0 when it is in none (also when the query fails).
    int MatId(int preid);
    int MatIdTotal(int matid);
    // Whether the question is the first ("primera") or else the last row of its block, in
    // position order; a question in no block counts as a block of none.
    bool MatIdCual(const QString& cual, int preid);
    // Appends one entry per required question of the survey, in survey order, to each of the
    // seven arrays: page position, survey index, question id, reader type, required flag, extra
    // text box (1 for radio buttons and check boxes that have one, else 0) and question text.
    void Obligatorios(QList<int>& paginas, QList<int>& indices, QList<int>& preids, QList<int>& tipos,
                      QList<bool>& obligatorios, QList<int>& extras, QStringList& textos);
    QString TituloMatriz(int matid);
    QString MensajeValidacion(int preid);
    // What a list with a count range and no message of its own says when too few or too many
    // entries are chosen: the question's text and the count it asks for; empty for any other
    // question. The check script and the server say the same.
    QString MensajeCantidad(int preid);
    int Orientacion(int preid);
    // The validation type; the bounds as whole numbers (0 when not set). modo becomes 1 (only a
    // lower bound), 2 (only an upper one) or 3 (both) for the range types 1 to 3, and is left as
    // passed otherwise.
    int TipoValidacion(int preid, int& modo, int& menor, int& mayor);
    int IndicePregunta(int preid);
    // The display number: -1 for an id of 0 or less, 0 for a question that is not in the survey.
    int ObtenerAutoNumero(int preid);
    QString EstiloPregunta(int preid);
    QString EstiloMatriz(int matid);
    QString FormatoFecha(int forid);
    // The date form: the bounds as year, two-digit month and day ("20100307"), "0" when not set;
    // modo as above for the date range (type 6).
    int TipoValidacion(int preid, int& modo, QString& desde, QString& hasta);
    // The largest number of characters of the question's text field; empty when unlimited. A
    // numeric range leaves room for the sign, a decimal separator and two decimals.
    QString MaxLenght(int preid);

  private:
    // The question's row; an empty one (no text, 0, false) for an id no question has.
    QuestionRecord Registro(int preid);
    // The reader type of the row.
    static int TipoLector(const QuestionRecord& registro);
    // The question's first validation row (in the order the rows were stored).
    std::unique_ptr<RecordSet> Validacion(int preid, const char* columnas);
};
