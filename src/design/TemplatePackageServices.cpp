/*
 * Registers an installer object and a function pointer, through which the document and survey code
 * reach the template packages.
 */
#include "design/TemplatePackageServices.h"

#include <memory>

#include "design/RespuestaParametrosTemplateHTML.h"
#include "design/clsControlVersionTemplateDefecto.h"
#include "document/DocumentServices.h"
#include "webgen/SurveyTemplateValues.h"

namespace {

class PackageTemplateInstaller final : public DefaultTemplateInstaller {
  public:
    int InsertarTemplateHTMLDefecto(Database* db) override {
        // A fresh object for each call, because the class gathers the option lists in members and
        // does not empty them.
        return clsControlVersionTemplateDefecto(db).InsertarTemplateHTMLDefecto();
    }
};

}  // namespace

namespace TemplatePackageServices {

void Install() {
    DocumentServices::SetTemplateInstaller(std::make_shared<PackageTemplateInstaller>());
    SurveyTemplateValues::SetOpener(&RespuestaParametrosTemplateHTML::Abrir);
}

}  // namespace TemplatePackageServices
