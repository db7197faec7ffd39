// InputBox: the program's prompt for one line of text: a small modal window with the prompt, a
// text field, Cancel and OK. One window serves every caller (InputBox::Instancia); OK and Cancel
// only hide it, so the next prompt reuses it. It knows nothing of surveys and writes nothing.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class InputBox final : public QDialog {
    Q_OBJECT

  public:
    // The shared window: the one made earlier unless it was closed, else a new one.
    static InputBox& Instancia();

    // The typed text after OK (never empty: OK waits for a character; not trimmed), the empty
    // text after Cancel. The title is the program's name, the field empty, centred, 12 points.
    static QString ShowDialog(const QString& prompt);
    // The full form: an empty title is the program's name; left or top below 1 centre the window
    // on that axis, beyond the screen they are pulled back 50 pixels inside it; the font size is
    // held between 7 and 72 points; an empty font name is the system font.
    QString ShowDialog(const QString& prompt, QString title, const QString& defaultValue, int left, int top,
                       const QString& fontName, int fontSize);

    QLabel* lblPrompt() const { return lblPrompt_; }
    QLineEdit* txtValue() const { return txtValue_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    bool m_Canceled = false;

    static constexpr int kAncho = 366;
    static constexpr int kAlto = 90;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    InputBox();

    QLabel* lblPrompt_;
    QLineEdit* txtValue_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};
