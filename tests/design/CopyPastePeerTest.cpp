// A survey with pasted pages, questions and groups, saved and handed to the real tools: sqlite3
// finds the outline's invariants kept, ovstool check passes it, and every PHP file of the web
// survey that ovstool generates from it passes php -l.
#include <QDir>

#include "OutlineInvariants.h"
#include "design/CheckFixture.h"
#include "design/CopiarPegarEsquema.h"
#include "design/PortapapelesDiseno.h"
#include "design/TemplatePackageServices.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/Reglas.h"

namespace {

using namespace ModAccionesEsquema;

class CopyPastePeer : public CheckedSurvey {
  protected:
    void CopyAndPaste(const QString& copied, const QString& target) {
        ASSERT_TRUE(ComandoCopiar(&db, copied, QStringLiteral("Peer.ovs"), clipboard).isEmpty())
            << copied.toStdString();
        PeticionPegar peticion;
        peticion.db = &db;
        peticion.tag = target;
        peticion.titulo = QStringLiteral("Peer.ovs");
        ASSERT_TRUE(GuardarDatosEnBaseDatos(peticion, clipboard).escrito) << target.toStdString();
    }
    QString Tag(const QString& question, int pagid) {
        return QStringLiteral("%1-%2").arg(questions.value(question)).arg(pagid);
    }

    PortapapelesDiseno clipboard;
};

TEST_F(CopyPastePeer, APastedSurveyPassesTheCheckAndItsWebSurveyPassesPhpLint) {
    Complete();
    // Every kind of element onto every kind of row.
    CopyAndPaste(QStringLiteral("matriz%1").arg(grid), Tag(QStringLiteral("Name"), welcome));
    CopyAndPaste(Tag(QStringLiteral("Colour"), welcome), QString::number(dates));
    CopyAndPaste(Tag(QStringLiteral("Pets"), choices), QStringLiteral("matriz%1").arg(rank));
    CopyAndPaste(Tag(QStringLiteral("Birthday"), dates), Tag(QStringLiteral("Sports"), choices));
    CopyAndPaste(QString::number(closed), QString::number(thanks));
    ASSERT_EQ(BrokenInvariants(db), QStringList());

    // The web survey wants a server and the default template; the rules of the first page ask
    // about questions the check wants required.
    ASSERT_TRUE(QDir().mkpath(folder.file("data")));
    ASSERT_EQ(ParametrosDataBase(&db).InsertarConexionSQLiteOriginal(folder.file("data/answers.sqlite")), 1);
    TemplatePackageServices::Install();
    ASSERT_EQ(Encuestas(&db).BorrarHTMLTemplate(), 1);
    ASSERT_EQ(clsControlVersionTemplateDefecto(&db).InsertarTemplateHTMLDefecto(), 1);
    ASSERT_EQ(Reglas(&db).BorrarTodas(welcome), 1);
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();

    QStringList queries;
    for (const QString& rule : InvariantQueries()) {
        queries << rule + QLatin1Char(';');
    }
    const ProgramRun sqlite = RunProgram(QStringLiteral("sqlite3"), {path}, queries.join('\n').toUtf8());
    EXPECT_EQ(sqlite.exitCode, 0) << sqlite.err.toStdString();
    EXPECT_EQ(sqlite.out, QString()) << "every invariant query comes back empty";

    const ProgramRun check = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();

    const QString site = folder.file("site");
    const ProgramRun generated = RunProgram(OvstoolPath(), {"generate", path, site});
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString() << generated.out.toStdString();
    const QStringList files =
        QDir(site).entryList({"*.php"}) + QDir(site + "/resources").entryList({"*.php"});
    EXPECT_GE(files.size(), 3);
    for (const QString& file : files) {
        const QString at = QFile::exists(site + "/" + file) ? site + "/" + file : site + "/resources/" + file;
        const ProgramRun lint = RunProgram(QStringLiteral("php"), {"-l", at});
        EXPECT_EQ(lint.exitCode, 0) << file.toStdString() << lint.out.toStdString();
    }
}

}  // namespace
