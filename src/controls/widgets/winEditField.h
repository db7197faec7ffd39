// winEditField: the viewer of a list cell's long text: a small modal window with a read-only,
// wrapping, scrolling text area and a Close button. The text can be read, selected and copied,
// not changed. Return, Enter and Escape close it as Close does. It can be made taller, not wider.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

class winEditField final : public QDialog {
    Q_OBJECT

  public:
    explicit winEditField(QWidget* parent = nullptr);

    // Shows the text in a fresh viewer over the parent, all of it selected when selectAll is
    // true; returns once the viewer has closed.
    static void Mostrar(const QString& text, bool selectAll, QWidget* parent);
    // Fills the viewer without showing it.
    void Llenar(const QString& text, bool selectAll);

    QPlainTextEdit* ef() const { return ef_; }
    QPushButton* PushButton1() const { return pushButton1_; }

    static QString kCerrar();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPlainTextEdit* ef_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
};
