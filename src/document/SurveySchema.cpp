/*
 * Keeps the table statements of a survey document and checks other databases against them. The
 * expected tables and columns are not listed a second time: the statements are run once in a
 * scratch database in memory, and what SQLite reports about it becomes the yardstick for
 * TableNames and MissingParts. ForeignObjects looks the other way, for catalogue objects that a
 * document built from these statements does not have. Names read from a file pass through
 * ShownName before they enter its messages, and Listed shortens a long list of findings to one
 * line.
 */
#include "document/SurveySchema.h"

#include <QSet>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"

namespace SurveySchema {

namespace {

// The 39 tables of a structure-1041 document, in creation order.
constexpr SurveyTableStatement kTables[] = {
    {"CREATE TABLE pagddatos(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin integer, "
     "url "
     "text, irurl integer, estilo text)",
     "c10q56"},
    {"CREATE TABLE preddatos(preid integer,pagid integer,nombre text,pregunta text,tipid integer,atributo "
     "text,obligatorio integer,orden integer, orientacion integer, mensajevalidacion text, estilo text)",
     "c10q57"},
    {"CREATE TABLE resddatos(resid integer,preid integer,pagid integer,etiqueta text, valor integer)",
     "c10q58"},
    {"CREATE TABLE regdcondicionpagina(conid integer primary key, pagid integer, truepagid integer, "
     "falsepagid "
     "integer)",
     "c10q59"},
    {"CREATE TABLE regddatos(regid integer primary key, conid integer, truepagid integer, orden integer, "
     "nombre "
     "text, activo integer, condicion text)",
     "c10q60"},
    {"CREATE TABLE regdcondicion(codid integer primary key, regid integer, resid integer)", "c10q60-1"},
    {"CREATE TABLE prectipos(tipid integer,tipopregunta text)", "c10q61"},
    {"CREATE TABLE encdatributo(encid integer primary key, descripcion text, valor text)", "c10q62"},
    {"CREATE TABLE bddctipos(tdbid integer primary key, tipo text)", "c10q63"},
    {"CREATE TABLE bdddhttp (url text,username text,password text,endid integer)", "c10q65"},
    {"CREATE TABLE bdddconexionoriginal(atributo text, valor text)", "c10q67"},
    {"CREATE TABLE resdresumen (rreid integer primary key, resid integer, cantidad integer)", "c10q68"},
    {"CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, cookie text, answerdate text)",
     "c10q69"},
    {"CREATE TABLE ovanswers (sreid integer, susid integer, preid integer, resid integer)", "c10q70"},
    {"CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text)", "c10q71"},
    {"CREATE TABLE ovinvitations(sinid integer primary key, username text, email text, extradata text, "
     "invitationcode text, invitationdate text, susid integer)",
     "c10q72"},
    {"CREATE TABLE gruddatos(gruid integer, agruparcomo text)", "c10q73"},
    {"CREATE TABLE grudrespuestas(gruid integer, sraid integer)", "c10q74"},
    {"CREATE TABLE predgrafico(preid integer, tipo text, ordenvalores text, formatovalores text, "
     "colorgrafico "
     "text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, areaetiqueta integer, "
     "mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, mostrarejey "
     "integer, "
     "cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion integer, coloretiqueta text, "
     "colorvalores text)",
     "c10q75-1"},
    {"CREATE TABLE predgraficomatriz(matid integer, tipo text, ordenvalores text, formatovalores text, "
     "colorgrafico text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, areaetiqueta "
     "integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, "
     "mostrarejey "
     "integer, cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion integer, "
     "coloretiqueta "
     "text, colorvalores text)",
     "c10q75-2"},
    {"CREATE TABLE verdcontrol(verid integer primary key, descripcion text, valor text, fecha text)",
     "c10q76"},
    {"CREATE TABLE filctipos(fitid integer primary key, tipofiltro text)", "c10q77"},
    {"CREATE TABLE filddatos (filid integer primary key, nombre text)", "c10q78"},
    {"CREATE TABLE fildcondicion (filid integer, fitid integer, condicion text, valor text)", "c10q79"},
    {"CREATE TABLE croddatos (croid integer primary key, nombre text, pre1 integer, pre2 integer)", "c10q80"},
    {"CREATE TABLE predmatriznombre(matid integer primary key, nombre text, titulo text, estilo text)",
     "c10q81"},
    {"CREATE TABLE predmatriz(preid integer, matid integer)", "c10q82"},
    {"CREATE TABLE htmdatributos(atrid integer primary key, descripcion text, valor text)", "c10q83"},
    {"CREATE TABLE vercphp(phpid integer primary key, version text)", "c10q84"},
    {"CREATE TABLE valctipospregunta(valid integer, tipid integer)", "c10q85"},
    {"CREATE TABLE valctipos(valid integer primary key, tipovalidacion text)", "c10q86"},
    {"CREATE TABLE predvalidacionatributo(valid integer, preid integer, valor1 text, valor2 text)", "c10q87"},
    {"CREATE TABLE endctipos(endid integer primary key, nombre text, value text)", "c10q88"},
    {"CREATE TABLE htmdtemplate(temid integer primary key, descripcion text, valor text, privado integer)",
     "c10q88-1"},
    {"CREATE TABLE usuddescartados(susid integer, nota text)", "c10q88-2"},
    {"CREATE TABLE invdparametros(inpid integer primary key, descripcion text, valor text)", "c10q245"},
    {"CREATE TABLE detccampos(detid integer, descripcion text)", "c10q265"},
    {"CREATE TABLE detdcolumnas(detid integer, ordenado text)", "c10q266"},
    {"CREATE TABLE forcfecha(forid integer primary key, tipoformato text)", "c10q275"},
};
static_assert(std::size(kTables) == 39);

QStringList ColumnsOf(Database* db, const QString& table) {
    QStringList columns;
    for (const QString& column :
         QueryHelpers::TextColumn(db, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                  QStringLiteral("c10q54-columns"), {table})) {
        // SQLite compares column names without regard to case, while QStringList::contains does
        // not, so both sides of the comparison are lowered here.
        columns << column.toLower();
    }
    return columns;
}

// Each table's lower-case column names, read once from the statements themselves.
const QList<std::pair<QString, QStringList>>& ExpectedColumns() {
    // Built at the first call and shared afterwards; the language makes that initialisation run
    // once even when threads race for it. If it throws, nothing is kept and the next call tries
    // again.
    static const QList<std::pair<QString, QStringList>> kColumns = [] {
        QList<std::pair<QString, QStringList>> columns;
        // Lives only while the list is built: an in-memory database vanishes with its connection,
        // and the list keeps its own strings.
        Database scratch;
        if (!scratch.Connect(QStringLiteral(":memory:"), Database::OpenMode::Create)) {
            throw RuntimeException(QStringLiteral("no scratch database: ") + scratch.ErrorMessage());
        }
        for (const SurveyTableStatement& table : kTables) {
            scratch.Execute(QString::fromLatin1(table.sql));
        }
        // The names come back in the order of CatalogueNames, which TableNames passes on; use
        // Tables() where creation order matters.
        for (const QString& name :
             QueryHelpers::CatalogueNames(&scratch, QStringLiteral("table"), QString())) {
            columns.append({name.toLower(), ColumnsOf(&scratch, name)});
        }
        return columns;
    }();
    return kColumns;
}

}  // namespace

// Makes a name from a file fit for a message: unprintable characters such as line breaks or
// direction marks become "?", and the text is cut and quoted. With longest = 5, "abcdefg" is shown
// as “abcde…”; the ellipsis and the quotes come on top of the limit.
QString ShownName(const QString& name, qsizetype longest) {
    QString shown;
    for (const QChar c : name) {
        // Works on UTF-16 units, so a character outside the basic plane, stored as two surrogates,
        // turns into two question marks. The cut below therefore cannot split a pair.
        shown += c.isPrint() ? c : QChar(u'?');
    }
    if (shown.size() > longest) {
        shown = shown.left(longest) + QStringLiteral("…");
    }
    return QStringLiteral("“") + shown + QStringLiteral("”");
}

// Twelve findings give ten names and " and 2 more"; exactly ten give no tail, and an empty list
// gives an empty string.
QString Listed(const QStringList& found) {
    constexpr qsizetype kNamed = 10;
    QString list = QStringList(found.mid(0, kNamed)).join(QStringLiteral(", "));
    if (found.size() > kNamed) {
        list += LocalText("clsEstructura.kYMas", " and %1 more").arg(found.size() - kNamed);
    }
    return list;
}

// The statements have no IF NOT EXISTS, so they suit a database without these tables; running one
// where its table exists is an error in SQLite.
std::span<const SurveyTableStatement> Tables() {
    return kTables;
}

QStringList TableNames() {
    QStringList names;
    for (const auto& [table, columns] : ExpectedColumns()) {
        names << table;
    }
    return names;
}

// An empty result means that the expected tables and columns are all there. Column types, keys and
// additional tables or columns are not compared.
QStringList MissingParts(Database* db) {
    QSet<QString> tables;
    for (const QString& name :
         QueryHelpers::CatalogueNames(db, QStringLiteral("table"), QStringLiteral("c10q54-check"))) {
        tables.insert(name.toLower());
    }
    QStringList missing;
    for (const auto& [table, columns] : ExpectedColumns()) {
        if (!tables.contains(table)) {
            // A missing table is reported by its name alone, "preddatos", and its columns are
            // skipped; a table that lacks one column gives "preddatos.estilo".
            missing << table;
            continue;
        }
        const QStringList present = ColumnsOf(db, table);
        for (const QString& column : columns) {
            if (!present.contains(column)) {
                missing << table + QLatin1Char('.') + column;
            }
        }
    }
    return missing;
}

QStringList ForeignObjects(Database* db) {
    // Read from the catalogue itself: no view or trigger of the file is needed for it, and a
    // virtual table is told by its statement (its module may be unknown here).
    const std::unique_ptr<RecordSet> rows = db->Select(QStringLiteral(
        "SELECT type, name, tbl_name FROM sqlite_master WHERE type NOT IN ('table', 'index') OR "
        "(type = 'table' AND (rootpage = 0 OR sql LIKE 'CREATE VIRTUAL%')) ORDER BY rowid"));
    // A failed read must not look like a catalogue without foreign objects, so it throws instead
    // of returning an empty list.
    if (!rows) {
        throw RuntimeException(QStringLiteral("the catalogue could not be read: ") + db->ErrorMessage());
    }
    QStringList found;
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const QString type = rows->Field(QStringLiteral("type")).StringValue();
        const QString name = ShownName(rows->Field(QStringLiteral("name")).StringValue());
        if (type == QLatin1String("trigger")) {
            // Both values go into one arg call, which replaces the markers in a single pass. With
            // chained calls, a trigger whose name contains "%2" would have the table name put
            // inside it.
            found << LocalText("SurveySchema.kTrigger", "trigger %1 on table %2")
                         .arg(name, ShownName(rows->Field(QStringLiteral("tbl_name")).StringValue()));
        } else if (type == QLatin1String("view")) {
            found << LocalText("SurveySchema.kView", "view %1").arg(name);
        } else if (type == QLatin1String("table")) {
            // Ordinary tables never get here, as the query lets a table through only when it has
            // no root page of its own or its statement begins with CREATE VIRTUAL.
            found << LocalText("SurveySchema.kVirtualTable", "virtual table %1").arg(name);
        } else {
            // The type is text from the file too, so an unfamiliar one is shown through ShownName
            // rather than dropped.
            found << LocalText("SurveySchema.kOtroObjeto", "%1 of the kind %2").arg(name, ShownName(type));
        }
    }
    return found;
}

}  // namespace SurveySchema
