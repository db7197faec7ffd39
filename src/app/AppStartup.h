// AppStartup: the start-up steps of the application object that need no window. CargaFramework
// loads the named text pieces from the store in the program's data folder; the application shell
// runs it once, after the single-instance check and before the preferences are read.
#pragma once

namespace AppStartup {

// Raises ZuzidarIvedudException "Fatal Error: Orvenda Survey framework not found." when the store
// file is missing; otherwise loads it (FileHandler::ReloadDictionary).
void CargaFramework();

}  // namespace AppStartup
