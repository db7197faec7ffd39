// Filtros: the translation of a filter's stored conditions into the one statement that selects
// its respondents. Every value goes in bound; an operator goes in only when it is one of the six
// comparison operators (and one its kind takes); table names come from integer ids alone.
#include <QDate>
#include <algorithm>
#include <optional>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/QueryHelpers.h"
#include "document/Filtros.h"

namespace {

// One piece of the statement with the values of its placeholders, in order.
struct Piece {
    QString sql;
    SqlParams params;
};

// A condition on the respondent's id: a subquery whose ids it must be among, or a predicate in
// which %1 stands for the id.
struct IdCondition {
    QString sql;
    SqlParams params;
    bool subquery = true;
};

const QStringList& Operadores() {
    static const QStringList kOperadores = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
    return kOperadores;
}

}  // namespace

// The selection: the respondents with answer rows (the base table ov1) that meet every condition,
// a respondent-id condition that a later one replaces, and a position limit in ascending id.
struct Filtros::Seleccion {
    // The first condition on an answer row restricts the base rows themselves.
    QString rowJoin;
    std::optional<Piece> rowCondition;
    QList<IdCondition> conditions;
    std::optional<IdCondition> usuarios;
    Piece limit;
    int answerConditions = 0;
    int extrasAlias = 0;
    int invitationsAlias = 0;

    // A condition on one answer row of the respondent (withText: and on the text typed on that
    // row); each further one asks for another row of the same respondent. In the predicate %1
    // names the answer row, %2 its text.
    void AddAnswerRowCondition(bool withText, const QString& predicate, const SqlParams& params) {
        ++answerConditions;
        const QString answers =
            answerConditions == 1 ? QStringLiteral("ov1") : QStringLiteral("ov%1").arg(answerConditions);
        const QString extras = withText ? QStringLiteral("ove%1").arg(++extrasAlias) : QString();
        const QString join =
            withText ? QStringLiteral(" join ovextras as %1 on %1.sreid = %2.sreid").arg(extras, answers)
                     : QString();
        QString restriction = QStringLiteral("%1.susid > 0 and ").arg(answers) + predicate;
        restriction.replace(QStringLiteral("%2"), extras).replace(QStringLiteral("%1"), answers);
        if (answerConditions == 1) {
            rowJoin = join;
            rowCondition = Piece{restriction, params};
        } else {
            conditions << IdCondition{QStringLiteral("select %1.susid from ovanswers as %1").arg(answers) +
                                          join + QStringLiteral(" where ") + restriction,
                                      params};
        }
    }

    QString Sql(SqlParams& params) const {
        QList<IdCondition> all = conditions;
        if (usuarios) {
            all << *usuarios;
        }
        params.clear();
        QStringList terms;
        // Without a position limit neither the order nor the base rows matter: the caller copies
        // the answer rows of the selected ids, so the selection may start from the first set of
        // ids at hand, and the discarded respondents are taken out of the finished set.
        const bool positions = !limit.sql.isEmpty();
        const auto driver =
            std::find_if(all.begin(), all.end(), [](const IdCondition& c) { return c.subquery; });
        QString key = QStringLiteral("ov1.susid");
        QString sql = QStringLiteral("select ov1.susid from ovanswers as ov1") + rowJoin;
        if (!positions && !rowCondition && driver != all.end()) {
            key = QStringLiteral("k.susid");
            sql = QStringLiteral("select k.susid from (") + driver->sql + QStringLiteral(") as k");
            params << driver->params;
            all.erase(driver);
        }
        if (rowCondition) {
            terms << rowCondition->sql;
            params << rowCondition->params;
        }
        for (const IdCondition& c : all) {
            terms << (c.subquery ? key + QStringLiteral(" in (") + c.sql + QLatin1Char(')')
                                 : QLatin1Char('(') + QString(c.sql).replace(QStringLiteral("%1"), key) +
                                       QLatin1Char(')'));
            params << c.params;
        }
        if (!terms.isEmpty()) {
            sql += QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
        }
        if (positions) {
            // Positions count among the respondents that are not discarded: they go per
            // respondent, before the limit.
            sql += QStringLiteral(
                       " group by ov1.susid having ov1.susid not in (select susid from usuddescartados "
                       "where susid is not null) order by ov1.susid") +
                   limit.sql;
            params << limit.params;
        } else {
            sql += QStringLiteral(" except select susid from usuddescartados");
        }
        return sql;
    }
};

QString Filtros::kErrorOperador() {
    return LocalText(
        "Filtros.kErrorOperador",
        "Error: The filter holds a condition with the operator \"%1\", which its kind does not take.");
}

QString Filtros::SeleccionUsuarios(int filid, SqlParams& params) {
    Seleccion seleccion;
    auto rows =
        Seleccionar(QStringLiteral("select fitid, condicion, valor FROM fildcondicion where filid = ? "
                                   "order by rowid"),
                    QStringLiteral("c3m8q12"), {filid});
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        TraducirCondicion(seleccion, rows->Field(QStringLiteral("fitid")).Int64Value(),
                          rows->Field(QStringLiteral("condicion")).StringValue(),
                          rows->Field(QStringLiteral("valor")).StringValue());
    }
    return seleccion.Sql(params);
}

void Filtros::TraducirCondicion(Seleccion& seleccion, qint64 fitid, const QString& operador,
                                const QString& valor) {
    const int tipo = FilterKinds::TipoDeFitid(fitid);
    if (!FilterKinds::EsTipo(tipo)) {
        return;
    }
    // Ids, options, texts, dates of answers and invitation data are equal or different, never
    // before or after one another.
    const bool equalityOnly = tipo == kRespuesta || tipo == kUsuario || tipo == kAbierta ||
                              tipo == kAbiertaFecha || tipo == kInvitationData;
    if (!Operadores().contains(operador) ||
        (equalityOnly && operador != QLatin1String("=") && operador != QLatin1String("<>"))) {
        throw ZuzidarIvedudException(kErrorOperador().arg(operador));
    }
    const int preid = FilterKinds::PreguntaDeFitid(fitid);
    switch (tipo) {
        case kRegistros: {
            // Positions count from 1 in ascending respondent id; a negative limit would mean none.
            const int n = LeadingInt(valor);
            const qint64 first = qint64(n) - 1;
            if (operador == QLatin1String("<")) {
                seleccion.limit = {QStringLiteral(" limit ?"), {std::max<qint64>(first, 0)}};
            } else if (operador == QLatin1String("<=")) {
                seleccion.limit = {QStringLiteral(" limit ?"), {std::max(n, 0)}};
            } else if (operador == QLatin1String(">")) {
                seleccion.limit = {QStringLiteral(" limit -1 offset ?"), {std::max(n, 0)}};
            } else if (operador == QLatin1String(">=")) {
                seleccion.limit = {QStringLiteral(" limit -1 offset ?"), {std::max<qint64>(first, 0)}};
            } else if (operador == QLatin1String("=")) {
                seleccion.limit = n >= 1 ? Piece{QStringLiteral(" limit 1 offset ?"), {first}}
                                         : Piece{QStringLiteral(" limit 0"), {}};
            } else {
                throw ZuzidarIvedudException(kErrorOperador().arg(operador));
            }
            break;
        }
        case kFecha:
            if (operador == QLatin1String("<>")) {
                throw ZuzidarIvedudException(QStringLiteral("Error: c3m8q14"));
            }
            // The respondents who answered on that day, or before or after it: the day is the date
            // part of the stored answer date.
            seleccion.conditions << IdCondition{
                QStringLiteral("select susid from ovusers where substr(answerdate, 1, 10) %1 ?")
                    .arg(operador),
                {valor}};
            break;
        case kRespuesta:
            seleccion.AddAnswerRowCondition(
                false,
                QStringLiteral("%1.preid = (select preid from resddatos where resid = ?) and %1.resid ") +
                    operador + QStringLiteral(" ?"),
                {LeadingInt(valor), LeadingInt(valor)});
            break;
        case kUsuario:
            CrearCondicionUsuariosID(seleccion, operador, valor);
            break;
        case kPuntos:
            CrearCondicionUsuariosPuntos(seleccion, operador, LeadingInt(valor));
            break;
        case kAbierta:
            seleccion.AddAnswerRowCondition(
                true, QStringLiteral("%1.preid = ? and %2.extraanswer ") + operador + QStringLiteral(" ?"),
                {preid, valor});
            break;
        case kAbiertaFecha:
            seleccion.AddAnswerRowCondition(
                true, QStringLiteral("%1.preid = ? and %2.extraanswer ") + operador + QStringLiteral(" ?"),
                {preid, FechaConFormato(preid, valor)});
            break;
        case kInvitationData: {
            // "=": the invitation has that name, address or extra data; otherwise none of the three.
            const QString alias = QStringLiteral("ovi%1").arg(++seleccion.invitationsAlias);
            const QString joiner =
                operador == QLatin1String("=") ? QStringLiteral(" or ") : QStringLiteral(" and ");
            const QString test = QStringLiteral("%1.%2 ") + operador + QStringLiteral(" ?");
            seleccion.conditions << IdCondition{
                QStringLiteral("select %1.susid from ovinvitations as %1 where %1.susid > 0 and (")
                        .arg(alias) +
                    test.arg(alias, QStringLiteral("username")) + joiner +
                    test.arg(alias, QStringLiteral("email")) + joiner +
                    test.arg(alias, QStringLiteral("extradata")) + QLatin1Char(')'),
                {valor, valor, valor}};
            break;
        }
        default:
            break;
    }
}

void Filtros::CrearCondicionUsuariosID(Seleccion& seleccion, const QString& operador, const QString& lista) {
    // Single ids go in as one bound list, ranges as ranges: "1-999999999" costs one comparison.
    QStringList singles;
    IdCondition test{QString(), {}, false};
    for (const QString& piece : lista.split(QLatin1Char(','))) {
        if (!piece.contains(QLatin1Char('-'))) {
            singles << QString::number(LeadingInt(piece));
            continue;
        }
        const QStringList ends = piece.split(QLatin1Char('-'));
        if (!test.sql.isEmpty()) {
            test.sql += QStringLiteral(" or ");
        }
        test.sql += QStringLiteral("%1 between ? and ?");
        test.params << LeadingInt(ends.at(0)) << LeadingInt(ends.value(1));
    }
    if (!singles.isEmpty()) {
        if (!test.sql.isEmpty()) {
            test.sql += QStringLiteral(" or ");
        }
        test.sql += QStringLiteral("%1 in (select value from json_each(?))");
        test.params << QLatin1Char('[') + singles.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (test.sql.isEmpty()) {
        test.sql = QStringLiteral("0");
    }
    test.sql = (operador == QLatin1String("=") ? QStringLiteral("(") : QStringLiteral("not (")) + test.sql +
               QLatin1Char(')');
    seleccion.usuarios = test;
}

void Filtros::CrearCondicionUsuariosPuntos(Seleccion& seleccion, const QString& operador, int puntos) {
    // The points of a respondent held in ovusers: the sum over its answers whose option exists.
    // The options' points are taken into a small table of their own first: each answer row then
    // finds its option's points in one look-up, not in the index and then the table.
    seleccion.conditions << IdCondition{
        QStringLiteral("with puntos(resid, valor) as materialized (select resid, valor from resddatos) "
                       "select pa.susid from ovanswers as pa join puntos as pr on pr.resid = pa.resid "
                       "group by pa.susid having sum(pr.valor) ") +
            operador + QStringLiteral(" ? and pa.susid in (select susid from ovusers)"),
        {puntos}};
}

QString Filtros::FechaConFormato(int preid, const QString& valor) {
    static const char* const kFormatos[] = {"MM/dd/yyyy", "MM/dd/yy", "dd/MM/yyyy", "dd/MM/yy",
                                            "yyyy/MM/dd", "yy/MM/dd", "yyyy/dd/MM", "yy/dd/MM"};
    const int formato =
        LeadingInt(QueryHelpers::TextColumn(DBLite,
                                            QStringLiteral("SELECT atributo FROM preddatos WHERE "
                                                           "preid = ?"),
                                            QStringLiteral("c3m8q15"), {preid})
                       .value(0));
    const QDate fecha = QDate::fromString(valor, QStringLiteral("yyyy-MM-dd"));
    // A value that is no date (the editor lets an empty one through) is compared as it stands.
    if (!fecha.isValid() || formato < 1 || formato > 8) {
        return valor;
    }
    return fecha.toString(QLatin1String(kFormatos[formato - 1]));
}
