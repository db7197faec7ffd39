#include "section/widgets/SurveyWindowServices.h"

#include <QAction>
#include <QDesktopServices>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "common/platform/ModMensajes.h"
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
    // Printed into a file, the pages go where PrintedFile puts them.
    return dialog.exec() == QDialog::Accepted;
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
