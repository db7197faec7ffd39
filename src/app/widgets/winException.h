// winException: the window shown for a failure that no handler caught. It tells the user what went
// wrong and offers Quit, Report and Continue. Report first shows the user the exact text that
// would leave the machine (without statement texts or the values written into them), then posts
// it in the background while the window says so, and ends with the receiver's thanks or the
// reason it failed. Report is off when the build names no receiver. One window at a time: the
// accessor gives the open one or makes it; the application's handler closes it after each error.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <exception>
#include <functional>

class CrashReportSender;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class winException final : public QDialog {
  public:
    // address: where Report posts (invalid: Report is off).
    explicit winException(QUrl address, QWidget* parent = nullptr);
    ~winException() override;

    // The window open now, or a new one for the address in the application state; whoever made
    // it through here deletes it when done.
    static winException* Instancia();
    // The open window, or null.
    static winException* Abierta();

    // Shows the failure modally; true after Report or Continue, false after Quit.
    bool ManejoExcepciones(const std::exception& failure);
    // Fills the report line and the shown message for the failure, without showing the window.
    void Preparar(const std::exception& failure);

    bool Retorno() const { return retorno_; }
    bool SalirPedido() const { return salirPedido_; }
    const QString& MensajeError() const { return mensajeError_; }

    QLabel* StaticText2() const { return staticText2_; }
    QPlainTextEdit* stBug() const { return stBug_; }
    QLabel* StaticText3() const { return staticText3_; }
    QPlainTextEdit* efDescribe() const { return efDescribe_; }
    QPushButton* pbExit() const { return pbExit_; }
    QPushButton* pbReport() const { return pbReport_; }
    QPushButton* pbContinue() const { return pbContinue_; }

    void pbExit_Action();
    void pbReport_Action();
    void pbContinue_Action();

    // Asks the user whether the text shown may be sent; by default the preview window. Tests
    // answer it themselves.
    using Confirmation = std::function<bool(const QString& text, QWidget* parent)>;
    static void SetConfirmation(Confirmation confirmation);

  protected:
    // Neither Escape nor Return ends the window: the three buttons are the only ways out.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void ReportEnviado(bool sent, const QString& text);
    void Terminar(bool retorno);

    QUrl address_;
    bool retorno_ = false;
    bool salirPedido_ = false;
    bool enviando_ = false;
    QString mensajeError_;
    QString version_;
    QLabel* staticText2_ = nullptr;
    QPlainTextEdit* stBug_ = nullptr;
    QLabel* staticText3_ = nullptr;
    QPlainTextEdit* efDescribe_ = nullptr;
    QPushButton* pbExit_ = nullptr;
    QPushButton* pbReport_ = nullptr;
    QPushButton* pbContinue_ = nullptr;
    CrashReportSender* sender_ = nullptr;
};
