// Drag moves in the outline: what a drop means, worked out on the list of row tags, then written as
// page and question orders and compacted.
#include <QList>
#include <algorithm>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "design/OutlineIndex.h"
#include "design/PagePictureCache.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Reglas.h"
#include "document/Resultados.h"

namespace ModAccionesEsquema {

namespace {

QString TagDe(Preguntas& preguntas, int preid) {
    return QString::number(preid) + QLatin1Char('-') + QString::number(preguntas.ObtenerPagID(preid));
}
int PreguntaDe(const QString& tag) {
    return tag.section(QLatin1Char('-'), 0, 0).toInt();
}
QString TagGrupo(int matid) {
    return QStringLiteral("matriz") + QString::number(matid);
}

// The list of row tags and the group knowledge the move needs.
class Filas {
  public:
    Filas(Preguntas& preguntas, QStringList& rows) : preguntas_(preguntas), rows_(rows) {}

    bool EsGrupo(int row) const { return Valida(row) && OutlineIndex::EsGrupo(rows_.at(row)); }
    bool EsPregunta(int row) const { return Valida(row) && OutlineIndex::EsPregunta(rows_.at(row)); }
    bool Valida(int row) const { return row >= 0 && row < rows_.size(); }
    int Grupo(int row) const { return OutlineIndex::GetIDMatriz(rows_.at(row)); }
    int Pregunta(int row) const { return PreguntaDe(rows_.at(row)); }
    QList<int> Miembros(int matid) const {
        QList<int> ids;
        preguntas_.ObtenerPreguntaIDMatriz(matid, ids);
        return ids;
    }
    // Opens a collapsed group row: its members' rows follow it. The number of rows added.
    int Abrir(int row) {
        const QList<int> miembros = Miembros(Grupo(row));
        if (miembros.isEmpty() ||
            (Valida(row + 1) && rows_.at(row + 1) == TagDe(preguntas_, miembros.first()))) {
            return 0;
        }
        for (qsizetype i = miembros.size() - 1; i >= 0; --i) {
            rows_.insert(row + 1, TagDe(preguntas_, miembros.at(i)));
        }
        return static_cast<int>(miembros.size());
    }
    // The group row at to, its members below it.
    void InsertarGrupo(int matid, int& to) {
        if (to > rows_.size() - 1) {
            to = static_cast<int>(rows_.size());
        }
        const QList<int> miembros = Miembros(matid);
        for (qsizetype i = miembros.size() - 1; i >= 0; --i) {
            rows_.insert(to, TagDe(preguntas_, miembros.at(i)));
        }
        rows_.insert(to, TagGrupo(matid));
    }

  private:
    Preguntas& preguntas_;
    QStringList& rows_;
};

}  // namespace

QString kMensajePreguntaConreglaNoPuedeMoverse() {
    return LocalText("ModAccionesEsquema.kMensajePreguntaConreglaNoPuedeMoverse",
                     "Error: This question cannot be moved because it linked to a condition.");
}

QString kErrorAccionDragConPaginaFinal() {
    return LocalText("ccDiseno.kErrorAccionDragConPaginaFinal", "Error: A final page cannot have questions.");
}

bool VerificarPaginaFinal(Database* db, const QStringList& rows, int to, int from) {
    if (from < 0 || from >= rows.size() ||
        !(OutlineIndex::EsPregunta(rows.at(from)) || OutlineIndex::EsGrupo(rows.at(from)))) {
        return false;
    }
    int row = std::min(to, static_cast<int>(rows.size()) - 1);
    if (row >= 0 && OutlineIndex::EsPagina(rows.at(row)) && from > row) {
        --row;
    }
    for (; row >= 0; --row) {
        if (OutlineIndex::EsPagina(rows.at(row))) {
            return Paginas(db).EsFinal(rows.at(row).toInt());
        }
    }
    return false;
}

namespace {

OutcomeWith<Reordenado> Reordenamiento(Database* db, QStringList rows, int from, int to,
                                       const QString& titulo, PagePictureCache* cache,
                                       const std::function<bool()>& confirmar) {
    OutcomeWith<Reordenado> resultado;
    Preguntas preguntas(db);
    Reglas reglas(db);
    Filas filas(preguntas, rows);
    if (to < 0 || !filas.Valida(from)) {
        return resultado;
    }
    const bool grupo = filas.EsGrupo(from);
    const bool pregunta = filas.EsPregunta(from);
    if ((pregunta && reglas.PoseeReglaPregunta(filas.Pregunta(from)) > 0) ||
        (grupo && reglas.PoseeReglaMatriz(filas.Grupo(from)) > 0)) {
        resultado.state = Outcome::State::Refused;
        resultado.messages.append({kMensajePreguntaConreglaNoPuedeMoverse(), titulo, ModMensajes::kNoteIcon});
        return resultado;
    }
    if ((to == 0 && (pregunta || grupo)) || to == from) {
        return resultado;
    }
    if (to > rows.size() - 1 && !pregunta && !grupo) {
        to = static_cast<int>(rows.size()) - 1;
    }
    // The groups involved are shown, and stay open afterwards.
    if (filas.EsGrupo(to)) {
        const int n = filas.Abrir(to);
        if (n > 0) {
            resultado.value.gruposAbiertos << rows.at(to);
            if (to < from) {
                from += n;
            }
        }
    }
    if (filas.EsGrupo(from)) {
        const int n = filas.Abrir(from);
        if (n > 0) {
            resultado.value.gruposAbiertos << rows.at(from);
            if (from < to) {
                to += n;
            }
        }
    }
    if (confirmar && !confirmar()) {
        return resultado;
    }
    Savepoint savepoint(db);
    if (confirmar) {
        // The user agreed to lose them, if there are any.
        Resultados(db).Borrar();
    }
    const int draggedMatid = pregunta ? preguntas.ObtenerMatrizID(filas.Pregunta(from)) : -1;
    auto perteneceA = [&](int row, int matid) {
        return (filas.EsGrupo(row) && filas.Grupo(row) == matid) ||
               (filas.EsPregunta(row) && preguntas.ObtenerMatrizID(filas.Pregunta(row)) == matid);
    };

    // Within its own group: only the members' order changes.
    if (draggedMatid >= 1 && perteneceA(to, draggedMatid)) {
        QList<int> miembros = filas.Miembros(draggedMatid);
        if (cache != nullptr && !miembros.isEmpty()) {
            CalculoPaginaStructure::BorrarPic(*cache, miembros.first());
        }
        if (filas.EsPregunta(to) && !miembros.isEmpty()) {
            const int primero = preguntas.ObtenerOrden(miembros.first());
            const int pagid = preguntas.ObtenerPagID(miembros.first());
            const int dragged = filas.Pregunta(from);
            const qsizetype i = miembros.indexOf(dragged);
            miembros.removeAt(i);
            qsizetype j = miembros.indexOf(filas.Pregunta(to));
            if (i <= j) {
                ++j;
            }
            if (j >= miembros.size()) {
                miembros.append(dragged);
            } else {
                miembros.insert(j, dragged);
            }
            int orden = primero;
            for (const int preid : std::as_const(miembros)) {
                preguntas.FijarOrden(preid, pagid, orden++);
            }
        }
        savepoint.Release();
        resultado.state = Outcome::State::Done;
        resultado.value.fila = to;
        return resultado;
    }

    // Never between another group's members: after its last one.
    if (filas.EsPregunta(to)) {
        const int matid = preguntas.ObtenerMatrizID(filas.Pregunta(to));
        if (matid >= 1 && (pregunta || grupo) && !(grupo && filas.Grupo(from) == matid) &&
            draggedMatid != matid) {
            const QList<int> miembros = filas.Miembros(matid);
            const int k = static_cast<int>(miembros.indexOf(filas.Pregunta(to)));
            to += static_cast<int>(miembros.size()) - 1 - k;
            if (to < from) {
                ++to;
            }
        }
    } else if (filas.EsGrupo(to) && from < to) {
        const qsizetype n = filas.Miembros(filas.Grupo(to)).size();
        for (qsizetype i = 0; i < n && filas.Valida(to + 1); ++i) {
            rows.removeAt(to + 1);
        }
    }

    if (!pregunta && !grupo) {
        // A page takes the place of the reference page.
        Paginas paginas(db);
        int referencia = 0;
        if (filas.EsPregunta(to)) {
            referencia = preguntas.ObtenerPagID(filas.Pregunta(to));
        } else if (filas.EsGrupo(to)) {
            const QList<int> miembros = filas.Miembros(filas.Grupo(to));
            referencia = miembros.isEmpty() ? 0 : preguntas.ObtenerPagID(miembros.first());
        } else if (filas.Valida(to)) {
            referencia = rows.at(to).toInt();
        }
        const int orden = paginas.ObtenerOrden(referencia) + (from < to ? 1 : 0);
        paginas.FijarOrden(rows.at(from).toInt(), orden);
        ReestructurarOrdenes(db);
        savepoint.Release();
        resultado.state = Outcome::State::Done;
        resultado.value.fila = to;
        return resultado;
    }

    if (pregunta && draggedMatid >= 1) {
        // A group's member takes its whole group with it.
        const QList<int> miembros = filas.Miembros(draggedMatid);
        const int k = static_cast<int>(miembros.indexOf(filas.Pregunta(from)));
        const int n = static_cast<int>(miembros.size());
        if (k >= 0) {
            from -= k + 1;
            for (int i = 0; i < n + 1 && filas.Valida(from); ++i) {
                rows.removeAt(from);
            }
        }
        if (from < to) {
            to -= n;
        }
        filas.InsertarGrupo(draggedMatid, to);
    } else if (pregunta) {
        const QString tag = rows.takeAt(from);
        if (to > rows.size() - 1) {
            to = static_cast<int>(rows.size());
        }
        rows.insert(to, tag);
    } else {
        const int matid = filas.Grupo(from);
        const int n = static_cast<int>(filas.Miembros(matid).size());
        for (int i = 0; i < n + 1 && filas.Valida(from) && perteneceA(from, matid); ++i) {
            rows.removeAt(from);
        }
        if (from < to) {
            to -= n;
        }
        filas.InsertarGrupo(matid, to);
    }

    // The new order read off the rows; the numbers only need to rise, the compaction makes them
    // 1..m.
    int pagina = 0;
    int contador = 1;
    for (int row = 0; row < rows.size(); ++row) {
        if (filas.EsGrupo(row)) {
            const int matid = filas.Grupo(row);
            if (pagina > 0) {
                preguntas.FijarOrdenMatriz(matid, pagina, contador);
            }
            contador += static_cast<int>(filas.Miembros(matid).size());
        } else if (filas.EsPregunta(row)) {
            if (pagina > 0) {
                preguntas.FijarOrden(filas.Pregunta(row), pagina, contador);
            }
        } else {
            pagina = rows.at(row).toInt();
            contador = 1;
        }
        ++contador;
    }
    ReestructurarOrdenes(db);
    savepoint.Release();
    if (cache != nullptr) {
        CalculoPaginaStructure::BorrarTodosPic(*cache);
    }
    resultado.state = Outcome::State::Done;
    resultado.value.fila = to;
    return resultado;
}

}  // namespace

OutcomeWith<Reordenado> Reordenar(Database* db, QStringList rows, int from, int to, const QString& titulo,
                                  PagePictureCache* cache, const std::function<bool()>& confirmar) {
    const QString tag = rows.value(from);
    OutcomeWith<Reordenado> resultado = Reordenamiento(db, rows, from, to, titulo, cache, confirmar);
    if (resultado.Written()) {
        DocumentChange::Announce(db, OutlineIndex::Cambio(DocumentChange::Moved, tag), confirmar != nullptr);
    }
    return resultado;
}

}  // namespace ModAccionesEsquema
