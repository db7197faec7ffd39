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

// One drag move worked out on a copy of the row tags, in the steps the move takes.
class Movimiento {
  public:
    Movimiento(Database* db, QStringList rows, int from, int to)
        : db_(db),
          preguntas_(db),
          rows_(std::move(rows)),
          filas_(preguntas_, rows_),
          from_(from),
          to_(to),
          grupo_(filas_.EsGrupo(from)),
          pregunta_(filas_.EsPregunta(from)) {}

    // The rows name a dragged row and a place.
    bool Valida() const { return to_ >= 0 && filas_.Valida(from_); }
    // A question or group that a condition uses stays where it is.
    bool UsadoPorCondicion() const {
        Reglas reglas(db_);
        return (pregunta_ && reglas.PoseeReglaPregunta(filas_.Pregunta(from_)) > 0) ||
               (grupo_ && reglas.PoseeReglaMatriz(filas_.Grupo(from_)) > 0);
    }
    // A question or group dropped above the first page, or a row dropped on itself.
    bool SinEfecto() const { return (to_ == 0 && (pregunta_ || grupo_)) || to_ == from_; }
    // A page dropped below the last row goes last; the groups involved are opened (their rows,
    // which stay open afterwards).
    QStringList Preparar();
    // The writes, inside the caller's savepoint: true when every page's pictures are stale.
    bool Escribir(PagePictureCache* cache);
    // The row the moved element ends at.
    int Destino() const { return to_; }

  private:
    bool PerteneceA(int row, int matid) const {
        return (filas_.EsGrupo(row) && filas_.Grupo(row) == matid) ||
               (filas_.EsPregunta(row) && preguntas_.ObtenerMatrizID(filas_.Pregunta(row)) == matid);
    }
    void MoverDentroDeSuGrupo(PagePictureCache* cache);
    void SaltarOtroGrupo();
    void MoverPagina();
    void MoverFilas();
    void EscribirOrden();

    Database* db_;
    mutable Preguntas preguntas_;
    QStringList rows_;
    Filas filas_;
    int from_;
    int to_;
    const bool grupo_;
    const bool pregunta_;
    int draggedMatid_ = -1;
};

QStringList Movimiento::Preparar() {
    QStringList abiertos;
    if (to_ > rows_.size() - 1 && !pregunta_ && !grupo_) {
        to_ = static_cast<int>(rows_.size()) - 1;
    }
    if (filas_.EsGrupo(to_)) {
        const int n = filas_.Abrir(to_);
        if (n > 0) {
            abiertos << rows_.at(to_);
            if (to_ < from_) {
                from_ += n;
            }
        }
    }
    if (filas_.EsGrupo(from_)) {
        const int n = filas_.Abrir(from_);
        if (n > 0) {
            abiertos << rows_.at(from_);
            if (from_ < to_) {
                to_ += n;
            }
        }
    }
    return abiertos;
}

bool Movimiento::Escribir(PagePictureCache* cache) {
    draggedMatid_ = pregunta_ ? preguntas_.ObtenerMatrizID(filas_.Pregunta(from_)) : -1;
    if (draggedMatid_ >= 1 && PerteneceA(to_, draggedMatid_)) {
        MoverDentroDeSuGrupo(cache);
        return false;
    }
    SaltarOtroGrupo();
    if (!pregunta_ && !grupo_) {
        MoverPagina();
        return false;
    }
    MoverFilas();
    EscribirOrden();
    return true;
}

// Within its own group only the members' order changes.
void Movimiento::MoverDentroDeSuGrupo(PagePictureCache* cache) {
    QList<int> miembros = filas_.Miembros(draggedMatid_);
    if (cache != nullptr && !miembros.isEmpty()) {
        CalculoPaginaStructure::BorrarPic(*cache, miembros.first());
    }
    if (!filas_.EsPregunta(to_) || miembros.isEmpty()) {
        return;
    }
    const int primero = preguntas_.ObtenerOrden(miembros.first());
    const int pagid = preguntas_.ObtenerPagID(miembros.first());
    const int dragged = filas_.Pregunta(from_);
    const qsizetype i = miembros.indexOf(dragged);
    miembros.removeAt(i);
    qsizetype j = miembros.indexOf(filas_.Pregunta(to_));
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
        preguntas_.FijarOrden(preid, pagid, orden++);
    }
}

// Never between another group's members: after its last one.
void Movimiento::SaltarOtroGrupo() {
    if (filas_.EsPregunta(to_)) {
        const int matid = preguntas_.ObtenerMatrizID(filas_.Pregunta(to_));
        if (matid >= 1 && (pregunta_ || grupo_) && !(grupo_ && filas_.Grupo(from_) == matid) &&
            draggedMatid_ != matid) {
            const QList<int> miembros = filas_.Miembros(matid);
            const int k = static_cast<int>(miembros.indexOf(filas_.Pregunta(to_)));
            to_ += static_cast<int>(miembros.size()) - 1 - k;
            if (to_ < from_) {
                ++to_;
            }
        }
    } else if (filas_.EsGrupo(to_) && from_ < to_) {
        const qsizetype n = filas_.Miembros(filas_.Grupo(to_)).size();
        for (qsizetype i = 0; i < n && filas_.Valida(to_ + 1); ++i) {
            rows_.removeAt(to_ + 1);
        }
    }
}

// A page takes the place of the reference page.
void Movimiento::MoverPagina() {
    Paginas paginas(db_);
    int referencia = 0;
    if (filas_.EsPregunta(to_)) {
        referencia = preguntas_.ObtenerPagID(filas_.Pregunta(to_));
    } else if (filas_.EsGrupo(to_)) {
        const QList<int> miembros = filas_.Miembros(filas_.Grupo(to_));
        referencia = miembros.isEmpty() ? 0 : preguntas_.ObtenerPagID(miembros.first());
    } else if (filas_.Valida(to_)) {
        referencia = rows_.at(to_).toInt();
    }
    const int orden = paginas.ObtenerOrden(referencia) + (from_ < to_ ? 1 : 0);
    paginas.FijarOrden(rows_.at(from_).toInt(), orden);
    ReestructurarOrdenes(db_);
}

// The dragged question or group's rows taken out and put in at the place; a group's member takes
// its whole group with it.
void Movimiento::MoverFilas() {
    if (pregunta_ && draggedMatid_ >= 1) {
        const QList<int> miembros = filas_.Miembros(draggedMatid_);
        const int k = static_cast<int>(miembros.indexOf(filas_.Pregunta(from_)));
        const int n = static_cast<int>(miembros.size());
        if (k >= 0) {
            from_ -= k + 1;
            for (int i = 0; i < n + 1 && filas_.Valida(from_); ++i) {
                rows_.removeAt(from_);
            }
        }
        if (from_ < to_) {
            to_ -= n;
        }
        filas_.InsertarGrupo(draggedMatid_, to_);
    } else if (pregunta_) {
        const QString tag = rows_.takeAt(from_);
        if (to_ > rows_.size() - 1) {
            to_ = static_cast<int>(rows_.size());
        }
        rows_.insert(to_, tag);
    } else {
        const int matid = filas_.Grupo(from_);
        const int n = static_cast<int>(filas_.Miembros(matid).size());
        for (int i = 0; i < n + 1 && filas_.Valida(from_) && PerteneceA(from_, matid); ++i) {
            rows_.removeAt(from_);
        }
        if (from_ < to_) {
            to_ -= n;
        }
        filas_.InsertarGrupo(matid, to_);
    }
}

// The new order read off the rows; the numbers only need to rise, the compaction makes them 1..m.
void Movimiento::EscribirOrden() {
    int pagina = 0;
    int contador = 1;
    for (int row = 0; row < rows_.size(); ++row) {
        if (filas_.EsGrupo(row)) {
            const int matid = filas_.Grupo(row);
            if (pagina > 0) {
                preguntas_.FijarOrdenMatriz(matid, pagina, contador);
            }
            contador += static_cast<int>(filas_.Miembros(matid).size());
        } else if (filas_.EsPregunta(row)) {
            if (pagina > 0) {
                preguntas_.FijarOrden(filas_.Pregunta(row), pagina, contador);
            }
        } else {
            pagina = rows_.at(row).toInt();
            contador = 1;
        }
        ++contador;
    }
    ReestructurarOrdenes(db_);
}

OutcomeWith<Reordenado> Reordenamiento(Database* db, QStringList rows, int from, int to,
                                       const QString& titulo, PagePictureCache* cache,
                                       const std::function<bool()>& confirmar) {
    OutcomeWith<Reordenado> resultado;
    Movimiento movimiento(db, std::move(rows), from, to);
    if (!movimiento.Valida()) {
        return resultado;
    }
    if (movimiento.UsadoPorCondicion()) {
        resultado.state = Outcome::State::Refused;
        resultado.messages.append({kMensajePreguntaConreglaNoPuedeMoverse(), titulo, ModMensajes::kNoteIcon});
        return resultado;
    }
    if (movimiento.SinEfecto()) {
        return resultado;
    }
    resultado.value.gruposAbiertos = movimiento.Preparar();
    if (confirmar && !confirmar()) {
        return resultado;
    }
    Savepoint savepoint(db);
    if (confirmar) {
        // The user agreed to lose them, if there are any.
        Resultados(db).Borrar();
    }
    const bool todasLasPaginas = movimiento.Escribir(cache);
    savepoint.Release();
    if (todasLasPaginas && cache != nullptr) {
        CalculoPaginaStructure::BorrarTodosPic(*cache);
    }
    resultado.state = Outcome::State::Done;
    resultado.value.fila = movimiento.Destino();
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
