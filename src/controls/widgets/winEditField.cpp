#include "controls/widgets/winEditField.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/platform/PlatformServices.h"

namespace {

constexpr int kAncho = 350;
constexpr int kAltoMinimo = 268;
constexpr int kAltoMaximo = 32000;
constexpr int kMargen = 20;

}  // namespace

winEditField::winEditField(QWidget* parent) : QDialog(parent) {
    // A frame without a title bar: no caller has a title to give it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("winEditField"));
    setMinimumSize(kAncho, kAltoMinimo);
    setMaximumSize(kAncho, kAltoMaximo);
    resize(kAncho, kAltoMinimo);

    ef_ = new QPlainTextEdit(this);
    ef_->setObjectName(QStringLiteral("ef"));
    ef_->setReadOnly(true);
    // Read-only areas take no keyboard focus by default; this one must, so that the selection
    // shows and can be copied with the keyboard.
    ef_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ef_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ef_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ef_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ef_->setTabChangesFocus(true);
    ef_->installEventFilter(this);

    pushButton1_ = new QPushButton(kCerrar(), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setDefault(true);
    connect(pushButton1_, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(ef_, pushButton1_);
    ef_->setFocus();
}

void winEditField::Mostrar(const QString& text, bool selectAll, QWidget* parent) {
    winEditField viewer(parent);
    viewer.Llenar(text, selectAll);
    viewer.exec();
}

void winEditField::Llenar(const QString& text, bool selectAll) {
    ef_->setPlainText(text);
    if (selectAll) {
        ef_->selectAll();
    } else {
        ef_->moveCursor(QTextCursor::Start);
    }
}

bool winEditField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ef_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pushButton1_->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void winEditField::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The area follows the height; the button keeps 20 pixels from the right and bottom edges.
    ef_->setGeometry(kMargen, 14, width() - 2 * kMargen, height() - 68);
    pushButton1_->setGeometry(width() - kMargen - 95, height() - kMargen - 22, 95, 22);
}

QString winEditField::kCerrar() {
    return LocalText("winEditField.kCerrar", "Close");
}
