/*
 * Shows one failure in a modal window and turns the user's button into two flags that the caller
 * reads afterwards. Preparar builds two texts from the failure, one to show and one to report;
 * Report adds the user's steps, asks for consent, sends in the background and ends the window when
 * the reply comes. Quit sets salirPedido_, while Report and Continue end through Terminar with
 * retorno_ true. closeEvent reads the same flags to decide whether a close may pass.
 */
#include "app/widgets/winException.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/CrashReport.h"
#include "app/CrashReportSender.h"
#include "app/widgets/CrashReportPreview.h"
#include "common/platform/ErrorNames.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "preferences/AppState.h"

namespace {

// The controls below are placed for this size with margins of 20: 20 + 409 + 20 = 449 across, and
// 302 + 22 + 20 = 344 down.
constexpr int kAncho = 449;
constexpr int kAlto = 344;

// The guarded pointer turns null by itself when the window is deleted, so nothing has to
// unregister it. Only Instancia sets it: a window made directly with the constructor is not found
// by Abierta.
QPointer<winException>& Current() {
    static QPointer<winException> current;
    return current;
}

// Empty until SetConfirmation is called; pbReport_Action then uses the preview window.
winException::Confirmation& Confirm() {
    static winException::Confirmation confirm;
    return confirm;
}

QLabel* BoldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QPlainTextEdit* TextArea(QWidget* parent) {
    auto* area = new QPlainTextEdit(parent);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control instead of typing a tab, which would trap keyboard users in
    // the text.
    area->setTabChangesFocus(true);
    return area;
}

}  // namespace

winException::winException(QUrl address, QWidget* parent) : QDialog(parent), address_(std::move(address)) {
    setWindowTitle(CrashReport::kErrorInterno());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kAncho, kAlto);
    version_ = Platform::Application().VersionText();
    CreateControls();
}

winException::~winException() = default;

winException* winException::Instancia() {
    if (Current().isNull()) {
        Current() = new winException(AppState::Get().DireccionReporteErrores);
    }
    return Current().data();
}

winException* winException::Abierta() {
    return Current().data();
}

void winException::SetConfirmation(Confirmation confirmation) {
    Confirm() = std::move(confirmation);
}

void winException::CreateControls() {
    staticText2_ = BoldLabel(CrashReport::kBugInformation(), this);
    staticText2_->setGeometry(20, 14, 409, 20);

    stBug_ = TextArea(this);
    stBug_->setGeometry(20, 46, 409, 100);
    stBug_->setReadOnly(true);
    stBug_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // White and black are set explicitly, so the read-only text looks the same under a dark
    // desktop theme.
    QPalette paper = stBug_->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    stBug_->setPalette(paper);

    staticText3_ = BoldLabel(CrashReport::kDescribeSteps(), this);
    staticText3_->setGeometry(20, 158, 409, 20);

    efDescribe_ = TextArea(this);
    efDescribe_->setGeometry(20, 190, 409, 100);
    efDescribe_->setPlainText(CrashReport::kDescribeText());

    pbExit_ = new QPushButton(CrashReport::kAccionButton(), this);
    pbExit_->setGeometry(20, 302, 90, 22);
    pbReport_ = new QPushButton(CrashReport::kAlternateButton(), this);
    pbReport_->setGeometry(122, 302, 205, 22);
    pbContinue_ = new QPushButton(CrashReport::kCancelButton(), this);
    pbContinue_->setGeometry(339, 302, 90, 22);
    // In a dialog, push buttons are auto-default and Return could press one of them; here no
    // button may be pressed by accident.
    for (QPushButton* button : {pbExit_, pbReport_, pbContinue_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The button stays visible but disabled, and its tooltip gives the reason. pbReport_Action
    // checks the enabled state too, since it is public and can be called without a click.
    if (!address_.isValid() || address_.isEmpty()) {
        pbReport_->setEnabled(false);
        pbReport_->setToolTip(CrashReport::kReporteDesactivado());
    }

    setTabOrder(stBug_, efDescribe_);
    setTabOrder(efDescribe_, pbExit_);
    setTabOrder(pbExit_, pbReport_);
    setTabOrder(pbReport_, pbContinue_);

    connect(pbExit_, &QPushButton::clicked, this, [this] { pbExit_Action(); });
    connect(pbReport_, &QPushButton::clicked, this, [this] { pbReport_Action(); });
    connect(pbContinue_, &QPushButton::clicked, this, [this] { pbContinue_Action(); });
}

bool winException::ManejoExcepciones(const std::exception& failure) {
    // A failure in the middle of a long command may leave a busy cursor behind.
    while (QGuiApplication::overrideCursor() != nullptr) {
        // Override cursors form a stack and each call takes off one, hence the loop until none is
        // left.
        QGuiApplication::restoreOverrideCursor();
    }
    // The texts must be filled before exec(), which returns only when a button has ended the
    // window.
    Preparar(failure);
    exec();
    return retorno_;
}

// The name is worked out once and used in both texts. The report line takes its message from
// MensajeParaReporte and the shown text from MensajeDe, so the two may differ.
void winException::Preparar(const std::exception& failure) {
    const QString name = gRutinasGlobales::ErrorName(failure);
    mensajeError_ = CrashReport::LineaReporte(version_, name, CrashReport::MensajeParaReporte(failure),
                                              CrashReport::PilaParaReporte(failure));
    stBug_->setPlainText(CrashReport::MensajeMostrado(name, CrashReport::MensajeDe(failure)));
}

void winException::pbExit_Action() {
    // The application's handler ends the program once this window is gone.
    salirPedido_ = true;
    // Rejected is 0, the same result() as a window nobody has answered. closeEvent can tell the
    // two apart only by salirPedido_, which is therefore set first; retorno_ stays false.
    done(QDialog::Rejected);
}

void winException::pbContinue_Action() {
    Terminar(true);
}

void winException::pbReport_Action() {
    if (enviando_ || !pbReport_->isEnabled()) {
        return;
    }
    // Kept in a local until the user agrees. If it went into mensajeError_ at once, declining and
    // pressing Report again would add the steps a second time.
    const QString line = CrashReport::ConPasos(mensajeError_, efDescribe_->toPlainText());
    // The text to confirm and the body to send both come from these fields, so a change here
    // reaches what the user reads as well as what is posted.
    const CrashReport::Campos fields = CrashReport::CamposReporte(line, version_);
    const QString shown = CrashReport::TextoVisible(fields);
    const bool confirmed =
        Confirm() ? Confirm()(shown, this) : CrashReportPreview::Confirmar(shown, address_.host(), this);
    if (!confirmed) {
        return;
    }
    mensajeError_ = line;
    enviando_ = true;
    // With all three buttons off, the window cannot be ended while the report is under way;
    // ReportEnviado ends it.
    for (QPushButton* button : {pbExit_, pbReport_, pbContinue_}) {
        button->setEnabled(false);
    }
    efDescribe_->setReadOnly(true);
    pbReport_->setText(CrashReport::kEnviando());
    sender_ = new CrashReportSender(address_, this);
    // The box that ends the report opens after the reply handler has returned.
    connect(sender_, &CrashReportSender::Finished, this, &winException::ReportEnviado, Qt::QueuedConnection);
    sender_->Send(CrashReport::CuerpoFormulario(fields));
}

// Runs once the sending is over, whether it worked or not. Either way the window ends with
// retorno_ true, so a failed report does not stop the program from going on.
void winException::ReportEnviado(bool sent, const QString& text) {
    enviando_ = false;
    ModMensajes::MsgBox2(sent ? CrashReport::kMensajeFinal() + text : CrashReport::kNoEnviado().arg(text),
                         this);
    Terminar(true);
}

void winException::Terminar(bool retorno) {
    retorno_ = retorno;
    done(QDialog::Accepted);
}

// The keys are swallowed here because QDialog would reject the window on Escape. A Return typed in
// the description is taken by the text area first and still makes a new line.
void winException::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void winException::closeEvent(QCloseEvent* event) {
    // No close box: a close from the window system waits for one of the three buttons, but the
    // program's own close of a finished window goes through.
    if (isVisible() && result() == 0 && !salirPedido_ && !retorno_) {
        // Also the case while a report is being sent: no flag is set until the reply, so the
        // window stays.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
