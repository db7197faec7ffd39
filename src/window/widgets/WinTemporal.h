// WinTemporal: a plain window that shows a text made by a command (the survey's configuration
// lines) in an editable text area, for the user to read and copy. It keeps only its copy of the
// text, stores it nowhere, and goes when the user closes it or its survey window closes.
#pragma once

#include <QWidget>

class QPlainTextEdit;

class WinTemporal final : public QWidget {
    Q_OBJECT

  public:
    // Shows the text in a new window of the parent, not modal.
    static WinTemporal* Mostrar(const QString& title, const QString& text, QWidget* parent);

    QPlainTextEdit* TextArea1() const { return textArea_; }

  private:
    explicit WinTemporal(QWidget* parent);

    QPlainTextEdit* textArea_;
};
