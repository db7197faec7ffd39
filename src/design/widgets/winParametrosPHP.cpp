/*
 * Offers the PHP version and line end in two combo boxes whose row numbers are also the indexes of
 * the form's lists. The constructor fills them from a loaded PhpSettingsForm; pbAceptar_Action
 * loads a fresh one, puts the two row numbers in and saves it.
 */
#include "design/widgets/winParametrosPHP.h"

#include <QComboBox>
#include <QPushButton>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/PhpSettingsForm.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

winParametrosPHP::winParametrosPHP(SectionHost& target) : QDialog(target.Window()), target_(target) {
    setObjectName(QStringLiteral("winParametrosPHP"));
    setWindowTitle(PhpSettingsForm::kTituloPHPParametros());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(360, 120);
    CreateControls();
    // Cancel where OK was laid out, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});

    const PhpSettingsForm form = PhpSettingsForm::Load(target_.DBLite());
    // The rows are added in the order of the form's lists, so that form.version and form.endOfLine
    // can be used as row numbers, here and on OK.
    for (const PhpSettingsForm::Version& version : form.versions) {
        pmVersion_->addItem(version.caption, version.id);
    }
    for (const QString& end : form.endsOfLine) {
        pmFinLinea_->addItem(end, end);
    }
    pmVersion_->setCurrentIndex(form.version);
    pmFinLinea_->setCurrentIndex(form.endOfLine);
    // A combo box without a selection has index -1, which turns OK off. The direct call below sets
    // the first state, since connecting reports nothing by itself.
    const auto follow = [this] { pbAceptar_->setEnabled(pmVersion_->currentIndex() >= 0); };
    connect(pmVersion_, &QComboBox::currentIndexChanged, this, follow);
    follow();
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
}

void winParametrosPHP::CreateControls() {
    auto* stVersion = new clsSuperStaticText(PhpSettingsForm::kstPHPVersion(), this);
    stVersion->setGeometry(20, 14, 100, 20);
    pmVersion_ = new QComboBox(this);
    pmVersion_->setObjectName(QStringLiteral("pmVersion"));
    pmVersion_->setGeometry(132, 12, 208, 24);
    auto* stFinLinea = new clsSuperStaticText(PhpSettingsForm::kstPHPFinDeLinea(), this);
    stFinLinea->setGeometry(20, 46, 100, 20);
    pmFinLinea_ = new QComboBox(this);
    pmFinLinea_->setObjectName(QStringLiteral("pmFinLinea"));
    pmFinLinea_->setGeometry(132, 44, 208, 24);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(148, 78, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(250, 78, 90, 22);
    pbCancelar_->setAutoDefault(false);

    // Each call links one pair, so together they make the chain version, line end, OK, Cancel.
    setTabOrder(pmVersion_, pmFinLinea_);
    setTabOrder(pmFinLinea_, pbAceptar_);
    setTabOrder(pbAceptar_, pbCancelar_);
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    // Escape and the close box reject the window as Cancel does.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winParametrosPHP::pbAceptar_Action() {
    if (!target_.PuedeEscribir()) {
        return;
    }
    // The form is loaded again so that anything else it holds comes from the document as it is
    // now. The row numbers still fit as long as Load lists versions and line ends in the same
    // order as on opening.
    PhpSettingsForm form = PhpSettingsForm::Load(target_.DBLite());
    form.version = pmVersion_->currentIndex();
    form.endOfLine = pmFinLinea_->currentIndex();
    // A failed save is shown and returns before accept, so the choices stay on the screen.
    if (const Outcome saved = form.Save(target_.DBLite()); !saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, target_.NombreEncuesta());
        return;
    }
    accept();
}

void winParametrosPHP::Abrir(SectionHost& target) {
    winParametrosPHP window(target);
    window.exec();
}
