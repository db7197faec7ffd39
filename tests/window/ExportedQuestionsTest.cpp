// Exported-questions files without a window: a question and a matrix group exported and imported
// into another survey with unique names and the same answers, validations and scale; the older
// layouts read through a private copy, the chosen file never written; damaged, foreign and hostile
// files refused with a message; the import's refusals writing nothing; and which stored addresses
// the browser may be given.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include "DesignSurvey.h"
#include "OutlineInvariants.h"
#include "common/sql/QueryHelpers.h"
#include "design/DireccionNavegador.h"
#include "design/ElementosDiseno.h"
#include "design/PreguntasExportadas.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "support/QuestionRows.h"

namespace {

using namespace PreguntasExportadas;

// Digest of the whole file, taken before and after a read to show that not a byte of it changed.
// The open is checked with EXPECT because a gtest ASSERT can't return from a function that gives
// back a value.
QByteArray Sha256(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Opens a read-only connection of its own for each call, so the answer comes from the file on disk
// and not from any connection the writer used.
QString Scalar(const QString& path, const QString& sql) {
    Database file;
    EXPECT_TRUE(file.Connect(path, Database::OpenMode::ReadOnly));
    auto rows = file.Select(sql);
    return rows && !rows->EndOfFile() ? rows->Column(0).StringValue() : QStringLiteral("<none>");
}

// A file written with plain SQL, as older versions and other people write them.
QString MakeFile(const QString& path, const QStringList& statements) {
    Database file;
    EXPECT_TRUE(file.Connect(path, Database::OpenMode::Create));
    // The statements run one by one in list order, so a table has to come before the rows put into
    // it.
    for (const QString& sql : statements) {
        EXPECT_TRUE(file.Execute(sql)) << sql.toStdString() << file.ErrorMessage().toStdString();
    }
    // Giving the path back lets a file be made right inside a table of cases.
    return path;
}

// Only the table: the row naming the structure comes from Version, so a test can leave it out.
const QString kVer =
    QStringLiteral("CREATE TABLE verdcontrol(verid integer primary key, descripcion text, valor text)");
// An answer holds its label and no question id: the file carries one question, or one group whose
// rows share the same scale.
const QString kRes = QStringLiteral("CREATE TABLE resddatos (etiqueta text)");
// Eleven columns. The inserts below name no columns, so each must give eleven values in this
// order. SQLite's integer columns still accept text that is no number, which is how the bad types
// and validations below get into a file.
const QString kPre = QStringLiteral(
    "CREATE TABLE preddatos(nombre text,pregunta text,tipid integer,atributo text,obligatorio integer, "
    "orientacion integer, mensajevalidacion text, valid integer, valor1 text, valor2 text, estilo text)");
// Stays empty for a single question and holds one row for a group.
const QString kMat = QStringLiteral("CREATE TABLE predmatriznombre(nombre text, titulo text, estilo text)");

// The NULL lets SQLite number the row. The structure goes in as text, as the valor column declares
// it.
QString Version(int structure) {
    return QStringLiteral("INSERT INTO verdcontrol VALUES(NULL, 'estructura', '%1')").arg(structure);
}

// Two surveys share one temporary folder: questions are read from the source and imported into the
// target. The members are built in the order they are declared, so the folder must stay above the
// surveys that take their paths from it, and each survey above the ids made from it.
class ExportedQuestionsTest : public ::testing::Test {
  protected:
    // The tag says where to import; for a page it is the page id as text. Without a confirm
    // argument the request carries an empty function, which is enough for a target without
    // results; the test with results builds its own requests.
    OutcomeWith<ElementosDiseno::FilaNueva> Import(PageSurvey& target, const QString& tag,
                                                   const Contenido& contenido,
                                                   std::function<bool()> confirm = {}) {
        PeticionImportar peticion;
        peticion.db = &target.db();
        peticion.tag = tag;
        peticion.titulo = QStringLiteral("Target.ovs");
        peticion.grafico = {0, QStringLiteral("1,2,3")};
        peticion.confirmarResultados = std::move(confirm);
        return Importar(peticion, contenido);
    }
    // The second argument is the name shown to the user, kept the same whatever the file is called
    // on disk, so the title of a message can be compared with "q.ove".
    Lectura Read(const QString& path) { return Leer(path, QStringLiteral("q.ove")); }

    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Source.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
    // A new survey: its two pages of its own, then the target page.
    PageSurvey target{folder.file(QStringLiteral("Target.ovs"))};
    // Id of the target's third page, the place each import into this survey goes to.
    int page = target.AddPage(QStringLiteral("Target"), {});
};

// Follows a question and a group all the way: read from the source survey, written to a file, read
// back, imported into the target, then read from there and compared with what was first read from
// the source.
TEST_F(ExportedQuestionsTest, AQuestionAndAGroupTravelWhole) {
    // A required single choice with a validation and an apostrophe; the matrix of three rows.
    Preguntas(&survey.db())
        .Actualizar(QuestionRow(ids.intro, QStringLiteral("Q"), QStringLiteral("Pick 'one'"),
                                QStringLiteral("0,0,1"), 3, QStringLiteral("1;20"), true, 2,
                                QStringLiteral("Please pick"), ids.choice));
    survey.AddValidation(ids.choice, 0, {}, {});
    const QString question = folder.file(QStringLiteral("Q.ove"));
    const QString group = folder.file(QStringLiteral("G3.ove"));
    // The same type carries either a question or a group; which one it is depends on the element
    // read.
    Contenido fromQuestion, fromGroup;
    ASSERT_EQ(LeerDeEncuesta(&survey.db(), ids.choice, fromQuestion).code, 1);
    ASSERT_EQ(LeerDeEncuesta(&survey.db(), ids.matrixFirst + 2, fromGroup).code, 1)
        << "a row exports its group";
    EXPECT_EQ(NombrePropuesto(fromQuestion), QStringLiteral("Q.ove"));
    EXPECT_EQ(NombrePropuesto(fromGroup), QStringLiteral("G3.ove"));
    ASSERT_EQ(Escribir(fromQuestion, question).Text(), QString());
    ASSERT_EQ(Escribir(fromGroup, group).Text(), QString());
    // Both kinds of file have the same four tables, made in the same order, so a question's file
    // has the group table too, only without rows.
    for (const QString& file : {question, group}) {
        EXPECT_EQ(Scalar(file, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(Scalar(file, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"), "1020");
        EXPECT_EQ(Scalar(file, "SELECT group_concat(name) FROM sqlite_master"),
                  "verdcontrol,resddatos,preddatos,predmatriznombre");
    }
    // The apostrophe must come back single: a text escaped twice would show two of them here.
    EXPECT_EQ(Scalar(question, "SELECT pregunta FROM preddatos"), "Pick 'one'");
    EXPECT_EQ(Scalar(group, "SELECT count(*) FROM resddatos"), "3") << "the scale once";
    EXPECT_EQ(Scalar(group, "SELECT group_concat(valid, '|') FROM preddatos"), "0|0|0");

    // A file written over holds only the new content; a failed write is told and leaves nothing.
    ASSERT_EQ(Escribir(fromQuestion, group).Text(), QString());
    // The group's row from the first write would still be counted here if the question had only
    // been added to the old file.
    EXPECT_EQ(Scalar(group, "SELECT count(*) FROM predmatriznombre"), "0");
    // Puts the group back, since this file is read again further down.
    ASSERT_EQ(Escribir(fromGroup, group).Text(), QString());
    // The folder "missing" is never made, so the file can't be created. Only the start of the
    // message is compared; what follows the fixed text is left open.
    const QString nowhere = folder.file(QStringLiteral("missing/Q.ove"));
    EXPECT_TRUE(Escribir(fromQuestion, nowhere).Text().startsWith(kErrorEscribiendoArchivoPreguntas()));
    EXPECT_FALSE(QFile::exists(nowhere));

    // Three imports of the question: Q, Q(1), Q(2), each whole.
    const Lectura read = Read(question);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.mensajes.isEmpty());
    // The first import finds the name free and keeps Q; the next ones get the first free number
    // behind it.
    for (const char* name : {"Q", "Q(1)", "Q(2)"}) {
        const OutcomeWith<ElementosDiseno::FilaNueva> imported =
            Import(target, QString::number(page), read.contenido);
        ASSERT_TRUE(imported.Written());
        PreguntaListaMenuDiseno copy;
        // A question's tag is its id, a hyphen and its page id, so "12-3" gives question 12.
        ASSERT_EQ(
            ElementosDiseno::LeerPregunta(&target.db(), imported.value.tag.section('-', 0, 0).toInt(), copy),
            1);
        // Apart from the name, which the import may change, the copy has to equal the source
        // question.
        PreguntaListaMenuDiseno expected = fromQuestion.pregunta;
        expected.registro.nombre = QString::fromUtf8(name);
        EXPECT_EQ(copy, expected);
    }
    const Lectura readGroup = Read(group);
    ASSERT_TRUE(readGroup.ok);
    const OutcomeWith<ElementosDiseno::FilaNueva> imported =
        Import(target, QString::number(page), readGroup.contenido);
    ASSERT_TRUE(imported.Written());
    MatrizListaMenuDiseno copy;
    // A group's tag is "matriz" and its id; skipping six letters turns "matriz7" into 7.
    ASSERT_EQ(ElementosDiseno::LeerMatriz(&target.db(), imported.value.tag.mid(6).toInt(), copy), 1);
    // No other G3 is in the target, so the group keeps its name and is compared without any
    // change.
    EXPECT_EQ(copy, fromGroup.matriz);
    // Each page is followed by its questions in round brackets, and a group by its rows in square
    // ones. The first two pages come with the new survey.
    EXPECT_EQ(OutlineLayout(target.db()), "Welcome() Thank You() Target(Q,Q(1),Q(2),G3[Q4,Q5,Q6])");
    EXPECT_EQ(BrokenInvariants(target.db()), QStringList());
    // Exporting read the source only.
    EXPECT_EQ(BrokenInvariants(survey.db()), QStringList());
}

// The question file takes the place of a link at the name it is saved under: the file the link
// points to (here the author's survey) stays as it was.
TEST_F(ExportedQuestionsTest, ALinkAtTheNameIsReplacedNotWrittenThrough) {
    const QString question = folder.file(QStringLiteral("Q.ove"));
    // The first argument is the existing file and the second the link's name, so Q.ove points at
    // the survey's own file.
    ASSERT_TRUE(QFile::link(survey.document.FilePath(), question));
    const QByteArray before = FileBytes(survey.document.FilePath());
    Contenido contenido;
    ASSERT_EQ(LeerDeEncuesta(&survey.db(), ids.choice, contenido).code, 1);
    ASSERT_EQ(Escribir(contenido, question).Text(), QString());
    // The name itself must now be a plain file, and the next check shows that it holds the
    // exported question.
    EXPECT_FALSE(QFileInfo(question).isSymLink());
    EXPECT_EQ(Scalar(question, "SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"), "1020");
    EXPECT_EQ(FileBytes(survey.document.FilePath()), before);
}

TEST_F(ExportedQuestionsTest, OldLayoutsAreReadFromAPrivateCopy) {
    // The 1019 layout has no estilo column in either table; the rest matches the current one.
    const QString q1019 =
        MakeFile(folder.file("1019.ove"),
                 {kVer, Version(1019), kRes,
                  "CREATE TABLE preddatos(nombre text,pregunta text,tipid integer,atributo "
                  "text,obligatorio integer, orientacion integer, mensajevalidacion text, valid "
                  "integer, valor1 text, valor2 text)",
                  "CREATE TABLE predmatriznombre(nombre text, titulo text)",
                  "INSERT INTO preddatos VALUES('Old','Old text?','3','0','1','1','Say',2,'1','9')",
                  "INSERT INTO resddatos VALUES('Yes')", "INSERT INTO resddatos VALUES('No')"});
    // Older still: other table names, only five question columns and no structure table at all.
    // Such a file is read without a caution, unlike one whose structure table is there but names
    // nothing.
    const QString oldest =
        MakeFile(folder.file("oldest.ove"),
                 {"CREATE TABLE preguntas(nombre text, pregunta text, tipid integer, atributo "
                  "text, obligatorio integer)",
                  "CREATE TABLE respuestas(etiqueta text)", "CREATE TABLE matriz(nombre text, titulo text)",
                  "INSERT INTO preguntas VALUES('R1','Rate A','9','0','0')",
                  "INSERT INTO preguntas VALUES('R2','Rate B','9','0','0')",
                  "INSERT INTO matriz VALUES('Rates','Rate these')", "INSERT INTO respuestas VALUES('Bad')",
                  "INSERT INTO respuestas VALUES('Good')"});
    for (const QString& file : {q1019, oldest}) {
        // Taken before the read, so bringing an old layout up to date inside the chosen file would
        // show as a changed digest.
        const QByteArray before = Sha256(file);
        const Lectura read = Read(file);
        ASSERT_TRUE(read.ok) << file.toStdString();
        EXPECT_TRUE(read.mensajes.isEmpty());
        EXPECT_EQ(Sha256(file), before) << "the chosen file is never written";
        EXPECT_TRUE(Import(target, QString::number(page), read.contenido).Written());
    }
    EXPECT_EQ(OutlineLayout(target.db()), "Welcome() Thank You() Target(Old,Rates[R1,R2])");
    PreguntaListaMenuDiseno old;
    QList<int> preids;
    // Lists the ids of the page's questions in order; Old was imported first, so it is the first
    // id.
    Preguntas(&target.db()).ObtenerPreguntaID(page, preids);
    ASSERT_EQ(ElementosDiseno::LeerPregunta(&target.db(), preids.first(), old), 1);
    // The validation and its second value come from the 1019 file, where they were stored as 2 and
    // '9'.
    EXPECT_EQ(old.ValidacionID, 2);
    EXPECT_EQ(old.Valor2Validacion, "9");
    EXPECT_EQ(old.Respuestas.size(), 2);
    // The old layout has no style, so it must arrive empty. Qt treats a null and an empty string
    // as equal here.
    EXPECT_EQ(old.registro.estilo, QString());
}

// A choice's setting another program wrote is read in the form the editors write, so that the
// imported question has its extra box or not as every part of the program reads it; other
// questions keep theirs.
TEST_F(ExportedQuestionsTest, AChoicesOddSettingIsReadInTheEditorsForm) {
    // For types 3, 4 and 6 the number before the semicolon is written plainly, and a 0 drops what
    // follows: "02;40" becomes "2;40", "0;5" becomes "0". "2;30" is already in that form and
    // stays. Type 1 is no choice, so its " 0" keeps the blank.
    const struct {
        const char* stored;
        int tipid;
        const char* read;
    } cases[] = {{" 0", 3, "0"}, {"0;5", 6, "0"}, {"02;40", 4, "2;40"}, {"2;30", 3, "2;30"}, {" 0", 1, " 0"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case gets a file of its own, odd1.ove onwards, so its CREATE TABLE statements never
        // meet the tables of the case before.
        const QString file =
            MakeFile(folder.file(QStringLiteral("odd%1.ove").arg(++n)),
                     {kVer, Version(1020), kRes, kPre, kMat, "INSERT INTO resddatos VALUES('Yes')",
                      QStringLiteral("INSERT INTO preddatos VALUES('Q','Text?',%1,'%2',0,1,'',0,'','','')")
                          .arg(c.tipid)
                          .arg(QString::fromUtf8(c.stored))});
        const Lectura read = Read(file);
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.contenido.pregunta.registro.atributo.Stored(), QString::fromUtf8(c.read));
    }
}

TEST_F(ExportedQuestionsTest, DamagedForeignAndHostileFilesAreRefused) {
    const QString good = folder.file("good.ove");
    Contenido content;
    ASSERT_EQ(LeerDeEncuesta(&survey.db(), ids.choice, content).code, 1);
    ASSERT_EQ(Escribir(content, good).Text(), QString());
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The bytes of a sound file, from which the first case keeps only the first half.
    const QByteArray bytes = source.readAll();
    // The local QFile closes when the lambda returns, so the data has reached the file before the
    // path is used.
    auto write = [&](const QString& name, const QByteArray& data) {
        const QString path = folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    };
    const QString damaged = kErrorArchivoPreguntasDanado();
    // %1 stands for the whole list of values, so each case can spoil just one of the eleven.
    const QString row = "INSERT INTO preddatos VALUES(%1)";
    // Nothing ever writes into the pipe: reading it would wait for ever.
    const QString pipe = folder.file("pipe.ove");
    // Opening a pipe that has no writer blocks, so the reader has to look at what kind of file it
    // is before opening it. If that order were lost, this test would hang rather than fail.
    EXPECT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // All the files are made while this table is filled, before the first read. Most spoil one
    // thing in an otherwise sound 1020 file. The position 99999999999 is too large for a 32-bit
    // integer, whose limit is 2147483647. Rows of type 9 belong to a group, so one alone without a
    // group row, or one beside a type 3 row, is refused.
    const struct {
        const char* name;
        QString path;
        // Structures 1017 and 1021 get messages of their own, giving the number found and then the
        // current 1020. A file naming no structure would be read as 1020, so the empty one is
        // refused for having no question.
        QString message;
    } cases[] = {
        {"cut short", write("cut.ove", bytes.left(bytes.size() / 2)), damaged},
        {"no database", write("text.ove", "just some text\n"), damaged},
        {"empty file", write("empty.ove", {}), damaged},
        {"missing file", folder.file("none.ove"), damaged},
        {"a pipe", pipe,
         "Error: \"pipe.ove\" is a pipe, not a file; only a file can be opened. Nothing was read from it."},
        {"a folder", folder.path(),
         "Error: \"" + QFileInfo(folder.path()).fileName() +
             "\" is a folder, not a file; only a file can be opened. Nothing was read from it."},
        {"later structure", MakeFile(folder.file("1021.ove"), {kVer, Version(1021), kRes, kPre, kMat}),
         kErrorArchivoPreguntasPosterior().arg(1021).arg(1020)},
        {"earlier structure", MakeFile(folder.file("1017.ove"), {kVer, Version(1017), kRes, kPre, kMat}),
         kErrorArchivoPreguntasDesconocido().arg(1017).arg(1020)},
        {"no structure and no question",
         MakeFile(folder.file("nostructure-empty.ove"), {kVer, kRes, kPre, kMat}), damaged},
        {"missing table",
         MakeFile(folder.file("nores.ove"),
                  {kVer, Version(1020), kPre, kMat, row.arg("'a','b',3,'0',0,1,'','','','',''")}),
         damaged},
        {"no question", MakeFile(folder.file("noq.ove"), {kVer, Version(1020), kRes, kPre, kMat}), damaged},
        {"a type out of range",
         MakeFile(folder.file("type.ove"),
                  {kVer, Version(1020), kRes, kPre, kMat, row.arg("'a','b',99,'0',0,1,'','','','',''")}),
         damaged},
        {"a type that is text",
         MakeFile(folder.file("typetext.ove"),
                  {kVer, Version(1020), kRes, kPre, kMat,
                   row.arg("'a','b','x; drop table preddatos','0',0,1,'','','','',''")}),
         damaged},
        {"a huge position",
         MakeFile(folder.file("huge.ove"), {kVer, Version(1020), kRes, kPre, kMat,
                                            row.arg("'a','b',3,'0',0,99999999999,'','','','',''")}),
         damaged},
        {"a validation that is no number",
         MakeFile(folder.file("valid.ove"),
                  {kVer, Version(1020), kRes, kPre, kMat, row.arg("'a','b',3,'0',1,1,'','abc','','',''")}),
         damaged},
        {"a group without its row",
         MakeFile(folder.file("nogroup.ove"),
                  {kVer, Version(1020), kRes, kPre, kMat, row.arg("'a','b',9,'0',0,1,'','','','',''")}),
         damaged},
        {"a group with a single question",
         MakeFile(folder.file("mixed.ove"),
                  {kVer, Version(1020), kRes, kPre, kMat, "INSERT INTO predmatriznombre VALUES('g','t','')",
                   row.arg("'a','b',9,'0',0,1,'','','','',''"), row.arg("'c','d',3,'0',0,1,'','','','',''")}),
         damaged},
        {"a missing column",
         MakeFile(folder.file("nocol.ove"),
                  {kVer, Version(1020), kRes, kMat, "CREATE TABLE preddatos(nombre text, pregunta text)",
                   "INSERT INTO preddatos VALUES('a','b')"}),
         damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Lectura read = Read(c.path);
        EXPECT_FALSE(read.ok);
        ASSERT_EQ(read.mensajes.size(), 1) << "one message, saying what was found";
        EXPECT_EQ(read.mensajes.last().text, c.message);
        // A refusal carries 16, while the caution in the next test, after which the import goes
        // on, carries 48.
        EXPECT_EQ(read.mensajes.last().flags, 16);
    }

    // Texts are only texts: stored as they stand, nothing they say is run.
    const QString hostile = "x'); DROP TABLE preddatos; --";
    // MakeFile runs plain SQL, so the quote is doubled here and the file holds the name exactly as
    // above. The copy is needed because replace changes the string it is called on, and hostile is
    // const.
    const QString file = MakeFile(
        folder.file("hostile.ove"),
        {kVer, Version(1020), kRes, kPre, kMat,
         row.arg("'" + QString(hostile).replace("'", "''") + "','<?php echo 1; ?>',3,'0',0,1,'','','','',''"),
         "INSERT INTO resddatos VALUES('%%placeholder%%')"});
    const Lectura read = Read(file);
    ASSERT_TRUE(read.ok);
    ASSERT_TRUE(Import(target, QString::number(page), read.contenido).Written());
    // The whole name, quote and comment dashes included, shows up as the question's name in the
    // target.
    EXPECT_EQ(OutlineLayout(target.db()), "Welcome() Thank You() Target(" + hostile + ")");
}

// A file whose structure table names no structure (no row, 0, or no number) is read as the current
// layout; what passes every check is imported, and the user is told what was found.
TEST_F(ExportedQuestionsTest, AFileNamingNoStructureIsReadAsTheCurrentOneAndSaysSo) {
    const QString row = "INSERT INTO preddatos VALUES('Plain','Plain?',3,'0',0,1,'','','','','')";
    // The statements that name the structure; an empty list leaves the table without a row.
    const struct {
        const char* name;
        QStringList structure;
    } cases[] = {
        {"no row", {}},
        {"zero", {Version(0)}},
        {"no number", {"INSERT INTO verdcontrol VALUES(NULL, 'estructura', 'new')"}},
    };
    int imported = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The structure statements go right after kVer, since they insert into the table it
        // creates.
        const QString path =
            MakeFile(folder.file(QString::fromLatin1(c.name) + ".ove"),
                     QStringList{kVer} + c.structure +
                         QStringList{kRes, kPre, kMat, row, "INSERT INTO resddatos VALUES('Yes')"});
        const Lectura read = Read(path);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.mensajes.size(), 1);
        EXPECT_EQ(read.mensajes.first().text, kAvisoArchivoPreguntasSinEstructura().arg(1020));
        EXPECT_EQ(read.mensajes.first().flags, 48) << "a caution, not a stop: the import goes on";
        // The name handed to Leer, not the file's name on disk, is what the user sees as title.
        EXPECT_EQ(read.mensajes.first().title, "q.ove");
        EXPECT_TRUE(Import(target, QString::number(page), read.contenido).Written());
        ++imported;
    }
    EXPECT_EQ(OutlineLayout(target.db()), "Welcome() Thank You() Target(Plain,Plain(1),Plain(2))");
    EXPECT_EQ(imported, 3);
}

// Here the source survey is also the target, so its outline is compared before and after each
// group of refused imports.
TEST_F(ExportedQuestionsTest, TheImportsRefusalsWriteNothing) {
    Contenido content;
    ASSERT_EQ(LeerDeEncuesta(&survey.db(), ids.choice, content).code, 1);
    const QString before = OutlineSnapshot(survey.db());
    // Gives back the first message, or an empty text when there is none, so a refusal that says
    // nothing fails the comparison too.
    const auto refusal = [&](const QString& tag) {
        PeticionImportar peticion;
        peticion.db = &survey.db();
        peticion.tag = tag;
        peticion.titulo = "Source.ovs";
        const OutcomeWith<ElementosDiseno::FilaNueva> result = Importar(peticion, content);
        EXPECT_FALSE(result.Written());
        return result.messages.isEmpty() ? QString() : result.messages.first().text;
    };
    // A question's tag, a group's tag and a page id that doesn't exist all get the same message:
    // only an existing page can take the import.
    EXPECT_EQ(refusal(QStringLiteral("%1-%2").arg(ids.open).arg(ids.intro)),
              "Error: Select a page to import");
    EXPECT_EQ(refusal(QStringLiteral("matriz%1").arg(ids.matrixId)), "Error: Select a page to import");
    EXPECT_EQ(refusal("999"), "Error: Select a page to import");
    EXPECT_EQ(refusal(QString::number(ids.final)), "Error: The final page should not have questions.");
    EXPECT_EQ(OutlineSnapshot(survey.db()), before);

    // One row in ovusers gives the survey results, and from then on the import depends on the
    // answer of confirmarResultados.
    ASSERT_TRUE(survey.db().Execute("insert into ovusers (susid) values (1)"));
    // A new snapshot, taken with the results row in place, serves both checks that follow.
    const QString withResults = OutlineSnapshot(survey.db());
    PeticionImportar peticion;
    peticion.db = &survey.db();
    peticion.tag = QString::number(ids.empty);
    peticion.confirmarResultados = [] { return false; };
    EXPECT_FALSE(Importar(peticion, content).Written());
    EXPECT_EQ(OutlineSnapshot(survey.db()), withResults);
    // A refused write part way: nothing stays.
    ASSERT_TRUE(survey.db().Execute(
        "create temp trigger keep before insert on main.resddatos begin select raise(abort, 'kept'); end"));
    // The answer has to be yes now, or the import would stop before it reached the trigger.
    peticion.confirmarResultados = [] { return true; };
    EXPECT_ANY_THROW(Importar(peticion, content));
    EXPECT_EQ(OutlineSnapshot(survey.db()), withResults);
}

TEST_F(ExportedQuestionsTest, TheFirstFolderProposedIsCommonQuestionsInTheUsersDocuments) {
    // The documents folder is set before the call, so the proposal falls inside the temporary
    // folder and not in the real user's documents.
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.documents = folder.file("docs")}));
    const QString proposed = CarpetaPropuesta();
    EXPECT_EQ(proposed, folder.file("docs/Common Questions"));
    // The test never makes this folder itself, so the call must have created it, not just named
    // it.
    EXPECT_TRUE(QFileInfo(proposed).isDir());
}

TEST(BrowserAddresses, OnlyWebAddressesGoToTheBrowser) {
    const struct {
        const char* stored;
        // nullptr means that the address must give no URL at all.
        const char* opened;
    } cases[] = {
        {"https://example.org/done", "https://example.org/done"},
        {"  http://example.org/a?b=1  ", "http://example.org/a?b=1"},
        {"HTTPS://Example.org", "https://example.org"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"mailto:a@example.org", nullptr},
        {"ftp://example.org/x", nullptr},
        {"smb://server/share", nullptr},
        {"http://", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = ModFuncionesOV::DireccionNavegable(QString::fromUtf8(c.stored));
        if (c.opened == nullptr) {
            EXPECT_FALSE(url.has_value()) << c.stored;
        } else {
            // ASSERT rather than EXPECT, because the next line reads the value and an empty
            // optional has none.
            ASSERT_TRUE(url.has_value()) << c.stored;
            EXPECT_EQ(url->toString(), QString::fromUtf8(c.opened));
        }
    }
}

}  // namespace
