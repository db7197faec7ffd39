/*
 * Builds the details table, one row per respondent, and puts its rows in order. Llenar takes the
 * respondents from Resultados and the stored column ids, reads each column whole into a hash from
 * respondent id to text, and assembles the rows by looking respondents up in those hashes. Ordenar
 * then permutes susids and celdas together, since the two lists are index-aligned.
 * BuscarDatoDetalleUsuario does not use the hashes but asks the document classes for a single
 * cell, so a change to what a column shows concerns both paths.
 */
#include "analysis/EsquemaDetalle.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

#include "common/platform/PlatformServices.h"
#include "common/sql/Statement.h"
#include "common/text/ColorHelpers.h"
#include "controls/ListSortRules.h"
#include "document/FilterTables.h"
#include "document/InvitacionesParametros.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"

namespace EsquemaDetalle {

namespace {

using Columna = QHash<int, QString>;

// The invitee's field of every respondent who answered as one; several invitees with one
// respondent id: the last one read.
Columna Invitados(Database* db, const char* field) {
    // A column name cannot be bound as a parameter, so field is written into the SQL; the callers
    // pass fixed literals. insert replaces an earlier entry, which together with the rowid order
    // makes the last invitation win.
    Columna cells;
    Statement rows(db,
                   QStringLiteral("select susid, %1 from ovinvitations where susid > 0 order by rowid")
                       .arg(QString::fromLatin1(field)),
                   QStringLiteral("c41m7q3"));
    while (rows.Step()) {
        cells.insert(static_cast<int>(rows.Int64(0)), rows.Text(1));
    }
    return cells;
}

// Adds up the valor of the options a respondent chose, from the answers table named for the
// filter. The join drops answers that match no row of resddatos, and the exists clause drops
// respondents missing from ovusers. A respondent left without rows has no entry here; Llenar shows
// "0" for them.
Columna Puntos(Database* db, int filid) {
    Columna cells;
    const QString t = FilterTables::AnswersTable(filid);
    Statement rows(
        db,
        QStringLiteral("select t.susid, sum(r.valor) from ") + t +
            QStringLiteral(" t, resddatos r where t.resid = r.resid and exists (select 1 from ovusers u "
                           "where u.susid = t.susid) group by t.susid"),
        QStringLiteral("c41m7q4"));
    while (rows.Step()) {
        // The 64-bit sum is held within int, so 3000000000 becomes 2147483647.
        cells.insert(static_cast<int>(rows.Int64(0)),
                     QString::number(std::clamp<qint64>(rows.Int64(1), std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
    }
    return cells;
}

// The first answer row of each respondent to the question (all respondents' rows, as one
// respondent's cell reads them): the chosen option's label, else its typed text.
Columna Pregunta(Database* db, int preid) {
    Columna cells;
    Statement rows(
        db,
        QStringLiteral("select a.susid, a.resid, a.sreid, r.etiqueta, (select e.extraanswer from ovextras e "
                       "where e.sreid = a.sreid order by e.sraid limit 1) from ovanswers a left join "
                       "resddatos r on r.resid = a.resid where a.preid = ? order by a.susid, a.resid"),
        QStringLiteral("c41m7q5"));
    rows.BindInt64(1, preid);
    while (rows.Step()) {
        const int susid = static_cast<int>(rows.Int64(0));
        // Rows come sorted by respondent and then by resid, so the lowest resid decides the cell:
        // of the rows (7, 12) and (7, 15), respondent 7 gets the label of option 12.
        if (cells.contains(susid)) {
            continue;
        }
        const qint64 resid = rows.Int64(1);
        const qint64 sreid = rows.Int64(2);
        // An empty text is stored too, so that later rows of the same respondent are still
        // skipped.
        cells.insert(susid, resid > 0 ? rows.Text(3) : (sreid > 0 ? rows.Text(4) : QString()));
    }
    return cells;
}

// Only Points is read through the filter. The other columns are read without regard to filid, and
// Llenar picks out the filter's respondents by lookup.
Columna LeerColumna(Database* db, int detid, int filid) {
    Columna cells;
    switch (FixedColumnOf(detid)) {
        case FixedColumn::RespondentId:
            // Llenar writes the ids itself; the empty hash just keeps its list of columns aligned
            // with table.columnas.
            return cells;
        case FixedColumn::IpAddress: {
            Statement rows(db, QStringLiteral("select susid, ipaddress from ovusers"),
                           QStringLiteral("c41m7q2"));
            while (rows.Step()) {
                cells.insert(static_cast<int>(rows.Int64(0)), rows.Text(1));
            }
            return cells;
        }
        case FixedColumn::Name:
            return Invitados(db, "username");
        case FixedColumn::Email:
            return Invitados(db, "email");
        case FixedColumn::Points:
            return Puntos(db, filid);
        case FixedColumn::ExtraData:
            return Invitados(db, "extradata");
        default:
            return Pregunta(db, detid);
    }
}

}  // namespace

QString BuscarEncabezadoColumnaDetalle(Database* db, int detid) {
    switch (FixedColumnOf(detid)) {
        case FixedColumn::RespondentId:
            return LocalText("ccSeccionAnalyzer.kSusID", "User ID");
        case FixedColumn::IpAddress:
            return LocalText("ccSeccionAnalyzer.kIpAddress", "IP Address");
        case FixedColumn::Name:
            return LocalText("ccSeccionAnalyzer.kNombreUsuario", "Name");
        case FixedColumn::Email:
            return LocalText("ccSeccionAnalyzer.kEmailUsuario", "E-mail");
        case FixedColumn::Points:
            return LocalText("ccSeccionAnalyzer.kPuntos", "Points");
        case FixedColumn::ExtraData:
            return LocalText("ccSeccionAnalyzer.kExtraData", "Extra Data");
        default:
            return Preguntas(db).ObtenerNombre(detid);
    }
}

QString BuscarDatoDetalleUsuario(Database* db, int susid, int detid, int filid) {
    Diccionario values;
    switch (FixedColumnOf(detid)) {
        case FixedColumn::RespondentId:
            return QString::number(susid);
        case FixedColumn::IpAddress:
            Resultados(db).ObtenerDatosUsuario(susid, values);
            return ModFuncionesGenerales::ValorDiccionario(values, QStringLiteral("ipaddress")).toString();
        case FixedColumn::Name:
        case FixedColumn::Email:
        case FixedColumn::ExtraData: {
            InvitacionesParametros(db).ObtenerDatosUsuario(susid, &values);
            // These are keys of the dictionary filled above, not column names: the name is under
            // "nombre" here, while LeerColumna reads the column username.
            const QString key = detid == Id(FixedColumn::Name)    ? QStringLiteral("nombre")
                                : detid == Id(FixedColumn::Email) ? QStringLiteral("email")
                                                                  : QStringLiteral("extradata");
            return ModFuncionesGenerales::ValorDiccionario(values, key).toString();
        }
        case FixedColumn::Points:
            return QString::number(Resultados(db).PuntajeUsuario(susid, filid));
        default:
            return Resultados(db).ObtenerRespuestaUsuario(detid, susid);
    }
}

void Ordenar(Tabla& table, int column, bool ascending) {
    // Llenar passes the result of indexOf, which is -1 when the stored sort column is not shown.
    // The rows, columnaOrden and ascendente then stay as they were.
    if (column < 0 || column >= table.columnas.size()) {
        return;
    }
    // A column of numbers only (ids, points) compares as numbers, a date question's as dates.
    QVariant tag = table.etiquetas.value(column);
    if (tag.toString().isEmpty()) {
        // A single blank or non-numeric cell makes the whole column compare as text. all_of is
        // true for an empty list, hence the isEmpty test below.
        const bool numbers =
            std::all_of(table.celdas.cbegin(), table.celdas.cend(), [column](const QStringList& row) {
                bool number = false;
                row.at(column).trimmed().toDouble(&number);
                return number;
            });
        tag = numbers && !table.celdas.isEmpty() ? QStringLiteral("1") : QString();
    }
    // Each cell's key once: a date question's cells that name no day (skipped) come before every
    // day and among themselves as texts, so that the order is one whatever the cells hold.
    const ListSortRules::ColumnKind kind = ListSortRules::KindOfTag(tag);
    // The tag is "2," and the question's date format code.
    const int dateOrder = tag.toString().section(QLatin1Char(','), 1, 1).toInt();
    // Dates are parsed once per row, ahead of the sort, so that comparisons need not parse them
    // again. The slots stay empty for the other kinds of column.
    QList<std::optional<ListSortRules::CellDate>> dates(table.susids.size());
    if (kind == ListSortRules::ColumnKind::Date) {
        for (qsizetype row = 0; row < table.celdas.size(); ++row) {
            dates[row] = ListSortRules::DateOfCell(table.celdas.at(row).at(column), dateOrder);
        }
    }
    const auto compare = [&](qsizetype a, qsizetype b) {
        const QString& x = table.celdas.at(a).at(column);
        const QString& y = table.celdas.at(b).at(column);
        switch (kind) {
            case ListSortRules::ColumnKind::Number: {
                const double dx = x.trimmed().toDouble();
                const double dy = y.trimmed().toDouble();
                return dx < dy ? -1 : (dx > dy ? 1 : 0);
            }
            case ListSortRules::ColumnKind::Date:
                if (dates.at(a) && dates.at(b)) {
                    return *dates.at(a) < *dates.at(b) ? -1 : (*dates.at(b) < *dates.at(a) ? 1 : 0);
                }
                if (dates.at(a) || dates.at(b)) {
                    // The dated cell counts as the greater one, so descending order, which negates
                    // the result, puts undated cells last.
                    return dates.at(a) ? 1 : -1;
                }
                return ListSortRules::CompareTexts(x, y);
            default:
                return ListSortRules::CompareTexts(x, y);
        }
    };
    // Row numbers are sorted instead of rows, because the comparison reads susids, celdas and
    // dates by their original index while the sort runs.
    QList<qsizetype> order(table.susids.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        int compared = compare(a, b);
        // Only the column's result is reversed, before the tie-break: respondents 3 and 7 with 5
        // points each are listed 3, 7 in both directions.
        if (!ascending) {
            compared = -compared;
        }
        return compared != 0 ? compared < 0 : table.susids.at(a) < table.susids.at(b);
    });
    QList<int> susids;
    QList<QStringList> cells;
    susids.reserve(order.size());
    cells.reserve(order.size());
    for (const qsizetype index : order) {
        susids << table.susids.at(index);
        // order holds each row number once, so a row moved out here is not needed again.
        cells << std::move(table.celdas[index]);
    }
    table.susids = std::move(susids);
    table.celdas = std::move(cells);
    table.columnaOrden = static_cast<int>(column);
    table.ascendente = ascending;
}

Tabla Llenar(Database* db, int filid) {
    Tabla table;
    if (db == nullptr) {
        return table;
    }
    Resultados results(db);
    QList<int> respondents;
    const int count = results.Usuarios(respondents, filid);
    QList<int> stored;
    results.ObtenerColumnasDetalles(stored);
    // Headings, tags and cells all follow this shortened list, so a stored column beyond the limit
    // is not read and cannot order the rows.
    table.columnas = stored.mid(0, kMaxColumnas);
    Preguntas questions(db);
    for (const int detid : std::as_const(table.columnas)) {
        table.encabezados << BuscarEncabezadoColumnaDetalle(db, detid);
        // The test detid > 0 keeps the negative ids of the fixed columns from being looked up as
        // questions. A date question whose attribute is 1 gets the tag "2,1", from which Ordenar
        // takes the 1.
        table.etiquetas << (detid > 0 && QuestionTypes::EsFecha(questions.ObtenerTipID(detid))
                                ? QStringLiteral("2,") + questions.ObtenerAtributo(detid)
                                : QString());
    }
    // Headings and tags are already filled, so an empty result still shows its columns. Leaving
    // here also avoids the column queries, among them the one on the filter's answers table in
    // Puntos.
    if (count <= 0) {
        return table;
    }
    QList<Columna> columns;
    for (const int detid : std::as_const(table.columnas)) {
        columns << LeerColumna(db, detid, filid);
    }
    table.susids = respondents;
    table.celdas.reserve(respondents.size());
    for (const int susid : std::as_const(respondents)) {
        QStringList row;
        row.reserve(table.columnas.size());
        for (qsizetype c = 0; c < table.columnas.size(); ++c) {
            const int detid = table.columnas.at(c);
            row << (detid == Id(FixedColumn::RespondentId)
                        ? QString::number(susid)
                        : columns.at(c).value(
                              susid, detid == Id(FixedColumn::Points) ? QStringLiteral("0") : QString()));
        }
        table.celdas << std::move(row);
    }
    int sortId = 0;
    QString direction;
    results.ObtenerColumnaOrdenDetalle(sortId, direction);
    // Without a stored direction the rows keep the order Usuarios gave and columnaOrden stays -1.
    // A direction other than "asc" sorts descending.
    if (!direction.isEmpty()) {
        Ordenar(table, static_cast<int>(table.columnas.indexOf(sortId)), direction == QLatin1String("asc"));
    }
    return table;
}

}  // namespace EsquemaDetalle
