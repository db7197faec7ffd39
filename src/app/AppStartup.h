// AppStartup: the start-up steps of the application object that need no window. CargaFramework
// loads the named text pieces from the store in the program's data folder; the application shell
// runs it once, after the single-instance check and before the preferences are read. The default
// HTML template package (DefaultTemplatePackage) is made sure of at start-up.
#pragma once

#include <QString>
#include <vector>

#include "common/platform/PlatformServices.h"

namespace AppStartup {

// Raises ZuzidarIvedudException "Fatal Error: Orvenda Survey framework not found." when the store
// file is missing; otherwise loads it (FileHandler::ReloadDictionary).
void CargaFramework();

// The start-up form: false (with the reason) means the program must quit, after the boxes of
// AvisosTemplatesHTML. That quitting is for a write the system refuses: where the program's own
// rule on folders keeps the package out (a folder on the way that others may change), the
// program starts without it, and *notice gets the words that say which folder and why.
bool VerificarTemplatesHTMLAlIniciar(QString* reason, QString* notice);
// %1 the user's templates folder, %2 why nothing is put into it (FolderWay's words).
QString kAvisoCarpetaTemplatesRechazada();
// What the user is shown then: "Error: Unable to create the HTML template file.", and the alert
// that the program is not correctly installed, whose one button quits.
std::vector<MessageBoxRequest> AvisosTemplatesHTML();

}  // namespace AppStartup
