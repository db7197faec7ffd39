#include "invitations/widgets/WinInvitarArchivoTexto.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "common/platform/FileTypes.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "invitations/InviteeTextFile.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/InvitationsHost.h"
#include "invitations/widgets/WinInvitaManual.h"
#include "section/SectionHost.h"

namespace {

// The file a typed path names: blanks around it dropped, a leading "~" for the home folder.
QString ArchivoEscrito(const QString& texto) {
    const QString path = texto.trimmed();
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/"))) {
        return QDir::homePath() + path.mid(1);
    }
    return path;
}

}  // namespace

WinInvitarArchivoTexto::WinInvitarArchivoTexto(SectionHost& target, InvitationsHost& section)
    : QDialog(qobject_cast<QWidget*>(&target.Ventana())), target_(target), section_(section) {
    setObjectName(QStringLiteral("WinInvitarArchivoTexto"));
    setWindowTitle(kInvitarUsuariosPorArchivo());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(416, 287);

    auto* gbArchivo = new QGroupBox(kgbSeleccionarArchivo(), this);
    gbArchivo->setObjectName(QStringLiteral("GroupBox2"));
    gbArchivo->setGeometry(20, 14, 376, 92);
    efPathArchivo_ = new QLineEdit(this);
    efPathArchivo_->setObjectName(QStringLiteral("efPathArchivo"));
    efPathArchivo_->setGeometry(32, 45, 252, 22);
    // The field takes a typed or pasted path as well as the one Browse fills in: it is the file
    // Invite reads, so what it shows is always what is invited.
    efPathArchivo_->setClearButtonEnabled(true);
    pbSeleccionarArchivo_ = new QPushButton(kpbBrowse(), this);
    pbSeleccionarArchivo_->setObjectName(QStringLiteral("pbSeleccionarArchivo"));
    pbSeleccionarArchivo_->setGeometry(296, 45, 88, 22);
    pbSeleccionarArchivo_->setAutoDefault(false);
    auto* stEstructura = new QLabel(kstEstructuraArchivo(), this);
    stEstructura->setObjectName(QStringLiteral("stEstructura"));
    stEstructura->setGeometry(32, 79, 352, 20);
    QPalette grey = stEstructura->palette();
    grey.setColor(QPalette::WindowText, QColor(102, 102, 102));
    stEstructura->setPalette(grey);

    auto* gbSeparador = new QGroupBox(kgbSeparador(), this);
    gbSeparador->setObjectName(QStringLiteral("GroupBox1"));
    gbSeparador->setGeometry(20, 111, 376, 90);
    rbPorCommas_ = new QRadioButton(krbPorComas(), this);
    rbPorCommas_->setObjectName(QStringLiteral("rbPorCommas"));
    rbPorCommas_->setGeometry(32, 139, 352, 20);
    rbPorCommas_->setChecked(true);
    rbPorTabulador_ = new QRadioButton(krbPorTabulador(), this);
    rbPorTabulador_->setObjectName(QStringLiteral("rbPorTabulador"));
    rbPorTabulador_->setGeometry(32, 171, 352, 20);
    chkTieneEncabezado_ = new QCheckBox(kchkTieneEncabezado(), this);
    chkTieneEncabezado_->setObjectName(QStringLiteral("chkTieneEncabezado"));
    chkTieneEncabezado_->setGeometry(32, 213, 332, 20);
    // Above their frames, so that the frames never cover them.
    for (QWidget* control :
         {static_cast<QWidget*>(efPathArchivo_), static_cast<QWidget*>(pbSeleccionarArchivo_),
          static_cast<QWidget*>(stEstructura), static_cast<QWidget*>(rbPorCommas_),
          static_cast<QWidget*>(rbPorTabulador_)}) {
        control->raise();
    }

    pbInvitar_ = new QPushButton(WinInvitaManual::kpbInvitar(), this);
    pbInvitar_->setObjectName(QStringLiteral("pbInvitar"));
    pbInvitar_->setGeometry(204, 245, 90, 22);
    pbInvitar_->setDefault(true);
    pbInvitar_->setEnabled(false);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(306, 245, 90, 22);
    pbCancelar_->setAutoDefault(false);
    // Cancel where Invite was laid out, Invite 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbInvitar_, pbCancelar_});

    connect(efPathArchivo_, &QLineEdit::textChanged, this, [this](const QString& text) {
        archivo_ = ArchivoEscrito(text);
        pbInvitar_->setEnabled(!archivo_.isEmpty());
    });
    connect(pbSeleccionarArchivo_, &QPushButton::clicked, this, [this] { pbSeleccionarArchivo_Action(); });
    connect(pbInvitar_, &QPushButton::clicked, this, [this] { pbInvitar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

WinInvitarArchivoTexto* WinInvitarArchivoTexto::Mostrar(SectionHost& target, InvitationsHost& section) {
    auto* window = new WinInvitarArchivoTexto(target, section);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

void WinInvitarArchivoTexto::pbSeleccionarArchivo_Action() {
    const QString filter =
        FileTypes::TxtCsv().Filter() + QStringLiteral(";;") + FileTypes::All_Files().Filter();
    const QFileInfo folder(archivo_);
    const QString chosen = Platform::FileDialogs().OpenFileName(
        kInvitarUsuariosPorArchivo(), folder.isAbsolute() ? folder.absolutePath() : QString(), filter);
    // A cancelled dialog leaves the field, and so the file Invite reads, as it was.
    if (!chosen.isEmpty()) {
        efPathArchivo_->setText(QFileInfo(chosen).absoluteFilePath());
    }
}

void WinInvitarArchivoTexto::pbInvitar_Action() {
    const QString title = target_.NombreEncuesta();
    if (!target_.MensajeGuardarPorObligacion(
            ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(title))) {
        return;
    }
    if (archivo_.isEmpty() || !QFileInfo(archivo_).isFile()) {
        ModMensajes::MsgBox2(kErrorSeleccioneArchivo(), ModMensajes::kStopIcon,
                             QStringLiteral("Orvenda Survey"), this);
        return;
    }
    InviteeTextFile::Format format;
    format.separator = rbPorTabulador_->isChecked() ? QLatin1Char('\t') : QLatin1Char(',');
    format.heading = chkTieneEncabezado_->isChecked() ? InviteeTextFile::Format::Heading::FirstLine
                                                      : InviteeTextFile::Format::Heading::None;
    format.refuseForbidden = true;
    InviteeTextFile::List list;
    QString failure;
    // A file that cannot be read or used is told, and the window stays open for another.
    if (!InviteeTextFile::Read(archivo_, &list, &failure, TextEncoding::Utf8(), format)) {
        ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, title, this);
        return;
    }
    if (list.invitees.isEmpty()) {
        ModMensajes::MsgBox2(kErrorNoHayFormatoEmailEnArchivo(), ModMensajes::kStopIcon, title, this);
        return;
    }
    // What was left out of the file is told before anyone is invited.
    if (!list.notes.isEmpty()) {
        ModMensajes::MsgBox2(list.notes.join(QStringLiteral("\n\n")), ModMensajes::kCautionIcon, title, this);
    }
    // A start the section refused (a question about the e-mail that the author cancelled among
    // them) leaves the window as it was.
    const QPointer<WinInvitarArchivoTexto> self(this);
    if (section_.IniciarInvitacion(list.invitees) && self != nullptr) {
        accept();
    }
}

QString WinInvitarArchivoTexto::kInvitarUsuariosPorArchivo() {
    return LocalText("WinInvitarArchivoTexto.kInvitarUsuariosPorArchivo", "Invite Users - From Text File");
}

QString WinInvitarArchivoTexto::kgbSeleccionarArchivo() {
    return LocalText("WinInvitarArchivoTexto.kgbSeleccionarArchivo", "Select Text File:");
}

QString WinInvitarArchivoTexto::kpbBrowse() {
    return LocalText("WinInvitarArchivoTexto.kpbBrowse", "Browse...");
}

QString WinInvitarArchivoTexto::kstEstructuraArchivo() {
    return LocalText("WinInvitarArchivoTexto.kstEstructuraArchivo",
                     "File structure: E-mail, [Name], [Extra Data]");
}

QString WinInvitarArchivoTexto::kgbSeparador() {
    return LocalText("WinInvitarArchivoTexto.kgbSeparador", "Delimited by");
}

QString WinInvitarArchivoTexto::krbPorComas() {
    return LocalText("WinInvitarArchivoTexto.krbPorComas", "CSV - Comma Separated Values");
}

QString WinInvitarArchivoTexto::krbPorTabulador() {
    return LocalText("WinInvitarArchivoTexto.krbPorTabulador", "TAB - Tab Separated Text");
}

QString WinInvitarArchivoTexto::kchkTieneEncabezado() {
    return LocalText("WinInvitarArchivoTexto.kchkTieneEncabezado", "First row contains column names");
}

QString WinInvitarArchivoTexto::kErrorSeleccioneArchivo() {
    return LocalText("WinInvitarArchivoTexto.kErrorSeleccioneArchivo",
                     "Error: Please select a valid file before you continue.");
}

QString WinInvitarArchivoTexto::kErrorNoHayFormatoEmailEnArchivo() {
    return LocalText("WinInvitarArchivoTexto.kErrorNoHayFormatoEmailEnArchivo",
                     "Error: The file does not have a valid format.");
}
