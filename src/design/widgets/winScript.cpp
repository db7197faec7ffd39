#include "design/widgets/winScript.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "design/SurveyCompiler.h"
#include "design/widgets/ListaScript.h"
#include "document/AgreedDestinations.h"
#include "document/ServerKinds.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/SectionHost.h"
#include "section/widgets/SurveyWindowServices.h"
#include "webgen/CrearScript.h"
#include "webgen/ServedModes.h"
#include "webgen/WebSurveyFolder.h"

namespace {

// The build's stage code of a final release: only other builds warn before saving.
constexpr int kFinalRelease = 3;

bool Automatico() {
    const auto preferences = ModFuncionesOV::PreferenciasVigentes();
    return preferences && preferences->ConsultarValorCrearScriptAutomatico();
}

}  // namespace

winScript* winScript::Mostrar(SectionHost& target) {
    auto* window = new winScript(target);
    if (window->resultado_ && Automatico()) {
        window->GuardarScript();
    } else {
        window->show();
    }
    return window;
}

winScript::winScript(SectionHost& target)
    : QDialog(target.Window()), target_(&target), targetObject_(&target.Ventana()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kWinScriptTitle());
    setFixedSize(375, 332);

    titulo_ = new QLabel(kstConstruirScript(), this);
    titulo_->setGeometry(67, 20, 288, 20);
    save_ = new QPushButton(kpbGuardarScript(), this);
    save_->setGeometry(93, 290, 125, 22);
    save_->setEnabled(false);
    close_ = new QPushButton(kpbCerrarScript(), this);
    close_->setGeometry(230, 290, 125, 22);
    auto* picture = new QLabel(this);
    picture->setGeometry(20, 14, 35, 34);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap::fromImage(
        ModFuncionesGenerales::UnificarImagenMascara(Pictures::GenerateorcreateScript32nsmb())));
    lista_ = new ListaScript(36, 36, this);
    lista_->setGeometry(20, 60, 335, 186);
    noMostrar_ = new QCheckBox(kchkNoMostrarMas(), this);
    noMostrar_->setGeometry(20, 258, 335, 20);
    setTabOrder(save_, close_);
    setTabOrder(close_, lista_);
    setTabOrder(lista_, noMostrar_);
    connect(save_, &QPushButton::clicked, this, &winScript::GuardarScript);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // Close stands left of Save Script.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{save_, close_});
    noMostrar_->setChecked(Automatico());
    Compilacion();
}

void winScript::Compilacion() {
    resultado_ = SurveyCompiler(target_->DBLite()).Compile(codigos_, mensajes_);
    save_->setEnabled(resultado_);
    save_->setDefault(resultado_);
    save_->setAutoDefault(resultado_);
    close_->setDefault(!resultado_);
    close_->setAutoDefault(!resultado_);
    lista_->SetArregloIconos(&codigos_);
    lista_->SetArregloMensajes(&mensajes_);
    lista_->Llenar(false);
    (resultado_ ? save_ : close_)->setFocus();
}

void winScript::GuardarScript() {
    SectionHost* target = Target();
    if (target == nullptr) {
        close();
        return;
    }
    const QString nombre = target->NombreEncuesta();
    if (Platform::Application().StageCode() != kFinalRelease) {
        ModMensajes::MsgBox2(kScriptPuedeContenerErroresPorBeta(), ModMensajes::kNoteIcon, nombre,
                             &target->Ventana());
    }
    const auto preferences = ModFuncionesOV::PreferenciasVigentes();
    // The last folder written may hold the web survey of the survey this one was copied from.
    const QString folder = Platform::FileDialogs().ExistingFolder(
        CrearScript::kSelectFolderTitle(),
        WebSurveyFolder::StartFolder(target->DBLite(),
                                     preferences ? preferences->ConsultarCarpetaGuardarScript() : QString()));
    const std::optional<CrearScript::Carpeta> carpeta =
        folder.isEmpty() ? std::nullopt : ElegirCarpeta(folder);
    if (!carpeta) {
        // The user may try again from the shown window; a window never shown has nothing to wait for.
        if (!isVisible()) {
            close();
        }
        return;
    }
    if (Escribir(folder, *carpeta) || !isVisible()) {
        close();
    }
}

std::optional<CrearScript::Carpeta> winScript::ElegirCarpeta(const QString& folder) {
    SectionHost& window = *target_;
    const QString there = WebSurveyFolder::OtherSurvey(window.DBLite(), folder);
    if (there.isEmpty()) {
        return CrearScript::Carpeta::SinOtraEncuesta;
    }
    MessageBoxRequest request =
        ModMensajes::BuildRequest(there, ModMensajes::kCautionIcon, window.NombreEncuesta());
    request.parent = &window.Ventana();
    // Writing over it costs another survey its address: the safe answer is the default.
    request.action = {WebSurveyFolder::kpbReemplazar(), true, false};
    request.alternate = {};
    request.cancel = {ModMensajes::kMsgBox2Cancel(), true, true};
    if (Platform::MessageBoxes().Show(request) != MessageBoxOutcome::Action) {
        return std::nullopt;
    }
    return CrearScript::Carpeta::SobreOtraEncuesta;
}

bool winScript::Escribir(const QString& folder, CrearScript::Carpeta carpeta) {
    SectionHost& window = *target_;
    const QString nombre = window.NombreEncuesta();
    const std::optional<CrearScript::Clave> clave = ElegirClave(window);
    if (!clave) {
        return false;
    }
    // The files hold the database login and the survey sends every answer there.
    if (!AgreedDestinations::ConfirmIfNeeded(window.DBLite(), AgreedDestinations::Destination::AnswerServer,
                                             Platform::MessageBoxes(), &window.Ventana(), nombre)) {
        return false;
    }
    // The server will know the survey by its access key from now on: a new key is on disk before
    // any file names it, so that closing without saving cannot cut the survey off from its own
    // server.
    const OutcomeWith<CrearScript::Escritura> result =
        CrearScript(window.DBLite())
            .CrearScript_PHP(
                folder, *clave, [&window] { return window.Guardar(); }, carpeta);
    hide();
    ModMensajes::ShowOutcome(result, &window.Ventana());
    if (!result.Written()) {
        // Nothing is locked: the survey stays as it was, and the user learns which files are missing.
        ModMensajes::MsgBox2(
            (QStringList(CrearScript::kmsgErrorCouldNotCreateScript()) << result.value.problemas)
                .join(QLatin1Char('\n')),
            ModMensajes::kStopIcon, nombre, &window.Ventana());
        return true;
    }
    if (result.value.bloqueada) {
        window.SetBaseDatosLocked(true);
    }
    // The lock and the renewed fingerprint are kept with the window's own Save; a failed one has
    // told the user and keeps the survey marked. The menus follow the lock and the save by the
    // window's own signals.
    if (!window.Guardar()) {
        // The folder answers to the key the file holds all the same: it is to be uploaded.
        ModMensajes::MsgBox2(CrearScript::kEscritaSinGuardar().arg(QDir::toNativeSeparators(folder)),
                             ModMensajes::kCautionIcon, nombre, &window.Ventana());
        return true;
    }
    QString exito = result.value.claveCambiada ? kExitoScript() + QStringLiteral("\n\n") + kSubirClaveNueva()
                                               : kExitoScript();
    // Written is not yet servable: a strict umask leaves the web server's user out.
    if (const QString modes = ServedModes::Notice(folder, result.value.escritos); !modes.isEmpty()) {
        exito += QStringLiteral("\n\n") + modes;
    }
    MessageBoxRequest request = ModMensajes::BuildRequest(exito, ModMensajes::kNoteIcon, nombre);
    request.parent = &window.Ventana();
    request.action = {LocalText("App.kpbAceptar", "OK"), true, true};
    request.alternate = {kBotonMostrarCarpeta(), true, false};
    request.cancel = {};
    if (Platform::MessageBoxes().Show(request) == MessageBoxOutcome::Alternate) {
        SurveyWindowServices::Current().AbrirEnNavegador(QUrl::fromLocalFile(folder));
    }
    return true;
}

namespace {

// Where the published survey collects its answers, as the author knows it: the results address,
// and the invitation address when it is another one.
QString DireccionesPublicadas(Database* db) {
    using AgreedDestinations::Destination;
    const QString results = AgreedDestinations::Current(db, Destination::Results);
    const QString invitations = AgreedDestinations::Current(db, Destination::Invitations);
    if (results.isEmpty() && invitations.isEmpty()) {
        return winScript::kDireccionSinNombre();
    }
    if (results.isEmpty() || invitations.isEmpty() || results == invitations) {
        return results.isEmpty() ? invitations : results;
    }
    return winScript::kDosDirecciones().arg(results, invitations);
}

}  // namespace

QString winScript::PreguntaConservarClave(Database* db, const QString& survey) {
    const ServerKinds::Kind* kind = SurveySettings::Read(db).serverKind;
    // A SQLite file is no database server: the question names the file where it says where the
    // answers go.
    if (const QString file = AgreedDestinations::ServerAddress(db);
        kind != nullptr && kind->family == ServerKinds::Family::Sqlite && !file.isEmpty()) {
        return kPreguntaConservarClaveSQLite().arg(survey, DireccionesPublicadas(db), file);
    }
    const QString servidor = AgreedDestinations::ServerShown(db);
    return kPreguntaConservarClave().arg(survey, DireccionesPublicadas(db),
                                         servidor.isEmpty() ? kServidorSinNombre() : servidor);
}

std::optional<CrearScript::Clave> winScript::ElegirClave(SectionHost& window) {
    Database* db = window.DBLite();
    if (!SurveyAccessKey::MayKeep(db)) {
        return CrearScript::Clave::Nueva;
    }
    MessageBoxRequest request = ModMensajes::BuildRequest(PreguntaConservarClave(db, window.NombreEncuesta()),
                                                          ModMensajes::kCautionIcon, window.NombreEncuesta());
    request.parent = &window.Ventana();
    // The safe answer is the default: a new key costs the author an upload, a stranger's key
    // costs the respondents their answers.
    request.action = {kpbClaveNueva(), true, true};
    request.alternate = {kpbConservarClave(), true, false};
    request.cancel = {ModMensajes::kMsgBox2Cancel(), true, false};
    switch (Platform::MessageBoxes().Show(request)) {
        case MessageBoxOutcome::Action:
            return CrearScript::Clave::Nueva;
        case MessageBoxOutcome::Alternate:
            // The author says this is the survey collecting at the addresses and on the server
            // the question named: the key may go on going there.
            for (const auto which :
                 {AgreedDestinations::Destination::Results, AgreedDestinations::Destination::Invitations,
                  AgreedDestinations::Destination::AnswerServer}) {
                AgreedDestinations::Agree(db, which);
            }
            return CrearScript::Clave::LaPublicada;
        case MessageBoxOutcome::Other:
            break;
    }
    return std::nullopt;
}

void winScript::done(int result) {
    if (const auto preferences = ModFuncionesOV::PreferenciasVigentes()) {
        preferences->AsignarValorCrearScriptAutomatico(noMostrar_->isChecked());
    }
    QDialog::done(result);
}

QString winScript::kWinScriptTitle() {
    return LocalText("winScript.kWinScriptTitle", "Script Compiler");
}

QString winScript::kstConstruirScript() {
    return LocalText("winScript.kstConstruirScript", "Creating PHP script");
}

QString winScript::kpbGuardarScript() {
    return LocalText("winScript.kpbGuardarScript", "Save Script");
}

QString winScript::kpbCerrarScript() {
    return LocalText("winScript.kpbCerrarScript", "Close");
}

QString winScript::kchkNoMostrarMas() {
    return LocalText("winScript.kchkNoMostrarMas", "Do not show this window again");
}

QString winScript::kExitoScript() {
    return LocalText("winScript.kExitoScript", "PHP Script was created successfully.");
}

QString winScript::kBotonMostrarCarpeta() {
    return LocalText("winScript.kBotonMostrarCarpeta", "Show Folder");
}

QString winScript::kScriptPuedeContenerErroresPorBeta() {
    return LocalText("winScript.kScriptPuedeContenerErroresPorBeta",
                     "Warning! The Script was created with a beta version by Orvenda Survey and it could "
                     "contain errors.");
}

QString winScript::kPreguntaConservarClave() {
    return LocalText("winScript.kPreguntaConservarClave",
                     "\"%1\" holds respondents or invitees. Is it the survey that is already collecting "
                     "answers at %2, storing them on %3?\n\nKeep Key: yes, this file is that survey. It "
                     "keeps the access key that the survey on your web server knows: the results are "
                     "downloaded and the invitations sent through that address as before, and the web survey "
                     "stores its answers on that database server.\n\nNew Key: the file came from somebody "
                     "else, or you are not sure. The survey gets a new access key that nobody else knows; "
                     "upload the whole folder to your web server afterwards, over the survey's earlier "
                     "files.");
}

QString winScript::kPreguntaConservarClaveSQLite() {
    return LocalText(
        "winScript.kPreguntaConservarClaveSQLite",
        "\"%1\" holds respondents or invitees. Is it the survey that is already collecting "
        "answers at %2, storing them in the SQLite file %3?\n\nKeep Key: yes, this file is that "
        "survey. It keeps the access key that the survey on your web server knows: the results "
        "are downloaded and the invitations sent through that address as before, and the web "
        "survey stores its answers in the SQLite file %3.\n\nNew Key: the file came from "
        "somebody else, or you are not sure. The survey gets a new access key that nobody else "
        "knows; upload the whole folder to your web server afterwards, over the survey's earlier "
        "files.");
}

QString winScript::kDireccionSinNombre() {
    return LocalText("winScript.kDireccionSinNombre", "an address this file does not name");
}

QString winScript::kDosDirecciones() {
    return LocalText("winScript.kDosDirecciones", "%1 (invitations through %2)");
}

QString winScript::kServidorSinNombre() {
    return LocalText("winScript.kServidorSinNombre", "a database server this file does not name");
}

QString winScript::kpbConservarClave() {
    return LocalText("winScript.kpbConservarClave", "Keep Key");
}

QString winScript::kpbClaveNueva() {
    return LocalText("winScript.kpbClaveNueva", "New Key");
}

QString winScript::kSubirClaveNueva() {
    return LocalText("winScript.kSubirClaveNueva",
                     "The survey has a new access key. Upload the whole folder to your web server, over "
                     "the survey's earlier files: until then the server refuses to give the results to "
                     "the program or to send its invitations.");
}
