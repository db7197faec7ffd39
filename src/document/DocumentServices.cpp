#include "document/DocumentServices.h"

// The built-in defaults of the preferences: what a user who never changed them has.
void NewSurveyPreferences::ConsultarFuentesFamilias(QStringList& families, QString& defaultFamily) const {
    families = {QStringLiteral("Arial, Helvetica, sans-serif"),
                QStringLiteral("Times New Roman, Times, serif"), QStringLiteral("Courier New, Courier, mono"),
                QStringLiteral("Georgia, Times New Roman, Times, serial"),
                QStringLiteral("Verdana, Arial, Helvetica, sans-serif")};
    defaultFamily = QStringLiteral("Arial, Helvetica, sans-serif");
}

void NewSurveyPreferences::ConsultarFuenteTamano(QString& size) const {
    size = QStringLiteral("+0");
}

void NewSurveyPreferences::ConsultarColoresPagina(QColor& color) const {
    color = QColor(0, 0, 0);
}

void NewSurveyPreferences::ConsultarColoresPregunta(QColor& color) const {
    color = QColor(0, 0, 0);
}

void NewSurveyPreferences::ConsultarColoresRespuesta(QColor& color) const {
    color = QColor(0, 0, 0);
}

int DefaultTemplateInstaller::InsertarTemplateHTMLDefecto(Database* /*db*/) {
    return 1;
}

QStringList OpenDocumentWindows::AbsolutePaths() const {
    return {};
}

namespace {

struct Registry {
    std::shared_ptr<NewSurveyPreferences> preferences = std::make_shared<NewSurveyPreferences>();
    std::shared_ptr<DefaultTemplateInstaller> installer = std::make_shared<DefaultTemplateInstaller>();
    std::shared_ptr<OpenDocumentWindows> windows = std::make_shared<OpenDocumentWindows>();
};

Registry& TheRegistry() {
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
const OpenDocumentWindows& OpenWindows() {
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
    TheRegistry() = Registry();
}

}  // namespace DocumentServices
