// Respuestas: everything the document stores about answers. The answer options of the closed
// questions (resddatos); the answer counts rebuilt from the downloaded results (resdresumen) and
// the readers of counts and typed (open) answers, for all respondents or one filter; and the
// groups into which the analyst gathers open answers (gruddatos, grudrespuestas). The results
// tables themselves (ovanswers, ovextras and the per-filter copies) belong to the results store.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/text/ColorHelpers.h"
#include "document/SuperiorMetodosBD.h"

class Respuestas : public SuperiorMetodosBD {
  public:
    explicit Respuestas(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kRespuestaNoExiste = -301;      // no such option (or an id of 0 or less), or none
    static constexpr int kRespuestaNoEncontrada = -302;  // no such option (the updates)
    static constexpr int kSinPregunta = -303;            // no such question, or nothing to read
    static constexpr int kEtiquetaVacia = -305;          // the label is empty
    static constexpr int kNoInsertada = -306;            // the answer option could not be inserted
    static constexpr int kNoActualizada = -307;          // the answer option could not be updated
    static constexpr int kNoBorrada = -308;              // the answer option could not be deleted
    static constexpr int kSinGrupo = -311;               // no group for the question, or no such group
    static constexpr int kGrupoNoExiste = -312;          // the group id is 0 or less or names no group

    // Answer options. Ids are unique in the document; a question's options come in id order.
    // The new option's id: -305 empty label, -303 no such question, -306 not inserted.
    int Insertar(int preid, const QString& etiqueta);
    // The option id: -305 empty label, -302 no such option.
    int Actualizar(int resid, const QString& etiqueta);
    // 1: -301 no such option. Only the option's row goes.
    int Borrar(int resid);
    // Fills resid, paginaid, preguntaid, etiqueta, valor. -301 no such option.
    int ObtenerDatos(int resid, Diccionario& datos);
    // The question's option ids in id order: -303 no such question, -301 no options.
    int ObtenerRespuestasIDs(int preid, QList<int>& ids);
    int ActualizarValorPuntos(int resid, int puntos);
    QString ObtenerEtiqueta(int resid);
    int ObtenerValor(int resid);
    int ObtenerPreID(int resid);
    int ObtenerPagID(int resid);

    // Answer counts and open answers. A filter id of 0 or less reads the tables of all
    // respondents, a positive one that filter's own tables.
    // Empties resdresumen and writes one count row per answer option, in page, question and
    // option order, then the stored figures (GuardarCifras). Answers that skipped a question
    // count for no option. 0.
    int LlenarResumenRespuesta();
    int BorrarResumenRespuesta();
    // Writes the figures table beside the filter's freshly written counts (FilterTables::
    // FiguresTable) anew: what a results report would otherwise count over every answer, the
    // filter's respondents and, for every question someone skipped, its skipped count.
    void GuardarCifras(int filid);
    // The same with the respondents (as GetTotalSurveyRespondants counts them) and the skipped
    // counts (as CantidadesSkipped gives them) already counted.
    void GuardarCifras(int filid, int respondentes, const QHash<int, int>& skipped);
    // The stored figures beside the filter's counts: false, leaving both untouched, when there is
    // no figures table or it holds no respondents' row (counts written before the figures were
    // kept, or emptied with the results).
    // On a connection open only for reading, figures that no longer match what they were counted
    // from (answers or counts changed by another writer of the file) count as none; one open for
    // writing had them mended at opening (MendFigures).
    bool LeerCifras(int filid, double& respondentes, QHash<int, int>& skipped);
    // Whether the stored figures were counted from the filter's answers and counts as they stand.
    bool CifrasVigentes(int filid);
    // Puts the figures of a document written by an earlier version beside its counts, as one
    // change: where they stood inside the counts tables (a row of option id 0 with the
    // respondents and one of option id -preid per skipped question, after the options) they are
    // taken out, so that each counts table holds one row per answer option again; where none were
    // kept, or those kept no longer match the answers and counts (CifrasVigentes), they are
    // counted over the answers once. True when anything was written.
    bool MendFigures();
    // The counts of the question's options as of the last rebuild: -303 nothing to read.
    int ObtenerResumenRespuesta(int preid, QList<int>& resids, QStringList& etiquetas,
                                QList<double>& cantidades, int filid);
    // The question's non-empty typed texts, `cantidad` rows from `desde` (both -1: all rows),
    // alphabetically (letter case folded) when ordenado: -303 nothing to read.
    int ObtenerRespuestasAbiertas(int preid, QList<int>& sraids, QStringList& textos, QList<int>& susids,
                                  int desde, int cantidad, int filid, bool ordenado);
    // The respondents who skipped the question (answer rows with option 0).
    int CantidadSkipped(int preid, int filid);
    // The same for every question at once, by question id (a question nobody skipped is absent):
    // one pass over the answers instead of one per question.
    QHash<int, int> CantidadesSkipped(int filid);
    int TotalRespuestasAbiertas(bool soloNoVacias);

    // Open-answer groups. The question's groups, largest first: -311 none.
    int ObtenerGrupo(int preid, QList<int>& gruids, QStringList& etiquetas, QList<double>& cantidades,
                     int filid);
    int InsertarGrupoExistente(const QList<int>& sraids, int gruid);
    // The new group's id.
    int CrearGrupo(const QString& etiqueta);
    // Moves the members of the groups into the target and removes those groups. 0.
    int AgruparGrupos(const QList<int>& gruids, int destino);
    // 1: -312 no such group. The open answers show as ungrouped again.
    int BorrarGrupo(int gruid);
    // The group's non-empty members among the filter's respondents, sorted by text: -311 no group.
    int ObtenerRespuestasAbiertasGrupo(int gruid, QList<int>& sraids, QStringList& textos, int filid);

  private:
    int ContarRespuesta(int resid, const QString& code);
    int ColumnaRespuesta(int resid, const QString& columna, const QString& countCode, const QString& code);
};
