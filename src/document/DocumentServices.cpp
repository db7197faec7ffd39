/*
 * Holds three replaceable services in one registry, which starts with the default implementations,
 * and hands them out by reference. The setters ignore a null pointer, so the getters can
 * dereference without a check. Replacing or resetting a service destroys the old object unless its
 * shared pointer is held elsewhere, so a reference should be fetched when needed and not kept
 * across such a call.
 */
#include "document/DocumentServices.h"

#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

// The program's preferences (their defaults before start-up has loaded them).
void NewSurveyPreferences::ConsultarFuentesFamilias(QStringList& families, QString& defaultFamily) const {
    // The current preferences are looked up on each call and not stored here, so those loaded
    // later take effect without installing this service again.
    ModFuncionesOV::PreferenciasVigentes()->ConsultarFuentesFamilias(families, defaultFamily);
}

void NewSurveyPreferences::ConsultarFuenteTamano(QString& size) const {
    ModFuncionesOV::PreferenciasVigentes()->ConsultarFuenteTamano(size);
}

void NewSurveyPreferences::ConsultarColoresPagina(QColor& color) const {
    ModFuncionesOV::PreferenciasVigentes()->ConsultarColoresPagina(color);
}

void NewSurveyPreferences::ConsultarColoresPregunta(QColor& color) const {
    ModFuncionesOV::PreferenciasVigentes()->ConsultarColoresPregunta(color);
}

void NewSurveyPreferences::ConsultarColoresRespuesta(QColor& color) const {
    ModFuncionesOV::PreferenciasVigentes()->ConsultarColoresRespuesta(color);
}

int DefaultTemplateInstaller::InsertarTemplateHTMLDefecto(Database* /*db*/) {
    return 1;
}

QStringList OpenDocumentWindows::AbsolutePaths() const {
    return {};
}

bool OpenDocumentWindows::OpenWindow(const QString& /*file*/, bool /*writable*/) {
    return false;
}

namespace {

struct Registry {
    std::shared_ptr<NewSurveyPreferences> preferences = std::make_shared<NewSurveyPreferences>();
    std::shared_ptr<DefaultTemplateInstaller> installer = std::make_shared<DefaultTemplateInstaller>();
    std::shared_ptr<OpenDocumentWindows> windows = std::make_shared<OpenDocumentWindows>();
};

Registry& TheRegistry() {
    // Built on the first call, so a service can be asked for or installed at any point of
    // start-up.
    static Registry registry;
    return registry;
}

}  // namespace

namespace DocumentServices {

const NewSurveyPreferences& Preferences() {
    return *TheRegistry().preferences;
}
DefaultTemplateInstaller& TemplateInstaller() {
    return *TheRegistry().installer;
}
OpenDocumentWindows& OpenWindows() {
    return *TheRegistry().windows;
}

void SetPreferences(std::shared_ptr<NewSurveyPreferences> preferences) {
    if (preferences) {
        TheRegistry().preferences = std::move(preferences);
    }
}

void SetTemplateInstaller(std::shared_ptr<DefaultTemplateInstaller> installer) {
    if (installer) {
        TheRegistry().installer = std::move(installer);
    }
}

void SetOpenWindows(std::shared_ptr<OpenDocumentWindows> windows) {
    if (windows) {
        TheRegistry().windows = std::move(windows);
    }
}

void ResetAll() {
    // Assigning a fresh Registry replaces the three pointers together, with newly made defaults.
    TheRegistry() = Registry();
}

}  // namespace DocumentServices
