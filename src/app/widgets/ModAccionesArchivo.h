// ModAccionesArchivo: opening and creating survey documents from the start window, the File menu
// and files handed to the program. It asks for the file in the file dialogs, refuses a file that
// a document window shows already, a file that is not a survey document and a damaged one, warns
// about a read-only file, creates the new survey (empty or from a template survey), and hands the
// file to the open-window service of DocumentServices, which hides the start window and shows the
// document. Every refusal is a message box (the core checks hand their messages back to it);
// nothing is returned to show.
#pragma once

#include <QString>

namespace ModAccionesArchivo {

// Opens the survey file, or, with none, the one chosen in the Open dialog (a cancelled dialog
// ends the call).
void AbrirArchivo(const QString& file = {});
// Asks for the new file in the New Survey dialog and creates it, a copy of the template survey or
// an empty survey; false only when the dialog was cancelled or the file is open already.
bool NuevoArchivo(const QString& templateFile = {});

QString kTituloAbrir();
QString kTituloNuevo();
QString kNombreNuevo();
QString kErrorArchivoAbierto();
QString kErrorArchivoNoExiste();
QString kAdvertenciaSoloLectura();

}  // namespace ModAccionesArchivo
