// Draws the program's windows as the user sees them into small PNG files: the start window (as it
// opens, and with the template choice), the About window, the New File dialog, the tip of the day,
// the unhandled-error window, and a template survey in its survey
// window in each section, with a page with questions and that page printed through File > Print:
// orvenda_shell_screenshots <folder>. It runs the program's own start-up with its
// configuration, data and runtime folders in a private temporary folder. Run it under a real X
// server (xvfb-run) so that the platform's style and fonts are the desktop's; the target
// shell-screenshots does so and writes docs/screenshots.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/widgets/App.h"
#include "app/widgets/winAbout.h"
#include "app/widgets/winException.h"
#include "app/widgets/winInicio.h"
#include "app/widgets/winNuevoArchivo.h"
#include "app/widgets/winTips.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/QtPlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "document/Paginas.h"
#include "support/WindowPicture.h"
#include "window/widgets/DesignSectionPlaceholder.h"
#include "window/widgets/PagePictureView.h"
#include "window/widgets/SurveyWindowServices.h"
#include "window/widgets/winPrincipal.h"

namespace {

// Prints the survey's second page into a PDF file instead of asking.
class PrintToPdf final : public SurveyWindowServices {
  public:
    explicit PrintToPdf(QString pdf) : pdf_(std::move(pdf)) {}
    bool PageSetup(QPrinter& printer, QWidget*) override {
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
    // The pictures are of the survey window alone.
    void MostrarTips(QWidget*) override {}
    bool PrintDialog(QPrinter& printer, QWidget*) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
        printer.setFromTo(2, 2);
        return true;
    }

  private:
    QString pdf_;
};

// The New File dialog choosing a template, a tip of the day and the unhandled-error window of a
// refused statement.
void DialogPictures(const QString& folder) {
    winNuevoArchivo newFile;
    newFile.rbNuevoTemplates()->setChecked(true);
    newFile.lbArchivos()->setCurrentRow(0);
    SaveWindowPicture(newFile, folder, "new-file-dialog.png");

    winTips tips;
    SaveWindowPicture(tips, folder, "tip-of-the-day.png");

    winException error(QUrl(QStringLiteral("https://example.org/support/crashreport.php")));
    const QString sql = QStringLiteral("SELECT nombre FROM pagddatoss WHERE pagid = 3");
    error.Preparar(
        DBStructureException(ModExecutesQuerysSQLite::FailureText(
                                 QStringLiteral("c4m22q1"), QStringLiteral("no such table: pagddatoss"), sql),
                             QStringLiteral("c4m22q1"), QStringLiteral("no such table: pagddatoss"), sql));
    SaveWindowPicture(error, folder, "unhandled-error-window.png");
}

// The survey window of a template survey in each section, a page with questions, and that page
// printed (pdftoppm makes the picture of the printed sheet).
bool SurveyWindowPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Customer Satisfaction.ovs"));
    const QString source = Platform::Paths().SurveyTemplatesFolder() +
                           QStringLiteral("/Customer Feedback/Customer Satisfaction.ovs");
    if (!QFile::copy(source, survey) || !app.AbrirVentanaDocumento(survey, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(source));
        return false;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().front());
    window->resize(900, 640);
    SaveWindowPicture(*window, folder, "survey-window-design.png");
    // The page picture of a page with questions, taller than the canvas.
    auto* design = static_cast<DesignSectionPlaceholder*>(window->Seccion(DocumentWindowRules::kDiseno));
    QList<int> pages;
    Paginas(window->DBLite()).ObtenerPaginasID(pages);
    QList<int> ids;
    QList<int> heights;
    const QSize canvas = design->Vista().Canvas()->size();
    design->Vista().SetPicture(
        window->DibujarPagina(pages.at(1), canvas.width(), canvas.height(), ids, heights));
    SaveWindowPicture(*window, folder, "survey-window-page-picture.png");
    window->CambiarVista(DocumentWindowRules::kAnalisis);
    SaveWindowPicture(*window, folder, "survey-window-analysis.png");
    window->CambiarVista(DocumentWindowRules::kInvitaciones);
    SaveWindowPicture(*window, folder, "survey-window-invitations.png");
    window->CambiarVista(DocumentWindowRules::kDiseno);

    // The second page printed through File > Print, as the first sheet of the PDF shows it.
    const QString pdf = home.filePath(QStringLiteral("print.pdf"));
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(pdf));
    window->Imprimir();
    const int rendered =
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"),
                                                       QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                       pdf, folder + QStringLiteral("/survey-print-page")});
    if (rendered != 0) {
        std::fprintf(stderr, "pdftoppm failed on %s\n", qPrintable(pdf));
    }
    window->close();
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        qputenv(variable, home.path().toLocal8Bit());
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvenda Survey"));
    QApplication::setOrganizationName(QStringLiteral("Caldrane"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    InstallQtPlatformServices();
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(QString()));

    App app;
    app.SetDocumentWindowFactory(&winPrincipal::Abrir);
    int exitCode = 0;
    if (!app.Event_Open({}, &exitCode)) {
        return exitCode;
    }
    winInicio* start = app.WinInicio();
    SaveWindowPicture(*start, folder, "start-window.png");
    start->rbNuevoTemplates()->setChecked(true);
    SaveWindowPicture(*start, folder, "start-window-templates.png");

    winAbout about;
    SaveWindowPicture(about, folder, "about-window.png");
    DialogPictures(folder);
    return SurveyWindowPictures(app, home, folder) ? 0 : 1;
}
