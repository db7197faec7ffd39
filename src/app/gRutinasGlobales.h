// gRutinasGlobales: the notice of a newer program version. Until the application dialogs bring
// their own notice window, the notice is the program's message box, titled "Orvenda Survey".
#pragma once

#include <QString>

class QObject;

namespace gRutinasGlobales {

// The preferences' switch of the automatic version check ("actualizarversion" is "True").
bool ChequeoAutomaticoActivo();

// When the automatic version check is on in the preferences in force, tells the user that the
// version shown as versionText exists and returns 0; otherwise shows nothing and returns -1. The
// text comes from the network: only characters that a version text holds are shown, 32 at most.
// parent: the window the notice belongs to.
int MensajeExisteNuevaVersion(const QString& versionText, QObject* parent = nullptr);

// winNuevaVersion.kmsgThereIsANewVersion
QString kmsgThereIsANewVersion();

}  // namespace gRutinasGlobales
