// WinTemporal: a plain window that shows a text made by a command (the survey's configuration
// lines) in an editable text area under a one-line notice, for the user to read and copy. It keeps
// only its copy of the text, stores it nowhere, and goes when the user closes it or its survey
// window closes.
#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

class WinTemporal final : public QWidget {
    Q_OBJECT

  public:
    // Shows the text in a new window of the parent, not modal; every window is "Untitled".
    static WinTemporal* Mostrar(const QString& text, QWidget* parent);

    QPlainTextEdit* TextArea1() const { return textArea_; }
    QLabel* Label1() const { return label_; }

    static QString kTitulo();
    // The notice above the text, "&&" standing for one shown ampersand.
    static QString kAvisoBeta();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    explicit WinTemporal(QWidget* parent);

    QPlainTextEdit* textArea_;
    QLabel* label_;
};
