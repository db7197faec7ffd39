#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "analysis/AnalysisWrites.h"
#include "analysis/DownloadAddressCheck.h"
#include "analysis/DownloadWrites.h"
#include "analysis/GetFileJob.h"
#include "common/menu/MenuItem.h"
#include "common/net/RequestChecks.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/MenuBarSistema.h"
#include "document/AgreedDestinations.h"
#include "document/Encuestas.h"
#include "document/SurveySettings.h"
#include "section/SectionIds.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// The encodings after which the list shows a separator: the groups by script.
constexpr int kSeparadores[] = {0, 3, 6, 10, 12, 15, 18, 21, 22, 25, 27, 28, 31};

QLabel* Etiqueta(const QString& text, const char* name, const QRect& geometry, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(geometry);
    return label;
}

QLineEdit* Campo(const char* name, const QRect& geometry, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    return field;
}

}  // namespace

winParametrosBaseDatosAnalyzer::winParametrosBaseDatosAnalyzer(SectionHost& target, bool borrarAntes)
    : QDialog(VentanaPadre(target)), target_(target), borrarAntes_(borrarAntes) {
    setObjectName(QStringLiteral("winParametrosBaseDatosAnalyzer"));
    setWindowTitle(kTitulodataBase());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is modal and so blocks the survey window's menu bar: it has the Edit menu of its
    // own, whose text commands act on its fields.
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mbParametrosBaseDatos"));
    if (MenuBarSistema* menus = MenuBarSistema::Instance()) {
        if (QMenu* edit = menus->Menu(MenuItem::EditarMenu)) {
            bar->addMenu(edit);
        }
        menus->AddMenuEnabler([this, menus] { HabilitarMenuEditar(*menus); }, this);
    }
    const int top = bar->actions().isEmpty() ? 0 : bar->sizeHint().height();
    bar->setGeometry(0, 0, 384, top);
    bar->setVisible(top > 0);
    setFixedSize(384, 253 + top);
    auto* body = new QWidget(this);
    body->setGeometry(0, top, 384, 253);

    Etiqueta(kURL(), "clsSuperStaticText5", {20, 14, 80, 20}, body);
    efURLHTTP_ = Campo("efURLHTTP", {112, 14, 252, 22}, body);
    Etiqueta(kstUsuarioDataBase(), "clsSuperStaticText6", {20, 46, 80, 20}, body);
    efUserHTTP_ = Campo("efUserHTTP", {112, 46, 150, 22}, body);
    Etiqueta(kstClaveDataBase(), "clsSuperStaticText8", {20, 78, 80, 20}, body);
    efPassHTTP_ = Campo("efPassHTTP", {112, 78, 150, 22}, body);
    efPassHTTP_->setEchoMode(QLineEdit::Password);
    Etiqueta(LocalText("App.kTipoEncoding", "Encoding:"), "clsSuperStaticText7", {20, 110, 80, 20}, body);
    pmTipoEncoding_ = new QComboBox(body);
    pmTipoEncoding_->setObjectName(QStringLiteral("pmTipoEncoding"));
    pmTipoEncoding_->setGeometry(112, 110, 252, 20);
    stNombreProceso_ = new QLabel(body);
    stNombreProceso_->setObjectName(QStringLiteral("stNombreProceso"));
    stNombreProceso_->setGeometry(20, 142, 344, 30);
    pbProgreso_ = new QProgressBar(body);
    pbProgreso_->setObjectName(QStringLiteral("pbProgreso"));
    pbProgreso_->setGeometry(20, 184, 344, 15);
    pbProgreso_->setRange(0, 100);
    pbProgreso_->setValue(0);
    pbProgreso_->setTextVisible(false);
    pbProgreso_->hide();
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), body);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(172, 211, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), body);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(274, 211, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(efURLHTTP_, efUserHTTP_);
    setTabOrder(efUserHTTP_, efPassHTTP_);
    setTabOrder(efPassHTTP_, pmTipoEncoding_);
    setTabOrder(pmTipoEncoding_, pbAceptar_);
    setTabOrder(pbAceptar_, pbCancelar_);
    // Cancel where OK was laid out, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});

    const SurveySettings ajustes = SurveySettings::Read(target_.DBLite());
    CargarTipoEncoding();
    efURLHTTP_->setText(ajustes.resultsUrl);
    efUserHTTP_->setText(ajustes.resultsUser);
    efPassHTTP_->setText(ajustes.resultsPassword);
    invitacionesOfrecidas_ = !ajustes.resultsStored || OfrecerDireccionInvitaciones(target_.DBLite());
    if (invitacionesOfrecidas_) {
        // Never set up, or set up for another survey (a copy published anew whose author entered
        // its own address for the invitations): the address and login the invitations use are
        // offered, since both talk to the same generated survey script. OK keeps them.
        efURLHTTP_->setText(ajustes.invitationUrl);
        efUserHTTP_->setText(ajustes.invitationUser);
        efPassHTTP_->setText(ajustes.invitationPassword);
    }
    pmTipoEncoding_->setCurrentIndex(BuscarIndiceTipoEncoding(ajustes.resultsEndid));
    pmTipoEncoding_Change();
    abiertos_ = QStringList{efURLHTTP_->text(), efUserHTTP_->text(), efPassHTTP_->text()};
    encodingAbierto_ = pmTipoEncoding_->currentIndex();
    connect(pmTipoEncoding_, &QComboBox::currentIndexChanged, this, [this] { pmTipoEncoding_Change(); });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, [this] { pbCancelar_Action(); });
    efURLHTTP_->setFocus();
}

// The survey window stops every download before it closes its document; a run still going here
// (the window torn down some other way) stops without touching the survey window any more.
winParametrosBaseDatosAnalyzer::~winParametrosBaseDatosAnalyzer() {
    if (run_ != nullptr && run_->IsRunning()) {
        disconnect(run_, nullptr, this, nullptr);
        run_->Stop();
    }
}

void winParametrosBaseDatosAnalyzer::HabilitarMenuEditar(MenuBarSistema& menus) const {
    if (QApplication::activeWindow() != this) {
        return;
    }
    // Select All while one of the three fields has the focus; the commands of other windows wait
    // until this one is closed.
    const QWidget* focus = QApplication::focusWidget();
    const bool field =
        focus != nullptr && (focus == efURLHTTP_ || focus == efUserHTTP_ || focus == efPassHTTP_);
    if (QAction* item = menus.Item(MenuItem::EditSelectAll)) {
        item->setEnabled(field);
    }
    for (const MenuItem name :
         {MenuItem::EditBorrarElemento, MenuItem::EditarFind, MenuItem::EditarPreferencias}) {
        if (QAction* item = menus.Item(name)) {
            item->setEnabled(false);
        }
    }
}

bool winParametrosBaseDatosAnalyzer::OfrecerDireccionInvitaciones(Database* db) {
    using AgreedDestinations::Destination;
    const QString invitaciones = AgreedDestinations::Current(db, Destination::Invitations);
    const QString resultados = AgreedDestinations::Current(db, Destination::Results);
    // The invitations' address is the survey's own when the author agreed to it and not to the
    // stored results address, or when it took the survey's key and the results address never did
    // (a copy's results address agreed to once, and refused since, is still the first survey's).
    return !invitaciones.isEmpty() && invitaciones != resultados &&
           AgreedDestinations::IsAgreed(db, Destination::Invitations, invitaciones) &&
           (!AgreedDestinations::IsAgreed(db, Destination::Results, resultados) ||
            (AgreedDestinations::HasServed(db, Destination::Invitations, invitaciones) &&
             !AgreedDestinations::HasServed(db, Destination::Results, resultados)));
}

bool winParametrosBaseDatosAnalyzer::TieneConexionOriginal(SectionHost& target) {
    return SurveySettings::Read(target.DBLite()).serverKind != nullptr;
}

winParametrosBaseDatosAnalyzer* winParametrosBaseDatosAnalyzer::MenuActualizarData(SectionHost& target,
                                                                                   AnalysisField field,
                                                                                   const QString& text,
                                                                                   bool borrarAntes) {
    if (!TieneConexionOriginal(target)) {
        ModMensajes::MsgBox2(kErrorNecesitaCrearConexionOriginal(), ModMensajes::kStopIcon,
                             target.NombreEncuesta(), &target.Ventana());
        return nullptr;
    }
    if (!target.PuedeEscribir()) {
        return nullptr;
    }
    // One window, one run: a second command brings the open window to the front.
    for (auto* open : target.Ventana().findChildren<winParametrosBaseDatosAnalyzer*>()) {
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* window = new winParametrosBaseDatosAnalyzer(target, borrarAntes);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    QLineEdit* chosen = nullptr;
    switch (field) {
        case AnalysisField::DownloadUrl:
            chosen = window->efURLHTTP_;
            break;
        case AnalysisField::DownloadUser:
            chosen = window->efUserHTTP_;
            break;
        case AnalysisField::DownloadPassword:
            chosen = window->efPassHTTP_;
            break;
        default:
            break;
    }
    if (chosen != nullptr) {
        ModFuncionesGenerales::SelectTextWithin(chosen, text);
    }
    window->show();
    return window;
}

void winParametrosBaseDatosAnalyzer::CargarTipoEncoding() {
    QList<int> ids;
    QStringList nombres;
    Encuestas(target_.DBLite()).ObtenerTiposEncoding(ids, nombres);
    for (int index = 0; index < ids.size() && index < nombres.size(); ++index) {
        pmTipoEncoding_->addItem(nombres.at(index), ids.at(index));
        if (std::find(std::begin(kSeparadores), std::end(kSeparadores), index) != std::end(kSeparadores)) {
            pmTipoEncoding_->insertSeparator(pmTipoEncoding_->count());
            pmTipoEncoding_->setItemData(pmTipoEncoding_->count() - 1, -1);
        }
    }
}

int winParametrosBaseDatosAnalyzer::BuscarIndiceTipoEncoding(int endid) const {
    for (int index = 0; index < pmTipoEncoding_->count(); ++index) {
        if (pmTipoEncoding_->itemData(index).toInt() == endid) {
            return index;
        }
    }
    return 2;
}

// A separator is no encoding: the first entry instead.
void winParametrosBaseDatosAnalyzer::pmTipoEncoding_Change() {
    const int index = pmTipoEncoding_->currentIndex();
    if (index > 0 && pmTipoEncoding_->itemData(index).toInt() == -1) {
        pmTipoEncoding_->setCurrentIndex(0);
    }
}

void winParametrosBaseDatosAnalyzer::EnableWhenDownloading(bool downloading) {
    pbAceptar_->setEnabled(!downloading);
    for (QWidget* control :
         std::initializer_list<QWidget*>{efURLHTTP_, efUserHTTP_, efPassHTTP_, pmTipoEncoding_}) {
        control->setEnabled(!downloading);
    }
    stNombreProceso_->setVisible(downloading);
    pbProgreso_->setVisible(downloading);
    bStartUpdate_ = downloading;
}

void winParametrosBaseDatosAnalyzer::pbAceptar_Action() {
    if (bStartUpdate_ || run_ != nullptr || !target_.PuedeEscribir()) {
        return;
    }
    Database* db = target_.DBLite();
    const int endid = pmTipoEncoding_->currentData().toInt();
    // An address or a user name the download would refuse is refused before anything is asked.
    if (const Outcome refusal = AnalysisWrites::RevisarConexionHTTP(efURLHTTP_->text(), efUserHTTP_->text());
        refusal.state == Outcome::State::Refused) {
        ModMensajes::ShowOutcome(refusal, this, target_.NombreEncuesta());
        (refusal.Text() == RequestChecks::LoginRefusal(efUserHTTP_->text()) ? efUserHTTP_ : efURLHTTP_)
            ->setFocus();
        return;
    }
    // The address the window opened with, and the one the document holds, came from the document:
    // the survey's key goes there only once the author has agreed to it. Another address typed
    // here is the author's own, and storing it records that.
    if (!DownloadAddressCheck::Confirm(db, efURLHTTP_->text(), abiertos_.at(0), Platform::MessageBoxes(),
                                       this, target_.NombreEncuesta())) {
        return;
    }
    // Settings left as they were opened are no change: a download that then finds nothing new
    // leaves the survey unmodified. The invitations' settings offered instead are stored.
    const bool iguales = !invitacionesOfrecidas_ && SurveySettings::Read(db).resultsStored &&
                         efURLHTTP_->text() == abiertos_.at(0) && efUserHTTP_->text() == abiertos_.at(1) &&
                         efPassHTTP_->text() == abiertos_.at(2) &&
                         pmTipoEncoding_->currentIndex() == encodingAbierto_;
    auto escrituras = std::make_unique<DownloadWrites>(db);
    if (!iguales) {
        // The settings come whole or not at all; they stay when the script answers the run, and
        // in the window's fields whatever it does.
        const Outcome ajustes =
            escrituras->StoreSettings(efURLHTTP_->text(), efUserHTTP_->text(), efPassHTTP_->text(), endid);
        if (!ajustes.Written()) {
            ModMensajes::ShowOutcome(ajustes, this, target_.NombreEncuesta());
            return;
        }
    }
    if (borrarAntes_) {
        if (const Outcome borrado = escrituras->DeleteOldResults(); !borrado.Written()) {
            ModMensajes::ShowOutcome(borrado, this, target_.NombreEncuesta());
            return;
        }
    }
    escrituras_ = std::move(escrituras);
    EnableWhenDownloading(true);
    cerrarAlCancelar_ = false;
    stNombreProceso_->clear();
    pbProgreso_->setRange(0, 100);
    pbProgreso_->setValue(0);
    auto* run = new GetFileJob(db, this);
    run_ = run;
    connect(run, &Job::Progress, this, [this](qint64 done, qint64 total, const QString& text) {
        pbProgreso_->setRange(0, total > 0 ? int(std::min<qint64>(total, INT_MAX)) : 100);
        pbProgreso_->setValue(int(std::min<qint64>(done, pbProgreso_->maximum())));
        stNombreProceso_->setText(text);
    });
    connect(run, &GetFileJob::Warning, this, [this](const QString& text) {
        // Not from inside the run's slice: a box runs an event loop of its own.
        QTimer::singleShot(0, this, [this, text] {
            ModMensajes::MsgBox2(text, ModMensajes::kCautionIcon, target_.NombreEncuesta(), this);
        });
    });
    connect(run, &Job::Finished, this, [this](const Outcome& result) { Terminado(result); });
    run->Start();
}

void winParametrosBaseDatosAnalyzer::Terminado(const Outcome& result) {
    last_ = result;
    const bool changed = run_ != nullptr && run_->DocumentChanged();
    if (run_ != nullptr) {
        run_->deleteLater();
        run_ = nullptr;
    }
    const bool completo = result.code == GetFileJob::kActualizado && !result.Cancelled();
    const bool ok = result.code == GetFileJob::kActualizado || result.code == GetFileJob::kDataAlDia ||
                    result.code == GetFileJob::kNoHayData;
    // Only a run that brought the server's results in replaces the old ones; the results view on
    // show counts the new results: it follows the document.
    const Outcome fin = escrituras_ != nullptr ? escrituras_->Finish(completo, changed, ok) : Outcome{};
    escrituras_.reset();
    EnableWhenDownloading(false);
    // The run's end changes what the menus offer (nothing runs any more), whatever it wrote.
    SectionContainer::AvisarEstado(target_);
    if (closing_) {
        return;
    }
    // Cancel pressed while the run loaded the replies closes the window too.
    const bool cerrar = result.code == GetFileJob::kActualizado || result.code == GetFileJob::kDataAlDia ||
                        (result.Cancelled() && cerrarAlCancelar_);
    // Not from inside the run's own slice: a box runs an event loop of its own.
    QTimer::singleShot(0, this, [this, ok, cerrar, result, fin] {
        // A survey window that is closing (and so stopped the run) tells nothing.
        if (!VentanaPadre(target_)->isVisible()) {
            return;
        }
        // The old results could not be replaced (a full disk): that first, then the run's end.
        ModMensajes::ShowOutcome(fin, this, target_.NombreEncuesta());
        ModMensajes::ShowOutcome(result, this, target_.NombreEncuesta(),
                                 ok ? ModMensajes::kNoteIcon : ModMensajes::kStopIcon);
        if (cerrar) {
            accept();
        }
    });
}

void winParametrosBaseDatosAnalyzer::Detener() {
    if (run_ != nullptr && run_->IsRunning()) {
        closing_ = true;
        run_->Stop();
    }
}

void winParametrosBaseDatosAnalyzer::pbCancelar_Action() {
    if (bStartUpdate_ && run_ != nullptr) {
        // The fields come back at once; the run's message follows when it has stopped.
        cerrarAlCancelar_ = run_->CurrentStage() == GetFileJob::Stage::Import;
        EnableWhenDownloading(false);
        run_->Cancel();
        return;
    }
    reject();
}

void winParametrosBaseDatosAnalyzer::reject() {
    Detener();
    QDialog::reject();
}

void winParametrosBaseDatosAnalyzer::closeEvent(QCloseEvent* event) {
    Detener();
    QDialog::closeEvent(event);
}

QString winParametrosBaseDatosAnalyzer::kTitulodataBase() {
    return LocalText("winParametrosBaseDatosAnalyzer.kTitulodataBase", "Database Settings");
}

QString winParametrosBaseDatosAnalyzer::kURL() {
    return LocalText("winParametrosBaseDatosAnalyzer.kURL", "URL:");
}

QString winParametrosBaseDatosAnalyzer::kstUsuarioDataBase() {
    return LocalText("winParametrosBaseDatosAnalyzer.kstUsuarioDataBase", "Username:");
}

QString winParametrosBaseDatosAnalyzer::kstClaveDataBase() {
    return LocalText("winParametrosBaseDatosAnalyzer.kstClaveDataBase", "Password:");
}

QString winParametrosBaseDatosAnalyzer::kErrorNecesitaCrearConexionOriginal() {
    return LocalText("ModuloMetodosToolbarAnalisis.kErrorNecesitaCrearConexionOriginal",
                     "Error: The Database Settings should be set up first, in the Design section.");
}
