/*
 * Keeps one services object for the whole process in a function-local static, created with the
 * defaults on first use; Install swaps it, so a reference from Current must not be kept across an
 * Install.
 */
#include "preferences/widgets/PreferencesWindowServices.h"

#include "common/widgets/WidgetHelpers.h"

namespace {

std::shared_ptr<PreferencesWindowServices>& Installed() {
    static std::shared_ptr<PreferencesWindowServices> services =
        std::make_shared<PreferencesWindowServices>();
    return services;
}

}  // namespace

QColor PreferencesWindowServices::ElegirColor(const QColor& color, QWidget* /*parent*/) {
    return ModFuncionesGenerales::ColorDialogo(color);
}

PreferencesWindowServices& PreferencesWindowServices::Current() {
    return *Installed();
}

void PreferencesWindowServices::Install(std::shared_ptr<PreferencesWindowServices> services) {
    Installed() = services ? std::move(services) : std::make_shared<PreferencesWindowServices>();
}
