#include "app/widgets/ModAccionesArchivo.h"

#include <QDir>
#include <QFileInfo>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/ReadableFile.h"
#include "common/platform/widgets/Dialogs.h"
#include "document/DocumentServices.h"
#include "document/SurveyFiles.h"
#include "document/clsConvertirTipoArchivo.h"
#include "document/clsEstructura.h"
#include "document/clsVersiones.h"
#include "preferences/AppState.h"
#include "section/ModFuncionesOVVistas.h"

namespace ModAccionesArchivo {

namespace {

// The folder the survey dialogs start in: the last one used, else the user's home.
QString DialogFolder() {
    const QString folder = AppState::Get().DialogoEncuestas;
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void RememberFolder(const QString& file) {
    AppState::Get().DialogoEncuestas = QFileInfo(file).absolutePath();
}

void Refuse(const QString& text) {
    ModMensajes::MsgBox2(text, ModMensajes::kStopIcon, Platform::ProductName());
}

}  // namespace

void AbrirArchivo(const QString& given) {
    QString file = given;
    if (file.isEmpty()) {
        // The flowchart window floats in front of every window, the dialog included.
        ModFuncionesOV::CerrarWinDiagrama();
        file =
            Platform::FileDialogs().OpenFileName(kTituloAbrir(), DialogFolder(), FileTypes::Ovs().Filter());
        if (file.isEmpty()) {
            return;
        }
    }
    file = QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(file).isFile()) {
        const QString notAFile = ReadableFile::NotAFile(file);
        Refuse(notAFile.isEmpty() ? kErrorArchivoNoExiste() : notAFile);
        return;
    }
    RememberFolder(file);
    if (SurveyFiles::IsOpenInWindow(file)) {
        Refuse(kErrorArchivoAbierto());
        return;
    }
    // As the document will open it: a file in a folder that takes no journal is read-only too.
    const bool writable = SurveyFiles::IsWritableDocument(file);
    if (!writable) {
        Refuse(kAdvertenciaSoloLectura());
    }
    // SQL planted in the file is named before anything converts or checks it (the soundness check
    // counts a view as damage).
    if (const QString foreign = clsEstructura::ObjetosAjenosDe(file); !foreign.isEmpty()) {
        Refuse(foreign);
        return;
    }
    clsConvertirTipoArchivo format;
    const bool current = format.TransformarArchivo(file) == 1;
    ModMensajes::MsgBox2(format.Messages(), nullptr);
    if (!current) {
        return;
    }
    if (!clsVersiones().VerificarArchivoBueno(file)) {
        Refuse(clsEstructura::kErrorArchivoCorrupto());
        return;
    }
    DocumentServices::OpenWindows().OpenWindow(file, writable);
}

bool NuevoArchivo(const QString& templateFile) {
    const QString proposed = QDir(DialogFolder()).filePath(kNombreNuevo());
    ModFuncionesOV::CerrarWinDiagrama();
    QString target =
        Platform::FileDialogs().SaveFileName(kTituloNuevo(), proposed, FileTypes::Ovs().Filter());
    if (target.isEmpty()) {
        return false;
    }
    target = QFileInfo(target).absoluteFilePath();
    if (SurveyFiles::IsOpenInWindow(target)) {
        Refuse(kErrorArchivoAbierto());
        return false;
    }
    RememberFolder(target);
    bool created = false;
    UserMessages messages;
    {
        // The new document's own connection is closed before a window opens it.
        clsEstructura structure;
        created = structure.NuevoArchivo(target, templateFile);
        messages = structure.Messages();
    }
    ModMensajes::MsgBox2(messages, nullptr);
    if (created) {
        DocumentServices::OpenWindows().OpenWindow(target, true);
    }
    return true;
}

QString kTituloAbrir() {
    return LocalText("ModAccionesArchivo.kTituloAbrir", "Open a survey");
}
QString kTituloNuevo() {
    return LocalText("ModAccionesArchivo.kTituloNuevo", "New Survey");
}
QString kNombreNuevo() {
    return LocalText("ModAccionesArchivo.kNombreNuevo", "Untitled Survey.ovs");
}
QString kErrorArchivoAbierto() {
    return LocalText("ModAccionesArchivo.kErrorArchivoAbierto", "Error: This file is already open.");
}
QString kErrorArchivoNoExiste() {
    return LocalText("ModAccionesArchivo.kErrorArchivoNoExiste", "Error: The file could not be found.");
}
QString kAdvertenciaSoloLectura() {
    return LocalText("ModAccionesArchivo.kAdvertenciaSoloLectura",
                     "Error: This file is read only. This survey cannot be modified.");
}

}  // namespace ModAccionesArchivo
