// The export windows in a real survey window, offscreen: File > Export Survey > CSV/TXT opens the
// results export window with its choices, writes the file behind the progress window and closes
// both; a Cancel in the progress window leaves the earlier file and the export window; an
// encoding that cannot hold the answers asks first and writes UTF-8 when told; a target that
// cannot be written is refused with its true reason; the PDF results and details are written; the
// details window reports an empty navigator and shows the filter in force.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "AnalysisViewFixture.h"
#include "WindowFixture.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "document/DocumentFixtures.h"
#include "document/Filtros.h"
#include "export/ExportarOpciones.h"
#include "export/widgets/Exportar.h"
#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "export/widgets/winProcesoEspera.h"

namespace {

using namespace DocumentWindowRules;

// A file that cannot be opened comes back as empty bytes, just as an empty file does, so a test
// that wants proof of a written file looks for content such as "%PDF-".
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test puts a survey file on disk, opens it in a real window, queues the replies for the file
// dialogs and then drives the export window from inside its modal loop. The replies have to be
// queued before Export is pressed, because the dialogs come up while that click is being handled.
class ExportWindowsTest : public SurveyWindowTest {
  protected:
    // One page of two choice questions; two respondents, one typing Greek beside nothing.
    QString Survey(const QString& name) {
        // The rows go straight into the file, so this has to run before Open. A test that needs
        // further changes makes them with ExecuteOn between the two, as the encoding test does.
        const QString path = MakeSurvey(name);
        LengthenFirstPage(path, 2);
        ExecuteOn(path,
                  "INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (1, '10.0.0.1', '2026-01-01 "
                  "10:00:00'), (2, '10.0.0.2', '2026-01-02 10:00:00')");
        // The subquery yields one option, the lowest resid, so the join gives one answer per
        // respondent: sreid 1 for respondent 1 and sreid 2 for respondent 2. The second question
        // stays unanswered.
        ExecuteOn(
            path,
            "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT u.susid, u.susid, r.preid, r.resid "
            "FROM ovusers u JOIN resddatos r ON r.resid = (SELECT min(resid) FROM resddatos)");
        return path;
    }
    // What the window's Analysis section hands the export windows it opens.
    static OrigenAnalisis Origen(SectionHost& window) {
        // The result of findChild is dereferenced at once, so the section must already exist
        // somewhere below the window when this is called.
        return window.Ventana().findChild<ccSeccionAnalyzer*>()->OrigenExportar();
    }
    // An origin whose navigator lists these respondents with that row chosen.
    static OrigenAnalisis Navegador(const QList<int>& ids, int seleccionado) {
        // `seleccionado` is a position in `ids`, counted from 0, and not a respondent's id: with
        // {7, 9} and 1 the chosen respondent is 9, which is where "9.pdf" and "9.html" come from.
        // The other fields keep their defaults.
        OrigenAnalisis origen;
        origen.ids = ids;
        origen.seleccionado = seleccionado;
        return origen;
    }
    // Callers name Window explicitly, since it cannot be deduced from a lambda passed as a
    // std::function. The action comes first here so that a call reads in the order things happen;
    // ActInModal takes the two the other way round.
    template <class Window>
    bool WithModal(const std::function<void()>& action, const std::function<void(Window&)>& drive) {
        return ActInModal<Window>(drive, action);
    }
    // Presses Export and waits until its progress window has gone.
    template <class Window>
    static void ExportAndWait(Window& window) {
        // The progress window is fetched right after the click, before any event is processed,
        // because it destroys itself when the job ends. QPointer turns null on that destruction,
        // so the wait covers the window's deletion and not just its hiding. QTRY_VERIFY keeps
        // events running meanwhile, which the export needs to finish. A failed ASSERT leaves this
        // helper alone; the caller's lambda goes on.
        window.pbExportar()->click();
        QPointer<winProcesoEspera> progress = window.UltimoProceso();
        ASSERT_NE(progress, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(progress.isNull(), kEventLimitMs);
    }
};

// Goes through the menu item rather than calling ExportarResultados directly, so the wiring from
// menu to window is covered too. The choices are read before Export is pressed, as they are the
// defaults the file is then written with.
TEST_F(ExportWindowsTest, TheTextExportIsWrittenBehindTheProgressWindowAndClosesBoth) {
    winPrincipal* window = Open(Survey("Poll & Co.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    const QString out = folder.file("poll.csv");
    dialogs->answers = {out};
    ASSERT_TRUE(WithModal<winExportar>([this] { Item(MenuItem::ExportarEncuestaCSV)->trigger(); },
                                       [&](winExportar& exportar) {
                                           EXPECT_EQ(exportar.windowTitle(), "Export Survey");
                                           EXPECT_EQ(exportar.pmFiltro()->currentText(), "None");
                                           EXPECT_EQ(exportar.pmDelimitador()->currentText(), "Comma {,}");
                                           EXPECT_EQ(exportar.pmEncabezado()->currentText(), "Question Name");
                                           EXPECT_EQ(exportar.pmTipoEncoding()->currentText(),
                                                     "Unicode (UTF-8)");
                                           // The two positions pin the button order: Cancel on the
                                           // left, Export on the right.
                                           EXPECT_EQ(exportar.pbCancelar()->x(), 118);
                                           EXPECT_EQ(exportar.pbExportar()->x(), 220);
                                           ExportAndWait(exportar);
                                           EXPECT_FALSE(exportar.isVisible());
                                       }));
    // The proposed name is the survey file's, without ".ovs", points or a doubled ampersand.
    ASSERT_EQ(dialogs->asked.size(), 1);
    EXPECT_TRUE(dialogs->asked.first().contains("/Poll & Co.csv")) << dialogs->asked.first().toStdString();
    // The three rows are the heading and one for each of the two respondents.
    const QByteArray text = ReadAll(out);
    EXPECT_TRUE(text.startsWith("\"User ID\",\"IP\",\"Date\",")) << text.constData();
    // Three rows, each ended by CR LF.
    EXPECT_EQ(text.count("\r\n"), 3);
    // With as many CRs as CR LF pairs, no CR stands alone, so a line end is never doubled to CR CR
    // LF.
    EXPECT_EQ(text.count('\r'), 3);
    // A successful export from this window shows no message, unlike the details window, which
    // reports its success.
    EXPECT_EQ(BoxTexts(), QStringList());
}

// Cancelling is a request and not an immediate stop: the click raises the flag and disables the
// button, and the progress window goes once the job has given up. The export window has to outlive
// it, whereas a finished export closes both.
TEST_F(ExportWindowsTest, ACancelledExportLeavesTheFileAndTheExportWindow) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    const QString out = folder.file("poll.txt");
    // Leaves an empty file at the target, standing for an earlier export. Any row written in spite
    // of the cancel would make it longer than zero bytes.
    ASSERT_TRUE(QFile(out).open(QIODevice::WriteOnly));
    dialogs->answers = {out};
    ASSERT_TRUE(WithModal<winExportar>(
        [window] { ExportarResultados::Exportar(*window, ExportKinds::Tipo::Texto, Origen(*window)); },
        [&](winExportar& exportar) {
            // Index 1 is the tab delimiter, with no quotes around texts.
            exportar.pmDelimitador()->setCurrentIndex(1);
            exportar.pbExportar()->click();
            // Held before Cancel is pressed, so that the flag and the button can still be checked
            // on the same window while the job winds down.
            QPointer<winProcesoEspera> progress = exportar.UltimoProceso();
            ASSERT_NE(progress, nullptr);
            EXPECT_TRUE(progress->isModal());
            progress->pbCancelar()->click();
            EXPECT_TRUE(progress->BotonCancelar());
            EXPECT_FALSE(progress->pbCancelar()->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(progress.isNull(), kEventLimitMs);
            EXPECT_TRUE(exportar.isVisible());
        }));
    EXPECT_TRUE(dialogs->asked.first().contains("/Poll.txt"));
    EXPECT_EQ(ReadAll(out), QByteArray());
    EXPECT_EQ(BoxTexts(), QStringList());
}

// ISO-8859-1 has no Greek letters, so the labels cannot be written in it and the export has to
// ask.
TEST_F(ExportWindowsTest, AnEncodingThatCannotHoldTheAnswersAsksAndWritesUtf8) {
    const QString path = Survey("Poll.ovs");
    // Without a WHERE this renames every option, so the chosen one is Greek whichever it is.
    ExecuteOn(path, "UPDATE resddatos SET etiqueta = 'Ωμέγα'");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    const QString out = folder.file("greek.csv");
    dialogs->answers = {out};
    // Queued ahead of time, since the question appears during the export, when the test is inside
    // the modal loop. Action is the reply that accepts UTF-8.
    scope.boxes().Answer(MessageBoxOutcome::Action);
    ASSERT_TRUE(WithModal<winExportar>(
        [window] { ExportarResultados::Exportar(*window, ExportKinds::Tipo::Texto, Origen(*window)); },
        [&](winExportar& exportar) {
            QComboBox& encodings = *exportar.pmTipoEncoding();
            // findText gives -1 for a name that is not in the list, which would clear the choice;
            // the check of the box text below would then fail, as it looks for this encoding's
            // name.
            encodings.setCurrentIndex(encodings.findText("Western (ISO-8859-1)"));
            ExportAndWait(exportar);
        }));
    const QStringList boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains("Western (ISO-8859-1)"));
    EXPECT_TRUE(ReadAll(out).contains(QStringLiteral("Ωμέγα").toUtf8()));
}

TEST_F(ExportWindowsTest, PdfResultsAndDetailsAreWrittenFromTheirWindows) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    dialogs->answers = {folder.file("poll.pdf")};
    ASSERT_TRUE(WithModal<winExportar>([this] { Item(MenuItem::ExportarEncuestaPDF)->trigger(); },
                                       [&](winExportar& exportar) {
                                           ExportAndWait(exportar);
                                           EXPECT_FALSE(exportar.isVisible());
                                       }));
    // BoxTexts hands back the messages shown since the previous call and forgets them, which is
    // why the later checks in this test expect one message and not a growing list.
    QStringList boxes = BoxTexts();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(ReadAll(folder.file("poll.pdf")).startsWith("%PDF-"));

    // The details window: nothing listed, then the selected respondent into a chosen folder.
    ASSERT_TRUE(WithModal<winExportarDetalle>([window] { ExportarResultados::ExportarDetalle(*window, {}); },
                                              [&](winExportarDetalle& detalle) {
                                                  // The defaults are PDF and the current respondent.
                                                  // Choosing HTML (index 1) enables the heading field,
                                                  // and choosing all respondents enables the page
                                                  // choice.
                                                  EXPECT_EQ(detalle.stFiltro()->text(), "No filter");
                                                  EXPECT_FALSE(detalle.pmPaginas()->isEnabled());
                                                  EXPECT_FALSE(detalle.efEncabezado()->isEnabled());
                                                  detalle.pmTipoArchivo()->setCurrentIndex(1);
                                                  EXPECT_TRUE(detalle.efEncabezado()->isEnabled());
                                                  detalle.rbTodos()->setChecked(true);
                                                  EXPECT_TRUE(detalle.pmPaginas()->isEnabled());
                                                  // Clicked directly and not through ExportAndWait:
                                                  // with nothing to export no progress window is
                                                  // expected, and that helper would fail for lack of
                                                  // one.
                                                  detalle.pbExportar()->click();
                                              }));
    EXPECT_EQ(BoxTexts(), QStringList({"Error: No items to export."}));
    dialogs->answers = {folder.path()};
    QString file;
    ASSERT_TRUE(WithModal<winExportarDetalle>(
        [window] {
            ExportarResultados::ExportarDetalle(*window, Navegador({7, 9}, 1));
        },
        [&](winExportarDetalle& detalle) {
            ExportAndWait(detalle);
            // Copied out while the window is still alive; the checks on the file come after the
            // modal call has returned.
            file = detalle.MyFile;
            // Closed once the export has succeeded, as the Export window is.
            EXPECT_FALSE(detalle.isVisible());
        }));
    EXPECT_EQ(QFileInfo(file).fileName(), "9.pdf");
    EXPECT_TRUE(ReadAll(file).startsWith("%PDF-"));
    boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first(), "Process completed successfully");
}

// The details window with HTML: the selected respondent into a chosen folder, named by its id.
TEST_F(ExportWindowsTest, HtmlDetailsAreWrittenFromTheDetailsWindow) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    dialogs->answers = {folder.path()};
    QString file;
    ASSERT_TRUE(WithModal<winExportarDetalle>(
        [window] {
            ExportarResultados::ExportarDetalle(*window, Navegador({7, 9}, 1));
        },
        [&](winExportarDetalle& detalle) {
            detalle.pmTipoArchivo()->setCurrentIndex(1);  // HTML
            ExportAndWait(detalle);
            file = detalle.MyFile;
            EXPECT_FALSE(detalle.isVisible());
        }));
    EXPECT_EQ(QFileInfo(file).fileName(), "9.html");
    EXPECT_TRUE(ReadAll(file).contains("<a id=\"p9\">"));
    // The images folder takes the report's full name, extension included: "9.html_Images" beside
    // "9.html".
    EXPECT_TRUE(QFileInfo(file + "_Images/pEsqRadio.png").isFile());
    EXPECT_EQ(BoxTexts(), QStringList({"Process completed successfully"}));

    // A folder that takes nothing (a plain file stands in its place, which stops the superuser as
    // well): the failure is told, and the window stays with its choices.
    const QString blocked = folder.file("blocked");
    ASSERT_TRUE(QFile(blocked).open(QIODevice::WriteOnly));
    for (const int kind : {0, 1}) {  // PDF, HTML
        SCOPED_TRACE(kind);
        dialogs->answers = {blocked};
        ASSERT_TRUE(WithModal<winExportarDetalle>(
            [window] {
                ExportarResultados::ExportarDetalle(*window, Navegador({7, 9}, 1));
            },
            [&](winExportarDetalle& detalle) {
                detalle.pmTipoArchivo()->setCurrentIndex(kind);
                // The wait applies here as well, because this failure comes from the running job:
                // a progress window opens and closes first. Targets refused beforehand never get
                // that far.
                ExportAndWait(detalle);
                EXPECT_TRUE(detalle.isVisible());
                EXPECT_EQ(detalle.pmTipoArchivo()->currentIndex(), kind);
            }));
        const QStringList boxes = BoxTexts();
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("Error wex06")) << boxes.first().toStdString();
    }
    // The plain file must not have been replaced by a folder of the same name.
    EXPECT_TRUE(QFileInfo(blocked).isFile());
}

// Export Item opens the details export window in the details view, and nothing of it elsewhere.
TEST_F(ExportWindowsTest, ExportItemInTheDetailsViewOpensTheDetailsWindow) {
    winPrincipal* window = Open(Survey("Poll.ovs"));
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    // The question results on view: nothing opens.
    EXPECT_FALSE(ExportarResultados::ExportarItemDetalle(*window, Origen(*window)));
    // The same call that has just returned false must now open the window and return true; only
    // the view has changed.
    Item(MenuItem::VistasDetalles)->trigger();
    ASSERT_TRUE(WithModal<winExportarDetalle>(
        [window] { EXPECT_TRUE(ExportarResultados::ExportarItemDetalle(*window, Origen(*window))); },
        [](winExportarDetalle& detalle) {
            EXPECT_EQ(detalle.windowTitle(), "Export Details");
            EXPECT_TRUE(detalle.rbActual()->isChecked());
        }));
}

// A target the export cannot write is refused with its true reason before anything runs, and the
// window stays open with its choices.
TEST_F(ExportWindowsTest, AnUnwritableTargetIsRefusedWithItsReason) {
    const QString path = Survey("Poll.ovs");
    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->CambiarVista(kAnalisis);
    const QString missing = folder.file("no such folder");
    // In order: a folder that does not exist, a file in use, and a folder given where a file is
    // wanted.
    const struct {
        QString target;
        QString message;
    } cases[] = {
        {missing + "/results.html", "Error: The folder '" + missing + "' does not exist."},
        // The survey open in this window is the one file truly open.
        {path, "Error: This file is already open.'Poll.ovs'"},
        {folder.path(),
         QStringLiteral("Error: '%1' is a folder, not a file.").arg(QFileInfo(folder.path()).fileName())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        dialogs->answers = {c.target};
        ASSERT_TRUE(WithModal<winExportar>(
            [window] {
                ExportarResultados::Exportar(*window, ExportKinds::Tipo::HtmlResultados, Origen(*window));
            },
            [&](winExportar& exportar) {
                exportar.pbExportar()->click();
                // No progress window was ever created, so the refusal came before the job.
                EXPECT_EQ(exportar.UltimoProceso(), nullptr);
                EXPECT_TRUE(exportar.isVisible());
            }));
        EXPECT_EQ(BoxTexts(), QStringList({c.message}));
    }
    // The missing folder must not be created along the way.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(ExportChoices, ProposedNamesSeparatorsAndWritableTargets) {
    EXPECT_EQ(ExportarOpciones::NombrePropuesto("Customer Survey.ovs", "", ".csv"), "Customer Survey.csv");
    // The filter's name is joined with "_" and loses its point: "North 2.1" becomes "North 21".
    EXPECT_EQ(ExportarOpciones::NombrePropuesto("Customer Survey.ovs", "North 2.1", ".csv"),
              "Customer Survey_North 21.csv");
    EXPECT_EQ(ExportarOpciones::NombrePropuesto("R&D.ovs", "A&B", ".txt"), "R&D_A&B.txt");
    using ExportKinds::Tipo;
    // `texto` is the quote placed around a text and `campo` the separator between fields. Position
    // 0 gives quotes and a comma, position 1 a tab and no quotes; PDF has no separator.
    EXPECT_EQ(ExportarOpciones::PorDelimitador(Tipo::Texto, 0).texto, "\"");
    EXPECT_EQ(ExportarOpciones::PorDelimitador(Tipo::Texto, 0).campo, ",");
    EXPECT_EQ(ExportarOpciones::PorDelimitador(Tipo::Texto, 1).texto, "");
    EXPECT_EQ(ExportarOpciones::PorDelimitador(Tipo::Texto, 1).campo, "\t");
    EXPECT_EQ(ExportarOpciones::PorDelimitador(Tipo::Pdf, 0).campo, "");
    EXPECT_EQ(ExportarOpciones::CampoDelEncabezado(Tipo::Texto, true), CampoPregunta::TextoPregunta);
    EXPECT_EQ(ExportarOpciones::CampoDelEncabezado(Tipo::Texto, false), CampoPregunta::Nombre);
    EXPECT_EQ(ExportarOpciones::CampoDelEncabezado(Tipo::HtmlResultados, false), CampoPregunta::Ninguno);
    TempFolder folder;
    // A file that does not exist yet counts as writable as long as its folder does.
    EXPECT_TRUE(ExportarOpciones::SePuedeEscribir(folder.file("new.csv")));
    EXPECT_FALSE(ExportarOpciones::SePuedeEscribir(folder.file("missing/new.csv")));
    EXPECT_FALSE(ExportarOpciones::SePuedeEscribir(folder.path()));
}

TEST(ExportChoices, EachUnwritableTargetHasItsOwnReason) {
    using ExportarOpciones::Destino;
    TempFolder folder;
    const QString existing = folder.file("old.csv");
    ASSERT_TRUE(QFile(existing).open(QIODevice::WriteOnly));
    const QString readOnly = folder.file("kept.csv");
    ASSERT_TRUE(QFile(readOnly).open(QIODevice::WriteOnly));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString locked = folder.file("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    // Read and execute without write: the folder can be entered and looked into, but takes no new
    // file.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Permissions do not stop the superuser: those two cases then say nothing.
    const bool permissionsCount = geteuid() != 0;
    // A path below a plain file, such as "old.csv/new.csv", counts as a missing folder. The locked
    // folder itself is reported as a folder whatever its permissions, so that case holds for the
    // superuser too.
    const struct {
        QString target;
        Destino destino;
        const char* message;  // "%1": the folder, or the file's name
        QString arg;
    } cases[] = {
        {folder.file("new.csv"), Destino::Escribible, "", {}},
        {existing, Destino::Escribible, "", {}},
        {folder.file("missing/new.csv"), Destino::CarpetaNoExiste, "Error: The folder '%1' does not exist.",
         folder.file("missing")},
        {existing + "/new.csv", Destino::CarpetaNoExiste, "Error: The folder '%1' does not exist.", existing},
        {locked, Destino::EsCarpeta, "Error: '%1' is a folder, not a file.", "locked"},
        {locked + "/new.csv", permissionsCount ? Destino::CarpetaSinPermiso : Destino::Escribible,
         permissionsCount ? "Error: You have no permission to write in the folder '%1'." : "", locked},
        {readOnly, permissionsCount ? Destino::SoloLectura : Destino::Escribible,
         permissionsCount ? "Error: The file '%1' is read-only and cannot be replaced." : "", "kept.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(ExportarOpciones::ComprobarDestino(c.target), c.destino);
        const QString message = QString::fromUtf8(c.message);
        // A writable target has an empty message. It bypasses arg(), which warns when a string has
        // no place marker.
        EXPECT_EQ(ExportarOpciones::MensajeDestino(c.destino, c.target),
                  message.contains("%1") ? message.arg(c.arg) : message);
    }
    // Write permission is given back before `folder` goes out of scope. The loop above uses EXPECT
    // and not ASSERT, so a failing case still reaches these lines.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace
