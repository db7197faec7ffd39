// DetailsReader: what a details report (HTML or PDF, one file or a file per respondent) reads of
// the document, each thing read once per export: the survey's questions in page and question
// order with their types, texts and groups and the answer options' labels (the same for every
// respondent), and the two statements that read all of one respondent's answers, prepared once
// and bound anew for each. It owns those statements; it lives no longer than the export that made it.
#pragma once

#include "document/DatosGrupo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "common/text/ColorHelpers.h"
#include "document/SurveySettings.h"

class Database;
class QuestionRecords;
class Statement;

class DetailsReader {
  public:
    DetailsReader(Database* db, int filid);
    ~DetailsReader();
    DetailsReader(const DetailsReader&) = delete;
    DetailsReader& operator=(const DetailsReader&) = delete;

    // The questions of every page, pages in order.
    const QList<QList<int>>& Paginas();
    int TipID(int preid);
    int MatrizID(int preid);
    // The question's text as Preguntas::ObtenerPregunta gives it.
    const QString& Texto(int preid, bool conNumero);
    // A group's settings and rows as Preguntas::ObtenerDatosMatriz gives them.
    struct Matriz {
        DatosGrupo datos;
        QList<int> filas;
    };
    const Matriz& DatosMatriz(int matid);
    // What decides a respondent's header lines: the details view's preferences and the survey's
    // settings.
    const Diccionario& Vista();
    const SurveySettings& Encuesta();

    // The respondent's IP address and answer date as Resultados::ObtenerDatosUsuario and
    // Resultados::FechaRespuestaUsuario give them (empty for no such respondent), by a statement
    // prepared once.
    struct Usuario {
        QString ip;
        QString fecha;
    };
    Usuario DatosUsuario(int susid);

    // The respondent's answer to the question under the filter: the chosen options' labels, each
    // followed by the separator, with the text typed beside them, or the typed text alone, or
    // "[Skipped]"; trimmed, without the last separator.
    QString Respuesta(int preid, int susid, const QString& separador);

  private:
    // Whether the prepared statements answer for the question and respondent (ids of 0 and below
    // restrict nothing, as the readers have it).
    bool Preparado(int preid, int susid) const { return tabla_ && preid > 0 && susid > 0; }
    QString Abierta(int preid, int susid, bool soloOpciones);
    const QString& Etiqueta(int resid);
    // Whether the question is a choice without its extra box, whose kept texts are left out.
    bool SinCajaExtra(int preid);

    Database* db_;
    int filid_;
    bool tabla_ = false;
    bool paginasLeidas_ = false;
    QList<QList<int>> paginas_;
    QHash<int, int> tipos_;
    QHash<int, int> matrices_;
    QHash<int, QString> textos_[2];
    QHash<int, Matriz> datosMatrices_;
    QHash<int, QString> etiquetas_;
    std::unique_ptr<QuestionRecords> registros_;
    QHash<int, bool> sinCajaExtra_;
    std::optional<Diccionario> vista_;
    std::optional<SurveySettings> encuesta_;
    // The answers of the respondent read last, all of them at once.
    void LeerRespondente(int susid);
    std::unique_ptr<Statement> resids_;
    std::unique_ptr<Statement> abiertas_;
    std::unique_ptr<Statement> usuario_;
    int respondente_ = 0;
    QHash<int, QList<int>> opciones_;
    QHash<int, QString> escritas_;
    QHash<int, QString> escritasConOpcion_;
};
