/*
 * Assembles the SQL script of one survey in the layouts 1013 to 1017 from fixed text blocks and a
 * few generated parts. EarlyLayoutSql() wraps the output of Statements(), which starts with the
 * tables common to these layouts and then picks blocks by structure number. Blocks are simply
 * concatenated, so each must end its last statement with a semicolon and come after the block that
 * creates the tables it fills. Ids are repeated across blocks as plain numbers, so a changed id
 * has to be changed wherever it is referred to.
 */
#include "document/EarlyLayoutFixtures.h"

#include <QStringList>

#include "document/EncodingCatalogue.h"

namespace {

// Tables whose layout every early structure shares.
const char* const kSharedTables = R"sql(
CREATE TABLE respuestas(resid integer,preid integer,pagid integer,etiqueta text);
CREATE TABLE tipospreguntas(tipid integer,tipopregunta text);
CREATE TABLE encuestas(encid integer primary key, descripcion text, valor text);
CREATE TABLE atributos(atrid integer primary key, descripcion text, valor text);
CREATE TABLE pregunta_matriz(preid integer, matid integer);
CREATE TABLE control_version(verid integer primary key, descripcion text, valor text, fecha text);
CREATE TABLE matriz(matid integer primary key, nombre text, titulo text, orden text, estilo text);
CREATE TABLE grupos(gruid integer, agruparcomo text);
CREATE TABLE grupos_respuestas(gruid integer, sraid integer);
CREATE TABLE resumen_respuestas(rreid integer primary key, resid integer, cantidad integer);
CREATE TABLE resumen_respuestas_3(rreid integer primary key, resid integer, cantidad integer);
CREATE TABLE php_version(phpid integer primary key, version text);
CREATE TABLE filtro_condicion(filid integer, condicion text);
CREATE TABLE irapaginas(iraid integer primary key, pagid integer, resid integer);
CREATE TABLE grafico_pregunta(preid integer, tipo text, orden text, estilo text, color text);

INSERT INTO respuestas VALUES (7, 3, 3, 'Yes'), (9, 3, 3, 'No'), (24, 4, 3, 'Often'), (25, 4, 3, 'Rarely'),
  (13, 5, 5, 'Spain'), (14, 5, 5, 'Chile'), (15, 6, 5, 'Apples'), (16, 6, 5, 'Pears'), (11, 7, 8, 'Red'),
  (17, 7, 8, 'Blue'), (18, 8, 8, 'Lima'), (19, 8, 8, 'Quito'), (20, 9, 8, 'Good'), (21, 9, 8, 'Bad'),
  (22, 10, 8, 'Good'), (23, 10, 8, 'Bad');
INSERT INTO tipospreguntas VALUES (1, 'TEXTO SIMPLE'), (3, 'RADIO COLUMNA'), (4, 'RADIO FILA'), (5, 'POPUP MENU'),
  (6, 'CHECK BOX COLUMNA'), (7, 'CHECK BOX FILA'), (8, 'LISTA'), (9, 'EVALUACION');
INSERT INTO encuestas (descripcion, valor) VALUES ('nombrearchivo', 'poll.php'), ('botonsiguiente', 'Next >'),
  ('filtroip', 'False'), ('filtrocookie', 'False'), ('fechadesde', ''), ('fechahasta', ''),
  ('filtroerrorfecha', 'Closed'), ('filtroerrorcookieip', 'You''ve answered already'), ('progreso', 'True'),
  ('filtrofecha', 'False');
INSERT INTO atributos (descripcion, valor) VALUES ('phpversion', '1'), ('phpendofline', 'UNIX'),
  ('paginafuente', 'Verdana'), ('paginacolor', '255,255,255'), ('paginatamano', '0'),
  ('preguntafuente', 'Verdana'), ('preguntacolor', '0,0,102'), ('preguntatamano', '+1'),
  ('respuestafuente', 'Verdana'), ('respuestacolor', '0,0,0'), ('respuestatamano', '0');
INSERT INTO pregunta_matriz VALUES (9, 1), (10, 1);
INSERT INTO matriz VALUES (1, 'Service', 'How was it?', 'asc', 'porcentaje');
INSERT INTO grupos VALUES (1, 'Positive');
INSERT INTO grupos_respuestas VALUES (1, 20), (1, 22);
INSERT INTO resumen_respuestas VALUES (1, 7, 2), (2, 9, 1);
INSERT INTO resumen_respuestas_3 VALUES (1, 7, 1);
INSERT INTO php_version VALUES (1, '410');
INSERT INTO filtro_condicion VALUES (4, 'Date|>=|2004-01-01'), (3, 'Cantidad|>|5'), (4, 'Answer|=|15'),
  (6, 'Nothing to split');
INSERT INTO irapaginas VALUES (1, 3, 7), (2, 3, 9), (3, 8, 11);
INSERT INTO grafico_pregunta VALUES (3, 'barras', 'asc', 'porcentaje', '0,0,255'),
  (5, 'pastel', 'desc', 'cantidad', '255,0,0');
)sql";

// Pages, questions and page conditions with the columns of the 1013 layout.
const char* const kOldestSurvey = R"sql(
CREATE TABLE paginas(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin integer);
CREATE TABLE preguntas(preid integer,pagid integer,nombre text,pregunta text,tipid integer,atributo text,obligatorio integer,orden integer);
CREATE TABLE condicionira(pagid integer, truepagid integer, falsepagid integer, nombre text, activo integer);
CREATE TABLE filtros(filid integer primary key, nombre text);
INSERT INTO paginas VALUES (1, 'Welcome', 'Welcome to the poll', 'It''s short.', 1, 0),
  (3, 'Three', 'Your opinion', '', 2, 0), (5, 'Five', 'Fruit', '', 3, 0), (8, 'Eight', 'Colours and places', '', 4, 0),
  (2, 'End', 'Thank you', 'Bye', 5, 1);
INSERT INTO preguntas VALUES (1, 1, 'q1', 'What''s your name?', 1, '1;30', 1, 1),
  (2, 1, 'q2', 'Your e-mail', 1, '1;40', 0, 2), (3, 3, 'q3', 'Do you agree?', 3, '0', 0, 1),
  (4, 3, 'q4', 'How often do you come?', 4, '0', 0, 2), (5, 5, 'q5', 'Where do you live?', 5, '0', 0, 1),
  (6, 5, 'q6', 'Which fruits do you eat?', 6, '1', 0, 2), (7, 8, 'q7', 'Which colours do you like?', 7, '0', 0, 1),
  (8, 8, 'q8', 'Which cities have you seen?', 8, '0', 0, 2), (9, 8, 'q9', 'The service', 9, '0', 0, 3),
  (10, 8, 'q10', 'The food', 9, '0', 0, 4);
INSERT INTO condicionira VALUES (3, 5, 8, 'Agrees', 1), (5, 8, 2, 'Fruit lovers', 1), (8, 2, 1, 'It''s red', 0);
INSERT INTO filtros VALUES (3, 'Adults'), (4, 'Fruit eaters'), (6, 'Anyone''s');
)sql";

// The same with the columns that structure 1014 added, and filters of every kind.
const char* const kLaterSurvey = R"sql(
CREATE TABLE paginas(pagid integer,nombre text,titulo text,mensaje text,orden integer,fin integer, url text, irurl integer);
CREATE TABLE condicionira(pagid integer, truepagid integer, falsepagid integer, nombre text, activo integer, condicion text);
CREATE TABLE filtros(filid integer primary key, nombre text, tipo integer);
INSERT INTO paginas VALUES (1, 'Welcome', 'Welcome to the poll', 'It''s short.', 1, 0, NULL, 0),
  (3, 'Three', 'Your opinion', '', 2, 0, NULL, 0), (5, 'Five', 'Fruit', '', 3, 0, NULL, 0),
  (8, 'Eight', 'Colours and places', '', 4, 0, NULL, 0), (2, 'End', 'Thank you', 'Bye', 5, 1, 'http://example.org/', 1);
INSERT INTO condicionira VALUES (3, 5, 8, 'Agrees', 1, 'or'), (5, 8, 2, 'Fruit lovers', 1, 'and'),
  (8, 2, 1, 'It''s red', 0, 'or');
INSERT INTO filtros VALUES (3, 'Adults', 1), (4, 'Fruit eaters', 1), (6, 'Anyone''s', 1),
  (7, 'Country by fruit', 2), (9, 'Odd kind', 5);
INSERT INTO filtro_condicion VALUES (7, '5|6'), (9, 'x|y|z');

CREATE TABLE validaciones(valid integer primary key, tipovalidacion text);
CREATE TABLE validacion_pregunta(valid integer, tipid integer);
CREATE TABLE pregunta_validacion(valid integer, preid integer, valor1 text, valor2 text);
CREATE TABLE tipodatabase(tdbid integer primary key, tipo text);
CREATE TABLE atributosdatabase(adbid integer primary key, atributo text, tdbid integer);
CREATE TABLE parametrosdatabase(pdbid integer primary key, conid integer, adbid integer, valor text);
CREATE TABLE conexionoriginal(atributo text, valor text);
INSERT INTO validaciones VALUES (NULL, 'rangocaracteres'), (NULL, 'rangonumerico'), (NULL, 'rangocheckboxes'),
  (NULL, 'emailvalido');
INSERT INTO validacion_pregunta VALUES (1, 1), (2, 1), (3, 6), (3, 7), (3, 8), (4, 1);
INSERT INTO pregunta_validacion VALUES (1, 1, '1', '30'), (4, 2, '', ''), (3, 6, '1', '2');
INSERT INTO tipodatabase VALUES (NULL, 'MySQL 3.23.x - 4.0.x '), (NULL, 'MySQL 4.1.x - 5.x'), (NULL, 'PostgreSQL'),
  (NULL, 'MS-Access DSN'), (NULL, 'MS-Access DSN-Less'), (NULL, 'MS-SQL DSN'), (NULL, 'HTTP');
INSERT INTO atributosdatabase VALUES (NULL, 'mysqlhost', 1), (NULL, 'mysqluser', 1), (NULL, 'mysqlpass', 1),
  (NULL, 'mysqldb', 1), (NULL, 'mysqlport', 1), (NULL, 'mysqlhost', 2), (NULL, 'mysqluser', 2),
  (NULL, 'mysqlpass', 2), (NULL, 'mysqldb', 2), (NULL, 'mysqlport', 2), (NULL, 'postgrehost', 3),
  (NULL, 'postgreuser', 3), (NULL, 'postgrepass', 3), (NULL, 'postgredb', 3), (NULL, 'postgreport', 3),
  (NULL, 'accessdsnpass', 4), (NULL, 'accessdsn', 4), (NULL, 'accesspathpass', 5), (NULL, 'accesspath', 5),
  (NULL, 'mssqldsn', 6), (NULL, 'httpurl', 7), (NULL, 'httpuser', 7), (NULL, 'httppass', 7);
INSERT INTO parametrosdatabase VALUES (1, 1, 6, 'db.example.org'), (2, 2, 21, 'http://example.org/poll.php'),
  (3, 2, 22, 'o''neil'), (4, 2, 23, 'se''cret');
INSERT INTO conexionoriginal VALUES ('databasetype', '2'), ('mysql323host', NULL), ('mysql323user', NULL),
  ('mysql323pass', NULL), ('mysql323port', NULL), ('mysql323db', NULL), ('mysql41xhost', 'db.example.org'),
  ('mysql41xuser', 'poll'), ('mysql41xpass', 'pa''ss'), ('mysql41xport', '3306'), ('mysql41xdb', 'polls'),
  ('postgrehost', NULL), ('postgreuser', NULL), ('postgrepass', NULL), ('postgreport', NULL), ('postgredb', NULL),
  ('accessdsn', NULL), ('accessdsnpass', NULL), ('accesspath', NULL), ('accesspathpass', NULL), ('mssqldsn', NULL),
  ('prefix', 'ov_');
)sql";

// The legacy server connection of structure 1013: the survey's own, a saved one of each flavour.
const char* const kLegacyConnections = R"sql(
CREATE TABLE mysql(original integer, verid integer, hostname text, username text, password text, portnumber text, database text, prefix text, last integer);
CREATE TABLE mysql_version(verid integer, version text);
INSERT INTO mysql VALUES (1, 2, 'db.example.org', 'poll', 'pa''ss', '3306', 'polls', 'ov_', 0),
  (0, 1, 'old.example.org', 'o''brien', 'x', '3306', 'old', 'z_', 1),
  (NULL, 2, 'new.example.org', 'ann', 'y', '3307', 'new', '', 0);
INSERT INTO mysql_version VALUES (1, '3.23'), (2, '4.1');
)sql";

// Only the tail of an INSERT: the callers put the table name and VALUES in front, and the closing
// semicolon is here. The columns are sreid, susid, preid, resid and answerdate, so the first row
// says that respondent 1 chose answer 7 of question 3. Row 3 has resid 0 because question 1 is a
// text question; its text is the bkextras row whose sreid is 3. Row 3 is also earlier (10:01) than
// row 2 (10:02), so the order of ids is not the order of times.
const char* const kAnswerRows = R"sql(
(1, 1, 3, 7, '2004-06-01 10:00:00'), (2, 1, 6, 15, '2004-06-01 10:02:00'), (3, 1, 1, 0, '2004-06-01 10:01:00'),
  (4, 2, 3, 9, '2004-06-02 09:00:00'), (5, 2, 7, 11, '2004-06-02 09:05:00'), (6, 3, 9, 20, '2004-06-03 12:00:00'),
  (7, 3, 10, 23, '2004-06-03 12:00:30');
)sql";

// Results under the ov names, with an empty bk users table and the open texts under the bk name,
// as the index set of structure 1014 names them.
QString ResultsUnderOvNames(bool fewerRespondents) {
    // Both variants write the same answers, from respondents 1, 2 and 3. The short list holds
    // respondents 1 and 4: 2 and 3 then have answers but no ovusers row, and 4 has a row but no
    // answers. The full list holds 1 to 4, so respondent 4 is without answers there too.
    return QStringLiteral(
               "CREATE TABLE ovusers(susid integer, ipaddress text, surveyhash text);"
               "CREATE TABLE ovanswers(sreid integer, susid integer, preid integer, resid integer, "
               "answerdate text);"
               "CREATE TABLE ovanswers_3(sreid integer, susid integer, preid integer, resid integer, "
               "answerdate "
               "text);"
               "CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text);"
               "CREATE TABLE bkextras(sraid integer, sreid integer, extraanswer text);"
               "INSERT INTO ovanswers VALUES ") +
           QLatin1String(kAnswerRows) +
           QStringLiteral(
               "INSERT INTO ovanswers_3 VALUES (1, 1, 3, 7, '2004-06-01 10:00:00');"
               "INSERT INTO bkextras VALUES (1, 3, 'Ana O''Neil');") +
           (fewerRespondents
                ? QStringLiteral("INSERT INTO ovusers VALUES (1, '10.0.0.1', 'h1'), (4, '10.0.0.4', 'h4');")
                : QStringLiteral("INSERT INTO ovusers VALUES (1, '10.0.0.1', 'h1'), (2, '10.0.0.2', 'h2'), "
                                 "(3, '10.0.0.3', 'h3'), (4, '10.0.0.4', 'h4');"));
}

// The same results as the full variant of ResultsUnderOvNames(), with no ov table at all. Both
// functions create bkusers and bkextras, so a script can take only one of them; a second CREATE
// TABLE of the same name fails.
QString ResultsUnderBkNames() {
    return QStringLiteral(
               "CREATE TABLE bkusers(susid integer, ipaddress text, surveyhash text);"
               "CREATE TABLE bkanswers(sreid integer, susid integer, preid integer, resid integer, "
               "answerdate text);"
               "CREATE TABLE bkanswers_3(sreid integer, susid integer, preid integer, resid integer, "
               "answerdate "
               "text);"
               "CREATE TABLE bkextras(sraid integer, sreid integer, extraanswer text);"
               "INSERT INTO bkanswers VALUES ") +
           QLatin1String(kAnswerRows) +
           QStringLiteral(
               "INSERT INTO bkanswers_3 VALUES (1, 1, 3, 7, '2004-06-01 10:00:00');"
               "INSERT INTO bkextras VALUES (1, 3, 'Ana O''Neil');"
               "INSERT INTO bkusers VALUES (1, '10.0.0.1', 'h1'), (2, '10.0.0.2', 'h2'), (3, '10.0.0.3', "
               "'h3'), "
               "(4, '10.0.0.4', 'h4');");
}

// Questions from 1014 on: orientation, validation message and, up to 1016, the random-order flag.
QString LaterQuestions(bool randomOrder) {
    // The column list here and the value suffixes below must agree on the flag. The INSERT names
    // no columns, so SQLite requires exactly one value per column: ten without the flag, eleven
    // with it.
    const QString columns =
        QStringLiteral(
            "preid integer,pagid integer,nombre text,pregunta text,tipid integer,atributo text,"
            "obligatorio integer,orden integer, orientacion integer, mensajevalidacion text") +
        (randomOrder ? QStringLiteral(", ordenaleatorio integer") : QString());
    // The comma is part of the suffix, so an empty one leaves the row well formed: question 1 ends
    // in "NULL, 0)" with the flag and in "NULL)" without it. Question 6 alone takes the other
    // suffix and has the flag set to 1.
    const QString flag = randomOrder ? QStringLiteral(", 0") : QString();
    const QString shuffled = randomOrder ? QStringLiteral(", 1") : QString();
    // Each arg() applies to its own literal before the two are joined, so the %1 of the column
    // list and the %1 of the rows do not clash. Question 4 alone has orientation 2, and question 2
    // alone has a validation message.
    return QStringLiteral("CREATE TABLE preguntas(%1);").arg(columns) +
           QStringLiteral(
               "INSERT INTO preguntas VALUES (1, 1, 'q1', 'What''s your name?', 1, '1;30', 1, 1, 1, NULL%1),"
               "(2, 1, 'q2', 'Your e-mail', 1, '1;40', 0, 2, 1, 'Not an address'%1),"
               "(3, 3, 'q3', 'Do you agree?', 3, '0', 0, 1, 1, NULL%1),"
               "(4, 3, 'q4', 'How often do you come?', 4, '0', 0, 2, 2, NULL%1),"
               "(5, 5, 'q5', 'Where do you live?', 5, '0', 0, 1, 1, NULL%1),"
               "(6, 5, 'q6', 'Which fruits do you eat?', 6, '1', 0, 2, 1, NULL%2),"
               "(7, 8, 'q7', 'Which colours do you like?', 7, '0', 0, 1, 1, NULL%1),"
               "(8, 8, 'q8', 'Which cities have you seen?', 8, '0', 0, 2, 1, NULL%1),"
               "(9, 8, 'q9', 'The service', 9, '0', 0, 3, 1, NULL%1),"
               "(10, 8, 'q10', 'The food', 9, '0', 0, 4, 1, NULL%1);")
               .arg(flag, shuffled);
}

// The ids are assigned, not written: a NULL for an integer primary key in a new table counts up
// from 1. An endid is therefore a position in EncodingCatalogue::Names(), and reordering that list
// changes which encodings the endids 1, 3 and 5 stored by Statements() point to.
QString FullEncodingCatalogue() {
    QString sql =
        QStringLiteral("CREATE TABLE tipoencoding(endid integer primary key, nombre text, value text);");
    for (const char* name : EncodingCatalogue::Names()) {
        // The name goes between the quotes unescaped, so a name with an apostrophe would end the
        // literal early and break the script.
        sql += QStringLiteral("INSERT INTO tipoencoding VALUES (NULL, '%1', '');").arg(QLatin1String(name));
    }
    return sql;
}

}  // namespace

namespace {

// Appends blocks in order of dependency and returns as soon as the layout is complete. The number
// is not checked here: whatever is not 1013, 1014 or 1015 runs on to the last return, so callers
// have to keep to 1013 to 1017.
QString Statements(int structure) {
    QString sql = QLatin1String(kSharedTables);
    // The arg() calls each fill the lowest marker left, so their order matters: first the
    // structure number for %1, stored as text, then the fingerprint for %2.
    sql += QStringLiteral(
               "INSERT INTO control_version VALUES (1, 'estructura', '%1', '2004-05-06 07:08:09'), "
               "(2, 'versionprograma', '1.0.3', '2004-05-06 07:08:09'), (3, 'clave', '%2', '2004-05-06 "
               "07:08:09');")
               .arg(structure)
               .arg(structure == 1014 ? QString() : kEarlyFingerprint);
    // This layout has to return before kLaterSurvey is added, since both blocks create paginas,
    // condicionira and filtros. Its paginas lacks url and irurl, its filtros lacks tipo, and
    // kOldestSurvey brings its own preguntas table.
    if (structure == 1013) {
        return sql + QLatin1String(kOldestSurvey) + QLatin1String(kLegacyConnections) +
               ResultsUnderOvNames(true);
    }
    // kLaterSurvey adds rows to filtro_condicion, which kSharedTables creates, so it cannot come
    // before that block. The comparison gives 1014, 1015 and 1016 the random-order column and
    // leaves it out of 1017.
    sql += QLatin1String(kLaterSurvey) + LaterQuestions(structure <= 1016);
    // The connection rows complete the tables filled in kLaterSurvey. Connection 1 is of type 2,
    // the second row of tipodatabase, and its one parameter uses attribute 6, the first one listed
    // for type 2. Connection 2 is of type 7 (HTTP) and uses attributes 21 to 23: url, user and
    // password. These ids are row positions, so a row inserted in the middle of either list would
    // shift them.
    if (structure == 1014) {
        return sql +
               "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer);"
               "INSERT INTO conexionesdatabase VALUES (1, 2, 0), (2, 7, 1);" +
               ResultsUnderOvNames(false);
    }
    sql += ResultsUnderBkNames();
    // Keeps the connections of 1014 and adds an encoding table with two rows, whose ids 3 and 40
    // are written out and leave a gap. The survey's own endid is '0', which matches neither row.
    // The two settings go into encuestas without an encid, so SQLite continues after the ten
    // shared rows and gives them 11 and 12.
    if (structure == 1015) {
        return sql +
               "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer);"
               "INSERT INTO conexionesdatabase VALUES (1, 2, 0), (2, 7, 1);"
               "CREATE TABLE tipoencoding(endid integer primary key, nombre text, value text);"
               "INSERT INTO tipoencoding VALUES (3, 'Old Unicode', ''), (40, 'Latin', 'x');"
               "INSERT INTO encuestas (descripcion, valor) VALUES ('usarencoding', 'True'), ('endid', '0');";
    }
    // 1016 and 1017 both end here and differ only in the preguntas flag and the stored number.
    // Connections have an endid of their own in this layout, 1 for connection 1 and 3 for
    // connection 2, while the survey's is '5', so a mix-up between the three shows in the value.
    return sql + FullEncodingCatalogue() +
           "CREATE TABLE conexionesdatabase(conid integer primary key, tdbid integer, last integer, endid "
           "integer);"
           "INSERT INTO conexionesdatabase VALUES (1, 2, 0, 1), (2, 7, 1, 3);"
           "INSERT INTO encuestas (descripcion, valor) VALUES ('usarencoding', 'True'), ('endid', '5'), "
           "('valorrequerido', 'Obligatorio');";
}

}  // namespace

// The script needs a database without these tables, as its CREATE TABLE statements have no IF NOT
// EXISTS, and a connection with no open transaction, as SQLite refuses a BEGIN inside another.
QString EarlyLayoutSql(int structure) {
    // One transaction: a fixture is written at once.
    return QStringLiteral("BEGIN;") + Statements(structure) + QStringLiteral("COMMIT;");
}
