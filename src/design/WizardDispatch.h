// ModFuncionesOV, editor dispatch: what the editor dispatcher (design/widgets/AbrirWizard.h) decides
// before an editor opens on an existing element. The linked flags say whether a page condition, a
// cross-tabulation or a filter uses the question (or any question of its matrix or ranking group):
// an editor then lets only the texts change. The dispatcher warns once per link and picks the
// editor of the question's type. Nothing here writes.
#pragma once

#include <QString>

#include "common/platform/UserMessage.h"

class Database;

namespace ModFuncionesOV {

// What an editor writes, handed to it by whoever opens it: the page it adds to or that holds the
// element (and whether that page is a final one, where nothing may be added), and when editing,
// the question (for a group, its first row question) with its type, its group and its name when
// editing began.
struct ElementoEditado {
    bool editando = false;
    int pagid = 0;
    bool paginaFinal = false;
    int preid = 0;
    int tipid = 0;
    int matid = 0;
    QString nombre;
};
// Editing the question as the document holds it: its page, type, name and, for a matrix or
// ranking row, its group. An id that names no question gives only the id.
ElementoEditado EditarPregunta(Database* db, int preid);

// The linked flags, always in the order condition, cross-tabulation, filter (R, C, F).
struct Vinculos {
    bool regla = false;
    bool cruzada = false;
    bool filtro = false;
    bool Alguno() const { return regla || cruzada || filtro; }
};

// The three link tests of the question, or for a matrix or ranking question (types 9 and 10) of
// its group matid. A result of 1 or more is linked, a negative one is not; when any of the three
// answers 0 nothing counts as linked.
Vinculos VinculosDePregunta(Database* db, int preid, int tipid, int matid);
// One caution box per link, in the order condition, cross-tabulation, filter.
UserMessages AvisosVinculos(const Vinculos& vinculos, const QString& titulo);

// The editor that opens an element: the page editor for question id 0, otherwise by the
// question's type; formato and orientacion are the two numbers the choice launchers take (0
// buttons or check boxes, 1 popup menu or list; 0 vertical, 1 horizontal, -1 none).
struct EditorElegido {
    enum class Editor { Ninguno, Pagina, Texto, Simple, Multiple, Evaluacion, Clasificacion, Fecha };
    Editor editor = Editor::Ninguno;
    int formato = 0;
    int orientacion = 0;
};
EditorElegido EditorDeElemento(int preid, int tipid);

QString kWarModificarElementoConRegla();
QString kWarModificarElementoConCruzada();
QString kWarModificarElementoConFiltro();

}  // namespace ModFuncionesOV
