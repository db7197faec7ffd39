// gRutinasGlobales: the notice of a newer program version. Until the application dialogs bring
// their own notice window, the start window shows the notice as the program's message box, titled
// "Orvenda Survey".
#pragma once

#include <QString>

#include "common/platform/UserMessage.h"

namespace gRutinasGlobales {

// The preferences' switch of the automatic version check ("actualizarversion" is "True").
bool ChequeoAutomaticoActivo();

// When the automatic version check is on in the preferences in force, gives the notice that the
// version shown as versionText exists (the caller shows it) and returns 0; otherwise leaves the
// notice alone and returns -1. The text comes from the network: only characters that a version
// text holds are shown, 32 at most.
int MensajeExisteNuevaVersion(const QString& versionText, UserMessage* notice);

// winNuevaVersion.kmsgThereIsANewVersion
QString kmsgThereIsANewVersion();

}  // namespace gRutinasGlobales
