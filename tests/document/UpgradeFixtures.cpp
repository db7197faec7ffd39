/*
 * Builds survey databases in two older layouts from SQL text, and reads a database's schema back
 * as lines of text that can be compared. Each layout is three scripts joined in a fixed order: the
 * tables both structures share, the rows both hold, then what belongs to one structure alone,
 * which inserts into the shared tables and so must come last. One name test splits the schema
 * between the two readers: tables and indexes of a numbered filter are left out of the signature
 * and are what the other listing returns. The figures tables are in neither.
 */
#include "document/UpgradeFixtures.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

#include "common/sql/Database.h"
#include "document/DocumentFixtures.h"

namespace {

// Tables whose layout did not change between structures 1021 and 1031 (estilo came at 1032,
// forcfecha at 1035, bdddhttp at 1038), with the legacy server-connection tables.
const char* const kStableTables = R"sql(
CREATE TABLE pagddatos(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin integer, url text, irurl integer);
CREATE TABLE preddatos(preid integer,pagid integer,nombre text,pregunta text,tipid integer,atributo text,obligatorio integer,orden integer, orientacion integer, mensajevalidacion text);
CREATE TABLE resddatos(resid integer,preid integer,pagid integer,etiqueta text, valor integer);
CREATE TABLE regdcondicionpagina(conid integer primary key, pagid integer, truepagid integer, falsepagid integer);
CREATE TABLE regddatos(regid integer primary key, conid integer, truepagid integer, orden integer, nombre text, activo integer, condicion text);
CREATE TABLE regdcondicion(codid integer primary key, regid integer, resid integer);
CREATE TABLE prectipos(tipid integer,tipopregunta text);
CREATE TABLE encdatributo(encid integer primary key, descripcion text, valor text);
CREATE TABLE bddctipos(tdbid integer primary key, tipo text);
CREATE TABLE bddcatributos(adbid integer primary key, atributo text, tdbid integer);
CREATE TABLE bdddconexiones(conid integer primary key, tdbid integer, last integer, endid integer);
CREATE TABLE bdddparametros(pdbid integer primary key, conid integer, adbid integer, valor text);
CREATE TABLE bdddconexionoriginal(atributo text, valor text);
CREATE TABLE resdresumen (rreid integer primary key, resid integer, cantidad integer, etiqueta text);
CREATE TABLE gruddatos(gruid integer, agruparcomo text);
CREATE TABLE grudrespuestas(gruid integer, sraid integer);
CREATE TABLE predgrafico(preid integer, tipo text, ordenvalores text, formatovalores text, colorgrafico text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, areaetiqueta integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, mostrarejey integer, cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion integer, coloretiqueta text, colorvalores text);
CREATE TABLE predgraficomatriz(matid integer, tipo text, ordenvalores text, formatovalores text, colorgrafico text, mostrarborde integer, mostrar3d integer, mostraretiqueta integer, areaetiqueta integer, mostrarvalores integer, mostrarejex integer, cantidadejex integer, colorejex text, mostrarejey integer, cantidadejey integer, colorejey text, tipoconexion text, tamanoconexion integer, coloretiqueta text, colorvalores text);
CREATE TABLE verdcontrol(verid integer primary key, descripcion text, valor text, fecha text);
CREATE TABLE filctipos(fitid integer primary key, tipofiltro text);
CREATE TABLE filddatos (filid integer primary key, nombre text);
CREATE TABLE fildcondicion (filid integer, fitid integer, condicion text, valor text);
CREATE TABLE croddatos (croid integer primary key, nombre text, pre1 integer, pre2 integer);
CREATE TABLE predmatriznombre(matid integer primary key, nombre text, titulo text);
CREATE TABLE predmatriz(preid integer, matid integer);
CREATE TABLE htmdatributos(atrid integer primary key, descripcion text, valor text);
CREATE TABLE vercphp(phpid integer primary key, version text);
CREATE TABLE valctipospregunta(valid integer, tipid integer);
CREATE TABLE valctipos(valid integer primary key, tipovalidacion text);
CREATE TABLE predvalidacionatributo(valid integer, preid integer, valor1 text, valor2 text);
CREATE TABLE endctipos(endid integer primary key, nombre text, value text);
CREATE TABLE usuddescartados(susid integer, nota text);
CREATE TABLE invdparametros(inpid integer primary key, descripcion text, valor text);
)sql";

// Catalogue and settings rows that both older structures hold.
const char* const kStableRows = R"sql(
INSERT INTO prectipos VALUES (1, 'TEXTO SIMPLE'), (3, 'RADIO COLUMNA'), (4, 'RADIO FILA'), (5, 'POPUP MENU'),
  (6, 'CHECK BOX COLUMNA'), (7, 'CHECK BOX FILA'), (8, 'LISTA'), (9, 'EVALUACION');
INSERT INTO valctipos VALUES (1, 'rangocaracteres'), (2, 'rangonumerico'), (3, 'rangocheckboxes'), (4, 'emailvalido');
INSERT INTO valctipospregunta VALUES (1, 1), (2, 1), (3, 6), (3, 7), (3, 8), (4, 1);
INSERT INTO bddctipos VALUES (NULL, 'MySQL 3.23.x - 4.0.x '), (NULL, 'MySQL 4.1.x - 5.x'), (NULL, 'PostgreSQL'),
  (NULL, 'MS-Access DSN'), (NULL, 'MS-Access DSN-Less'), (NULL, 'MS-SQL DSN'), (NULL, 'HTTP');
INSERT INTO bddcatributos VALUES (1, 'mysql323host', 1), (2, 'mysql323user', 1), (21, 'httpurl', 7),
  (22, 'httpuser', 7), (23, 'httppass', 7);
INSERT INTO bdddconexionoriginal (atributo) VALUES ('databasetype'), ('mysql323host'), ('mysql323user'),
  ('mysql323pass'), ('mysql323port'), ('mysql323db'), ('mysql41xhost'), ('mysql41xuser'), ('mysql41xpass'),
  ('mysql41xport'), ('mysql41xdb'), ('postgrehost'), ('postgreuser'), ('postgrepass'), ('postgreport'),
  ('postgredb'), ('accessdsn'), ('accessdsnpass'), ('accesspath'), ('accesspathpass'), ('mssqldsn'), ('prefix');
INSERT INTO vercphp VALUES (NULL, '410');
INSERT INTO endctipos VALUES (NULL, 'Unicode (UTF-8)', ''), (NULL, 'Western (ISO-8859-1)', '');
INSERT INTO invdparametros VALUES (NULL, 'url', ''), (NULL, 'emailfrom', 'me@example.org');
INSERT INTO encdatributo (descripcion, valor) VALUES ('nombrearchivo', 'survey.php'), ('botonsiguiente', 'Continue'),
  ('filtroip', 'false'), ('filtrocookie', 'false'), ('fechadesde', ''), ('fechahasta', ''), ('filtroerrorfecha', ''),
  ('filtroerrorcookieip', ''), ('progreso', 'false'), ('filtrofecha', 'false'), ('valorrequerido', 'Required Value'),
  ('invitacion', 'False'), ('cuestionario', 'False'), ('filtroerrorlogininvitacion', 'Wrong login'),
  ('filtroerrorcontestoinvitacion', 'Already answered'), ('usarencoding', 'False'), ('endid', '2');
)sql";

// Many rows are cases by how they meet other rows, so ids must be changed together. Question 3 has
// type 3 and validation 1, which valctipospregunta pairs only with type 1, so it is not allowed;
// question 4 has validation 2, paired with its type 1, and validation 3, which is not. One
// validation row names question 99, which has no row. User 1 stands twice in bkusers, and the
// dates stand on the answers, two different ones for that user. Filter 3 has both bkanswers_3 and
// resdresumen_3, filter 7 only bkanswers_7. The three rules of condition 10 share order 7.
const char* const k1021 = R"sql(
CREATE TABLE htmdtemplate(temid integer primary key, descripcion text, valor text);
CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text, navegador text);
CREATE TABLE bkanswers(sreid integer, susid integer, preid integer, resid integer, answerdate text);
CREATE TABLE bkanswers_3(sreid integer, susid integer, preid integer, resid integer, answerdate text);
CREATE TABLE bkanswers_7(sreid integer, susid integer, preid integer, resid integer, answerdate text);
CREATE TABLE resdresumen_3 (rreid integer primary key, resid integer, cantidad integer, etiqueta text);
CREATE TABLE bkextras(sraid integer, sreid integer, extraanswer text);
CREATE TABLE bkinvitations(sinid integer primary key, email text, invitationcode text);

CREATE UNIQUE INDEX i_pagddatos_pagid on pagddatos (pagid);
CREATE INDEX i_bkanswers_susid ON bkanswers (susid);
CREATE INDEX i_resddatos_preid ON resddatos (preid, pagid);

INSERT INTO verdcontrol VALUES (1, 'estructura', '1021', '2006-01-01'), (2, 'versionprograma', '1.5.2', '2006-01-01'),
  (3, 'locked', 'False', '2006-01-01');
INSERT INTO filctipos VALUES (1, 'cantidad'), (2, 'fecha'), (4, 'viejo');
INSERT INTO htmdtemplate VALUES (NULL, 'plantilla', '<html></html>'), (NULL, 'vista', 'preview');

INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (1, 'Welcome', 'Welcome', '', 1, 0),
  (5, 'Five', 'Five', '', 2, 0), (6, 'Six', 'Six', '', 3, 0), (8, 'Eight', 'Eight', '', 4, 0), (2, 'End', 'End', '', 5, 1);
INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, orientacion) VALUES
  (1, 1, 'q1', 'Required, no validation', 1, '1;20', 1, 1, 1),
  (2, 1, 'q2', 'Required, allowed validation', 1, '1;20', 1, 2, 1),
  (3, 5, 'q3', 'Only a validation its type does not allow', 3, '0', 0, 1, 1),
  (4, 5, 'q4', 'One allowed, one not', 1, '1;20', 0, 2, 1),
  (5, 6, 'q5', 'Required, only a validation its type does not allow', 6, '0', 1, 1, 1),
  (6, 6, 'q6', 'Radio column with a one-line box', 3, '1', 0, 2, 1),
  (7, 8, 'q7', 'Radio column without a box', 3, '0', 0, 1, 1),
  (8, 8, 'q8', 'Radio row with a one-line box', 4, '1', 0, 2, 1);
INSERT INTO resddatos VALUES (10, 3, 5, 'Yes', 0), (11, 3, 5, 'No', 0);
INSERT INTO predvalidacionatributo VALUES (1, 2, '1', '10'), (1, 3, '2', '5'), (2, 4, '0', '9'), (3, 4, '1', '2'),
  (NULL, 4, '', ''), (1, 5, '1', '3'), (4, 99, '', '');

INSERT INTO regdcondicionpagina VALUES (10, 1, NULL, 2), (11, 5, NULL, 2), (20, 6, NULL, 2), (21, 8, NULL, 2);
INSERT INTO regddatos VALUES (9, 10, 5, 7, 'r9', 1, 'and'), (3, 10, 5, 7, 'r3', 1, 'and'), (7, 10, 5, 7, 'r7', 1, 'or'),
  (4, 11, 6, 7, 'r4', 1, 'and'), (5, 21, 8, 7, 'r5', 1, 'and'), (2, 20, 8, 7, 'r2', 1, 'and');

INSERT INTO bkusers VALUES (1, '10.0.0.1', 'h1', 'x'), (1, '10.0.0.1', 'h1', 'y'), (2, '10.0.0.2', 'h2', 'z'),
  (3, '10.0.0.3', 'h3', 'w');
INSERT INTO bkanswers VALUES (1, 1, 3, 10, '2007-05-01 10:00:00'), (2, 1, 4, 0, '2007-05-02 11:00:00'),
  (3, 2, 3, 11, '2007-06-01 09:00:00');
INSERT INTO bkanswers_3 VALUES (1, 1, 3, 10, '2007-05-01 10:00:00');
INSERT INTO bkanswers_7 VALUES (3, 2, 3, 11, '2007-06-01 09:00:00');
INSERT INTO bkextras VALUES (1, 2, 'Typed text');
INSERT INTO bkinvitations VALUES (1, 'a@example.org', 'code1');
INSERT INTO resdresumen VALUES (1, 10, 1, 'Yes'), (2, 11, 1, 'No');
INSERT INTO resdresumen_3 VALUES (1, 10, 1, 'Yes');
INSERT INTO filddatos VALUES (3, 'North'), (7, 'South');
INSERT INTO fildcondicion VALUES (3, 3, '=', '10'), (7, 4, '=', '2');

INSERT INTO bdddconexiones VALUES (5, 7, 1, 2), (1, 2, 1, 1), (3, 7, 1, 4), (4, 7, 0, 3);
INSERT INTO bdddparametros VALUES (6, 5, 21, 'http://other.example.org/'), (1, 3, 21, 'http://example.org/survey.php'),
  (2, 3, 22, 'o''brien'), (3, 3, 23, 'pa''ss'), (4, 3, 23, 'final''pass'), (5, 3, 5, 'ignored');
)sql";

// Here the answer date is a column of ovusers and not of the answers, and validation 0 is in the
// catalogue, paired with all eight question types of kStableRows. Filter 4 has both ovanswers_4
// and resdresumen_4, while filter 2 has only an empty ovanswers_2. The filctipos rows take their
// ids from their order, since a NULL key in an empty table counts up from 1: 'respuesta' becomes
// 3, and moving a row would renumber the rest. Questions 6 to 8 keep the ids, types and attributes
// they have in k1021 but stand on page 1.
const char* const k1031 = R"sql(
CREATE TABLE htmdtemplate(temid integer primary key, descripcion text, valor text, privado integer);
CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text, cookie text, answerdate text);
CREATE TABLE ovanswers (sreid integer, susid integer, preid integer, resid integer);
CREATE TABLE ovanswers_4 (sreid integer, susid integer, preid integer, resid integer);
CREATE TABLE resdresumen_4 (rreid integer primary key, resid integer, cantidad integer, etiqueta text);
CREATE TABLE ovanswers_2 (sreid integer, susid integer, preid integer, resid integer);
CREATE TABLE ovextras(sraid integer, sreid integer, extraanswer text);
CREATE TABLE ovinvitations(sinid integer primary key, username text, email text, extradata text, invitationcode text, invitationdate text, susid integer);
CREATE TABLE detccampos(detid integer, descripcion text);
CREATE TABLE detdcolumnas(detid integer, ordenado text);

CREATE UNIQUE INDEX i_ovanswers_sreid on ovanswers (sreid);
CREATE INDEX i_old_results ON ovusers (ipaddress);

INSERT INTO verdcontrol VALUES (1, 'estructura', '1031', '2007-01-01'), (2, 'versionprograma', '1.8.0', '2007-01-01'),
  (3, 'locked', 'True', '2007-01-01'), (4, 'clave', '0123456789', '2007-02-02 10:11:12');
INSERT INTO valctipos VALUES (0, 'valorrequerido');
INSERT INTO valctipospregunta VALUES (0, 1), (0, 3), (0, 4), (0, 5), (0, 6), (0, 7), (0, 8), (0, 9);
INSERT INTO filctipos VALUES (NULL, 'registros'), (NULL, 'fecha'), (NULL, 'respuesta'), (NULL, 'usuario'), (NULL, 'puntos');
INSERT INTO detccampos VALUES (-1, 'susid'), (-2, 'direccion IP'), (-3, 'nombre'), (-4, 'email'), (-5, 'puntos'),
  (-6, 'extradata');
INSERT INTO detdcolumnas VALUES (-1, 'asc');
INSERT INTO encdatributo (descripcion, valor) VALUES ('filtromensajeantescampo', ''), ('filtromensajeparainvitar', ''),
  ('fechaultimaactualizacion', '2007-03-03');
INSERT INTO htmdatributos VALUES (NULL, 'phpversion', '1'), (NULL, 'phpendofline', 'UNIX');
INSERT INTO htmdtemplate VALUES (NULL, 'plantilla', '<html></html>', 1);

INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (1, 'Welcome', 'Welcome', '', 1, 0),
  (2, 'End', 'End', '', 2, 1);
INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, atributo, obligatorio, orden, orientacion) VALUES
  (6, 1, 'q6', 'Radio column with a one-line box', 3, '1', 0, 1, 1),
  (7, 1, 'q7', 'Radio column without a box', 3, '0', 0, 2, 1),
  (8, 1, 'q8', 'Radio row with a one-line box', 4, '1', 0, 3, 1),
  (9, 1, 'q9', 'Check box column with a one-line box', 6, '1', 0, 4, 1);
INSERT INTO predmatriznombre VALUES (1, 'Block', 'Block title');

INSERT INTO ovusers VALUES (1, '10.0.0.1', 'h1', 'c1', '2007-05-01 10:00:00');
INSERT INTO ovanswers VALUES (1, 1, 6, 0), (2, 1, 7, 0);
INSERT INTO ovanswers_4 VALUES (1, 1, 6, 0);
INSERT INTO resdresumen VALUES (1, 10, 3, 'Yes');
INSERT INTO resdresumen_4 VALUES (1, 10, 1, 'Yes');
INSERT INTO filddatos VALUES (2, 'Half made'), (4, 'Everyone');

INSERT INTO bdddconexiones VALUES (1, 2, 1, 1), (2, 7, 0, 3);
INSERT INTO bdddparametros VALUES (1, 2, 21, 'http://example.org/old.php');
)sql";

// Tells by name alone whether a table or index belongs to one numbered filter. The unnumbered
// ovanswers and resdresumen are part of the structure itself and do not match, nor do the
// bkanswers_3 and bkanswers_7 of layout 1021, whose prefix is not in the pattern.
bool IsFilterObject(const QString& name) {
    // The digits must be followed by an underscore or the end of the text: ovanswers_4 and
    // i_ovanswers_4_susid match, i_ovanswers_sreid does not, because no digit follows its second
    // underscore. After that underscore anything may come, which lets a whole index row that
    // begins with such a name match too.
    static const QRegularExpression pattern(QStringLiteral("^(i_)?(ovanswers|resdresumen)_\\d+(_|$)"));
    return pattern.match(name).hasMatch();
}

// The figures beside the counts, which a document with results gets when it is first opened.
bool IsFiguresTable(const QString& name) {
    // The number is optional here, unlike in IsFilterObject: both resdcifras and resdcifras_4
    // match. The end anchor keeps out longer names, so an index or table that merely starts this
    // way still counts as part of the schema.
    static const QRegularExpression pattern(QStringLiteral("^resdcifras(_\\d+)?$"));
    return pattern.match(name).hasMatch();
}

}  // namespace

// The bddctipos rows are numbered by their order in kStableRows, which makes HTTP type 7, the
// number the connections in k1021 use. Connections 5 and 3 are both of that type and both have
// last set to 1, and connection 3 has two rows for attribute 23, with pdbid 3 and 4. The doubled
// quotes in those values are SQL escapes and are stored as one quote.
QString Layout1021Sql() {
    return QString::fromUtf8(kStableTables) + QString::fromUtf8(kStableRows) + QString::fromUtf8(k1021);
}

// The shared rows must run before those of k1031, which leave some keys to SQLite: kStableRows
// fills encdatributo 1 to 17, so the three settings added here become 18 to 20.
QString Layout1031Sql() {
    return QString::fromUtf8(kStableTables) + QString::fromUtf8(kStableRows) + QString::fromUtf8(k1031);
}

// The layouts use plain CREATE TABLE, which SQLite refuses for a name that exists, so the path
// must not already hold a document with these tables.
void MakeDocument(const QString& path, const QString& sql) {
    ExecuteOn(path, sql);
}

// Gives one line for each column of each table kept, then one for each index kept, so that two
// databases can be compared as lists. Only the schema is read: databases with the same tables and
// different rows give the same lines.
QStringList SchemaSignature(Database& db) {
    QStringList lines;
    // The underscore is escaped because LIKE otherwise takes it for any one character. The
    // condition leaves out SQLite's own tables, such as sqlite_sequence, which come with use and
    // not with the layout. Ordering by name makes the order in which tables were created
    // irrelevant.
    const QStringList tables = Rows(
        db,
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                       "ESCAPE '\\' ORDER BY name"));
    for (const QString& table : tables) {
        // Filter tables depend on which filters a survey holds, so with them two surveys of the
        // same structure would differ.
        if (IsFilterObject(table) || IsFiguresTable(table)) {
            continue;
        }
        // Columns are compared through table_info and not through the CREATE text, so spacing and
        // letter case in the keywords of a table's statement make no difference, while a column's
        // position, name, declared type, default, NOT NULL and primary key do. The name is quoted
        // because it is put into the statement as text.
        for (const QString& column : Rows(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            lines << table + QStringLiteral(": ") + column;
        }
    }
    // Indexes are stricter than tables: the stored CREATE text is part of the line, so "on"
    // against "ON" already differs, and they come in the order of their rows in sqlite_master, so
    // the same indexes stored in another order give another signature.
    const QStringList indices =
        Rows(db, QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = "
                                "'index' ORDER BY rowid"));
    for (const QString& index : indices) {
        // The whole row is tested, not just the name. That works because the name comes first and
        // the pattern is anchored only at the start once an underscore follows the number.
        if (!IsFilterObject(index)) {
            lines << QStringLiteral("index: ") + index;
        }
    }
    return lines;
}

// Lists what SchemaSignature leaves out as belonging to filters, each line with its type before
// the name. For layout 1031 as built here that is the tables ovanswers_2, ovanswers_4 and
// resdresumen_4, in that order; for layout 1021 it is resdresumen_3 alone.
QStringList FilterObjects(Database& db) {
    QStringList objects;
    for (const QString& line :
         Rows(db, QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY type, name"))) {
        // The pattern is anchored at the start, so the type must be cut off first:
        // "table|ovanswers_4" is tested as "ovanswers_4". The full line goes into the result,
        // which keeps a table and an index apart.
        if (IsFilterObject(line.section(QLatin1Char('|'), 1))) {
            objects << line;
        }
    }
    return objects;
}
