/*
 * Asks for one line of text in a modal box and returns it, or an empty string on cancel. A single
 * instance is built on first use and reused, so ShowDialog resets the place, font, texts and
 * cancel flag at each call before it runs the dialog. The buttons only set that flag and hide the
 * box, which ends exec().
 */
#include "analysis/widgets/InputBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "common/platform/PlatformServices.h"

namespace {

// The pointer turns null if the dialog is destroyed, and Instancia then builds a new one instead
// of using a dead object.
QPointer<InputBox>& Compartida() {
    static QPointer<InputBox> instance;
    return instance;
}

}  // namespace

InputBox& InputBox::Instancia() {
    QPointer<InputBox>& instance = Compartida();
    if (instance.isNull()) {
        instance = new InputBox();
    }
    return *instance;
}

InputBox::InputBox()
    : lblPrompt_(new QLabel(QStringLiteral("Label:"), this)),
      txtValue_(new QLineEdit(this)),
      cmdOK_(new QPushButton(LocalText("App.kpbAceptar", "OK"), this)),
      cmdCancel_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    setObjectName(QStringLiteral("InputBox"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kAncho, kAlto);
    lblPrompt_->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt_->setGeometry(16, 14, 120, 20);
    txtValue_->setObjectName(QStringLiteral("txtValue"));
    txtValue_->setGeometry(154, 14, 192, 22);
    // Cancel on the left, OK on the right, as the platform places them.
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(154, 48, 90, 22);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(256, 48, 90, 22);
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_->setAutoDefault(false);
    setTabOrder(txtValue_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    txtValue_->installEventFilter(this);
    connect(txtValue_, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdOK_->setEnabled(!text.isEmpty()); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        // Hiding does not emit rejected, so the flag set here survives until ShowDialog reads it.
        m_Canceled = false;
        hide();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        m_Canceled = true;
        hide();
    });
    // Escape cancels as the Cancel button does.
    connect(this, &QDialog::rejected, this, [this] { m_Canceled = true; });
}

QString InputBox::ShowDialog(const QString& prompt) {
    // Zero for left and top centres the box, and the empty title becomes the product name.
    return Instancia().ShowDialog(prompt, {}, {}, 0, 0, {}, 12);
}

QString InputBox::ShowDialog(const QString& prompt, QString title, const QString& defaultValue, int left,
                             int top, const QString& fontName, int fontSize) {
    if (title.isEmpty()) {
        title = Platform::ProductName();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Positions count from the corner of the available area. On a width of 1920, a left of 2000
    // becomes 1870, while anything below 1 is centred.
    if (available.width() < left) {
        left = available.width() - 50;
    }
    if (available.height() < top) {
        top = available.height() - 50;
    }
    // A size of 3 becomes 7, and 100 becomes 72.
    fontSize = std::clamp(fontSize, 7, 72);
    if (left < 1) {
        left = (available.width() - kAncho) / 2;
    }
    if (top < 1) {
        top = (available.height() - kAlto) / 2;
    }
    move(available.left() + left, available.top() + top);
    setWindowTitle(QStringLiteral("  ") + title);
    QFont font = fontName.isEmpty() ? QFont() : QFont(fontName);
    font.setPointSize(fontSize);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    txtValue_->setFont(font);
    txtValue_->setText(defaultValue);
    // Needed besides the textChanged handler: setting the text the field already holds sends no
    // signal.
    cmdOK_->setEnabled(!defaultValue.isEmpty());
    lblPrompt_->setFont(font);
    lblPrompt_->setText(prompt);
    txtValue_->setFocus();
    // Cancelled unless OK says otherwise, and an earlier call's answer cannot linger in the shared
    // instance.
    m_Canceled = true;
    exec();
    // OK is disabled while the field is empty, so an empty result means cancel.
    return m_Canceled ? QString() : txtValue_->text();
}

bool InputBox::eventFilter(QObject* watched, QEvent* event) {
    // Typing replaces the value the field was given.
    if (watched == txtValue_ && event->type() == QEvent::FocusIn) {
        // Delayed until the current events are done, because a click that gives the focus would
        // then place the cursor and drop the selection.
        QTimer::singleShot(0, txtValue_, [field = QPointer<QLineEdit>(txtValue_)] {
            if (field) {
                field->selectAll();
            }
        });
    }
    return QDialog::eventFilter(watched, event);
}
