#include "document/Filtros.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Statement.h"
#include "document/FilterTables.h"
#include "document/Respuestas.h"

using FilterTables::AnswersTable;
using FilterTables::CountsTable;

namespace {

bool IsOneOf(const QString& operador, std::initializer_list<const char*> operadores) {
    for (const char* one : operadores) {
        if (operador == QLatin1String(one)) {
            return true;
        }
    }
    return false;
}

// A position is stored in the form that its operator reads back as the first number of the limit.
QString PosicionGuardada(const QString& operador, const QString& valor) {
    if (operador == QLatin1String(">=")) {
        return valor + QLatin1Char(',');
    }
    if (operador == QLatin1String("=")) {
        return QString::number(LeadingInt(valor)) + QStringLiteral(",1");
    }
    return valor;
}

void RemoveFirst(QString& text, const QString& what) {
    const qsizetype at = text.indexOf(what);
    if (at >= 0) {
        text.remove(at, what.size());
    }
}

QString PosicionLeida(const QString& operador, QString valor) {
    // Older documents stored the position inside a condition text ("susid >= 5 and ").
    if (IsOneOf(operador, {"<", "=", ">="})) {
        RemoveFirst(valor, QStringLiteral("susid ") + operador);
        RemoveFirst(valor, QStringLiteral(" and "));
        return QString::number(qint64(LeadingInt(valor)) - 1);
    }
    RemoveFirst(valor, QStringLiteral(","));
    RemoveFirst(valor, QStringLiteral("susid ") + operador);
    RemoveFirst(valor, QStringLiteral(" and "));
    return valor;
}

// One pass over a filter's answer rows: the rows of each option id, the respondents and, for the
// rows of option 0 (a question skipped), the rows of each question, as CantidadesSkipped counts
// them. Counting here replaces a GROUP BY that sorted every row, a second scan for the skipped rows
// and a third for the respondents. Whole is false when an option id is neither a whole number nor
// NULL, or a respondent id no whole number: such ids are left to SQL's own comparison.
struct CuentasRespuestas {
    bool whole = true;
    QList<std::pair<qint64, qint64>> porOpcion;
    QHash<int, int> skipped;
    int respondentes = 0;
};

class Recuento {
  public:
    Recuento() : dense_(kDense, 0) {}

    void Respondente(qint64 susid) {
        // A respondent's rows come one after the other: the set sees each respondent about once.
        if (!hayAnterior_ || susid != anterior_) {
            respondentes_.insert(susid);
            anterior_ = susid;
            hayAnterior_ = true;
        }
    }
    void Opcion(qint64 resid, int preid) {
        if (resid >= 0 && resid < kDense) {
            ++dense_[static_cast<size_t>(resid)];
        } else {
            ++sparse_[resid];
        }
        if (resid == 0) {
            ++cuentas_.skipped[preid];
        }
    }
    CuentasRespuestas Cuentas() {
        for (qint64 opcion = 0; opcion < kDense; ++opcion) {
            if (dense_[static_cast<size_t>(opcion)] > 0) {
                cuentas_.porOpcion.append({opcion, dense_[static_cast<size_t>(opcion)]});
            }
        }
        for (auto it = sparse_.cbegin(); it != sparse_.cend(); ++it) {
            cuentas_.porOpcion.append({it.key(), it.value()});
        }
        cuentas_.respondentes = static_cast<int>(respondentes_.size());
        return std::move(cuentas_);
    }

  private:
    // Option ids are small numbers: most are counted in place, any other in a hash.
    static constexpr qint64 kDense = 1 << 16;
    std::vector<qint64> dense_;
    QHash<qint64, qint64> sparse_;
    QSet<qint64> respondentes_;
    qint64 anterior_ = 0;
    bool hayAnterior_ = false;
    CuentasRespuestas cuentas_;
};

int QuestionKey(qint64 preid) {
    return static_cast<int>(
        std::clamp<qint64>(preid, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

CuentasRespuestas ContarRespuestas(Database* db, const QString& answers) {
    CuentasRespuestas sinContar;
    sinContar.whole = false;
    Recuento recuento;
    // The table itself is read: its rows are no wider than those of an index, and in page order.
    Statement rows(
        db, QStringLiteral("select resid, preid, susid from ") + answers + QStringLiteral(" not indexed"),
        QStringLiteral("c3m8q11"));
    while (rows.Step()) {
        if (!rows.IsInteger(2)) {
            return sinContar;
        }
        recuento.Respondente(rows.Int64(2));
        if (!rows.IsInteger(0)) {
            if (rows.IsNull(0)) {
                continue;
            }
            return sinContar;
        }
        recuento.Opcion(rows.Int64(0), FieldValue(rows.Value(1)).IntegerValue());
    }
    return recuento.Cuentas();
}

// The answer rows of the selected respondents. The selection lists each respondent once (grouped,
// or a set less the discarded): joined from it, their rows come through the survey's index
// respondent by respondent, which SQLite does faster than testing each row's respondent against
// the list, and in the order of that index.
QString FilasSeleccionadas(const QString& seleccion) {
    return QStringLiteral("select a.sreid, a.susid, a.preid, a.resid from (") + seleccion +
           QStringLiteral(") as k cross join ovanswers as a on a.susid = k.susid");
}

// An answer row of whole numbers; its key is that of the answers' unique index.
struct FilaRespuesta {
    qint64 sreid = 0, susid = 0, preid = 0, resid = 0;
    auto Clave() const { return std::tie(susid, preid, resid); }
};

// The row of the statement's first four columns: none at the end, and false in `whole` when a
// value is no whole number.
std::optional<FilaRespuesta> SiguienteFila(Statement& rows, bool& whole) {
    if (!rows.Step()) {
        return std::nullopt;
    }
    for (int column = 0; column < 4; ++column) {
        if (!rows.IsInteger(column)) {
            whole = false;
            return std::nullopt;
        }
    }
    return FilaRespuesta{rows.Int64(0), rows.Int64(1), rows.Int64(2), rows.Int64(3)};
}

// What a run changes in the answers table of the run before so that it holds the rows the
// selection gives now, and the counts of those rows.
struct Cambios {
    std::vector<qint64> borrar;  // rowids of the table
    std::vector<FilaRespuesta> nuevas;
    CuentasRespuestas cuentas;
};

// The changes, found in one pass over the rows the selection gives and the rows held, both in the
// order of the answers' unique index; none when a value is no whole number, the rows do not come
// in that order, or so many rows changed that filling the table anew costs less.
std::optional<Cambios> CompararCopia(Database* db, const QString& answers, const QString& seleccion,
                                     const SqlParams& params) {
    Statement wanted(db, FilasSeleccionadas(seleccion), QStringLiteral("c3m8q13"));
    for (qsizetype i = 0; i < params.size(); ++i) {
        wanted.Bind(static_cast<int>(i) + 1, params.at(i));
    }
    Statement held(db,
                   QStringLiteral("select sreid, susid, preid, resid, rowid from ") + answers +
                       QStringLiteral(" order by susid, preid, resid"),
                   QStringLiteral("c3m8q14"));
    Cambios cambios;
    Recuento recuento;
    bool whole = true;
    std::optional<FilaRespuesta> w = SiguienteFila(wanted, whole);
    std::optional<FilaRespuesta> h = SiguienteFila(held, whole);
    qint64 vistas = 0;
    while (whole && (w || h)) {
        const bool nueva = w && (!h || w->Clave() < h->Clave());
        const bool vieja = h && (!w || h->Clave() < w->Clave());
        if (!vieja) {
            if (!nueva && w->sreid != h->sreid) {
                cambios.borrar.push_back(held.Int64(4));
            }
            if (nueva || w->sreid != h->sreid) {
                cambios.nuevas.push_back(*w);
            }
            recuento.Respondente(w->susid);
            recuento.Opcion(w->resid, QuestionKey(w->preid));
            ++vistas;
            const FilaRespuesta anterior = *w;
            w = SiguienteFila(wanted, whole);
            if (w && !(anterior.Clave() < w->Clave())) {
                return std::nullopt;
            }
        }
        if (!nueva) {
            if (vieja) {
                cambios.borrar.push_back(held.Int64(4));
            }
            h = SiguienteFila(held, whole);
            ++vistas;
        }
        // Beyond about a quarter of the rows, emptying the table and copying them all costs less.
        constexpr qint64 kPocas = 1000;
        if (static_cast<qint64>(cambios.borrar.size() + cambios.nuevas.size()) > kPocas + vistas / 8) {
            return std::nullopt;
        }
    }
    if (!whole) {
        return std::nullopt;
    }
    cambios.cuentas = recuento.Cuentas();
    return cambios;
}

// Runs the work with SQLite's secure delete off. The answers a filter's table holds are copies of
// rows that stay in the survey's own answers table: zeroing their pages as they are freed (on in
// the system's build) would protect nothing and made a run again slower than the first.
void SinBorradoSeguro(Database* db, const std::function<void()>& work) {
    const qint64 secure =
        QueryHelpers::Int64Of(db, QStringLiteral("PRAGMA secure_delete"), QStringLiteral("c3m8q4-1"));
    ModExecutesQuerysSQLite::SQLExecutePro(db, QStringLiteral("PRAGMA secure_delete = 0"),
                                           QStringLiteral("c3m8q4-2"));
    const auto restore = qScopeGuard(
        [&] { db->Execute(QStringLiteral("PRAGMA secure_delete = ") + QString::number(secure)); });
    work();
}

// The deletions before the insertions, so that a row that changes its id or key frees them first.
void AplicarCambios(Database* db, const QString& answers, const Cambios& cambios) {
    SinBorradoSeguro(db, [&] {
        Statement borrar(db, QStringLiteral("delete from ") + answers + QStringLiteral(" where rowid = ?"),
                         QStringLiteral("c3m8q15"));
        for (const qint64 rowid : cambios.borrar) {
            borrar.BindInt64(1, rowid);
            borrar.Run();
        }
    });
    Statement insertar(db,
                       QStringLiteral("insert or fail into ") + answers +
                           QStringLiteral(" (sreid, susid, preid, resid) values (?, ?, ?, ?)"),
                       QStringLiteral("c3m8q16"));
    for (const FilaRespuesta& fila : cambios.nuevas) {
        insertar.BindInt64(1, fila.sreid);
        insertar.BindInt64(2, fila.susid);
        insertar.BindInt64(3, fila.preid);
        insertar.BindInt64(4, fila.resid);
        insertar.Run();
    }
}

// The counts as rows of a table expression (resid, cuenta); the ids and counts are numbers this
// program made, never text.
QString CuentasComoFilas(const QList<std::pair<qint64, qint64>>& porOpcion) {
    QString filas;
    filas.reserve(porOpcion.size() * 16 + 16);
    for (const auto& [opcion, cuenta] : porOpcion) {
        filas += filas.isEmpty() ? QStringLiteral("values (") : QStringLiteral(", (");
        filas += QString::number(opcion) + QStringLiteral(", ") + QString::number(cuenta) + QLatin1Char(')');
    }
    return filas;
}

}  // namespace

Filtros::Filtros(Database* db) : SuperiorMetodosBD(db) {}

int Filtros::Borrar(int filid) {
    // Only a positive id names tables of a filter: 0 and below name those of all respondents.
    if (filid < 1 || QueryHelpers::Int64Of(DBLite,
                                           QStringLiteral("SELECT count(filid) as cuenta FROM filddatos "
                                                          "WHERE filid = ?"),
                                           QStringLiteral("c3m2q1"), {filid}) < 1) {
        return kNoExiste;
    }
    return AsOneChange([&] {
        Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + AnswersTable(filid), QStringLiteral("c3m2q4"));
        Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + CountsTable(filid), QStringLiteral("c3m2q5"));
        Ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + FilterTables::FiguresTable(filid),
                 QStringLiteral("c3m2q5-1"));
        Ejecutar(QStringLiteral("DELETE FROM fildcondicion WHERE filid = ?"), QStringLiteral("c3m2q2"),
                 {filid});
        Ejecutar(QStringLiteral("DELETE FROM filddatos WHERE filid = ?"), QStringLiteral("c3m2q3"), {filid});
        return 1;
    });
}

int Filtros::Insertar(const QString& nombre, const QList<int>& tipos, const QStringList& condiciones,
                      const QStringList& valores) {
    if (nombre.isEmpty()) {
        return kNombreVacio;
    }
    return AsOneChange([&] {
        const int filid =
            Autonumerico(QStringLiteral("filddatos"), QStringLiteral("filid"), QStringLiteral("c3m1q1"));
        Ejecutar(QStringLiteral("INSERT INTO filddatos(filid, nombre) VALUES(?, ?)"),
                 QStringLiteral("c3m3q1"), {filid, nombre});
        Statement insert(
            DBLite,
            QStringLiteral("INSERT INTO fildcondicion(filid, fitid, condicion, valor) VALUES(?, ?, ?, ?)"),
            QStringLiteral("c3m3q7"));
        for (qsizetype i = 0; i < tipos.size(); ++i) {
            const QString operador = condiciones.value(i);
            insert.BindInt64(1, filid);
            insert.BindInt64(2, tipos.at(i));
            insert.BindText(3, operador);
            insert.BindText(4, tipos.at(i) == kRegistros ? PosicionGuardada(operador, valores.value(i))
                                                         : valores.value(i));
            insert.Run();
        }
        return filid;
    });
}

int Filtros::ObtenerDatos(int filid, QString& nombre, QList<int>& tipos, QStringList& condiciones,
                          QStringList& valores) {
    tipos.clear();
    condiciones.clear();
    valores.clear();
    if (filid < 1) {
        return kIdNoValido;
    }
    const QStringList nombres =
        QueryHelpers::TextColumn(DBLite, QStringLiteral("SELECT nombre FROM filddatos WHERE filid = ?"),
                                 QStringLiteral("c3m5q2"), {filid});
    if (nombres.isEmpty()) {
        return kNoExiste;
    }
    nombre = nombres.first();
    auto rows =
        Seleccionar(QStringLiteral("SELECT fitid, condicion, valor FROM fildcondicion WHERE filid = ? "
                                   "ORDER BY rowid"),
                    QStringLiteral("c3m5q3"), {filid});
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const int fitid = rows->Field(QStringLiteral("fitid")).IntegerValue();
        const QString operador = rows->Field(QStringLiteral("condicion")).StringValue();
        const QString valor = rows->Field(QStringLiteral("valor")).StringValue();
        tipos << fitid;
        condiciones << operador;
        valores << (fitid == kRegistros ? PosicionLeida(operador, valor) : valor);
    }
    return 1;
}

int Filtros::ObtenerTodos(QList<int>& filids, QStringList& nombres) {
    filids.clear();
    nombres.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT filid, nombre FROM filddatos ORDER BY nombre"),
                            QStringLiteral("c3m7q1"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        filids << rows->Field(QStringLiteral("filid")).IntegerValue();
        nombres << rows->Field(QStringLiteral("nombre")).StringValue();
    }
    return 1;
}

void Filtros::EmptyCopiedAnswers(const QString& answers) {
    SinBorradoSeguro(DBLite,
                     [&] { Ejecutar(QStringLiteral("delete from ") + answers, QStringLiteral("c3m8q4")); });
}

int Filtros::LlenarResumenRespuesta(int filid) {
    if (filid < 1) {
        return kIdNoValido;
    }
    return AsOneChange([&] {
        // The conditions are read and checked before anything is written.
        SqlParams params;
        const QString seleccion = SeleccionUsuarios(filid, params);
        const QString answers = AnswersTable(filid);
        const QString counts = CountsTable(filid);
        const QStringList indices = FilterTables::IndexStatements(filid);

        Ejecutar(QStringLiteral("drop table if exists ") + counts, QStringLiteral("c3m8q0"));
        Ejecutar(FilterTables::CountsTableStatement(filid), QStringLiteral("c3m8q1"));
        Ejecutar(indices.at(0), QStringLiteral("c3m8q5"));
        const bool held =
            QueryHelpers::Int64Of(DBLite,
                                  QStringLiteral("select count(*) from sqlite_master where type = "
                                                 "'table' and tbl_name = ?"),
                                  QStringLiteral("c3m8q3"), {answers}) > 0;
        // Run again, the table keeps the rows that stay: rewriting them all would rewrite pages
        // that the journal must keep first, which costs more than comparing them.
        std::optional<Cambios> cambios;
        if (held) {
            cambios = CompararCopia(DBLite, answers, seleccion, params);
        }
        CuentasRespuestas cuentas;
        if (cambios) {
            AplicarCambios(DBLite, answers, *cambios);
            cuentas = std::move(cambios->cuentas);
        } else {
            if (held) {
                EmptyCopiedAnswers(answers);
            } else {
                Ejecutar(FilterTables::AnswersTableStatement(filid), QStringLiteral("c3m8q2"));
                Ejecutar(indices.at(2), QStringLiteral("c3m8q6"));
                Ejecutar(indices.at(1), QStringLiteral("c3m8q7"));
            }
            // A refused row undoes the whole run through its savepoint, so the statement need not
            // undo itself: "or fail" spares SQLite the statement journal it would keep over every
            // page written.
            Ejecutar(QStringLiteral("insert or fail into ") + answers +
                         QStringLiteral(" (sreid, susid, preid, resid) ") + FilasSeleccionadas(seleccion),
                     QStringLiteral("c3m8q9"), params);
            // Every answer option with the number of the filter's rows that chose it, 0 for none.
            cuentas = ContarRespuestas(DBLite, answers);
        }
        // A table of values as long as the options of a survey; beyond that (ids no option has) the
        // grouping is left to SQL, which gives the same rows.
        constexpr qsizetype kValores = 20000;
        const QString porOpcion =
            cuentas.whole && !cuentas.porOpcion.isEmpty() && cuentas.porOpcion.size() <= kValores
                ? QStringLiteral("with c(resid, cuenta) as (") + CuentasComoFilas(cuentas.porOpcion) +
                      QStringLiteral(") ")
                : QStringLiteral("with c as (select resid, count(*) as cuenta from ") + answers +
                      QStringLiteral(" group by resid) ");
        Ejecutar(QStringLiteral("insert into ") + counts +
                     QStringLiteral(" (rreid, resid, etiqueta, cantidad) ") + porOpcion +
                     QStringLiteral("select null, r.resid, r.etiqueta, ifnull(c.cuenta, 0) from resddatos "
                                    "as r left join c on c.resid = r.resid group by r.resid"),
                 QStringLiteral("c3m8q10"));
        if (cuentas.whole) {
            Respuestas(DBLite).GuardarCifras(filid, cuentas.respondentes, cuentas.skipped);
        } else {
            Respuestas(DBLite).GuardarCifras(filid);
        }
        return 0;
    });
}

int Filtros::ObtenerID(int preid) {
    // fitid 3 (kRespuesta): a chosen answer, whose value is the answer's id.
    const QList<qint64> ids = QueryHelpers::Int64Column(
        DBLite,
        QStringLiteral(
            "SELECT filid FROM fildcondicion, resddatos where resid = fildcondicion.valor and fitid = 3 "
            "and preid = ? limit 1"),
        QStringLiteral("c3m9q1"), {preid});
    return ids.isEmpty() ? -1 : static_cast<int>(ids.first());
}
