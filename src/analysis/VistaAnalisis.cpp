/*
 * Answers what a Mostrada shows by visiting its variant of record pointers, and redraws its charts
 * from the stored records. ConSuPregunta and Dibujado rely on PreguntaMostrada and MatrizMostrada,
 * where a null pointer means the record has nothing of that kind.
 */
#include "analysis/VistaAnalisis.h"

namespace VistaAnalisis {

QList<QStringList> FilasMostradas(const Matriz& matriz) {
    QList<QStringList> filas;
    filas.reserve(matriz.orden.size());
    for (const int fila : matriz.orden) {
        // value() yields an empty row for an index outside filas.
        filas << matriz.filas.value(fila);
    }
    return filas;
}

const Pregunta* PreguntaMostrada(const Mostrada& vista) {
    return Visitar(
        vista, [](std::monostate) -> const Pregunta* { return nullptr; },
        [](const Pregunta* pregunta) { return pregunta; },
        [](const Abiertas*) -> const Pregunta* { return nullptr; },
        [](const Matriz* matriz) { return &matriz->fila; },
        [](const Cruzada*) -> const Pregunta* { return nullptr; });
}

const Matriz* MatrizMostrada(const Mostrada& vista) {
    return Visitar(
        vista, [](std::monostate) -> const Matriz* { return nullptr; },
        [](const Pregunta*) -> const Matriz* { return nullptr; },
        [](const Abiertas*) -> const Matriz* { return nullptr; }, [](const Matriz* matriz) { return matriz; },
        [](const Cruzada*) -> const Matriz* { return nullptr; });
}

Mostrada ConSuPregunta(const Mostrada& vista) {
    Mostrada conPregunta = vista;
    if (MatrizMostrada(vista) != nullptr) {
        // The new pointer aims at the fila inside the same Matriz, so the result is valid only
        // while that record lives. The cross-tabulation's name is carried over unchanged.
        conPregunta.registro = PreguntaMostrada(vista);
    }
    return conPregunta;
}

QImage Dibujado(const Mostrada& vista, Grafico grafico) {
    if (grafico == Grafico::Pregunta) {
        const Pregunta* pregunta = PreguntaMostrada(vista);
        return pregunta != nullptr ? ResultadosPregunta::Redibujar(*pregunta) : QImage();
    }
    const Matriz* matriz = MatrizMostrada(vista);
    return matriz != nullptr ? MatrixResults::Redibujar(matriz->grupo) : QImage();
}

}  // namespace VistaAnalisis
