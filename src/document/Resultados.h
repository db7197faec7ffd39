// Resultados: the document's local copy of what the web survey collected: respondents (ovusers),
// answer rows (ovanswers), typed texts (ovextras), invitations (ovinvitations) and the respondents
// the user discarded (usuddescartados). It answers the analysis' queries for all respondents or
// under a filter (a filter id above 0 reads that filter's own answers table, see FilterTables),
// purges the local copy, keeps the details view's column list, and gives the statements with
// which a download's rows reach the local tables (ResultsImport loads them there, inside one
// savepoint of its own).
// Status codes: -801 the answers table of the filter id does not exist; -802 no such question
// or respondent.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/text/ColorHelpers.h"
#include "document/SuperiorMetodosBD.h"

class Resultados : public SuperiorMetodosBD {
  public:
    explicit Resultados(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kSinTablaFiltro = -801;  // the filter's answers table is missing
    static constexpr int kNoExiste = -802;        // no such question or respondent (or an id below 1)

    // ---- Queries for the analysis ----

    // The respondents with answer rows under the filter, once each, ascending: -801.
    int Usuarios(QList<int>& susids, int filid);
    // The earliest and latest answer date of every respondent; empty without respondents.
    QString FechaMinima();
    QString FechaMaxima();
    // One entry per typed text of the question under the filter: -801, -802 no such question.
    int UsuariosRespuestasAbiertas(QList<int>& susids, int preid, int filid, bool soloNoVacias);
    // The chosen options (resid above 0); a question or respondent id of 0 or less stands for all:
    // -801.
    int Respuestas(QList<int>& resids, int filid, int preid, int susid);
    // The first matching typed text, or the empty text. 1.
    int RespuestasAbiertas(QString& texto, int filid, int preid, int susid, bool soloOpciones);
    // Purges the local results: the results and the tables derived from them are emptied, the
    // left-over scratch tables dropped; invitations, discards, filters and columns stay. 1.
    int Borrar();

    // ---- Respondents, discards and scores ----

    // Every respondent id of ovusers, ascending. The number of ids.
    int Usuarios(QList<int>& susids);
    // The largest respondent id held, 0 without respondents: a download asks for the ids above it.
    int LargestRespondentId();
    // Sets "susid" and "ipaddress": -802 for an id below 1 or not held. 1.
    int ObtenerDatosUsuario(int susid, Diccionario& datos);
    // The discarded respondents with their notes. The number of ids.
    int UsuariosDescartados(QList<int>& susids, QStringList& notas);
    // Replaces the list of discarded respondents (notes index-aligned with the ids). 1.
    int DescartarUsuarios(const QList<int>& susids, const QStringList& notas);
    // Deletes the respondent's answer rows and typed texts; its ovusers row stays. 1.
    int BorrarUsusarioLocal(int susid);
    // The sum of the points of the options the respondent chose under the filter: -801.
    int PuntajeUsuario(int susid, int filid);

    // ---- Downloaded rows ----

    enum class DownloadedTable { Users, Invitations, Answers, Extras };
    // The INSERT of one downloaded row into its local table, one parameter per column in the
    // order of the download's tables (ovinvitations: sinid, username, email, extradata,
    // invitationcode, invitationdate, susid), for loaders that prepare it once. An answer or a
    // text whose id is held already is ignored; respondents come once each (the loader sees to
    // it, ovusers has no unique key).
    struct RowInsert {
        QString sql;
        QString code;
        int columns = 0;
    };
    static RowInsert InsertarDescargado(DownloadedTable table);
    // Empties the invitation list, which the server's list then replaces whole.
    void BorrarInvitaciones();
    // The ids of the discarded respondents: their answers and texts stay out of a download.
    QList<int> IdsDescartados();
    // Drops the import tables (ovusers_temp, ovinvitations_temp, ovanswers_temp, ovextras_temp)
    // that an interrupted download of an earlier version left in the document.
    void BorrarTablasTemporales();

    // ---- Details view columns, presence tests, cross-tabulation ----

    // The respondent's stored answer date as text: -802 not held. 1.
    int FechaRespuestaUsuario(QString& fecha, int susid);
    // Rewrites the column list; the first column becomes the sort column, ascending. 1.
    int ActualizarColumnasDetalle(const QList<int>& columnas);
    // The column ids, left to right. Their number.
    int ObtenerColumnasDetalles(QList<int>& columnas);
    // The respondent's answer to the question as one text: the label of the option with the
    // smallest id, else the typed text, else the empty text. Reads all respondents' rows.
    QString ObtenerRespuestaUsuario(int preid, int susid);
    // Marks the column as the sort column ("asc" or "desc"), unmarking every other. 1.
    int ActualizarOrdenColumnasDetalle(int detid, bool ascendente);
    // The marked column and its direction; both left as they were when none is marked.
    void ObtenerColumnaOrdenDetalle(int& detid, QString& orden);
    bool HayResultados(int filid);
    bool HayUsuarios();
    // For each pair of options of the two questions chosen by one respondent of ovusers, the
    // number of such respondents, by second then first option. 1.
    int ObtenerValoresCruce(int pre1, int pre2, QList<int>& resid1, QList<int>& resid2, QList<int>& cuenta,
                            int filid);
    // The respondents with answer rows under the filter.
    int GetTotalSurveyRespondants(int filid);

  private:
    bool ExisteTabla(const QString& name, const QString& code);
};
