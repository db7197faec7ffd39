#include "window/widgets/WinTemporal.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <algorithm>

#include "common/platform/PlatformServices.h"

WinTemporal::WinTemporal(QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      textArea_(new QPlainTextEdit(this)),
      label_(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinTemporal"));
    setWindowTitle(kTitulo());
    label_->setObjectName(QStringLiteral("Label1"));
    // A doubled ampersand stands for one, as in a caption; a label shows text as it is.
    label_->setText(kAvisoBeta().replace(QLatin1String("&&"), QLatin1String("&")));
    label_->setTextFormat(Qt::PlainText);
    textArea_->setObjectName(QStringLiteral("TextArea1"));
    textArea_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The notice stays where it stands, anchored to the top and left edges.
    label_->setGeometry(20, 13, 560, 20);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 400);
    setTabOrder(textArea_, label_);
}

void WinTemporal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Anchored to every edge: margins of 20 left, right and bottom, under the notice.
    textArea_->setGeometry(20, 45, std::max(0, width() - 40), std::max(0, height() - 65));
}

WinTemporal* WinTemporal::Mostrar(const QString& text, QWidget* parent) {
    auto* window = new WinTemporal(parent);
    window->textArea_->setPlainText(text);
    window->show();
    return window;
}

QString WinTemporal::kTitulo() {
    return LocalText("WinTemporal.kTitulo", "Untitled");
}

QString WinTemporal::kAvisoBeta() {
    return QStringLiteral("This window && menu should only appear in beta releases");
}
