// Busqueda: the search over every user-editable text of an open survey document and the
// replacement of the searched text in one hit. A hit is the stored value that holds the text, named
// by its kind key (the family of texts: kBuscarPaginas, kBuscarRespuestas, ...), the id of its row
// (0 in the key/value settings tables) and its place (a column name or a settings key). Lists of
// hits travel as four parallel lists. Everything runs on the document's connection inside its kept
// transaction: a search sees unsaved changes and a replacement is kept only when the file is saved.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/platform/Outcome.h"
#include "document/SuperiorMetodosBD.h"

namespace BusquedaTablas {
struct RowKind;
}  // namespace BusquedaTablas

// One hit of a search; the four fields carry the names of the search statement's columns.
struct SearchHit {
    QString type;
    QString results;
    int theid = 0;
    QString place;
};

// What a run of replacements wrote: how many hits were written, and each refusal in hit order as
// the index of the hit in the list handed over and the refusal code (the window words them with the
// hits' locations).
struct Reemplazos {
    int hechos = 0;
    QList<QPair<int, int>> rechazos;
};

class Busqueda : public SuperiorMetodosBD {
  public:
    explicit Busqueda(Database* db) : SuperiorMetodosBD(db) {}

    // What Resultados answers for a text it cannot look for, and why Reemplazar refuses.
    static constexpr int kSinTexto = -1;                 // the text to find is empty
    static constexpr int kTextoNoAdmitido = -2;          // the text is longer than a LIKE pattern may be
    static constexpr int kBuscadoVacio = -901;           // the text to replace is empty
    static constexpr int kHostVacio = -902;              // a host name would become empty
    static constexpr int kPrefijoVacio = -903;           // the table prefix would become empty
    static constexpr int kDSNVacio = -904;               // a data source name would become empty
    static constexpr int kRutaVacia = -905;              // the database path would become empty
    static constexpr int kBaseDatosVacia = -906;         // the database file name would become empty
    static constexpr int kNombreCruceExistente = -907;   // another cross-tabulation has the new name
    static constexpr int kNombreCruceVacio = -908;       // a cross-tabulation's name would become empty
    static constexpr int kURLInvitacionVacia = -909;     // the invitation script's address would become empty
    static constexpr int kCodigoIncorrectoVacio = -910;  // the wrong-code text would become empty
    static constexpr int kEncuestaContestadaVacio = -911;  // the already-taken text would become empty
    static constexpr int kIngresoCodigoVacio = -912;      // the text before the code field would become empty
    static constexpr int kMensajeInvitacionVacio = -913;  // the invitation message would become empty
    static constexpr int kNombreFiltroVacio = -914;       // a filter's name would become empty
    static constexpr int kNombreFiltroExistente = -915;   // another filter has the new name
    static constexpr int kEmailFromVacio = -916;          // the invitation's sender would become empty
    static constexpr int kEmailSubjectVacio = -917;       // the invitation's subject would become empty
    static constexpr int kEmailBodyVacio = -918;          // the invitation's body would become empty
    static constexpr int kEmailFromNoValido = -919;       // the new sender is no valid e-mail address
    static constexpr int kNombrePaginaVacio = -920;       // a page's name would become empty
    static constexpr int kMensajePaginaFinalVacio = -921;  // a final page's message would become empty
    static constexpr int kNombrePaginaExistente = -922;    // another page has the new name
    static constexpr int kNombrePreguntaVacio = -923;      // a question's or block's name would be empty
    static constexpr int kPreguntaVacia = -924;  // a question's text or block's title would be empty
    static constexpr int kNombrePreguntaExistente = -925;  // another question or block has the new name
    static constexpr int kEtiquetaVacia = -926;            // an answer option's label would become empty

    // Empties the four lists and fills them with the hits of `text`. The number of hits, -1 for
    // the empty text and -2 for a text that SQLite's LIKE cannot take (no SQL then). The text is
    // matched with LIKE: ASCII letters in either case, and "%" and "_" keep their wildcard meaning;
    // it reaches the statement with its quotes doubled and nothing else changed. The settings are
    // matched alike in the survey's settings record, as every reader reads them (an empty one is
    // no hit). The hits come in the order of their kind, value, id and place.
    int Resultados(const QString& text, QStringList& kinds, QStringList& texts, QList<int>& ids,
                   QStringList& places);
    QList<SearchHit> Resultados(const QString& text);
    // False for a text longer than a LIKE pattern may be on this connection (about 50,000 bytes):
    // the window refuses it with kErrorTextoDemasiadoLargo before it searches.
    bool TextoAdmitido(const QString& text) const;
    static QString kErrorTextoDemasiadoLargo();

    // Replaces every occurrence of `buscar` (letters in any case, "%" and "_" themselves) in the
    // value that the hit names as it is stored now, checks the result and writes it (a setting
    // as the survey's settings record reads it, through the settings class that owns it). Done
    // (code 1) when written; Refused with code -901 to -926 when refused, nothing written;
    // Nothing (code 0) when the hit's row or key has gone since the search, or the setting is
    // empty now (nothing to write, neither a success nor a refusal). An unknown kind key writes
    // nothing and is Done. The style string of a styled text follows its words: runs after a
    // replaced stretch shift by the change in length, runs that overlap it are clipped to it. The
    // writes of one call are one change: a refused statement undoes all of them.
    Outcome Reemplazar(const QString& buscar, const QString& reemplazo, const QString& kind, int id,
                       const QString& place);

    // Reemplazar for each hit in turn, as one change of the document: a database failure part-way
    // undoes every hit written before it (the exception goes on), refused hits are reported and
    // the others kept. Refuses a read-only document up front with the program's read-only message.
    OutcomeWith<Reemplazos> ReemplazarHits(const QString& buscar, const QString& reemplazo,
                                           const QList<SearchHit>& hits);

    // The SQL text of the last statement built.
    const QString& Query() const { return query_; }

    // The search statement for an already escaped text, as Resultados runs it.
    static QString SearchStatement(const QString& escapedText);

  private:
    // One replacement as asked for: the text, its replacement and the hit's kind, id and place.
    struct Pedido {
        const QString& buscar;
        const QString& reemplazo;
        const QString& kind;
        int id;
        const QString& place;
    };
    // Reemplazar's work inside the change, by where the hit's kind keeps its value; each returns
    // Reemplazar's codigo.
    int ReemplazarEnCambio(const QString& buscar, const QString& reemplazo, const QString& kind, int id,
                           const QString& place);
    // A setting: read in the survey's settings record, written through its settings class.
    int ReemplazarAjuste(const Pedido& p);
    int ReemplazarRespuesta(const Pedido& p);
    int ReemplazarColumna(const Pedido& p, const BusquedaTablas::RowKind& k);
    // The answer options that share the option's place in the scale of the block of `preid`.
    QList<int> OpcionesDelBloque(int preid, int resid);
    // The refusal of a name the replacement makes equal to another of its kind; 0 when none.
    int NombreRepetido(const Pedido& p, const QString& nuevo, const QString& literal);
    std::unique_ptr<RecordSet> Leer(const QString& sql, const QString& code);
    void Escribir(const QString& sql, const QString& code);
    bool NombreUsado(const QString& sql, const QString& code);

    QString query_;
};

namespace BusquedaTexto {

// The value with every occurrence of `buscar` replaced, letters compared without regard to case;
// `positions` receives the UTF-16 position of each occurrence in the old value.
QString ReplaceAll(const QString& value, const QString& buscar, const QString& reemplazo,
                   QList<qsizetype>* positions = nullptr);
// The style string of `oldText` moved onto the text in which each occurrence of a stretch of
// `oldLength` UTF-16 units at `positions` became `newText`. Offsets and lengths of a style string
// count code points. Runs after a stretch move by the difference, a run that covers a whole
// stretch grows or shrinks with it, a run that starts or ends inside one is clipped at its edge,
// a run left without characters goes; entries that are not "K=start;length" stay as they are.
QString ShiftStyle(const QString& style, const QString& oldText, const QList<qsizetype>& positions,
                   qsizetype oldLength, const QString& newText);
// Whether the value holds the text as SQLite's LIKE finds it (value LIKE '%text%'): ASCII letters
// in either case, "%" any run of characters and "_" any one.
bool Holds(const QString& value, const QString& text);
// Every position at which `find` stands in `text`, letters compared without regard to case,
// overlapping occurrences included; none for an empty `find`.
QList<qsizetype> Occurrences(const QString& text, const QString& find);

}  // namespace BusquedaTexto
