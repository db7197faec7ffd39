#include "analysis/VistaAnalisis.h"

namespace VistaAnalisis {

QList<QStringList> FilasMostradas(const Matriz& matriz) {
    QList<QStringList> filas;
    filas.reserve(matriz.orden.size());
    for (const int fila : matriz.orden) {
        filas << matriz.filas.value(fila);
    }
    return filas;
}

}  // namespace VistaAnalisis
