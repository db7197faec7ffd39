// ModAccionesEsquema: the outline of a survey built from its document, and the Design section's
// selection that follows it. The rows below a page or a group are read only when its folder
// opens; the lists (clsListBoxIndice) mirror the rows these build and keep the indexes and the
// expanded-state record that they fill.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/platform/Outcome.h"
#include "design/OutlineRow.h"

class Database;
class DatosSeleccion;
class ExpandedStateRecord;
class OutlineIndex;

namespace ModAccionesEsquema {

// The top-level rows: one per page in page order, a folder for an ordinary page with questions,
// opened when expandAll or as the record remembers it, with the rows below an open folder. The
// indexes are emptied first and then take every page and every question row built. No page (or
// no connection): no rows.
QList<OutlineRow> Ordenar(Database* db, OutlineIndex& index, ExpandedStateRecord& record, bool expandAll);
// The rows below a page as its folder opens (recorded as open): its questions in order, each
// matrix or ranking group once as a folder in the place of its first question on the page.
QList<OutlineRow> ExpandirPagina(Database* db, int pagid, OutlineIndex& index, ExpandedStateRecord& record);
// The rows below a group folder as it opens (recorded as open): its questions in order.
QList<OutlineRow> ExpandirGrupo(Database* db, int matid, OutlineIndex& index, ExpandedStateRecord& record);

// After a rebuild: the page record read again when it names a page (a page gone leaves it empty).
void RecargarPagina(DatosSeleccion& datos);
// The selection of the row: a page row loads the page; a question row the question and its page;
// a group row the group and the page of its first question. The rest keeps what it holds.
void LlenarClaseDatosPorEsquema(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag);

// What the Design section loads for a selected row: the page record, and for a question or group
// its question and group. Returns the page to show (the page record's id; 0 when the row names
// no page).
int CargarElemento(DatosSeleccion& datos, const OutlineIndex& index, const QString& tag);
// A question block marked on the page: its group and the question become current.
void CargarPreguntaDeBloque(DatosSeleccion& datos, int preid);
// The block of the page picture that stands for the row: 0 for the page header, the question id,
// or for a group or a group's question the group's first question.
int BloqueDeFila(Database* db, const OutlineIndex& index, const QString& tag);

}  // namespace ModAccionesEsquema

// ---- Deleting an element of the outline and keeping the orders without gaps ----

class MessageBoxService;
class PagePictureCache;
class QObject;

namespace ModAccionesEsquema {

// The element a row stands for, read from its tag alone: a page (its id), a question (its id) or a
// matrix or ranking group (its id).
struct Elemento {
    enum class Clase { Ninguno, Pagina, Pregunta, Grupo };
    Clase clase = Clase::Ninguno;
    int id = 0;
};
Elemento ElementoDeFila(const QString& tag);
// Why the row's editor may not open, or the empty text: a row whose element the file numbers 0 or
// below (a received file) names nothing an editor could write, and the page editor would take
// such a question for its page.
QString RechazoDeEditar(const QString& tag);

// What keeps an element from being deleted. A question of a matrix or ranking group is judged as
// its whole group: a condition on any answer of the group, the group in a cross-tabulation, or any
// member in a filter.
struct UsoElemento {
    bool regla = false;
    bool cruzada = false;
    bool filtro = false;
    bool Alguno() const { return regla || cruzada || filtro; }
};
UsoElemento UsosDeElemento(Database* db, const Elemento& elemento);
// One stop box per use, in the order condition, cross-tabulation, filter; page texts for a page,
// question texts for a question or group. Empty when nothing uses the element.
UserMessages RechazosDeBorrar(const Elemento& elemento, const UsoElemento& uso, const QString& titulo);

// Deletes the element with everything that hangs from it (answer options, validations, chart rows,
// group links, a page's questions and groups) and renumbers what stays: pages 1..n, the questions
// of the element's page 1..m. Deletes the downloaded results first when asked to. It all happens in
// one savepoint: a failure raises with nothing changed. The cached answer areas of the deleted
// questions are dropped. Returns the page to show afterwards (the element's page; 0 for none).
int Borrar(Database* db, const Elemento& elemento, PagePictureCache* cache, bool borrarResultados = false);

// The delete command of the Design section once the window has refused a locked or read-only
// survey: the refusals of a used element (one stop box per use), then "Are you sure you want to
// delete the page/question "name"?", then, for a survey holding results, the two questions about
// losing them; only after Yes to all of them the element and the results go, together. A refusal
// or a No changes nothing. The name is the one the window shows for the element.
struct PeticionBorrar {
    Database* db = nullptr;
    QString tag;
    QString nombre;
    // The survey file's name, the boxes' title.
    QString titulo;
    PagePictureCache* cache = nullptr;
    QObject* parent = nullptr;
};
enum class ResultadoBorrar { Rechazado, Cancelado, Borrado };
// pagina receives the page to show after a delete.
ResultadoBorrar ComandoBorrar(const PeticionBorrar& peticion, MessageBoxService& boxes,
                              int* pagina = nullptr);
QString kDeseaBorrarPagina();
QString kDeseaBorrarPregunta();

// A drag move in the outline. rows are the tags of the outline's rows as shown, from the dragged
// row, to the row it is to have once it left its old place (moving up: the row it goes before;
// moving down: the one it goes after). The window has already refused a locked or read-only survey
// and a question dropped on a final page. A question or group whose answers a condition tests is
// refused with a note box (in messages); a drop on row 0 of a question or group, on the row itself
// or below row 0 is refused silently. Otherwise confirmar (the results question) is asked just
// before the first write, and false writes nothing; true deletes the downloaded results with the
// move. All writes happen in one savepoint: pages end
// numbered 1..n, every page's questions 1..m, group members consecutive on one page.
struct Reordenado {
    // The row to select in the rebuilt outline; -1 when nothing moved.
    int fila = -1;
    // Groups opened for the move (their rows stay open).
    QStringList gruposAbiertos;
};
OutcomeWith<Reordenado> Reordenar(Database* db, QStringList rows, int from, int to, const QString& titulo,
                                  PagePictureCache* cache = nullptr,
                                  const std::function<bool()>& confirmar = {});
QString kMensajePreguntaConreglaNoPuedeMoverse();
// True when the drop would put a question or group on a final page: the page of the row at to, or,
// for a page row reached from below, the page before it.
bool VerificarPaginaFinal(Database* db, const QStringList& rows, int to, int from);
QString kErrorAccionDragConPaginaFinal();

// ---- The section's commands by caption ----

// The captions of the Design section's own commands (see DesignContextMenus).
QString kBorrarPagina();
QString kBorrarPregunta();
QString kExpandirTodo();
QString kColapsarTodo();

// Pages numbered 1..n in their present order.
void ReorganizarIndicesPaginas(Database* db);
// The page's questions numbered 1..m in their present order; nothing for a page without questions.
void ReorganizarIndicesPreguntas(Database* db, int pagid);
// Both, for every page.
void ReestructurarOrdenes(Database* db);

}  // namespace ModAccionesEsquema
