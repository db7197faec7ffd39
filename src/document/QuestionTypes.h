// QuestionTypes: the question types as the document stores them (`preddatos.tipid`), with the
// families the program tells apart. The enumerators are the stored numbers: converting one to its
// number (Numero) gives what is written, and no stored value changes with this header.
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

}  // namespace QuestionTypes
