/*
 * Connects the survey window's general machinery to concrete classes: a factory for each of three
 * sections, an object for the services that need the application, and the function by which the
 * application makes document windows. The service object holds no state and looks the application
 * up at each call, so it can be installed before an application exists and simply does less while
 * there is none.
 */
#include "app/widgets/ProgramWindows.h"

#include <QPrinter>

#include "analysis/widgets/ccSeccionAnalyzer.h"
#include "app/widgets/App.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/winParametrosSurvey.h"
#include "export/widgets/Exportar.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"
#include "section/SectionIds.h"
#include "section/widgets/SectionRegistry.h"
#include "section/widgets/SurveyWindowServices.h"
#include "window/widgets/DocumentWindow.h"
#include "window/widgets/DocumentWindowOwner.h"

namespace {

// The services' defaults that need the application, asked of the application in use at each call
// (none while no application object lives).
class ProgramaDeEncuestas final : public SurveyWindowServices::Programa {
  public:
    void MostrarTips(QWidget* window) override {
        if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
            app->MostrarTips(window);
        }
    }
    void MostrarParametrosEncuesta(SectionHost& window, int tab, DesignField field,
                                   const QString& text) override {
        winParametrosSurvey::Abrir(window, tab, field, text);
    }
    bool GuardaImpresora() const override { return DocumentWindowOwner::Instance() != nullptr; }
    QPrinter* MyPrinterSetup() const override {
        const DocumentWindowOwner* app = DocumentWindowOwner::Instance();
        // Null means that there is no application, or whatever null the application itself
        // returns.
        return app != nullptr ? app->MyPrinterSetup() : nullptr;
    }
    // Takes ownership of the printer. With no application the setup is not kept: the printer is
    // destroyed when the call ends, which GuardaImpresora tells beforehand by returning false.
    void SetMyPrinterSetup(std::unique_ptr<QPrinter> printer) override {
        if (DocumentWindowOwner* app = DocumentWindowOwner::Instance()) {
            app->SetMyPrinterSetup(std::move(printer));
        }
    }
};

}  // namespace

void RegistrarSeccionesDeEncuesta() {
    SectionRegistry::Registrar(Secciones::kDiseno, [](SectionHost& host) { return new ccDiseno(host); });
    // The analysis section also needs the export service, which is asked for each time a section
    // is made, not at registration.
    SectionRegistry::Registrar(Secciones::kAnalisis, [](SectionHost& host) {
        return new ccSeccionAnalyzer(host, ExportarResultados::Servicio());
    });
    SectionRegistry::Registrar(Secciones::kInvitaciones,
                               [](SectionHost& host) { return new ccSeccionInvitaciones(host); });
    SurveyWindowServices::InstalarPrograma(std::make_unique<ProgramaDeEncuestas>());
}

void InstalarVentanasDeEncuesta(App& app) {
    // The sections are registered first, so they are in place by the time the application can make
    // a survey window.
    RegistrarSeccionesDeEncuesta();
    // The shell knows survey windows only as DocumentWindow: the program names the kind it makes.
    app.SetDocumentWindowFactory(&AbrirVentanaDeEncuesta);
}
