// Jobs killed half-way, at the moment their temporary files or folders are there: Save As, the PDF
// and HTML exports, the PDF details into a folder and the web survey. What a killed run leaves is
// hidden and provably the program's own, never a file or folder that looks like a result, and
// never inside a folder the export names below the one the author named (a report's pictures) nor
// inside the web survey's folder, which the author uploads as it stands;
// the same job run again in that place removes it and touches nothing else, the user's entries
// named like the program's among them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <functional>

#include "common/pictures/modImagenes.h"
#include "document/DiskFaults.h"
#include "document/DocumentFixtures.h"
#include "document/Resultados.h"
#include "export/clsExportar.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

// Starts ovstool and kills it once something of the program's own temporary naming stands in
// folder; false when the run ended first (it was too quick to be caught).
bool KillWhenTemporaryAppears(const QStringList& arguments, const QString& folder) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(OvstoolPath(), arguments);
    EXPECT_TRUE(child.waitForStarted(30000));
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 120000) {
        if (!OwnTemporaries(folder).isEmpty()) {
            child.kill();
            child.waitForFinished(30000);
            return true;
        }
        if (child.waitForFinished(1)) {
            return false;
        }
    }
    child.kill();
    child.waitForFinished(30000);
    return false;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The files and folders under folder that a user can see (no hidden name on the way).
QStringList Visible(const QString& folder) {
    QStringList visible;
    for (const QString& name : TreeEntries(folder)) {
        if (!name.startsWith('.') && !name.contains("/.")) {
            visible << name;
        }
    }
    return visible;
}

TEST(KilledJobs, LeaveNothingThatLooksLikeAResultAndTheNextRunSweepsUp) {
    TempFolder folder;
    const QString survey = folder.file("Survey.ovs");
    ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 300));
    ASSERT_EQ(RunProgram(OvstoolPath(), {"generate-php", survey, folder.file("php")}).exitCode, 0);
    // Ballast, so that a copy of the whole document takes a while.
    ExecuteOn(survey,
              "CREATE TABLE ballast (b BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
              "WHERE i < 48) INSERT INTO ballast SELECT randomblob(1048576) FROM n;");

    struct Case {
        const char* what;
        QString place;  // the folder the job writes into
        QStringList arguments;
        // A folder of the job's files that the program names below the one the author named (or the
        // web survey's folder, beside which it writes), made before it runs: nothing of the
        // program's own ever stands in it.
        QString published;
    };
    const QString out = folder.file("out");
    const Case cases[] = {
        {"Save As", out, {"save-as", survey, out + "/Copy.ovs"}, {}},
        {"PDF report", out, {"export", "pdf", survey, out + "/results.pdf"}, {}},
        {"HTML details", out, {"export", "html-details", survey, out + "/details.html"}, {}},
        {"HTML details into their pictures folder",
         out,
         {"export", "html-details", survey, out + "/details.html"},
         out + "/details.html_Images"},
        {"HTML details, a file per respondent",
         out,
         {"export", "html-details-pages", survey, out + "/pages"},
         {}},
        {"HTML details, a file per respondent, into their folder and its pictures folder",
         out + "/pages",
         {"export", "html-details-pages", survey, out + "/pages"},
         out + "/pages/pages_Images"},
        {"PDF details into a folder",
         out + "/details",
         {"export", "pdf-details", survey, out + "/details"},
         {}},
        {"web survey", out, {"generate", survey, out + "/web"}, out + "/web"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(c.place));
        if (!c.published.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.published));
        }
        // The user's own files, hidden ones with names close to the program's among them.
        Write(c.place + "/keep.txt", "mine\n");
        Write(c.place + "/.keep.orvenda-1", "mine too\n");
        ASSERT_TRUE(QDir().mkpath(c.place + "/.orvenda-backup/old"));
        Write(c.place + "/.orvenda-backup/old/Survey.ovs", "a backup\n");
        ASSERT_TRUE(QDir().mkpath(c.place + "/.orvenda-drafts"));
        Write(c.place + "/.orvenda-config", "settings\n");
        Write(c.place + "/.budget.xlsx.orvenda-copy01", "a copy\n");
        const QStringList users = {".orvenda-backup/old/Survey.ovs", ".orvenda-drafts", ".orvenda-config",
                                   ".budget.xlsx.orvenda-copy01"};
        const QStringList before = TreeEntries(out);
        const QStringList expectedVisible = Visible(out);

        bool caught = false;
        for (int attempt = 0; attempt < 30 && !caught; ++attempt) {
            for (const QString& name : TreeEntries(out)) {
                if (!before.contains(name)) {
                    const QString path = out + "/" + name;
                    QFileInfo(path).isDir() ? (void)QDir(path).removeRecursively()
                                            : (void)QFile::remove(path);
                }
            }
            caught = KillWhenTemporaryAppears(c.arguments, c.place);
        }
        ASSERT_TRUE(caught) << "the run was never caught half-way";
        EXPECT_FALSE(OwnTemporaries(out).isEmpty());
        EXPECT_EQ(Visible(out), expectedVisible) << "nothing visible that looks like a result";
        if (!c.published.isEmpty()) {
            EXPECT_EQ(OwnTemporaries(c.published), QStringList()) << "nothing of the program's in the folder";
        }

        const ProgramRun again = RunProgram(OvstoolPath(), c.arguments);
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(OwnTemporaries(out), QStringList()) << "the killed run's leftovers are gone";
        EXPECT_EQ(FileBytes(c.place + "/keep.txt"), "mine\n");
        EXPECT_EQ(FileBytes(c.place + "/.keep.orvenda-1"), "mine too\n");
        for (const QString& name : users) {
            EXPECT_TRUE(QFileInfo::exists(c.place + "/" + name)) << name.toStdString();
        }
        EXPECT_EQ(FileBytes(c.place + "/.orvenda-backup/old/Survey.ovs"), "a backup\n");
    }
}

// A run killed while it places a file per respondent into the user's folder leaves the files it
// placed whole and, beside them, the marker that says the set is cut; the next whole run removes
// it. Killed at a chosen file: right after it went into place.
TEST(KilledJobs, ASetKilledWhileItIsPlacedIsMarkedAsCut) {
    TempFolder folder;
    const QString survey = folder.file("Survey.ovs");
    ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 12));
    const QString marker = "INCOMPLETE EXPORT.txt";
    for (const QString kind : {"pdf-details", "html-details-pages"}) {
        SCOPED_TRACE(kind.toStdString());
        const QString each = folder.file(kind);
        ASSERT_TRUE(QDir().mkpath(each));
        // Into a folder that holds an earlier export: its files are replaced one by one.
        ASSERT_EQ(RunProgram(OvstoolPath(), {"export", kind, survey, each}).exitCode, 0);
        const QStringList whole = Visible(each);
        ASSERT_GE(whole.size(), 12);
        ASSERT_FALSE(whole.contains(marker));

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ORVENDA_OVSTOOL_KILL_AT_PLACED", "5");
        child.setProcessEnvironment(environment);
        child.start(OvstoolPath(), {"export", kind, survey, each});
        ASSERT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitCode(), 9) << child.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(each + "/" + marker));
        EXPECT_TRUE(FileBytes(each + "/" + marker).contains("stopped while it was putting them in place"));
        QStringList cut = whole;
        cut << marker;
        cut.sort();
        QStringList left = Visible(each);
        left.sort();
        EXPECT_EQ(left, cut) << "every file whole (earlier or new), and the marker";

        const ProgramRun again = RunProgram(OvstoolPath(), {"export", kind, survey, each});
        ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
        EXPECT_EQ(Visible(each), whole);
    }
}

}  // namespace

namespace {

// The export of a file per respondent into folder, run as ovstool runs it, in this process (a child
// of the test's that became the author): what it ended with.
QByteArray ExportAsAuthor(const QString& survey, const QString& folder, const QString& kind,
                          const QString& home) {
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.temp = home, .runtime = home}));
    SurveyDocument document;
    if (!document.Open(survey)) {
        return "not opened";
    }
    const bool pdf = kind == QLatin1String("pdf-details");
    OpcionesExportar opciones;
    opciones.myFile = folder;
    opciones.extencionImagen = QStringLiteral("png");
    if (pdf) {
        auto preferences = std::make_shared<clsPreferencias>();
        preferences->LoadFile(preferences->FilePath());
        ModFuncionesOV::SetMyclsPreferencias(preferences);
        if (modImagenes::pEsqRadio.isNull()) {
            modImagenes::CrearEsquema();
        }
        Resultados(&document.Connection()).Usuarios(opciones.arregloSusID, 0);
    } else {
        opciones.arregloSusID = clsExportar::Respondentes(&document.Connection(), 0);
    }
    clsExportar job(&document.Connection(),
                    pdf ? ExportKinds::Tipo::PdfDetalleVarios : ExportKinds::Tipo::HtmlDetalleVarios,
                    opciones);
    const Outcome result = Job::RunToEnd(job);
    return result.code == clsExportar::kTerminado ? QByteArray("exported") : result.Text().toUtf8();
}

// A folder that others may write, shared with "nobody", who plants something at the marker's name
// before the author's export of a file per respondent runs there. The author is a user who is not
// root (in a folder with the sticky bit, root could remove anything), in a child of the test's.
// Nothing the name leads to is ever written (a link to the author's survey leaves the survey as it
// was). A folder every user may write without the sticky bit takes no set at all (whoever planted
// the entry could replace the files too), in words; in one with the sticky bit no export is
// stopped, and what stands at the marker's name, the author's to replace nowhere, is left as it was.
TEST(PlantedMarker, NothingAtTheMarkersNameStopsAnExportOrIsWrittenThrough) {
    if (const QString why = OtherUserProcess::Unavailable(); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const uid_t author = SpareUid();
    const gid_t group = SpareGid();
    TempFolder folder;
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    const QString survey = folder.file("Survey.ovs");
    ASSERT_NO_FATAL_FAILURE(MakeSurveyWithAnswers(survey, 6));
    const QString home = folder.file("home");
    ASSERT_TRUE(QDir().mkpath(home));
    for (const QString& path : {survey, home}) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), author, group), 0);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
    const QByteArray surveyBefore = FileBytes(survey);
    struct Plant {
        const char* name;
        std::function<bool(const QByteArray& marker)> plant;
    };
    const QByteArray target = QFile::encodeName(survey);
    const Plant plants[] = {
        {"a link to the author's survey", [&](const QByteArray& m) { return ::symlink(target, m) == 0; }},
        {"a folder", [](const QByteArray& m) { return ::mkdir(m, 0777) == 0; }},
        {"a pipe", [](const QByteArray& m) { return ::mkfifo(m, 0666) == 0; }},
        {"a file of nobody's",
         [](const QByteArray& m) {
             const int fd = ::open(m, O_WRONLY | O_CREAT | O_EXCL, 0666);
             return fd >= 0 && ::write(fd, "planted\n", 8) == 8 && ::close(fd) == 0;
         }},
    };
    int round = 0;
    for (const QString kind : {"pdf-details", "html-details-pages"}) {
        for (const mode_t mode : {mode_t(0777), mode_t(01777)}) {
            for (const Plant& p : plants) {
                SCOPED_TRACE(
                    QStringLiteral("%1, %2 in a %3 folder").arg(kind, p.name).arg(mode, 0, 8).toStdString());
                const QString name = QStringLiteral("shared%1").arg(++round);
                const QString each = folder.file(name);
                ASSERT_TRUE(QDir().mkpath(each));
                ASSERT_EQ(::chmod(QFile::encodeName(each).constData(), mode), 0);
                const QByteArray marker = QFile::encodeName(each + "/INCOMPLETE EXPORT.txt");
                OtherUserProcess planter;
                ASSERT_TRUE(planter.Start([&] { return p.plant(marker); }));
                struct stat planted {};
                ASSERT_EQ(::lstat(marker.constData(), &planted), 0);

                const AsUserRun run =
                    RunAsUser(author, group, [&] { return ExportAsAuthor(survey, each, kind, home); });
                ASSERT_TRUE(run.ran);
                EXPECT_EQ(QString::fromUtf8(run.answer),
                          mode == 01777 ? QString("exported")
                                        : "Error wex06\nevery user may write the folder \"" + each +
                                              "\" (its mode is 0777, without the sticky bit), and so replace "
                                              "whatever is put into it");
                EXPECT_EQ(FileBytes(survey), surveyBefore) << "never written through the link";
                const QStringList results = Visible(each).filter(QRegularExpression("^\\d+\\.(html|pdf)$"));
                EXPECT_EQ(results.size(), mode == 01777 ? 6 : 0) << Visible(each).join(", ").toStdString();
                struct stat after {};
                EXPECT_TRUE(::lstat(marker.constData(), &after) == 0 && after.st_ino == planted.st_ino &&
                            after.st_mode == planted.st_mode);
            }
        }
    }
}

}  // namespace
