#include "app/widgets/winNuevaVersion.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "app/gRutinasGlobales.h"
#include "common/platform/MakerSite.h"
#include "common/platform/PlatformServices.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

winNuevaVersion::winNuevaVersion(const QString& versionText, const QString& title, QWidget* parent,
                                 const QString& productPage, const QString& download)
    : QDialog(parent) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(561, 128);

    pushButton1_ = new QPushButton(kpbIrAlSitioNuevaVersion(), this);
    pushButton1_->setGeometry(64, 86, 140, 26);
    pushButton2_ = new QPushButton(kpbDescargarNuevaVersion(), this);
    pushButton2_->setGeometry(216, 86, 140, 26);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(368, 86, 140, 26);
    for (QPushButton* button : {pushButton1_, pushButton2_, pbCancelar_}) {
        button->setAutoDefault(false);
    }
    chkNoMostrarDeNuevo_ = new QCheckBox(kchkNoMostrarMasMensaje(), this);
    chkNoMostrarDeNuevo_->setGeometry(64, 56, 426, 20);

    auto* canvas1 = new QLabel(this);
    canvas1->setGeometry(20, 14, 32, 32);
    canvas1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    stTexto_ = new QLabel(gRutinasGlobales::TextoNuevaVersion(versionText), this);
    stTexto_->setGeometry(64, 14, 477, 32);
    stTexto_->setTextFormat(Qt::PlainText);
    stTexto_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // A build without the maker's web address has nowhere to send the user.
    pushButton1_->setEnabled(!productPage.isEmpty());
    pushButton2_->setEnabled(!download.isEmpty());
    connect(pushButton1_, &QPushButton::clicked, this, [this, productPage] { AbrirYCerrar(productPage); });
    connect(pushButton2_, &QPushButton::clicked, this, [this, download] { AbrirYCerrar(download); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winNuevaVersion::Mostrar(const QString& versionText, QWidget* parent) {
    winNuevaVersion notice(versionText, Platform::ProductName(), parent);
    notice.exec();
}

void winNuevaVersion::AbrirYCerrar(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
    accept();
}

void winNuevaVersion::done(int result) {
    if (!stored_) {
        stored_ = true;
        // The box can only switch the automatic check off: a notice that a check asked for by the
        // user brought while the automatic check is off leaves it off.
        clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
        const bool automatic =
            !chkNoMostrarDeNuevo_->isChecked() && gRutinasGlobales::ChequeoAutomaticoActivo();
        preferences.AsignarVersionPrograma(Platform::Application().VersionText(), automatic);
    }
    QDialog::done(result);
}

QString winNuevaVersion::DefaultProductPage() {
    return MakerSite::kURLPaginaProducto();
}

QString winNuevaVersion::DefaultDownload() {
    return MakerSite::kURLDescarga();
}

QString winNuevaVersion::kpbDescargarNuevaVersion() {
    return LocalText("winNuevaVersion.kpbDescargarNuevaVersion", "Download Application");
}

QString winNuevaVersion::kpbIrAlSitioNuevaVersion() {
    return LocalText("winNuevaVersion.kpbIrAlSitioNuevaVersion", "Go to Web Site");
}

QString winNuevaVersion::kchkNoMostrarMasMensaje() {
    return LocalText("winNuevaVersion.kchkNoMostrarMasMensaje", "Do not show this message again.");
}

namespace gRutinasGlobales {

int MensajeExisteNuevaVersion(const QString& versionText, QWidget* parent) {
    if (!ChequeoAutomaticoActivo()) {
        return -1;
    }
    winNuevaVersion::Mostrar(versionText, parent);
    return 0;
}

}  // namespace gRutinasGlobales
