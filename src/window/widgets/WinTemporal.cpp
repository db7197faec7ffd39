#include "window/widgets/WinTemporal.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WinTemporal::WinTemporal(QWidget* parent) : QWidget(parent, Qt::Window), textArea_(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WinTemporal"));
    textArea_->setObjectName(QStringLiteral("TextArea1"));
    textArea_->setLineWrapMode(QPlainTextEdit::NoWrap);
    textArea_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textArea_);
    resize(600, 400);
}

WinTemporal* WinTemporal::Mostrar(const QString& title, const QString& text, QWidget* parent) {
    auto* window = new WinTemporal(parent);
    window->setWindowTitle(title);
    window->textArea_->setPlainText(text);
    window->show();
    return window;
}
