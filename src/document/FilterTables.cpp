/*
 * Builds the SQL text for a filter's tables and runs none of it. Every statement takes its table
 * name from the same three name functions, so id 7 leads to the same table whether it is created,
 * indexed or filled.
 */
#include "document/FilterTables.h"

#include "common/sql/QueryHelpers.h"

namespace FilterTables {

QString AnswersTable(int filid) {
    return filid < 1 ? QStringLiteral("ovanswers") : QStringLiteral("ovanswers_") + QString::number(filid);
}

QString CountsTable(int filid) {
    return filid < 1 ? QStringLiteral("resdresumen")
                     : QStringLiteral("resdresumen_") + QString::number(filid);
}

QString FiguresTable(int filid) {
    return filid < 1 ? QStringLiteral("resdcifras") : QStringLiteral("resdcifras_") + QString::number(filid);
}

QString AnswersTableStatement(int filid) {
    return QStringLiteral("create table ") + AnswersTable(filid) +
           QStringLiteral(" (sreid integer, susid integer, preid integer, resid integer)");
}

QString CountsTableStatement(int filid) {
    // As an integer primary key, rreid is SQLite's rowid: a row inserted with a null rreid gets
    // the next number by itself.
    return QStringLiteral("create table ") + CountsTable(filid) +
           QStringLiteral(" (rreid integer primary key, resid integer, etiqueta text, cantidad integer)");
}

QString FiguresTableStatement(int filid) {
    return QStringLiteral("create table ") + FiguresTable(filid) +
           QStringLiteral(" (preid integer primary key, cantidad integer)");
}

QStringList IndexStatements(int filid) {
    using QueryHelpers::QuotedIdentifier;
    const QString answers = AnswersTable(filid);
    const QString counts = CountsTable(filid);
    // LlenarResumenRespuesta picks these by position and runs the first before the answers table
    // need exist, so reordering them would break a first run. The last one also refuses a
    // respondent's repeated option for the same question.
    return {
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (rreid)")
            .arg(QuotedIdentifier(QStringLiteral("i_%1_rreid").arg(counts)), QuotedIdentifier(counts)),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (sreid)")
            .arg(QuotedIdentifier(QStringLiteral("i_%1_sreid").arg(answers)), QuotedIdentifier(answers)),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS %1 ON %2 (susid, preid, resid)")
            .arg(QuotedIdentifier(QStringLiteral("i_%1_susid_preid_resid").arg(answers)),
                 QuotedIdentifier(answers)),
    };
}

}  // namespace FilterTables
