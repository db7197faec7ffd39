// AppStartup: the start-up steps of the application object that need no window. CargaFramework
// loads the named text pieces from the store in the program's data folder; the application shell
// runs it once, after the single-instance check and before the preferences are read. The default
// HTML template package is made sure of at start-up and again by the template code before it uses
// the templates folder.
#pragma once

#include <QString>

namespace AppStartup {

// Raises ZuzidarIvedudException "Fatal Error: Orvenda Survey framework not found." when the store
// file is missing; otherwise loads it (FileHandler::ReloadDictionary).
void CargaFramework();

// Makes sure that the user's templates folder exists and holds the default package, writing the
// package (whole, or not at all) from the program's English text when its localised file name is
// "Default.pht" and from the Spanish one otherwise. An existing file is left as it is, whatever it
// holds. Returns the empty text, or why the folder or the package could not be made: among the
// reasons an empty text, or one that does not decode to a package file.
QString VerificarExistenciaTemplatesHTML();
// The start-up form: on failure shows "Error: Unable to create the HTML template file." and then
// the alert that the program is not correctly installed; false (with the reason) means the
// program must quit.
bool VerificarTemplatesHTMLAlIniciar(QString* reason);

QString kImposibleAbrirArchivoTemplate();

}  // namespace AppStartup
