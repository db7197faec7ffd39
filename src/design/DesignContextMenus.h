// DesignContextMenus: the Design section's two context menus (the outline's, also opened by the
// popup arrow under it, and the page picture's) built from the selection and the survey's state,
// each entry carrying the command it stands for; the caption is only what the entry shows. A menu
// is a list of items; "-" is a separator, an item with children a submenu whose title is never a
// command.
// Commands that come with later versions of the program stand in the menus disabled.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "common/menu/MenuItem.h"

namespace DesignContextMenus {

// The commands of the menus' entries.
enum class Comando {
    ExpandirTodo,
    ColapsarTodo,
    Borrar,
    ExportarPregunta,
    ImportarPregunta,
    AgregarPagina,
    AgregarAbierta,
    AgregarFecha,
    AgregarClasificacion,
    AgregarEvaluacion,
    AgregarMultiple,
    AgregarSimple,
    EditarPaso,
    Copiar,
    Pegar,
};

struct ItemMenu {
    QString texto;
    bool activo = true;
    QList<ItemMenu> hijos;
    // What choosing the entry does; none for a separator or a submenu's title.
    std::optional<Comando> comando;
    // The step (1 first) of the question editor an edit entry opens at; 0 for the page's entry
    // and every other entry.
    int paso = 0;
    bool EsSeparador() const { return texto == QLatin1String("-"); }
    bool operator==(const ItemMenu&) const = default;
};
using Menu = QList<ItemMenu>;

// What the menus depend on.
struct EstadoMenus {
    // The section has finished loading the selection.
    bool cargolisto = false;
    bool bloqueado = false;
    // Rows of the outline.
    int filas = 0;
    // The tag of the outline's selected row; empty when none is selected.
    QString tag;
    // The selected row is a final page.
    bool paginaFinal = false;
    // The survey holds at least one question.
    bool hayPreguntas = false;
    // The question marked on the page picture; below 1 for the page itself.
    int idWizard = 0;
    // The type of the current question (the one the picture marks).
    int tipID = 0;
    // The program's clipboard holds an element to paste.
    bool pegable = false;
};

// The edit entries of the picture's selection: "Edit Page..." for the page (while the outline has
// rows), or an "Edit" submenu with the steps of the question's editor; nothing for a question type
// without an editor.
Menu LlenarContextualMenuCanvas(const EstadoMenus& estado);
// The "Add Question" submenu: one entry per kind of question.
ItemMenu AgregarPreguntasMenuItem();
// The outline's menu; empty while the section is loading.
Menu LlenarContextualMenuEsquema(const EstadoMenus& estado);
// The outline menu's last entries, for a selected row: Copy, and Paste while the survey is not
// locked and the clipboard holds an element; empty while the section is loading.
Menu EntradasCopiarPegar(const EstadoMenus& estado);
// The page picture's menu: the edit entries, then delete (while not locked) and, for a marked
// question, export; then Copy and Paste as the outline offers them for its selected row, which is
// the element the picture marks. Empty while the outline is.
Menu MenuCanvas(const EstadoMenus& estado);

// Whether this version carries the command out. The others are offered disabled.
bool Disponible(Comando comando);
// The survey window's menu item that carries out an add command; none for the others.
std::optional<MenuItem> ItemDeMenu(Comando comando);

QString kImportarPregunta();
QString kExportarPregunta();
// "Edit", and "Edit" joined with " Page" and "...".
QString kWizModificar();
QString kEditarPagina();

}  // namespace DesignContextMenus
