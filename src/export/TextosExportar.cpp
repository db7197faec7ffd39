/*
 * Each function asks LocalText for its word on every call, passing a lookup key and an English
 * wording, and nothing is cached here.
 */
#include "export/TextosExportar.h"

#include "common/platform/PlatformServices.h"

namespace TextosExportar {

// The keys are those the translations have always been filed under.
QString kIDUsuario() {
    return LocalText("clsExportar.kIDUsuario", "User ID");
}
QString kIP() {
    return LocalText("clsExportar.kIP", "IP");
}
QString kFecha() {
    return LocalText("clsExportar.kFecha", "Date");
}
QString kTotal() {
    return LocalText("clsExportar.kTotal", "Total:");
}
QString kPuntos() {
    return LocalText("clsExportar.kPuntos", "points");
}
QString kNombre() {
    return LocalText("clsExportar.kNombre", "Name:");
}
QString kEmail() {
    return LocalText("clsExportar.kEmail", "E-mail:");
}
QString kDatoExtra() {
    return LocalText("clsExportar.kDatoExtra", "Extra Data:");
}
QString kAtras() {
    return LocalText("clsExportar.kAtras", "Back");
}
// Its key starts with "App." where the other nine start with "clsExportar."; changing the prefix
// would ask for a different entry.
QString kSkipped() {
    return LocalText("App.kSkipped", "Skipped");
}

}  // namespace TextosExportar
