// QuestionTypes: the question types as the document stores them (`preddatos.tipid`), with the
// families the program tells apart. The enumerators are the stored numbers: converting one to its
// number (Numero) gives what is written, and no stored value changes with this header. Every
// family is spelled here once; code elsewhere asks a predicate or names an enumerator.
#pragma once

namespace QuestionTypes {

enum class Tipo : int {
    Abierta = 1,
    // Never stored: the question reader's name for an open question with more than one line.
    AreaTexto = 2,
    SimpleColumna = 3,
    SimpleFila = 4,
    Menu = 5,
    MultipleColumna = 6,
    MultipleFila = 7,
    Lista = 8,
    FilaMatriz = 9,
    FilaClasificacion = 10,
    Fecha = 11,
};

constexpr int Numero(Tipo tipo) {
    return static_cast<int>(tipo);
}

// The type of a number as read, for a switch: a number that is no type keeps its value and falls
// to the switch's default.
constexpr Tipo TipoDe(int tipid) {
    return static_cast<Tipo>(tipid);
}

// Radio buttons in a column or a row, or a popup menu (3 to 5).
constexpr bool EsSeleccionSimple(int tipid) {
    return tipid >= Numero(Tipo::SimpleColumna) && tipid <= Numero(Tipo::Menu);
}
// Check boxes in a column or a row, or a list (6 to 8).
constexpr bool EsSeleccionMultiple(int tipid) {
    return tipid >= Numero(Tipo::MultipleColumna) && tipid <= Numero(Tipo::Lista);
}
constexpr bool EsSeleccion(int tipid) {
    return EsSeleccionSimple(tipid) || EsSeleccionMultiple(tipid);
}
// A row of a matrix or of a ranking group (9, 10).
constexpr bool EsGrupo(int tipid) {
    return tipid == Numero(Tipo::FilaMatriz) || tipid == Numero(Tipo::FilaClasificacion);
}
constexpr bool EsFecha(int tipid) {
    return tipid == Numero(Tipo::Fecha);
}
// Open text in a line or a text area (1, 2).
constexpr bool EsTextoAbierto(int tipid) {
    return tipid == Numero(Tipo::Abierta) || tipid == Numero(Tipo::AreaTexto);
}
// The answer is typed: open text or a date (1, 2, 11).
constexpr bool EsRespuestaEscrita(int tipid) {
    return EsTextoAbierto(tipid) || EsFecha(tipid);
}
// Radio buttons or check boxes, in a column or a row (3, 4, 6, 7): the choices that may carry a
// field for an answer of the respondent's own beside them.
constexpr bool EsSeleccionEnCasillas(int tipid) {
    return tipid == Numero(Tipo::SimpleColumna) || tipid == Numero(Tipo::SimpleFila) ||
           tipid == Numero(Tipo::MultipleColumna) || tipid == Numero(Tipo::MultipleFila);
}
// The question has answers of its own to pick from: a choice or a row of a group (3 to 10).
constexpr bool TieneListaRespuestas(int tipid) {
    return EsSeleccion(tipid) || EsGrupo(tipid);
}
// One answer picked among the question's: a single choice or a row of a group (3 to 5, 9, 10).
constexpr bool EsRespuestaUnica(int tipid) {
    return EsSeleccionSimple(tipid) || EsGrupo(tipid);
}
// A closed question: neither an open line nor a date. These are the questions that rules, filters
// and cross-tabulations pick answers of; of the stored types they are those with an answer list,
// and the text area, which is never stored, passes as the pickers have always let it.
constexpr bool EsCerrada(int tipid) {
    return tipid != Numero(Tipo::Abierta) && tipid != Numero(Tipo::Fecha);
}
// A type a question row may store: every type but the text area (1, 3 to 11).
constexpr bool EsTipoGuardado(int tipid) {
    return tipid == Numero(Tipo::Abierta) || TieneListaRespuestas(tipid) || EsFecha(tipid);
}

}  // namespace QuestionTypes
