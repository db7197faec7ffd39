// Draws the program's windows as the user sees them into small PNG files: the start window (as it
// opens, and with the template choice), the About window, the New File dialog, the tip of the day,
// the unhandled-error window, each page of the Preferences window, the new-version notice, and a
// survey of every question type (made a survey by invitation) in its survey window in each section
// with the section's toolbar as it stands, each question's block of its page
// ("design-page-<type>.png"), that page printed through File > Print, and the Invitations
// section's script address and e-mail set-up windows and the long-text viewer, and the Analysis
// section's filter editor, Delete Filters window and a filter in force:
// section's script address and e-mail set-up windows and the long-text viewer, and the Survey
// Settings window on each of its tabs with the New Survey Settings window:
// section's script address and e-mail set-up windows and the long-text viewer, and a question's
// results in the Analysis section, printed, with the prompt that names an answer group, and the date
// editor on each of its steps ("date-editor-<step>.png"), and a page with a title in the Design
// section beside its web page drawn by headless Chromium:
// orvenda_shell_screenshots <folder>. It runs the program's own start-up with its
// configuration, data and runtime folders in a private temporary folder. Run it under a real X
// server (xvfb-run) so that the platform's style and fonts are the desktop's; the target
// shell-screenshots does so and writes docs/screenshots.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

#include <QTreeWidget>
#include <QUrl>
#include <cstdio>
#include "analysis/FilterDraft.h"

#include "analysis/DetallesEncuesta.h"
#include "analysis/GetFileJob.h"
#include "analysis/widgets/ChartCanvas.h"
#include "analysis/widgets/InputBox.h"
#include "analysis/widgets/PaginaCruzada.h"
#include "analysis/widgets/PaginaMatriz.h"
#include "analysis/widgets/PaginaPregunta.h"
#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "analysis/widgets/winBorrarFiltros.h"
#include "analysis/widgets/winConfigurarEsquemaDetalles.h"
#include "analysis/widgets/winCruzar.h"
#include "analysis/widgets/winCruzarPorGrupo.h"
#include "analysis/widgets/winDescartarUsusarios.h"
#include "analysis/widgets/winEscogerPregunta.h"
#include "analysis/widgets/winEstadisticas.h"
#include "analysis/widgets/winFiltro.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "analysis/widgets/winPropiedadesChart.h"
#include "analysis/widgets/winPropiedadesChartMatriz.h"
#include "app/AppStartup.h"
#include "app/widgets/App.h"
#include "app/widgets/ModAccionesArchivo.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/winAbout.h"
#include "app/widgets/winException.h"
#include "app/widgets/winInicio.h"
#include "app/widgets/winNuevaVersion.h"
#include "app/widgets/winNuevoArchivo.h"
#include "app/widgets/winTips.h"
#include "common/menu/IdiomasMenu.h"
#include "common/net/HttpLogin.h"
#include "common/platform/Exceptions.h"
#include "common/platform/FilePlacer.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/platform/SurveyFileLock.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/platform/widgets/QtPlatformServices.h"
#include "common/sql/JournalFiles.h"
#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "controls/BotonesToolbarAnalisis.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/SortableListbox.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/winEditField.h"
#include "design/FlowchartSurvey.h"
#include "design/ModAccionesEsquema.h"
#include "design/PageFixtures.h"
#include "design/PreguntasExportadas.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/DesignCanvas.h"
#include "design/widgets/WinSurveySettings.h"
#include "design/widgets/WizardFrame.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/ccSurveyParametersInvitations.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winAgregarReglaDinamica.h"
#include "design/widgets/winDiagrama.h"
#include "design/widgets/winOpcionesTemplate.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "design/widgets/winParametrosPHP.h"
#include "design/widgets/winParametrosSurvey.h"
#include "design/widgets/winPreviewTemplate.h"
#include "design/widgets/winReglaDinamicaPorRespuesta.h"
#include "design/widgets/winReglasDinamicas.h"
#include "design/widgets/winScript.h"
#include "design/widgets/winTiposTemplates.h"
#include "design/widgets/winWizardClasificacion.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "design/widgets/winWizardFecha.h"
#include "design/widgets/winWizardPagina.h"
#include "design/widgets/winWizardSeleccionMultiple.h"
#include "design/widgets/winWizardSeleccionSimple.h"
#include "design/widgets/winWizardTexto.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/ParametrosDataBase.h"
#include "document/Respuestas.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveyDocument.h"
#include "document/SurveyIdentity.h"
#include "document/clsEstructura.h"
#include "export/widgets/winExportar.h"
#include "export/widgets/winExportarDetalle.h"
#include "export/widgets/winImprimir.h"
#include "export/widgets/winProcesoEspera.h"
#include "invitations/InvitationRun.h"
#include "invitations/InvitationSettings.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "invitations/widgets/WinInvitarArchivoTexto.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "preferences/widgets/winPreferencias.h"
#include "section/widgets/SurveyWindowServices.h"
#include "support/WindowPicture.h"
#include "webgen/ConfiguracionEncuesta.h"
#include "webgen/CrearScript.h"
#include "webgen/PHPEngine.h"
#include "webgen/ServedModes.h"
#include "webgen/WebSurveyFolder.h"
#include "window/widgets/WinTemporal.h"
#include "window/widgets/winOpcionesGuardarComo.h"
#include "window/widgets/winPrincipal.h"
#include "window/widgets/winSearch.h"

namespace {

// Prints the survey's first page into a PDF file instead of asking.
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
        printer.setFromTo(1, 1);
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

// A survey whose first page holds one question of every type, numbered, built through the table
// classes and saved.
bool MakeEveryTypeSurvey(const QString& path) {
    PageSurvey survey(path);
    QList<int> pages;
    Paginas(&survey.db()).ObtenerPaginasID(pages);
    if (pages.isEmpty() || Paginas(&survey.db())
                                   .Actualizar(pages.first(), "Welcome", "Welcome",
                                               "Thank you for taking part in our survey. It takes about five "
                                               "minutes; questions marked * need an answer.",
                                               "B=0;26", false, {}, false) != pages.first()) {
        return false;
    }
    int number = 0;
    for (const QuestionTypePage& type : QuestionTypePages()) {
        AddQuestionOfType(survey, pages.first(), type, ++number);
    }
    survey.SetNumbering(true);
    // A survey by invitation, so that the Invitations section's bar offers its invitations, with
    // its script address, its e-mail and a few invitees, two of whom have answered.
    if (Encuestas(&survey.db()).ActualizarTipoInvitacion(true, {}, {}, {}, {}, {}) != 1) {
        return false;
    }
    InvitacionesParametros invitations(&survey.db());
    if (invitations.ActualizarURLovinvitations(
            QStringLiteral("https://surveys.example.org/feedback/survey.php"), QStringLiteral("surveys"),
            QStringLiteral("not-a-real-one")) != 1 ||
        invitations.ActualizarParametrosCorreo(
            QStringLiteral("feedback@example.org"), QStringLiteral("Your opinion, <<username>>"),
            QStringLiteral("Dear <<username>>,\n\nwe would like to hear how our service did. The survey "
                           "takes five minutes; your code is <<ic>>.\n\nThank you!")) != 1 ||
        !survey.db().Execute(
            QStringLiteral("INSERT INTO ovinvitations (sinid, invitationdate, username, email, extradata, "
                           "invitationcode, susid) "
                           "VALUES (1, '2026-03-02 09:14:05', 'Ana Ruiz', 'ana.ruiz@example.org', 'Store 12, "
                           "morning shift', "
                           "'3f9a1c0e5b7d42a8916e0c4d2b8f7a61', 7), "
                           "(2, '2026-03-02 09:14:07', 'Bo Lindqvist', 'bo@example.org', 'Store 4', "
                           "'a0c4e6f8b2d14e3f8a9b7c6d5e4f3a21', 0), "
                           "(3, '2026-03-02 09:14:09', 'Chen Wei', 'chen.wei@example.org', '', "
                           "'5e6f7a8b9c0d4e1f2a3b4c5d6e7f8091', 9), "
                           "(4, '2026-03-02 09:14:12', 'Dara O''Neill', 'dara@example.org', 'Head office', "
                           "'c1d2e3f4a5b64c7d8e9f0a1b2c3d4e5f', 0)"))) {
        return false;
    }
    return survey.document.Save().Written();
}

// Runs headless Chromium on the page into folder/name.png at that window size.
void BrowserPicture(const QString& page, const QString& folder, const QString& name, QSize size) {
    QStringList arguments = {
        QStringLiteral("--headless"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--hide-scrollbars"),
        QStringLiteral("--user-data-dir=") + folder + QStringLiteral("/.chromium-") + name,
        QStringLiteral("--window-size=%1,%2").arg(size.width()).arg(size.height()),
        QStringLiteral("--screenshot=") + folder + QLatin1Char('/') + name + ".png",
        QUrl::fromLocalFile(page).toString()};
    if (::geteuid() == 0) {
        arguments.prepend(QStringLiteral("--no-sandbox"));
    }
    if (QProcess::execute(QStringLiteral("chromium"), arguments) != 0) {
        std::fprintf(stderr, "chromium could not draw %s\n", qPrintable(page));
    }
    QDir(folder + QStringLiteral("/.chromium-") + name).removeRecursively();
}

// Runs pdftoppm on the first sheet of the PDF into folder/name.png at that resolution.
void SheetPicture(const QString& pdf, const QString& folder, const QString& name, int dpi) {
    const int rendered = QProcess::execute(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, folder + QLatin1Char('/') + name});
    if (rendered != 0) {
        std::fprintf(stderr, "pdftoppm failed on %s\n", qPrintable(pdf));
    }
}

// The box a window shows, drawn over the window as the user sees the two: the box (built as the
// program's message boxes are, its first button taken unless another answer is given) centred over
// the window's lower part, so that what the window holds stays in view, on a neutral ground.
class BoxOverWindowPicture final : public MessageBoxService {
  public:
    BoxOverWindowPicture(QWidget& window, QString path, MessageBoxOutcome answer = MessageBoxOutcome::Action)
        : window_(window), path_(std::move(path)), answer_(answer) {}
    MessageBoxOutcome Show(const MessageBoxRequest& request) override {
        QMessageBox box(&window_);
        box.setTextFormat(Qt::PlainText);
        box.setText(request.text);
        box.setWindowTitle(request.title);
        box.setIcon(request.icon == MessageBoxRequest::Icon::Caution ? QMessageBox::Warning
                    : request.icon == MessageBoxRequest::Icon::Stop  ? QMessageBox::Critical
                                                                     : QMessageBox::Information);
        // The buttons as the program's box orders them, the default one marked.
        const std::pair<const MessageBoxRequest::Button*, QMessageBox::ButtonRole> buttons[] = {
            {&request.cancel, QMessageBox::RejectRole},
            {&request.alternate, QMessageBox::ActionRole},
            {&request.action, QMessageBox::AcceptRole}};
        for (const auto& [button, role] : buttons) {
            if (button->shown || button == &request.action) {
                QPushButton* shown = box.addButton(button->caption, role);
                if (button->isDefault) {
                    box.setDefaultButton(shown);
                }
            }
        }
        box.show();
        if (!QTest::qWaitForWindowExposed(&box)) {
            std::fprintf(stderr, "the box over %s was never shown\n", qPrintable(path_));
        }
        QTest::qWait(100);
        const QPixmap under = window_.grab();
        const QPixmap over = box.grab();
        const int top = std::max(0, under.height() - 40);
        QImage picture(std::max(under.width(), over.width()) + 16,
                       std::max(under.height(), top + over.height()) + 16, QImage::Format_RGB32);
        picture.fill(QColor(0xd8, 0xd8, 0xd8));
        QPainter painter(&picture);
        painter.drawPixmap((picture.width() - under.width()) / 2, 8, under);
        painter.drawPixmap((picture.width() - over.width()) / 2, 8 + top, over);
        painter.end();
        if (!picture.save(path_)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path_));
        }
        box.close();
        return answer_;
    }

  private:
    QWidget& window_;
    QString path_;
    MessageBoxOutcome answer_;
};

void RoadPictures(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& folder);
void CopyInvitationPictures(winPrincipal& window, const QString& first, const QString& copy,
                            const QString& folder);
void CopyQuestionPictures(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& first,
                          const QString& folder);
void SavedFromAddressPicture(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& first,
                             const QString& folder);
void ButtonMenuPicture(winPrincipal& window, DWToolBarItem& button, const QString& path);

// The Invitations section's windows: the script address with its login shown, the warning its OK
// gives for a plain http:// address, the e-mail set-up and a long extra-data cell in the viewer.
void InvitationWindowPictures(winPrincipal& window, const QString& folder) {
    WinURLinvitacionPHP address(window);
    address.AlternarLogin();
    SaveWindowPicture(address, folder, "script-address-window.png");
    {
        WinURLinvitacionPHP plain(window);
        plain.efURL()->setText(QStringLiteral("http://survey.example.org/feedback/survey.php"));
        plain.show();
        if (!QTest::qWaitForWindowExposed(&plain)) {
            std::fprintf(stderr, "the script address window was never shown\n");
        }
        Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
            plain, QDir(folder).filePath(QStringLiteral("script-address-http-warning.png"))));
        plain.pbAceptar()->click();
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
        // OK stored the address: saved, so that closing the window later asks nothing.
        window.Guardar();
    }
    WinConfiguraEmail mail(window);
    SaveWindowPicture(mail, folder, "email-setup-window.png");
    winEditField viewer(&window);
    viewer.Llenar(
        QStringLiteral("Store 12, morning shift. Prefers to be contacted after 10 am; took part in "
                       "last year's survey and asked for the results to be sent by e-mail. Manager: "
                       "L. Okafor, extension 214."),
        true);
    SaveWindowPicture(viewer, folder, "long-text-viewer.png");

    auto& invitations =
        *static_cast<ccSeccionInvitaciones*>(window.Seccion(DocumentWindowRules::kInvitaciones));
    WinInvitaManual manual(window, invitations);
    manual.efLineas()->setPlainText(
        QStringLiteral("ana.ruiz@example.org, Ana Ruiz, Store 12\nbo.hara@example.org, Bo O'Hara\n"
                       "cy.lee@example.org, Cy Lee, Store 7\n"));
    SaveWindowPicture(manual, folder, "manual-invitation-window.png");
    WinInvitarArchivoTexto fromFile(window, invitations);
    fromFile.efPathArchivo()->setText(QStringLiteral("/home/ana/Invitees/store-managers.csv"));
    fromFile.chkTieneEncabezado()->setChecked(true);
    SaveWindowPicture(fromFile, folder, "invite-from-file-window.png");
    // A reminder round cut short reached Bo; Dara's invitation was stored by a run that never heard
    // whether her mail went.
    InvitacionesParametros kept(window.DBLite());
    kept.AnotarRecordatorio(QStringLiteral("bo@example.org"));
    kept.AnotarCorreoIncierto(QStringLiteral("dara@example.org"));
    window.DBLite()->Execute(QStringLiteral("UPDATE ovrecordatorios SET fecha = '2026-03-09 10:02:41'"));
    window.Guardar();
    WinErroresInvitandoRemind reminders(window, invitations);
    reminders.SetRemindPorNoContestados();
    SaveWindowPicture(reminders, folder, "reminder-window.png");
    reminders.close();
    RoadPictures(window, invitations, folder);
}

// A copy published anew, whose e-mail still names the first survey's address: the question before
// an invitation run, over the manual window with the people typed, and before a reminder run, over
// the reminder window; Cancel taken, so nothing is sent. Then the first survey's address typed into
// Update Database, and its question, Cancel taken.
void CopyQuestionPictures(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& first,
                          const QString& folder) {
    window.DBLite()->Execute(
        QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'emailbody'"),
        {QStringLiteral("Dear <<username>>,\n\nwe would like to hear how our service did. The survey at ") +
         first + QStringLiteral(" takes five minutes; your code is <<ic>>.\n\nThank you!")});
    const auto over = [&folder](QWidget& under, const char* file) {
        Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
            under, QDir(folder).filePath(QLatin1String(file)), MessageBoxOutcome::Other));
    };
    {
        WinInvitaManual manual(window, invitations);
        manual.efLineas()->setPlainText(
            QStringLiteral("ana.ruiz@example.org, Ana Ruiz, Store 12\nbo.hara@example.org, Bo O'Hara\n"));
        manual.show();
        (void)QTest::qWaitForWindowExposed(&manual);
        over(manual, "invitation-other-address-question.png");
        manual.pbInvitar_Action();
        WinErroresInvitandoRemind reminders(window, invitations);
        reminders.SetRemindPorNoContestados();
        reminders.show();
        (void)QTest::qWaitForWindowExposed(&reminders);
        over(reminders, "reminder-other-address-question.png");
        reminders.pbRecordar()->click();
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    }
    winParametrosBaseDatosAnalyzer update(window);
    update.efURLHTTP()->setText(first);
    update.show();
    (void)QTest::qWaitForWindowExposed(&update);
    over(update, "update-database-first-survey-address.png");
    update.pbAceptar_Action();
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
}

// A copy whose own address took its key, while its invitations still go to the first survey's
// address: the invitation question that says whose address that is, and the run's end when it is
// sent there anyway.
void CopyInvitationPictures(winPrincipal& window, const QString& first, const QString& copy,
                            const QString& folder) {
    Database* db = window.DBLite();
    Savepoint swapped(db);
    db->Execute(QStringLiteral("UPDATE bdddhttp SET url = ?"), {copy});
    db->Execute(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'"), {first});
    AgreedDestinations::Served(db, AgreedDestinations::Destination::Results, copy);
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        window, QDir(folder).filePath(QStringLiteral("invitation-copy-address-question.png")),
        MessageBoxOutcome::Other));
    AgreedDestinations::ConfirmIfNeeded(db, AgreedDestinations::Destination::Invitations,
                                        Platform::MessageBoxes(), &window, window.NombreEncuesta());
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        window, QDir(folder).filePath(QStringLiteral("invitation-address-of-another-survey.png"))));
    Platform::MessageBoxes().Show(
        ModMensajes::BuildRequest(InvitationRun::kErrorDireccionDeOtraEncuestaPropia().arg(first, copy),
                                  ModMensajes::kStopIcon, window.NombreEncuesta()));
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    swapped.Undo();
}

// A Save As copy published anew whose addresses are both still those of the survey it was saved
// from: the question before its first invitation run, over the manual window with the people
// typed; Cancel taken.
void SavedFromAddressPicture(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& first,
                             const QString& folder) {
    Database* db = window.DBLite();
    Savepoint copied(db);
    db->Execute(QStringLiteral("UPDATE bdddhttp SET url = ?"), {first});
    db->Execute(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'"), {first});
    SurveyIdentity::MarkCopy(db, db, QStringLiteral("/home/ana/Surveys/Feedback.ovs"));
    WinInvitaManual manual(window, invitations);
    manual.efLineas()->setPlainText(
        QStringLiteral("ana.ruiz@example.org, Ana Ruiz, Store 12\nbo.hara@example.org, Bo O'Hara\n"));
    manual.show();
    (void)QTest::qWaitForWindowExposed(&manual);
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        manual, QDir(folder).filePath(QStringLiteral("invitation-saved-from-address-question.png")),
        MessageBoxOutcome::Other));
    AgreedDestinations::ConfirmIfNeeded(db, AgreedDestinations::Destination::Invitations,
                                        Platform::MessageBoxes(), &manual, window.NombreEncuesta());
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    copied.Undo();
}

// What an author meets on the road from a survey to its results: the Invite Users menu below its
// button; the question before a run whose e-mail still says "Your URL HERE"; a copy published anew,
// whose Update Database window offers the invitations' address and whose first survey's address is
// told as another survey's; the refusal to edit a question the file numbers 0. Everything the
// pictures need goes again afterwards.
void RoadPictures(winPrincipal& window, ccSeccionInvitaciones& invitations, const QString& folder) {
    Database* db = window.DBLite();
    const QString name = window.NombreEncuesta();
    const auto over = [&folder](QWidget& under, const char* file) {
        Platform::SetMessageBoxes(
            std::make_shared<BoxOverWindowPicture>(under, QDir(folder).filePath(QLatin1String(file))));
    };
    if (DWToolBarItem* invite = window.DWToolbarInvitacion()->Item(QStringLiteral("Invite Users"))) {
        ButtonMenuPicture(window, *invite,
                          QDir(folder).filePath(QStringLiteral("invitations-button-menu.png")));
    }
    Savepoint road(db);
    db->Execute(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'emailbody'"),
                {clsEstructura::kCorreoBodyDefecto()});
    over(window, "invitation-placeholder-question.png");
    InvitationSettings settings;
    invitations.PrepararCorrida(&settings);
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());

    const QString first = QStringLiteral("https://surveys.example.org/feedback/survey.php");
    const QString copy = QStringLiteral("https://surveys.example.org/feedback-2027/survey.php");
    // The copy's own key, which Create Script gave it; the first survey's address was never
    // agreed for it.
    db->Execute(QStringLiteral("DELETE FROM verdcontrol WHERE descripcion = 'accesskey'"));
    db->Execute(
        QStringLiteral("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (991, 'accesskey', "
                       "'fedcba9876543210fedcba9876543210')"));
    db->Execute(QStringLiteral("DELETE FROM bdddhttp"));
    db->Execute(QStringLiteral("INSERT INTO bdddhttp (url, username, password, endid) VALUES (?, '', '', 1)"),
                {first});
    InvitacionesParametros(db).ActualizarURLovinvitations(copy, QStringLiteral("surveys"), {});
    CopyQuestionPictures(window, invitations, first, folder);
    {
        winParametrosBaseDatosAnalyzer update(window);
        SaveWindowPicture(update, folder, "update-database-copy-address.png");
        update.show();
        (void)QTest::qWaitForWindowExposed(&update);
        over(update, "download-address-of-another-survey.png");
        Platform::MessageBoxes().Show(ModMensajes::BuildRequest(
            GetFileJob::kErrorDireccionDeOtraEncuestaInvitaciones().arg(first, copy), ModMensajes::kStopIcon,
            name));
        // A web server that asks for a login the program cannot give.
        over(update, "download-login-cannot-be-given.png");
        Platform::MessageBoxes().Show(ModMensajes::BuildRequest(
            HttpLogin::Unanswerable(HttpLogin::ParseChallenges(
                {QByteArrayLiteral("Digest realm=\"surveys\", nonce=\"7a1c\", qop=\"auth-int\", "
                                   "algorithm=SHA-512-256")})),
            ModMensajes::kStopIcon, name));
        // One whose scheme holds markup and whose algorithm runs to twenty thousand characters:
        // named short, as the characters they are.
        over(update, "download-login-markup-shown-as-text.png");
        Platform::MessageBoxes().Show(ModMensajes::BuildRequest(
            HttpLogin::Unanswerable(HttpLogin::ParseChallenges(
                {QByteArrayLiteral("<b>Bold</b> realm=\"s\""),
                 "Digest realm=\"s\", nonce=\"n\", algorithm=<i>" + QByteArray(20000, 'A')})),
            ModMensajes::kStopIcon, name));
        // One that asks for NTLM and never completes its handshake.
        over(update, "download-ntlm-never-completed.png");
        Platform::MessageBoxes().Show(
            ModMensajes::BuildRequest(HttpLogin::kErrorNtlmSinCompletar(), ModMensajes::kStopIcon, name));
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    }
    CopyInvitationPictures(window, first, copy, folder);
    SavedFromAddressPicture(window, invitations, first, folder);
    over(window, "design-edit-question-numbered-zero.png");
    window.CambiarVista(DocumentWindowRules::kDiseno);
    Platform::MessageBoxes().Show(
        ModMensajes::BuildRequest(ModAccionesEsquema::RechazoDeEditar(QStringLiteral("0-1")),
                                  ModMensajes::kStopIcon, QFileInfo(window.ArchivoSurvey()).fileName()));
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    road.Undo();
    window.CambiarVista(DocumentWindowRules::kInvitaciones);
}

// Draws a question editor's page as the file named and goes on to its next page.
void DrawAndGoOn(WizardFrame& editor, const QString& folder, const char* file) {
    SaveWindowPicture(editor, folder, file);
    editor.pbNext()->click();
}

// A question editor's first two pages, drawn as "<editor>-intro.png" and "<editor>-<page>.png"
// with the question named and worded as a user would; the editor goes on to its third page.
void FirstPages(WizardFrame& editor, const QString& folder, const QByteArray& name, const char* page,
                const QString& title, const QString& text) {
    editor.CualFase = 0;
    editor.AvanzaWizard();
    DrawAndGoOn(editor, folder, (name + "-intro.png").constData());
    editor.efNombre()->setText(title);
    editor.MyccStyle()->findChild<QTextEdit*>()->setPlainText(text);
    DrawAndGoOn(editor, folder, (name + '-' + page + ".png").constData());
}

// The page editor adding a page, and the open-question editor on each of its pages, filled in as a
// user would.
// What an editor adding to the Design section's selected page is handed.
ModFuncionesOV::ElementoEditado AddingTo(winPrincipal& window) {
    return static_cast<ccDiseno*>(window.Seccion(DocumentWindowRules::kDiseno))->AgregarEnPagina();
}

void EditorWindowPictures(winPrincipal& window, const QString& folder) {
    winWizardPagina page(window, AddingTo(window));
    page.efNombre()->setText(QStringLiteral("Your visit"));
    page.efDescripcion()->setText(QStringLiteral("Tell us about your visit"));
    page.MyccStyle()->findChild<QTextEdit*>()->setPlainText(
        QStringLiteral("Thank you for shopping with us. These questions take two minutes."));
    SaveWindowPicture(page, folder, "page-editor.png");
    page.close();

    winWizardTexto open(window, AddingTo(window), false, false, false);
    FirstPages(open, folder, "open-question-editor", "question", QStringLiteral("Age"),
               QStringLiteral("How old are you?"));
    open.efColumna()->setText(QStringLiteral("3"));
    DrawAndGoOn(open, folder, "open-question-editor-type.png");
    open.chkRequerido()->setChecked(true);
    open.pmValidaciones()->setCurrentIndex(open.pmValidaciones()->findData(2));
    open.efValor1()->setText(QStringLiteral("18"));
    open.efValor2()->setText(QStringLiteral("99"));
    open.efMensajeValidacion()->setText(QStringLiteral("Please give your age, from 18 to 99"));
    SaveWindowPicture(open, folder, "open-question-editor-validation.png");
    // Closed without Finish: nothing is written, and the introduction stays on.
    open.reject();
}

// The date-question editor on each of its pages, filled in as a user would: a date range on the
// last one.
void DateEditorPictures(winPrincipal& window, const QString& folder) {
    winWizardFecha date(window, AddingTo(window), false, false, false);
    FirstPages(date, folder, "date-editor", "question", QStringLiteral("Arrival"),
               QStringLiteral("When did you arrive?"));
    date.pmFormato()->setCurrentIndex(2);
    DrawAndGoOn(date, folder, "date-editor-type.png");
    date.chkRequerido()->setChecked(true);
    date.pmValidaciones()->setCurrentIndex(date.pmValidaciones()->findData(6));
    date.efMensajeValidacion()->setText(QStringLiteral("A day of 2026, please"));
    date.dcValor1()->setDate(QDate(2026, 1, 1));
    date.dcValor2()->setDate(QDate(2026, 12, 31));
    SaveWindowPicture(date, folder, "date-editor-validation.png");
    // Closed without Finish: nothing is written, and the introduction stays on.
    date.reject();
}

// The single-choice editor on each of its pages, filled in as a user would, in a survey that scores
// its answers (only while the editor is made: nothing of it stays in the document).
void ChoiceEditorPictures(winPrincipal& window, const QString& folder) {
    std::unique_ptr<winWizardSeleccionSimple> editor;
    {
        Savepoint scored(window.DBLite());
        Encuestas(window.DBLite()).ActualizarTipoCuestionario(true);
        editor = std::make_unique<winWizardSeleccionSimple>(window, AddingTo(window), false, false, false);
        scored.Undo();
    }
    winWizardSeleccionSimple& simple = *editor;
    FirstPages(simple, folder, "single-choice-editor", "question", QStringLiteral("Colour"),
               QStringLiteral("Which colour do you like best?"));
    DrawAndGoOn(simple, folder, "single-choice-editor-type.png");
    simple.Respuestas().Llenar({{"Red", "5"}, {"Green", "3"}, {"Blue", "1"}});
    simple.cbExtraText()->setChecked(true);
    simple.efFila()->setText(QStringLiteral("2"));
    simple.efColumna()->setText(QStringLiteral("30"));
    DrawAndGoOn(simple, folder, "single-choice-editor-values.png");
    simple.chkRequerido()->setChecked(true);
    simple.efMensajeValidacion()->setText(QStringLiteral("Please pick a colour"));
    SaveWindowPicture(simple, folder, "single-choice-editor-validation.png");
    // Closed without Finish: nothing is written, and the introduction stays on.
    simple.reject();
}

// The multiple-choice editor on each of its pages, with a selection range on its last.
void MultipleChoiceEditorPictures(winPrincipal& window, const QString& folder) {
    winWizardSeleccionMultiple multiple(window, AddingTo(window), false, false, false);
    FirstPages(multiple, folder, "multiple-choice-editor", "question", QStringLiteral("Drinks"),
               QStringLiteral("What do you drink at breakfast?"));
    DrawAndGoOn(multiple, folder, "multiple-choice-editor-type.png");
    multiple.Respuestas().Llenar({{"Tea", ""}, {"Coffee", ""}, {"Juice", ""}, {"Water", ""}});
    DrawAndGoOn(multiple, folder, "multiple-choice-editor-values.png");
    multiple.chkRequerido()->setChecked(true);
    multiple.pmValidaciones()->setCurrentIndex(multiple.pmValidaciones()->findData(3));
    multiple.pmValor1()->setCurrentIndex(1);
    multiple.pmValor2()->setCurrentIndex(2);
    multiple.efMensajeValidacion()->setText(QStringLiteral("Please pick one or two"));
    SaveWindowPicture(multiple, folder, "multiple-choice-editor-validation.png");
    multiple.reject();
}

// The matrix editor adding a group on each of its pages, in a survey that scores its answers.
void MatrixEditorPictures(winPrincipal& window, const QString& folder) {
    Database* db = window.DBLite();
    const QString quiz =
        QStringLiteral("UPDATE encdatributo SET valor = ? WHERE descripcion = 'cuestionario'");
    db->Execute(quiz, {QStringLiteral("True")});
    winWizardEvaluacion matrix(window, AddingTo(window), false, false, false);
    FirstPages(matrix, folder, "matrix-editor", "title", QStringLiteral("Service"),
               QStringLiteral("How did we do?"));
    for (const char* row : {"Food", "Staff", "Rooms"}) {
        matrix.Filas()->AgregarFila(QString::fromLatin1(row));
    }
    DrawAndGoOn(matrix, folder, "matrix-editor-questions.png");
    int points = 0;
    for (const char* label : {"Poor", "Fair", "Good", "Excellent"}) {
        matrix.Escala()->AgregarFila(QString::fromLatin1(label), QString::number(points++));
    }
    DrawAndGoOn(matrix, folder, "matrix-editor-values.png");
    matrix.chkRequerido()->setChecked(true);
    matrix.efMensajeValidacion()->setText(QStringLiteral("Please rate every row"));
    SaveWindowPicture(matrix, folder, "matrix-editor-validation.png");
    // Closed without Finish: nothing is written.
    matrix.reject();
    db->Execute(quiz, {QStringLiteral("False")});
}

// The ranking editor adding a group on each of its pages.
void RankingEditorPictures(winPrincipal& window, const QString& folder) {
    winWizardClasificacion ranking(window, AddingTo(window), false, false, false);
    FirstPages(ranking, folder, "ranking-editor", "title", QStringLiteral("Fruit"),
               QStringLiteral("Rank the fruit you like best"));
    for (const char* item : {"Apples", "Pears", "Plums", "Figs"}) {
        ranking.Filas()->AgregarFila(QString::fromLatin1(item));
    }
    DrawAndGoOn(ranking, folder, "ranking-editor-questions.png");
    DrawAndGoOn(ranking, folder, "ranking-editor-values.png");
    ranking.efMensajeValidacion()->setText(QStringLiteral("Please rank every fruit"));
    SaveWindowPicture(ranking, folder, "ranking-editor-validation.png");
    ranking.reject();
}

// The results export window on its text page with a filter chosen, the details export window
// under the filter in force, and the progress window of an export half-way.
void ExportWindowPictures(winPrincipal& window, const QString& folder) {
    const OrigenAnalisis origen = window.Ventana().findChild<ccSeccionAnalyzer*>()->OrigenExportar();
    winExportar exportar(window, ExportKinds::Tipo::Texto, origen);
    exportar.pmFiltro()->setCurrentIndex(exportar.pmFiltro()->count() > 1 ? 1 : 0);
    SaveWindowPicture(exportar, folder, "results-export-window.png");
    exportar.close();

    winExportarDetalle detalle(window, origen);
    detalle.rbTodos()->setChecked(true);
    SaveWindowPicture(detalle, folder, "details-export-window.png");
    detalle.close();

    winProcesoEspera progress(&window);
    progress.ParametrosProceso(IdiomasMenu::kmnuExportar());
    progress.ValorProgreso(1, 2);
    progress.pbCancelar()->show();
    SaveWindowPicture(progress, folder, "export-progress-window.png");
    progress.close();
}

// The analysis bar's Select Filter menu open below its button, over the section, with the filter in
// force checked and filters whose names hold what a menu string would take apart (";", ":", a
// leading "-" or "+"). Those filters go again afterwards.
void FilterButtonMenuPicture(winPrincipal& window, ccSeccionAnalyzer& analysis, const QString& folder) {
    Savepoint extra(window.DBLite());
    for (const char* name : {"North; South", "Q1: yes", "+Top", "-"}) {
        FilterDraft filter;
        filter.nombre = QString::fromUtf8(name);
        filter.filas = {{FilterDraft::kInvitationData(),
                         QStringLiteral("-8"),
                         QStringLiteral("="),
                         QStringLiteral("Head office"),
                         {}}};
        filter.Guardar(window.DBLite());
    }
    analysis.FiltrosCambiados();
    DWToolBarItem* button =
        window.dwAnalyzer()->ItemOfEntry(BotonesToolbarAnalisis::kEntradaSeleccioneFiltro);
    if (button == nullptr) {
        std::fprintf(stderr, "the analysis bar has no Select Filter button\n");
        return;
    }
    ButtonMenuPicture(window, *button,
                      QDir(folder).filePath(QStringLiteral("analysis-filter-button-menu.png")));
    extra.Undo();
    analysis.FiltrosCambiados();
}

// A toolbar button's menu open below it, drawn over the window.
void ButtonMenuPicture(winPrincipal& window, DWToolBarItem& button, const QString& path) {
    QTimer::singleShot(300, [&window, path] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            std::fprintf(stderr, "the menu of %s never opened\n", qPrintable(path));
            return;
        }
        const QImage under = window.grab().toImage();
        const QPoint at = menu->mapToGlobal(QPoint()) - window.mapToGlobal(QPoint());
        const QImage rows = menu->grab().toImage();
        QImage picture = under.copy(0, 0, std::max(under.width() / 2, at.x() + rows.width() + 16),
                                    std::min(under.height(), at.y() + rows.height() + 16));
        QPainter painter(&picture);
        painter.drawImage(at, rows);
        painter.end();
        if (!picture.save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        }
        menu->close();
    });
    button.ItemAction();
}

// The Analysis section's filters: a filter of three conditions open in the filter editor, the
// Delete Filters window with one of two filters ticked, and the section with the filter in force.
void FilterWindowPictures(winPrincipal& window, ccSeccionAnalyzer& analysis, const QString& folder) {
    Database* db = window.DBLite();
    FilterConditionRow choice;
    for (const FilterMenuEntry& entry : FilterDraft::MenuTipos(db)) {
        if (entry.valor.toInt() > 0 && choice.clave.isEmpty()) {
            const QList<FilterMenuEntry> answers = FilterDraft::MenuRespuestas(db, entry.valor.toInt());
            if (!answers.isEmpty()) {
                choice = {entry.texto, entry.valor, QStringLiteral("="), answers.first().texto,
                          answers.first().valor};
            }
        }
    }
    FilterDraft draft;
    draft.nombre = QStringLiteral("Stores, since March");
    draft.filas = {{FilterDraft::kInvitationData(),
                    QStringLiteral("-8"),
                    QStringLiteral("<>"),
                    QStringLiteral("Head office"),
                    {}},
                   choice,
                   {FilterDraft::kFecha(),
                    QStringLiteral("-2"),
                    QStringLiteral(">="),
                    QStringLiteral("2026-03-02"),
                    {}}};
    const OutcomeWith<int> saved = draft.Guardar(db);
    FilterDraft other;
    other.nombre = QStringLiteral("Head office");
    other.filas = {{FilterDraft::kInvitationData(),
                    QStringLiteral("-8"),
                    QStringLiteral("="),
                    QStringLiteral("Head office"),
                    {}}};
    if (!saved.Written() || !other.Guardar(db).Written()) {
        std::fprintf(stderr, "could not save the filters: %s\n", qPrintable(saved.Text()));
        return;
    }
    analysis.FiltroCambiado(saved.value);
    SaveWindowPicture(window, folder, "survey-window-analysis-filter.png");
    FilterButtonMenuPicture(window, analysis, folder);

    winFiltro editor(window, analysis);
    editor.Cargar(FilterDraft::Cargar(db, saved.value));
    editor.lbvFiltro()->SetListIndex(1);
    SaveWindowPicture(editor, folder, "filter-editor.png");
    editor.close();

    winBorrarFiltros remove(window, analysis);
    remove.lbFiltros()->item(0)->setCheckState(Qt::Checked);
    SaveWindowPicture(remove, folder, "delete-filters-window.png");
    remove.close();

    ExportWindowPictures(window, folder);
}

// The Survey Settings window on each of its tabs, some filters and options set, and the New
// Survey Settings window of pre-release builds on its Invitations tab.
void SurveySettingsPictures(winPrincipal& window, const QString& folder) {
    winParametrosSurvey settings(window);
    settings.chkFiltroFecha()->setChecked(true);
    settings.dcFechaHasta()->setDate(settings.dcFechaDesde()->date().addMonths(1));
    settings.efMensajeErrorFiltroFecha()->setText(QStringLiteral("The survey is closed."));
    settings.chkFiltroUsuarios()->setChecked(true);
    settings.chkFiltroCookie()->setChecked(true);
    settings.efMensajeErrorFiltroIPCookie()->setText(QStringLiteral("You took part already."));
    settings.chkProgreso()->setChecked(true);
    settings.cbBotonBack()->setChecked(true);
    settings.chkTipoEvaluacion()->setChecked(true);
    settings.efMensajeInvitacion()->setPlainText(
        QStringLiteral("Welcome, this survey is by invitation only."));
    settings.efCampoInvitacion()->setText(QStringLiteral("Invitation code:"));
    settings.efMensajeContinueDespues()->setPlainText(
        QStringLiteral("Your answers are saved. Come back with your code to finish the survey."));
    settings.efMensajeErrorLogin()->setPlainText(
        QStringLiteral("You wrote an invalid invitation code, please try again."));
    settings.efMensajeInvitadoConesto()->setPlainText(QStringLiteral("You already took this survey."));
    const char* tabs[] = {"survey-settings-filter.png", "survey-settings-invitations.png",
                          "survey-settings-attributes.png", "survey-settings-points.png"};
    for (int tab = 0; tab < 4; ++tab) {
        settings.tpParametrosEncuesta()->setCurrentIndex(tab);
        SaveWindowPicture(settings, folder, tabs[tab]);
    }
    settings.reject();
    WinTemporal* text = WinTemporal::Mostrar(ConfiguracionEncuesta::Texto(window.DBLite()), &window);
    SaveWindowPicture(*text, folder, "create-config-file-window.png");
    text->close();
    WinSurveySettings alpha;
    alpha.TabPanel1()->setCurrentIndex(1);
    alpha.ccSurveyParametersInvitations1()->SetMessageInvitationCodeRequired(
        QStringLiteral("Welcome, this survey is by invitation only."));
    SaveWindowPicture(alpha, folder, "new-survey-settings-window.png");
    alpha.close();
}

// The Design menu's web survey settings: PHP settings, the database server on PostgreSQL with its
// password masked, the template chooser on the default package, its options and its preview.
void DesignSettingsWindowPictures(winPrincipal& window, const QString& folder) {
    winParametrosPHP php(window);
    SaveWindowPicture(php, folder, "php-settings-window.png");
    winParametrosBaseDatosDiseno database(window);
    database.pmTipoDataBase()->setCurrentIndex(database.pmTipoDataBase()->findData(3));
    database.Field(QStringLiteral("efHostMySQL"))->setText(QStringLiteral("db.example.org"));
    database.Field(QStringLiteral("efPortMySQL"))->setText(QStringLiteral("5432"));
    database.Field(QStringLiteral("efUserMySQL"))->setText(QStringLiteral("survey"));
    database.Field(QStringLiteral("efPassMySQL"))->setText(QStringLiteral("secret"));
    database.Field(QStringLiteral("efDBMySQL"))->setText(QStringLiteral("answers"));
    SaveWindowPicture(database, folder, "database-settings-window.png");
    database.pmTipoDataBase()->setCurrentIndex(database.pmTipoDataBase()->findData(2));
    SaveWindowPicture(database, folder, "database-settings-mariadb.png");
    winTiposTemplates templates(window);
    for (int row = 0; row < templates.lbTiposTemplates()->rowCount(); ++row) {
        if (templates.Chooser().Paquetes().at(row).name == QLatin1String("Default")) {
            templates.Elegir(row, 0);
            templates.lbTiposTemplates()->selectRow(row);
        }
    }
    SaveWindowPicture(templates, folder, "html-template-window.png");
    winOpcionesTemplate options(templates);
    SaveWindowPicture(options, folder, "template-options-window.png");
    winPreviewTemplate preview(window, &templates);
    const QModelIndexList selected = templates.lbTiposTemplates()->selectionModel()->selectedRows();
    preview.SetImagen(templates.Chooser().Preview(selected.isEmpty() ? 0 : selected.first().row()));
    SaveWindowPicture(preview, folder, "template-preview-window.png");
}

// The Analysis section's windows over a few downloaded respondents, one of them discarded with a
// note: Update Database in its downloading look, Discard Users and Survey Info. The respondents
// go again afterwards, so the survey stays as it was.
void AnalysisWindowPictures(winPrincipal& window, const QString& folder) {
    Database* db = window.DBLite();
    Savepoint respondents(db);
    if (!db->Execute(
            QStringLiteral("INSERT INTO ovusers (susid, ipaddress, answerdate) VALUES (4, '10.0.0.4', "
                           "'2026-03-03 10:12:00'), "
                           "(7, '10.0.0.7', '2026-03-04 08:40:31'), (8, '10.0.0.8', '2026-03-04 17:02:09'), "
                           "(12, '10.0.0.12', '2026-03-06 11:55:47')")) ||
        !db->Execute(QStringLiteral("INSERT INTO usuddescartados (susid, nota) VALUES (8, 'Test entry by the "
                                    "survey team')"))) {
        std::fprintf(stderr, "could not add the respondents\n");
        return;
    }
    {
        winParametrosBaseDatosAnalyzer update(window);
        update.efURLHTTP()->setText(QStringLiteral("https://surveys.example.org/feedback/survey.php"));
        update.efUserHTTP()->setText(QStringLiteral("surveys"));
        update.efPassHTTP()->setText(QStringLiteral("not-a-real-one"));
        update.efURLHTTP()->setCursorPosition(0);
        update.EnableWhenDownloading(true);
        update.stNombreProceso()->setText(GetFileJob::kDownloadingDataAnswers());
        update.pbProgreso()->setValue(62);
        SaveWindowPicture(update, folder, "update-database-window.png");
    }
    {
        winDescartarUsusarios discard(
            window, *static_cast<ccSeccionAnalyzer*>(window.Seccion(DocumentWindowRules::kAnalisis)));
        discard.lbUsuarios()->SetListIndex(2);
        SaveWindowPicture(discard, folder, "discard-respondents-window.png");
    }
    {
        winEstadisticas info(window);
        SaveWindowPicture(info, folder, "survey-info-window.png");
    }
    respondents.Undo();
}

// A survey of every question type in its survey window in each section, the page picture of each
// question's block, and the first page printed (pdftoppm makes the picture of the printed sheet).
bool SurveyWindowPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Every Question Type.ovs"));
    if (!MakeEveryTypeSurvey(survey) || !app.AbrirVentanaDocumento(survey, true)) {
        std::fprintf(stderr, "could not make and open %s\n", qPrintable(survey));
        return false;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().front());
    window->resize(900, 640);
    // A question selected in the outline, marked on its page.
    auto* design = static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
    design->lbEsquema().SetListIndex(3);
    SaveWindowPicture(*window, folder, "survey-window-design.png");
    // The outline close up, a group closed by its arrow beside the open page and group.
    {
        clsListBoxIndice& outline = design->lbEsquema();
        QTreeWidgetItem* group = outline.RowItem(9);  // G9, below the page's eight questions
        group->setExpanded(false);
        SaveWindowPicture(outline, folder, "design-outline-arrows.png");
        group->setExpanded(true);
        outline.SetListIndex(3);
    }
    // Further down the same page, where the lists and grids are.
    design->lbEsquema().SetListIndex(0);
    design->Canvas().VerticalBar()->setValue(design->Canvas().VerticalBar()->maximum() * 2 / 3);
    SaveWindowPicture(*window, folder, "survey-window-page-picture.png");
    design->Canvas().VerticalBar()->setValue(0);

    // Each question's block of the page, as the window draws it.
    QList<int> ids;
    QList<int> heights;
    const QImage page = window->DibujarPagina(design->PaginaMostrada(), 600, 400, ids, heights);
    const std::vector<QuestionTypePage> types = QuestionTypePages();
    const qreal ratio = page.devicePixelRatio();
    int top = heights.value(0);
    for (qsizetype k = 1; k < heights.size() && k <= qsizetype(types.size()); ++k) {
        const QRect block(0, qRound(top * ratio), page.width(), qRound(heights.at(k) * ratio));
        const QString path =
            QDir(folder).filePath(QStringLiteral("design-page-%1.png").arg(types.at(k - 1).name));
        if (!page.copy(block).save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        }
        top += heights.at(k);
    }

    window->CambiarVista(DocumentWindowRules::kAnalisis);
    // Each of the three views, the questions view on its first page's preview.
    auto* analysis = static_cast<ccSeccionAnalyzer*>(window->Seccion(DocumentWindowRules::kAnalisis));
    analysis->lbEsquema().SetListIndex(0);
    SaveWindowPicture(*window, folder, "survey-window-analysis.png");
    analysis->MenuVista(ccSeccionAnalyzer::kVistaDetalles);
    SaveWindowPicture(*window, folder, "survey-window-analysis-details.png");
    analysis->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    SaveWindowPicture(*window, folder, "survey-window-analysis-crosstabs.png");
    analysis->MenuVista(ccSeccionAnalyzer::kVistaPreguntas);
    FilterWindowPictures(*window, *analysis, folder);
    window->CambiarVista(DocumentWindowRules::kInvitaciones);
    SaveWindowPicture(*window, folder, "survey-window-invitations.png");
    InvitationWindowPictures(*window, folder);
    SurveySettingsPictures(*window, folder);
    AnalysisWindowPictures(*window, folder);
    window->CambiarVista(DocumentWindowRules::kDiseno);
    EditorWindowPictures(*window, folder);
    MatrixEditorPictures(*window, folder);
    RankingEditorPictures(*window, folder);
    DateEditorPictures(*window, folder);
    ChoiceEditorPictures(*window, folder);
    MultipleChoiceEditorPictures(*window, folder);
    DesignSettingsWindowPictures(*window, folder);

    // The first page printed through File > Print: the whole first sheet, and its top sharp.
    const QString pdf = home.filePath(QStringLiteral("print.pdf"));
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(pdf));
    window->Imprimir();
    SheetPicture(pdf, folder, QStringLiteral("survey-print-page"), 50);
    SheetPicture(pdf, folder, QStringLiteral("design-page-printed"), 110);
    window->close();
    return true;
}

// The Chart Settings window of the question shown, on each of its tabs.
void ChartSettingsPictures(winPrincipal& window, const QString& folder) {
    const auto* analysis = static_cast<ccSeccionAnalyzer*>(window.Seccion(DocumentWindowRules::kAnalisis));
    winPropiedadesChart settings(window, analysis->paginaPregunta().Vista().pregunta);
    const char* tabs[] = {"effects", "design", "axis", "extras"};
    for (int tab = 0; tab < 4; ++tab) {
        settings.tpChart()->setCurrentIndex(tab);
        if (tab == winPropiedadesChart::kPanelExtras) {
            // The connector settings are those of a line chart.
            settings.pmTipoChart()->setCurrentIndex(ChartSettingsDraft::kLinea);
        }
        const QByteArray name = QByteArray("chart-settings-") + tabs[tab] + ".png";
        SaveWindowPicture(settings, folder, name.constData());
    }
    settings.close();
}

// The head of a statement that numbers i from 1 to count, one row a respondent.
QString UpTo(int count) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(count);
}

// That many respondents, numbered from 1, who answered from one address on one morning.
QString Respondents(int count) {
    return UpTo(count) +
           "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '192.0.2.1', "
           "'2026-03-02 10:00:00' FROM n";
}

// A survey made at path, given its answers by the statements answers returns, summed up as a
// download does, saved and opened in its window, sized so, on the Analysis section; null, said on
// stderr, when a step fails.
winPrincipal* OpenOnAnalysis(App& app, const QString& path, int width, int height,
                             const std::function<QStringList(PageSurvey& survey)>& answers) {
    {
        PageSurvey survey(path);
        Database& db = survey.db();
        for (const QString& sql : answers(survey)) {
            if (!db.Execute(sql)) {
                std::fprintf(stderr, "could not fill %s: %s\n", qPrintable(path),
                             qPrintable(db.ErrorMessage()));
                return nullptr;
            }
        }
        Respuestas(&db).LlenarResumenRespuesta();
        if (!survey.document.Save().Written()) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(path));
            return nullptr;
        }
    }
    if (!app.AbrirVentanaDocumento(path, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(path));
        return nullptr;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().back());
    window->resize(width, height);
    window->CambiarVista(DocumentWindowRules::kAnalisis);
    return window;
}

ccSeccionAnalyzer* AnalysisOf(winPrincipal& window) {
    return static_cast<ccSeccionAnalyzer*>(window.Seccion(DocumentWindowRules::kAnalisis));
}

// A page with a title and no message in the Design section, and the same page as the web survey
// shows it (its preview page in headless Chromium): the page picture draws the page's message block,
// empty here, where the web page puts the title of its HTML page.
bool PageTitlePictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Titled Page.ovs"));
    int page = 0;
    {
        PageSurvey survey(path);
        page = survey.AddPage(QStringLiteral("About you"), QString());
        const int age = survey.AddQuestion(page, QStringLiteral("How old are you?"), 3);
        survey.AddAnswers(
            age, {QStringLiteral("Under 30"), QStringLiteral("30 to 60"), QStringLiteral("Over 60")});
        survey.AddQuestion(page, QStringLiteral("Where do you live?"), 1);
        if (!survey.db().Execute(
                QStringLiteral("UPDATE pagddatos SET titulo = 'About you' WHERE pagid = %1").arg(page)) ||
            !survey.document.Save().Written()) {
            std::fprintf(stderr, "could not make %s\n", qPrintable(path));
            return false;
        }
    }
    if (!app.AbrirVentanaDocumento(path, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(path));
        return false;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().back());
    window->resize(900, 640);
    auto* design = static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
    clsListBoxIndice& outline = design->lbEsquema();
    for (int row = 0; row < outline.ListCount(); ++row) {
        if (outline.Tag(row) == QString::number(page)) {
            outline.SetListIndex(row);
        }
    }
    SaveWindowPicture(*window, folder, "design-page-title-band.png");
    const OutcomeWith<CrearScript::Escritura> preview = CrearScript(window->DBLite()).CrearPreview_HTML(page);
    if (preview.value.escritos.contains(CrearScript::PreviewFile())) {
        BrowserPicture(CrearScript::PreviewFile(), folder, QStringLiteral("web-page-title-band"),
                       QSize(900, 520));
    } else {
        std::fprintf(stderr, "no preview page: %s\n", qPrintable(preview.value.problemas.join(' ')));
    }
    window->close();
    return true;
}

// A survey with downloaded results in the Analysis section: a single-choice question's chart and
// answer table, its "Other" option opened onto an answer group and the open answers, that view
// printed (pdftoppm makes the picture of the printed sheet), the same under a chart kind that
// names no chart, shown and printed, and the prompt that names a new group.
bool QuestionResultsPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Customer Feedback.ovs"));
    winPrincipal* window = OpenOnAnalysis(app, path, 900, 640, [](PageSurvey& /*survey*/) {
        return QStringList{
            "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, atributo) "
            "SELECT "
            "900, pagid, 'Contact', 'How did you first hear about us?', 3, 0, 1, '1' FROM pagddatos ORDER BY "
            "orden LIMIT 1",
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT 9000 + n, 900, pagid, "
            "label, "
            "0 FROM (SELECT 1 AS n, 'A friend or colleague' AS label UNION ALL SELECT 2, 'Search engine' "
            "UNION "
            "ALL SELECT 3, 'Social media' UNION ALL SELECT 4, 'Newspaper or radio' UNION ALL SELECT 5, "
            "'Other'), (SELECT pagid FROM preddatos WHERE preid = 900)",
            Respondents(240),
            UpTo(240) +
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT i, i, 900, CASE WHEN i <= 86 "
                "THEN 9001 WHEN i <= 149 THEN 9002 WHEN i <= 190 THEN 9003 WHEN i <= 216 THEN 9004 ELSE "
                "9005 END FROM n",
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (1, 217, 'Trade fair in Lyon'), (2, "
            "218, "
            "'Saw your van'), (3, 219, 'Trade fair'), (4, 220, 'Podcast'), (5, 221, 'Flyer in my "
            "letterbox'), "
            "(6, 222, 'The trade fair stand'), (7, 223, 'A podcast about cooking')",
            "INSERT INTO gruddatos (gruid, agruparcomo) VALUES (1, 'Trade fairs')",
            "INSERT INTO grudrespuestas (gruid, sraid) VALUES (1, 1), (1, 3), (1, 6)",
        };
    });
    if (window == nullptr) {
        return false;
    }
    ccSeccionAnalyzer* analysis = AnalysisOf(*window);
    QTreeWidget& table = analysis->paginaPregunta().lbDatos();
    table.topLevelItem(table.topLevelItemCount() - 1)->setExpanded(true);
    SaveWindowPicture(*window, folder, "analysis-question-results.png");
    // The view printed through File > Print: its chart drawn for paper and its table as text.
    const QString pdf = home.filePath(QStringLiteral("question.pdf"));
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(pdf));
    window->Imprimir();
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(QString()));
    SheetPicture(pdf, folder, QStringLiteral("analysis-question-printed"), 60);
    ChartSettingsPictures(*window, folder);
    // The same question under a stored chart kind that names no chart: no chart on screen, and on
    // paper its table as wide as the chart would have been, every figure on its row.
    window->DBLite()->Execute(QStringLiteral("UPDATE predgrafico SET tipo = 'spiral' WHERE preid = 900"));
    analysis->ColocarResultados();
    SaveWindowPicture(*window, folder, "analysis-question-without-chart.png");
    const QString bare = home.filePath(QStringLiteral("question-without-chart.pdf"));
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(bare));
    window->Imprimir();
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(QString()));
    SheetPicture(bare, folder, QStringLiteral("analysis-question-without-chart-printed"), 60);

    InputBox& prompt = InputBox::Instancia();
    prompt.setWindowTitle(QStringLiteral("  ") + Platform::ProductName());
    prompt.lblPrompt()->setText(ccSeccionAnalyzer::kNombreGrupo());
    prompt.txtValue()->setText(QStringLiteral("Podcasts"));
    SaveWindowPicture(prompt, folder, "answer-group-prompt.png");
    prompt.hide();
    window->close();
    return true;
}

// A survey page with a single-choice and an open question and fifty typed answers: the open answers
// page by page in the Analysis section, and the preview of the page.
bool OpenAnswersPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Suggestions.ovs"));
    int page = 0;
    int open = 0;
    winPrincipal* window = OpenOnAnalysis(app, path, 900, 640, [&](PageSurvey& survey) {
        page = survey.AddPage(QStringLiteral("Your visit"), QStringLiteral("Thank you for your time."));
        const int closed = survey.AddQuestion(page, QStringLiteral("How was your visit?"), 3);
        survey.AddAnswers(closed,
                          {QStringLiteral("Very good"), QStringLiteral("Good"), QStringLiteral("Poor")});
        open = survey.AddQuestion(page, QStringLiteral("What should we improve?"), 1, QString());
        survey.AddGroup(page, QStringLiteral("Please rate"), 9,
                        {QStringLiteral("Food"), QStringLiteral("Service"), QStringLiteral("Prices")},
                        {QStringLiteral("Good"), QStringLiteral("Fair"), QStringLiteral("Poor")});
        return QStringList{
            Respondents(50),
            UpTo(50) +
                QStringLiteral("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT i, i, %1, 0 FROM n")
                    .arg(open),
            UpTo(50) +
                "INSERT INTO ovextras (sraid, sreid, extraanswer) SELECT i, i, CASE i % 5 WHEN 0 THEN "
                "'Longer opening hours at weekends' WHEN 1 THEN 'More seats near the window' WHEN 2 THEN "
                "'The coffee could be warmer' WHEN 3 THEN 'Friendly staff, nothing to improve' ELSE "
                "'Quieter music in the evening' END FROM n",
            UpTo(50) +
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 1000 + n.i * 10 + p.preid % "
                "10, n.i, p.preid, r.resid FROM n, preddatos p JOIN (SELECT resid, preid, row_number() "
                "OVER (PARTITION BY preid ORDER BY resid) - 1 AS k FROM resddatos) r ON r.preid = "
                "p.preid WHERE p.tipid = 9 AND r.k = ((n.i * (p.preid % 5 + 2)) % 7) % 3",
        };
    });
    if (window == nullptr) {
        return false;
    }
    ccSeccionAnalyzer* analysis = AnalysisOf(*window);
    clsListBoxIndice& outline = analysis->lbEsquema();
    const auto rowOf = [&outline](const std::function<bool(const QString&)>& test) {
        for (int row = 0; row < outline.ListCount(); ++row) {
            if (test(outline.Tag(row))) {
                return row;
            }
        }
        return 0;
    };
    outline.SetListIndex(
        rowOf([&](const QString& tag) { return outline.Indice().GetIDPregunta(tag) == open; }));
    SaveWindowPicture(*window, folder, "analysis-open-answers.png");
    outline.SetListIndex(rowOf([&](const QString& tag) { return tag == QString::number(page); }));
    SaveWindowPicture(*window, folder, "analysis-page-preview.png");
    outline.SetListIndex(rowOf([](const QString& tag) { return tag.contains(QLatin1String("matriz")); }));
    // As the group opens: its first row question's chart and table below the matrix's.
    SaveWindowPicture(*window, folder, "analysis-matrix.png");
    // The same view printed through File > Print: drawn again from its figures, its tables as text.
    const QString pdf = home.filePath(QStringLiteral("matrix.pdf"));
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(pdf));
    window->Imprimir();
    SurveyWindowServices::Install(std::make_shared<PrintToPdf>(QString()));
    SheetPicture(pdf, folder, QStringLiteral("analysis-matrix-printed"), 60);
    // The matrix chart settings on a matrix's stored defaults, on the Design tab.
    DatosGrupo matriz = analysis->paginaMatriz().Vista().grupo.matriz;
    matriz.MostrarBorde = matriz.Mostrar3D = matriz.MostrarEtiqueta = matriz.MostrarValores = true;
    matriz.AreaEtiqueta = 25;
    matriz.CantidadEjeX = matriz.CantidadEjeY = 5;
    matriz.FormatoValores = QStringLiteral("porcentaje");
    {
        winPropiedadesChartMatriz settings(*window, matriz);
        settings.tpChart()->setCurrentIndex(winPropiedadesChartMatriz::kPanelDiseno);
        SaveWindowPicture(settings, folder, "matrix-chart-settings.png");
        settings.close();
    }
    window->close();
    return true;
}

// A survey of 240 respondents in the Analysis section's cross-tabulations view: the table of
// satisfaction by age group, the dialog that defines it, the group dialog and the question picker.
bool CrossTabulationPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Visitor Survey.ovs"));
    winPrincipal* window = OpenOnAnalysis(app, path, 900, 640, [](PageSurvey& /*survey*/) {
        return QStringList{
            "INSERT INTO preddatos (preid, pagid, nombre, pregunta, tipid, obligatorio, orden, atributo) "
            "SELECT "
            "id, pagid, name, text, 3, 0, id - 909, '0' FROM (SELECT 910 AS id, 'Age group' AS name, 'How "
            "old "
            "are you?' AS text UNION ALL SELECT 911, 'Satisfaction', 'How satisfied were you with your "
            "visit?' "
            "UNION ALL SELECT 912, 'Return visit', 'Will you come again?'), (SELECT pagid FROM pagddatos "
            "ORDER "
            "BY orden LIMIT 1)",
            "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) SELECT id, id / 10, (SELECT pagid "
            "FROM "
            "preddatos WHERE preid = 910), label, 0 FROM (SELECT 9101 AS id, 'Under 30' AS label UNION ALL "
            "SELECT 9102, '30 to 50' UNION ALL SELECT 9103, 'Over 50' UNION ALL SELECT 9111, 'Very "
            "satisfied' "
            "UNION ALL SELECT 9112, 'Satisfied' UNION ALL SELECT 9113, 'Dissatisfied' UNION ALL SELECT 9114, "
            "'Very dissatisfied' UNION ALL SELECT 9121, 'Yes' UNION ALL SELECT 9122, 'No')",
            Respondents(240),
            UpTo(240) +
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 3 * i, i, 910, 9101 + i % 3 "
                "FROM n UNION ALL SELECT 3 * i + 1, i, 911, 9111 + ((i / 3) * 5 % 9 + i % 3 * 2) / 3 % 4 "
                "FROM n UNION ALL SELECT 3 * i + 2, i, 912, 9121 + i % 5 / 4 FROM n",
            "INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'Satisfaction by age', 910, 911), "
            "(2, "
            "'Return visits by age', 910, 912)",
        };
    });
    if (window == nullptr) {
        return false;
    }
    ccSeccionAnalyzer* analysis = AnalysisOf(*window);
    analysis->MenuVista(ccSeccionAnalyzer::kVistaCruzadas);
    analysis->lbEsquema().SetListIndex(1);
    SaveWindowPicture(*window, folder, "analysis-cross-tabulation.png");

    {
        winCruzar dialog(*window);
        dialog.efNombre().setText(QStringLiteral("Satisfaction by age"));
        dialog.bbPregunta1().setText(QStringLiteral("Age group"));
        dialog.bbPregunta2().setText(QStringLiteral("Satisfaction"));
        SaveWindowPicture(dialog, folder, "cross-tabulation-dialog.png");
        winEscogerPregunta picker(*window, dialog.bbPregunta2(), 911);
        picker.setWindowTitle(winCruzar::kCruzarCon().chopped(1));
        SaveWindowPicture(picker, folder, "question-picker.png");
    }
    {
        winCruzarPorGrupo group(*window);
        group.bbPregunta1().setText(QStringLiteral("Age group"));
        group.FilaPregunta(911)->setCheckState(0, Qt::Checked);
        group.FilaPregunta(912)->setCheckState(0, Qt::Checked);
        SaveWindowPicture(group, folder, "group-cross-tabulation-dialog.png");
    }
    window->close();
    return true;
}

// A survey by invitation with downloaded results in the Analysis section's details view: the
// respondents with their columns, one respondent's answers drawn, and the Customize window of the
// columns.
bool RespondentDetailsPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Staff Survey.ovs"));
    winPrincipal* window = OpenOnAnalysis(app, path, 980, 660, [&](PageSurvey& survey) {
        Database& db = survey.db();
        const QStringList pages =
            QueryHelpers::TextColumn(&db, QStringLiteral("SELECT pagid FROM pagddatos ORDER BY orden"), {});
        const int page = pages.value(0).toInt();
        const int team = survey.AddQuestion(page, QStringLiteral("Which team do you work in?"), 3);
        survey.AddAnswers(
            team, {QStringLiteral("Sales"), QStringLiteral("Support"), QStringLiteral("Engineering")});
        const int tools = survey.AddQuestion(page, QStringLiteral("Which tools do you use every day?"), 6);
        survey.AddAnswers(tools, {QStringLiteral("E-mail"), QStringLiteral("Chat"),
                                  QStringLiteral("Calendar"), QStringLiteral("Other")});
        const int rows = survey.AddGroup(
            page, QStringLiteral("How satisfied are you with..."), 9,
            {QStringLiteral("your workload"), QStringLiteral("your team")},
            {QStringLiteral("Not at all"), QStringLiteral("Somewhat"), QStringLiteral("Very")});
        const int idea =
            survey.AddQuestion(page, QStringLiteral("What one thing would make your work easier?"), 1);
        const int start =
            survey.AddQuestion(page, QStringLiteral("When did you join?"), 11, QStringLiteral("5"));
        const QString names[] = {"Ana Ortiz", "Ben Clarke",  "Chloe Martin",
                                 "David Kim", "Elena Rossi", "Farid Haddad"};
        QStringList statements = {
            "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'",
            UpTo(6) +
                "INSERT INTO ovusers (susid, ipaddress, answerdate) SELECT i, '192.0.2.' || (10 + i), "
                "'2026-03-0' || i || ' 09:1' || i || ':00' FROM n",
            QStringLiteral("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 1, u, %1, "
                           "(SELECT min(resid) "
                           "FROM resddatos WHERE preid = %1) + u % 3 FROM (SELECT susid AS u FROM ovusers)")
                .arg(team),
            QStringLiteral("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 2, u, %1, "
                           "(SELECT min(resid) "
                           "FROM resddatos WHERE preid = %1) FROM (SELECT susid AS u FROM ovusers)")
                .arg(tools),
            QStringLiteral(
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 3, u, %1, (SELECT "
                "max(resid) "
                "FROM resddatos WHERE preid = %1) FROM (SELECT susid AS u FROM ovusers WHERE susid % 2 = 1)")
                .arg(tools),
            QStringLiteral("INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 4, u, %1, "
                           "(SELECT min(resid) "
                           "FROM resddatos WHERE preid = %1) + u % 3 FROM (SELECT susid AS u FROM ovusers)")
                .arg(rows),
            QStringLiteral(
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 5, u, %1, (SELECT "
                "max(resid) "
                "FROM resddatos WHERE preid = %1) FROM (SELECT susid AS u FROM ovusers WHERE susid < 5)")
                .arg(rows + 1),
            QStringLiteral(
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 6, u, %1, 0 FROM (SELECT "
                "susid AS u FROM ovusers)")
                .arg(idea),
            QStringLiteral(
                "INSERT INTO ovanswers (sreid, susid, preid, resid) SELECT 10 * u + 7, u, %1, 0 FROM (SELECT "
                "susid AS u FROM ovusers)")
                .arg(start),
            "INSERT INTO ovextras (sraid, sreid, extraanswer) VALUES (1, 13, 'A shared whiteboard'), (2, 16, "
            "'Fewer "
            "meetings on Mondays'), (3, 26, 'A quieter room'), (4, 36, 'Clearer priorities from the start of "
            "each "
            "week, so that urgent requests do not push planned work aside'), (5, 46, ''), (6, 56, 'More "
            "training'), "
            "(7, 66, 'Better coffee'), (8, 17, '2019-04-01'), (9, 27, '2021-09-15'), (10, 37, '2018-01-08'), "
            "(11, 47, "
            "'2023-06-30'), (12, 57, '2020-11-02'), (13, 67, '2022-02-14')",
            QStringLiteral("DELETE FROM detdcolumnas"),
            QStringLiteral("INSERT INTO detdcolumnas (detid, ordenado) VALUES (-1, ''), (-3, ''), (%1, ''), "
                           "(%2, 'desc')")
                .arg(team)
                .arg(start),
        };
        for (int i = 0; i < 6; ++i) {
            statements << QStringLiteral(
                              "INSERT INTO ovinvitations (username, email, extradata, invitationcode, "
                              "invitationdate, susid) VALUES ('%1', '%2@example.org', '', 'c%3', "
                              "'2026-02-20 08:00:00', %3)")
                              .arg(names[i], names[i].section(' ', 0, 0).toLower())
                              .arg(i + 1);
        }
        return statements;
    });
    if (window == nullptr) {
        return false;
    }
    ccSeccionAnalyzer* analysis = AnalysisOf(*window);
    analysis->MenuVista(ccSeccionAnalyzer::kVistaDetalles);
    analysis->WindowSplitter().setSizes({430, 550});
    // The header pictures are built in the background; the respondent is drawn again with them.
    for (int turn = 0; turn < 2000 && analysis->Detalles().Encabezados()->ArrayPreguntas.isEmpty(); ++turn) {
        QTest::qWait(5);
    }
    analysis->lbEsquema().SetListIndex(1);
    QTest::qWait(50);
    SaveWindowPicture(*window, folder, "analysis-respondent-details.png");

    winConfigurarEsquemaDetalles columns(*window);
    columns.show();
    SaveWindowPicture(columns, folder, "details-columns-window.png");
    columns.close();

    // File > Print in the details view: the selected respondent or every one listed.
    QPrinter printer;
    winImprimir print(*window, printer, analysis->OrigenExportar());
    print.show();
    SaveWindowPicture(print, folder, "print-details-window.png");
    print.close();
    window->close();
    return true;
}

// A stored address whose line breaks would name another host before the true one, refused by
// Update Database instead of asked about, and a typed user name that no login carries as typed.
void RefusedAddressPictures(winPrincipal& window, const QString& folder) {
    Database* db = window.DBLite();
    const QString forged = QStringLiteral(
        "http://127.0.0.1:8080/survey.php\r\n\r\nThe survey's access key goes to this host:\r\n"
        "surveys.example.org");
    // Both addresses, so that the window offers the stored one.
    if (!db->Execute(QStringLiteral("UPDATE bdddhttp SET url = ?"), {forged}) ||
        !db->Execute(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'"),
                     {forged})) {
        std::fprintf(stderr, "could not store the forged address\n");
        return;
    }
    winParametrosBaseDatosAnalyzer update(window);
    update.show();
    (void)QTest::qWaitForWindowExposed(&update);
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        update, QDir(folder).filePath(QStringLiteral("update-database-forged-address-refused.png"))));
    update.pbAceptar_Action();
    update.efURLHTTP()->setText(QStringLiteral("https://surveys.example.org/feedback/survey.php"));
    update.efUserHTTP()->setText(QStringLiteral("ann:admin"));
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        update, QDir(folder).filePath(QStringLiteral("update-database-user-name-refused.png"))));
    update.pbAceptar_Action();
    // The box must not outlive the window it draws over.
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
}

// What Create Script asks of a survey file that holds invitees and a key of its own, and of
// database settings that came with the file, each box over the Script Compiler window; then the
// questions of Update Database and of an invitation run about addresses that came with the file,
// and what a download is told after a new key that was not uploaded yet.
void KeyAndServerQuestionPictures(winPrincipal& window, winScript& script, const QString& folder) {
    Database* db = window.DBLite();
    Savepoint received(db);
    const QString address = QStringLiteral("https://surveys.example.org/feedback/survey.php");
    if (!db->Execute(QStringLiteral("UPDATE bdddhttp SET url = ?"), {address}) ||
        !db->Execute(QStringLiteral("UPDATE invdparametros SET valor = ? WHERE descripcion = 'url'"),
                     {address}) ||
        !db->Execute(QStringLiteral("INSERT INTO verdcontrol (verid, descripcion, valor) VALUES (990, "
                                    "'accesskey', '0123456789abcdef0123456789abcdef')")) ||
        !db->Execute(QStringLiteral("INSERT INTO ovinvitations (username, email, extradata, invitationcode, "
                                    "invitationdate, susid) VALUES ('Ann', 'ann@example.org', '', 'c', "
                                    "'2026-03-01 09:00:00', 0)"))) {
        std::fprintf(stderr, "could not make the survey a received one\n");
        return;
    }
    const QString name = window.NombreEncuesta();
    const auto over = [&folder](QWidget& under, const char* file) {
        Platform::SetMessageBoxes(
            std::make_shared<BoxOverWindowPicture>(under, QDir(folder).filePath(QLatin1String(file))));
    };
    script.show();
    (void)QTest::qWaitForWindowExposed(&script);
    over(script, "script-keep-key-question.png");
    script.ElegirClave(window);
    over(script, "script-database-question.png");
    AgreedDestinations::ConfirmIfNeeded(db, AgreedDestinations::Destination::AnswerServer,
                                        Platform::MessageBoxes(), &script, name);
    {
        winParametrosBaseDatosAnalyzer update(window);
        update.show();
        (void)QTest::qWaitForWindowExposed(&update);
        over(update, "update-database-address-question.png");
        AgreedDestinations::ConfirmIfNeeded(db, AgreedDestinations::Destination::Results,
                                            Platform::MessageBoxes(), &update, name);
        over(update, "download-new-key-not-uploaded.png");
        Platform::MessageBoxes().Show(ModMensajes::BuildRequest(
            SurveyAccessKey::kClaveNuevaSinSubir().arg(address), ModMensajes::kStopIcon, name));
        // The box must not outlive the window it draws over.
        over(window, "invitation-address-question.png");
    }
    AgreedDestinations::ConfirmIfNeeded(db, AgreedDestinations::Destination::Invitations,
                                        Platform::MessageBoxes(), &window, name);
    RefusedAddressPictures(window, folder);
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    received.Undo();
}

// Save Script pointed at the folder of another survey's web survey (its class file names this
// survey's file but another key and a MySQL server), the question over the Script Compiler window;
// the same folder as an earlier version wrote it, naming no survey file; then the check's warning
// of a survey that lets invitees continue later with the saved message left empty.
void FolderAndCheckPictures(winPrincipal& window, winScript& script, const QTemporaryDir& home,
                            const QString& folder) {
    const QString other = home.filePath(QStringLiteral("feedback-web"));
    QDir().mkpath(other + QStringLiteral("/resources"));
    const auto classFile = [&other](const QByteArray& writer) {
        WriteWholeFile(
            other + QStringLiteral("/resources/") + PHPEngine::kClassFileName(),
            QByteArrayLiteral("<?php\nclass ZuzidarIvedud\n{\n    const SURVEY_KEY = "
                              "'9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08';\n") +
                writer +
                QByteArrayLiteral("    function DatabaseConnection()\n    {\n"
                                  "        $this->ControlTable = 'fb_ovcontrol';\n"
                                  "        $host = 'db.example.org';\n        $port = substr(':3306', 1);\n"
                                  "        $name = 'surveys';\n        $dsn = 'mysql:host=' . $host;\n"
                                  "        return $this->OpenDatabase($dsn, 'feedback', 'x');\n    }\n}\n"));
    };
    Savepoint marked(window.DBLite());
    classFile("    const SURVEY_DOCUMENT = '" + SurveyIdentity::Ensure(window.DBLite()).toLatin1() + "';\n");
    script.show();
    (void)QTest::qWaitForWindowExposed(&script);
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        script, QDir(folder).filePath(QStringLiteral("script-another-surveys-folder-question.png")),
        MessageBoxOutcome::Other));
    script.ElegirCarpeta(other);
    classFile({});
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        script, QDir(folder).filePath(QStringLiteral("script-earlier-version-folder-question.png")),
        MessageBoxOutcome::Other));
    script.ElegirCarpeta(other);
    marked.Undo();
    // A Save As copy pointed at the folder that the survey it was saved from wrote, with the key and
    // the database the two share.
    {
        Database* db = window.DBLite();
        Savepoint copied(db);
        const QString first = home.filePath(QStringLiteral("Feedback-web"));
        QDir().mkpath(first + QStringLiteral("/resources"));
        SurveyIdentity::Ensure(db);
        WriteWholeFile(first + QStringLiteral("/resources/") + PHPEngine::kClassFileName(),
                       PHPEngine(db).CrearPHPClass().toUtf8());
        SurveyIdentity::MarkCopy(db, db, QStringLiteral("/home/ana/Surveys/Feedback.ovs"));
        Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
            script, QDir(folder).filePath(QStringLiteral("script-copy-over-first-survey.png")),
            MessageBoxOutcome::Other));
        script.ElegirCarpeta(first);
        copied.Undo();
    }
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    Savepoint later(window.DBLite());
    Encuestas(window.DBLite())
        .ActualizarTipoInvitacion(true, QStringLiteral("Code"), QStringLiteral("Welcome"),
                                  QStringLiteral("Wrong code"), QStringLiteral("Taken"), {});
    Encuestas(window.DBLite()).ActualizarContinuarEncuesta(true);
    winScript* warned = winScript::Mostrar(window);
    SaveWindowPicture(*warned, folder, "script-compiler-continue-later-warning.png");
    warned->close();
    later.Undo();
}

// The flowchart window on a survey with conditions, and the Script Compiler window on a survey that// The
// flowchart window on a survey with conditions, and the Script Compiler window on a survey that fails the
// check and on one that passes it.
void FlowchartPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Flowchart.ovs"));
    BuildFlowchartSurvey(survey);
    if (!app.AbrirVentanaDocumento(survey, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(survey));
        return;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().front());
    winDiagrama::MostrarDiagrama(*window);
    if (winDiagrama* chart = winDiagrama::VentanaDiagrama()) {
        SaveWindowPicture(*chart, folder, "flowchart-window.png");
        chart->close();
    }
    // No database server yet: the check fails.
    winScript* script = winScript::Mostrar(*window);
    SaveWindowPicture(*script, folder, "script-compiler-fail.png");
    script->close();
    Database* db = window->DBLite();
    db->Execute(
        QStringLiteral("UPDATE bdddconexionoriginal SET valor = '8' WHERE atributo = 'databasetype'"));
    db->Execute(QStringLiteral(
        "UPDATE bdddconexionoriginal SET valor = 'answers.sqlite' WHERE atributo = 'sqlitedb'"));
    ParametrosDataBase(db).InsertarConexionHTTP(QStringLiteral("https://example.org/survey.php"), {}, {}, 1);
    script = winScript::Mostrar(*window);
    SaveWindowPicture(*script, folder, "script-compiler-pass.png");
    KeyAndServerQuestionPictures(*window, *script, folder);
    FolderAndCheckPictures(*window, *script, home, folder);
    script->close();
    window->close();
}

// The Conditions window on a survey with conditions, the page condition editor on its first page's
// condition and the answer rule editor on that condition's first rule.
void ConditionsPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Conditions.ovs"));
    const FlowchartSurvey ids = BuildFlowchartSurvey(survey);
    if (!app.AbrirVentanaDocumento(survey, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(survey));
        return;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().front());
    {
        winReglasDinamicas conditions(*window);
        SaveWindowPicture(conditions, folder, "conditions-window.png");
    }
    {
        winAgregarReglaDinamica page(*window, true, ids.welcome);
        SaveWindowPicture(page, folder, "page-condition-editor.png");
    }
    {
        winReglaDinamicaPorRespuesta rule(*window, true, ids.welcome, ids.ruleRed, 0);
        rule.SetValorRespuestaContraria(ids.choices);
        SaveWindowPicture(rule, folder, "answer-rule-editor.png");
    }
    window->close();
}

// Takes every box as read: the notice of a survey opened read-only, which no picture shows.
class AcknowledgedBoxes final : public MessageBoxService {
  public:
    MessageBoxOutcome Show(const MessageBoxRequest&) override { return MessageBoxOutcome::Action; }
};

// The second copy of a survey, which another copy of the program holds: a settings window and the
// page editor opened from the outline, to be read, their writing buttons off and the line that
// says why.
void ReadOnlyCopyPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Held Elsewhere.ovs"));
    SurveyFileLock otherCopy;
    if (!MakeEveryTypeSurvey(survey) || otherCopy.Take(survey) != SurveyFileLock::TakeResult::Held) {
        std::fprintf(stderr, "could not make and hold %s\n", qPrintable(survey));
        return;
    }
    Platform::SetMessageBoxes(std::make_shared<AcknowledgedBoxes>());
    const bool opened = app.AbrirVentanaDocumento(survey, true);
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    if (!opened) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(survey));
        return;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().front());
    {
        winParametrosPHP php(*window);
        SaveWindowPicture(php, folder, "read-only-php-settings-window.png");
    }
    {
        auto* design = static_cast<ccDiseno*>(window->Seccion(DocumentWindowRules::kDiseno));
        design->lbEsquema().SetListIndex(0);
        ModFuncionesOV::ElementoEditado editing;
        editing.editando = true;
        editing.pagid = design->Seleccion().MyclsDatosPagina.PagID;
        winWizardPagina page(*window, editing);
        SaveWindowPicture(page, folder, "read-only-page-editor.png");
    }
    window->close();
}

// Each page of the Preferences window as it opens on the program's own preferences, and the notice
// of a newer version.
void PreferencesPictures(const QString& folder) {
    winPreferencias preferences;
    const char* pages[winPreferencias::kPaginas] = {"general", "updates", "fonts",  "html",
                                                    "chart",   "details", "toolbar"};
    for (int page = 0; page < winPreferencias::kPaginas; ++page) {
        preferences.lbPreferencias()->setCurrentRow(page);
        const QByteArray name = QByteArray("preferences-") + pages[page] + ".png";
        SaveWindowPicture(preferences, folder, name.constData());
    }
    preferences.close();
    winNuevaVersion notice(QStringLiteral("2.2.0"), Platform::ProductName());
    SaveWindowPicture(notice, folder, "new-version-notice.png");
    notice.close();
}

}  // namespace

// The Find and Replace window on a survey with hits of several kinds, one of them selected. The
// texts added for it go again afterwards.
bool FindReplacePictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString path = home.filePath(QStringLiteral("Find and Replace.ovs"));
    if (!MakeEveryTypeSurvey(path) || !app.AbrirVentanaDocumento(path, true)) {
        std::fprintf(stderr, "could not make and open %s\n", qPrintable(path));
        return false;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().back());
    Database* db = window->DBLite();
    Savepoint texts(db);
    for (const char* sql : {
             "UPDATE pagddatos SET titulo = 'About our service' WHERE pagid = (SELECT min(pagid) FROM "
             "pagddatos)",
             "UPDATE invdparametros SET valor = 'Your opinion of our service' WHERE descripcion = "
             "'emailsubject'",
             "INSERT INTO filddatos (filid, nombre) VALUES (1, 'Service customers')",
             "INSERT INTO croddatos (croid, nombre, pre1, pre2) VALUES (1, 'Service by age', 0, 0)",
             "DELETE FROM bdddconexionoriginal WHERE atributo = 'mysql323pass'",
             "INSERT INTO bdddconexionoriginal (atributo, valor) VALUES ('mysql323pass', 'service-2026')",
             "UPDATE preddatos SET pregunta = 'How would you rate our service?' WHERE preid = (SELECT "
             "min(preid) "
             "FROM preddatos)",
         }) {
        if (!db->Execute(QString::fromLatin1(sql))) {
            std::fprintf(stderr, "could not add the texts: %s\n", qPrintable(db->ErrorMessage()));
            return false;
        }
    }
    {
        winSearch search(*window);
        // The fields by their names: the text field's header clashes with the page content's here.
        search.findChild<QTextEdit*>(QStringLiteral("efSearch"))->setPlainText(QStringLiteral("service"));
        search.pbSearch_Action();
        search.findChild<QTextEdit*>(QStringLiteral("efReplace"))->setPlainText(QStringLiteral("support"));
        if (search.lbResults()->ListCount() > 1) {
            search.lbResults()->RowItem(1)->setSelected(true);
        }
        SaveWindowPicture(search, folder, "find-replace-window.png");
    }
    texts.Undo();
    window->close();
    return true;
}

// The file the Save As dialog hands back, whatever is asked.
class ChosenSaveAs final : public FileDialogService {
  public:
    explicit ChosenSaveAs(QString path) : path_(std::move(path)) {}
    QString SaveFileName(const QString&, const QString&, const QString&) override { return path_; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingFolder(const QString&, const QString&) override { return {}; }

  private:
    QString path_;
};

// What the author meets where a place others may change is on the way: Save As into the author's
// folder inside one every user may write, refused in words that name that folder; and a survey at
// whose journal's name stands another survey's hot journal under a second name, where the kernel
// lets anyone give one (its setting answered as 0), opened read only.
void PlacementPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    const QString survey = home.filePath(QStringLiteral("Team Survey.ovs"));
    if (!MakeEveryTypeSurvey(survey) || !app.AbrirVentanaDocumento(survey, true)) {
        std::fprintf(stderr, "could not open %s\n", qPrintable(survey));
        return;
    }
    auto* window = dynamic_cast<winPrincipal*>(app.VentanasDocumento().back());
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    const QString shared = home.filePath(QStringLiteral("Shared"));
    QDir().mkpath(shared + QStringLiteral("/Team"));
    ::chmod(QFile::encodeName(shared).constData(), 0777);
    Platform::SetFileDialogs(
        std::make_shared<ChosenSaveAs>(shared + QStringLiteral("/Team/Team Survey 2.ovs")));
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        *window, QDir(folder).filePath(QStringLiteral("save-as-into-a-folder-every-user-may-write.png"))));
    QTimer::singleShot(0, [] {
        if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            options->accept();
        }
    });
    winOpcionesGuardarComo::Ejecutar(*window);
    Platform::SetFileDialogs(std::make_shared<QtFileDialogs>());
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    window->close();

    // Another survey of the author's, killed in the middle of a save: its journal is hot.
    const QString other = home.filePath(QStringLiteral("Other.ovs"));
    const QString poll = shared + QStringLiteral("/Poll.ovs");
    if (!MakeEveryTypeSurvey(other) || !MakeEveryTypeSurvey(home.filePath(QStringLiteral("Poll.ovs"))) ||
        !QFile::rename(home.filePath(QStringLiteral("Poll.ovs")), poll)) {
        std::fprintf(stderr, "could not make the surveys of the journal's picture\n");
        return;
    }
    const pid_t killed = ::fork();
    if (killed == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(other).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
        sqlite3_exec(
            db,
            "PRAGMA cache_size = 1; BEGIN; UPDATE pagddatos SET nombre = nombre || ' of another survey';"
            "CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 200) INSERT INTO filler SELECT randomblob(3000) FROM n;",
            nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    if (::link(QFile::encodeName(other + QStringLiteral("-journal")).constData(),
               QFile::encodeName(poll + QStringLiteral("-journal")).constData()) != 0) {
        std::fprintf(stderr, "no hot journal to give a second name\n");
        return;
    }
    int (*const kernel)() = JournalFiles::protectedHardlinks;
    // As an author who is not root reads the kernel's setting: not at all.
    JournalFiles::protectedHardlinks = [] { return -1; };
    Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
        *app.WinInicio(), QDir(folder).filePath(QStringLiteral("journal-with-a-second-name-read-only.png"))));
    if (app.AbrirVentanaDocumento(poll, true)) {
        dynamic_cast<winPrincipal*>(app.VentanasDocumento().back())->close();
    }
    Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    JournalFiles::protectedHardlinks = kernel;
}

// The words the window now says on the roads an author meets: a survey caught in the middle of a
// save whose journal is another user's, a templates folder every user may write at start-up, a
// survey in a folder every user may write, Export Question with a temporary folder that takes no
// file, Create Script's success under the umask 027, Save Flowchart into a folder every user may
// write.
void RoadWordsPictures(App& app, const QTemporaryDir& home, const QString& folder) {
    winInicio& start = *app.WinInicio();
    const auto boxOver = [&](QWidget& window, const char* name, const QString& text, int icon) {
        Platform::SetMessageBoxes(
            std::make_shared<BoxOverWindowPicture>(window, QDir(folder).filePath(name)));
        ModMensajes::MsgBox2(text, icon, Platform::ProductName(), &window);
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    };
    const QString open = home.filePath(QStringLiteral("Open to everyone"));
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0777);

    // Killed while a save that made tables was writing into the file; its journal then given to
    // another user.
    const QString cut = home.filePath(QStringLiteral("Cut Short.ovs"));
    if (MakeEveryTypeSurvey(cut)) {
        const pid_t killed = ::fork();
        if (killed == 0) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(QFile::encodeName(cut).constData(), &db, SQLITE_OPEN_READWRITE, "unix");
            sqlite3_exec(
                db,
                "PRAGMA cache_size = 1; BEGIN; CREATE TABLE filler(x); WITH RECURSIVE n(i) AS (SELECT 1 "
                "UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO filler SELECT randomblob(3000) "
                "FROM n; CREATE TABLE filler2(x); INSERT INTO filler2 SELECT x FROM filler;",
                nullptr, nullptr, nullptr);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(killed, &status, 0);
        ::chown(QFile::encodeName(cut + QStringLiteral("-journal")).constData(), 65534, 65534);
        Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
            start,
            QDir(folder).filePath(QStringLiteral("journal-cut-short-of-another-user-not-opened.png"))));
        ModAccionesArchivo::AbrirArchivo(cut);
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    }

    const QString templates = open + QStringLiteral("/.local/share/Orvenda Survey/HTML Templates");
    boxOver(
        start, "templates-folder-refused-at-start.png",
        AppStartup::kAvisoCarpetaTemplatesRechazada().arg(templates, FilePlacer::FolderRefusal(templates)),
        ModMensajes::kCautionIcon);

    // Made where the program writes, then moved where others may change it.
    const QString team = open + QStringLiteral("/Team Poll.ovs");
    if (MakeEveryTypeSurvey(home.filePath(QStringLiteral("Team Poll.ovs"))) &&
        QFile::rename(home.filePath(QStringLiteral("Team Poll.ovs")), team)) {
        Platform::SetMessageBoxes(std::make_shared<BoxOverWindowPicture>(
            start, QDir(folder).filePath(QStringLiteral("survey-in-a-folder-others-may-change.png"))));
        if (app.AbrirVentanaDocumento(team, true)) {
            dynamic_cast<winPrincipal*>(app.VentanasDocumento().back())->close();
        }
        Platform::SetMessageBoxes(std::make_shared<QtMessageBoxes>());
    }

    boxOver(start, "export-question-temporary-folder.png",
            PreguntasExportadas::kErrorEscribiendoArchivoPreguntas() + QLatin1Char('\n') +
                PreguntasExportadas::kCarpetaTemporalSinArchivo().arg(QStringLiteral("/tmp"),
                                                                      QStringLiteral("Permission denied")),
            ModMensajes::kStopIcon);

    // A web survey's files as the umask 027 leaves them.
    const QString web = home.filePath(QStringLiteral("site/survey"));
    QDir().mkpath(web + QStringLiteral("/resources"));
    QStringList files;
    for (const char* name : {"survey.php", "install.php", "resources/survey.css"}) {
        files << web + QLatin1Char('/') + QLatin1String(name);
        QFile file(files.last());
        file.open(QIODevice::WriteOnly);
        file.close();
        ::chmod(QFile::encodeName(files.last()).constData(), 0640);
    }
    ::chmod(QFile::encodeName(web).constData(), 0750);
    ::chmod(QFile::encodeName(web + QStringLiteral("/resources")).constData(), 0750);
    boxOver(start, "create-script-strict-umask.png",
            winScript::kExitoScript() + QStringLiteral("\n\n") + ServedModes::Notice(web, files),
            ModMensajes::kNoteIcon);

    boxOver(start, "save-flowchart-refused.png",
            winDiagrama::kDiagramaNoGuardado().arg(QStringLiteral("Flowchart.png"),
                                                   FilePlacer::FolderRefusal(open)),
            ModMensajes::kStopIcon);

    // Create Script placed every file, and the survey's own save then failed on the disk.
    boxOver(start, "create-script-written-not-saved.png",
            CrearScript::kEscritaSinGuardar().arg(QDir::toNativeSeparators(web)), ModMensajes::kCautionIcon);

    // Save As: the copy is in place, but the disk did not confirm its folder's new entry.
    boxOver(start, "save-as-folder-not-confirmed.png",
            clsEstructura::kAvisoNombreSinConfirmar().arg(QStringLiteral("Team Poll copy.ovs"),
                                                          QStringLiteral("Input/output error")),
            ModMensajes::kCautionIcon);
}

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
    InstalarVentanasDeEncuesta(app);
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
    PreferencesPictures(folder);
    DialogPictures(folder);
    ConditionsPictures(app, home, folder);
    if (!CrossTabulationPictures(app, home, folder)) {
        return 1;
    }
    const bool questionResults = QuestionResultsPictures(app, home, folder);
    OpenAnswersPictures(app, home, folder);
    PageTitlePictures(app, home, folder);
    FindReplacePictures(app, home, folder);
    const bool respondentDetails = RespondentDetailsPictures(app, home, folder);
    FlowchartPictures(app, home, folder);
    ReadOnlyCopyPictures(app, home, folder);
    PlacementPictures(app, home, folder);
    RoadWordsPictures(app, home, folder);
    return SurveyWindowPictures(app, home, folder) && questionResults && respondentDetails ? 0 : 1;
}
