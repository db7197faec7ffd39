#include "document/Filtros.h"

#include <QScopeGuard>
#include <QSet>
#include <utility>
#include <vector>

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

CuentasRespuestas ContarRespuestas(Database* db, const QString& answers) {
    CuentasRespuestas cuentas;
    // Option ids are small numbers: most are counted in place, any other in a hash.
    constexpr qint64 kDense = 1 << 16;
    std::vector<qint64> dense(kDense, 0);
    QHash<qint64, qint64> sparse;
    // A respondent's rows come one after the other as the survey's answers hold them: the set
    // sees each respondent about once.
    QSet<qint64> respondentes;
    qint64 anterior = 0;
    bool hayAnterior = false;
    // The table itself is read: its rows are no wider than those of an index, and in page order.
    Statement rows(
        db, QStringLiteral("select resid, preid, susid from ") + answers + QStringLiteral(" not indexed"),
        QStringLiteral("c3m8q11"));
    while (rows.Step()) {
        if (!rows.IsInteger(2)) {
            cuentas.whole = false;
            return cuentas;
        }
        const qint64 id = rows.Int64(2);
        if (!hayAnterior || id != anterior) {
            respondentes.insert(id);
            anterior = id;
            hayAnterior = true;
        }
        if (!rows.IsInteger(0)) {
            if (rows.IsNull(0)) {
                continue;
            }
            cuentas.whole = false;
            return cuentas;
        }
        const qint64 opcion = rows.Int64(0);
        if (opcion >= 0 && opcion < kDense) {
            ++dense[static_cast<size_t>(opcion)];
        } else {
            ++sparse[opcion];
        }
        if (opcion == 0) {
            ++cuentas.skipped[FieldValue(rows.Value(1)).IntegerValue()];
        }
    }
    for (qint64 opcion = 0; opcion < kDense; ++opcion) {
        if (dense[static_cast<size_t>(opcion)] > 0) {
            cuentas.porOpcion.append({opcion, dense[static_cast<size_t>(opcion)]});
        }
    }
    for (auto it = sparse.cbegin(); it != sparse.cend(); ++it) {
        cuentas.porOpcion.append({it.key(), it.value()});
    }
    cuentas.respondentes = static_cast<int>(respondentes.size());
    return cuentas;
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
        return -501;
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
        return -502;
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
        return -503;
    }
    const QStringList nombres =
        QueryHelpers::TextColumn(DBLite, QStringLiteral("SELECT nombre FROM filddatos WHERE filid = ?"),
                                 QStringLiteral("c3m5q2"), {filid});
    if (nombres.isEmpty()) {
        return -501;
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
    // The answers of the run before are copies of rows that stay in the survey's own answers
    // table: zeroing their pages as they are freed (SQLite's secure delete, on in the system's
    // build) would protect nothing and made a run again slower than the first, so it is off for
    // this one statement.
    const qint64 secure =
        QueryHelpers::Int64Of(DBLite, QStringLiteral("PRAGMA secure_delete"), QStringLiteral("c3m8q4-1"));
    Ejecutar(QStringLiteral("PRAGMA secure_delete = 0"), QStringLiteral("c3m8q4-2"));
    const auto restore = qScopeGuard(
        [&] { DBLite->Execute(QStringLiteral("PRAGMA secure_delete = ") + QString::number(secure)); });
    Ejecutar(QStringLiteral("delete from ") + answers, QStringLiteral("c3m8q4"));
}

int Filtros::LlenarResumenRespuesta(int filid) {
    if (filid < 1) {
        return -503;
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
        if (QueryHelpers::Int64Of(
                DBLite,
                QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                               "tbl_name = ?"),
                QStringLiteral("c3m8q3"), {answers}) < 1) {
            Ejecutar(FilterTables::AnswersTableStatement(filid), QStringLiteral("c3m8q2"));
            Ejecutar(indices.at(2), QStringLiteral("c3m8q6"));
            Ejecutar(indices.at(1), QStringLiteral("c3m8q7"));
        } else {
            EmptyCopiedAnswers(answers);
        }
        // A refused row undoes the whole run through its savepoint, so the statement need not undo
        // itself: "or fail" spares SQLite the statement journal it would keep over every page written.
        // The selection lists each respondent once (grouped, or a set less the discarded): joined
        // from it, their rows come through the survey's index respondent by respondent, which
        // SQLite does faster than testing each row's respondent against the list.
        Ejecutar(QStringLiteral("insert or fail into ") + answers +
                     QStringLiteral(
                         " (sreid, susid, preid, resid) select a.sreid, a.susid, a.preid, a.resid from (") +
                     seleccion + QStringLiteral(") as k cross join ovanswers as a on a.susid = k.susid"),
                 QStringLiteral("c3m8q9"), params);
        // Every answer option with the number of the filter's rows that chose it, 0 for none.
        const CuentasRespuestas cuentas = ContarRespuestas(DBLite, answers);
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
