#include "section/widgets/SurveyWindowServices.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "common/platform/ModMensajes.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/MenuBarSistema.h"
#include "section/SectionHost.h"

namespace {

using ModMensajes::kNoteIcon;

std::shared_ptr<SurveyWindowServices>& Installed() {
    static std::shared_ptr<SurveyWindowServices> services = std::make_shared<SurveyWindowServices>();
    return services;
}

std::unique_ptr<SurveyWindowServices::Programa>& ProgramaInstalado() {
    static std::unique_ptr<SurveyWindowServices::Programa> programa;
    return programa;
}

}  // namespace

bool SurveyWindowServices::PageSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool SurveyWindowServices::PrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // Printed into a file, the pages are written into whatever stands at its name: only into a
    // file of the user's own, never through a link or into a pipe.
    const QString file = printer.outputFileName();
    const OwnFile::Kind kind = file.isEmpty() ? OwnFile::Kind::Nothing : OwnFile::At(file);
    if (kind == OwnFile::Kind::Nothing || kind == OwnFile::Kind::Own) {
        return true;
    }
    ModMensajes::MsgBox2(LocalText("SurveyWindowServices.kNoImprimirEn",
                                   "\"%1\" is %2, and printing does not write into it. Nothing was "
                                   "printed: print again into another file.")
                             .arg(QFileInfo(file).fileName(), OwnFile::Named(kind)),
                         ModMensajes::kStopIcon, Platform::ProductName(), parent);
    return false;
}

void SurveyWindowServices::MostrarTips(QWidget* window) {
    if (Programa* programa = ProgramaInstalado().get()) {
        programa->MostrarTips(window);
    }
}

void SurveyWindowServices::MostrarParametrosEncuesta(SectionHost& window, int tab, DesignField field,
                                                     const QString& text) {
    if (Programa* programa = ProgramaInstalado().get()) {
        programa->MostrarParametrosEncuesta(window, tab, field, text);
    }
}

void SurveyWindowServices::AbrirEnNavegador(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

SurveyWindowServices& SurveyWindowServices::Current() {
    return *Installed();
}

void SurveyWindowServices::Install(std::shared_ptr<SurveyWindowServices> services) {
    Installed() = services ? std::move(services) : std::make_shared<SurveyWindowServices>();
}

void SurveyWindowServices::InstalarPrograma(std::unique_ptr<Programa> programa) {
    ProgramaInstalado() = std::move(programa);
}

QPrinter* SurveyWindowServices::PrinterSetUp(QWidget* parent, std::unique_ptr<QPrinter>& own) {
    Programa* programa = ProgramaInstalado().get();
    Programa* app = programa != nullptr && programa->GuardaImpresora() ? programa : nullptr;
    QPrinter* printer = app != nullptr ? app->MyPrinterSetup() : own.get();
    if (printer != nullptr) {
        return printer;
    }
    auto setup = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!Current().PageSetup(*setup, parent)) {
        return nullptr;
    }
    printer = setup.get();
    if (app != nullptr) {
        app->SetMyPrinterSetup(std::move(setup));
    } else {
        own = std::move(setup);
    }
    return printer;
}
