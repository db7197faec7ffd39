// gRutinasGlobales: the notice of a newer program version, the part without a window: whether the
// preferences want it, and its text. The notice window and the routine that shows it are in
// app/widgets/winNuevaVersion.h.
#pragma once

#include <QString>

namespace gRutinasGlobales {

// The preferences' switch of the automatic version check ("actualizarversion" is "True").
bool ChequeoAutomaticoActivo();

// The notice's text for the version shown as versionText: "There is a new version of Orvenda
// Survey v" and the version. The text comes from the network: only characters that a version text
// holds are shown, 32 at most.
QString TextoNuevaVersion(const QString& versionText);

// winNuevaVersion.kmsgThereIsANewVersion
QString kmsgThereIsANewVersion();

}  // namespace gRutinasGlobales
