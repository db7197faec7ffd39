// winNuevaVersion: the notice that a newer version of the program exists, with the buttons that
// open the maker's product page and the download in the web browser, and the box that switches
// the notice (and the automatic check) off. However it closes, it stores the running version and
// the automatic-check switch in the preferences in force. Also here: the routine of
// gRutinasGlobales that shows it after an automatic check, only while the preferences want it.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

class winNuevaVersion final : public QDialog {
    Q_OBJECT

  public:
    // versionText: the version as the update service shows it (from the network: only the
    // characters of a version text are shown); title: the window's title; the addresses of the
    // product page and the download (empty: that button is off), the maker's by default.
    winNuevaVersion(const QString& versionText, const QString& title, QWidget* parent = nullptr,
                    const QString& productPage = DefaultProductPage(),
                    const QString& download = DefaultDownload());

    // Shows the notice modally over the parent; returns when it has closed.
    static void Mostrar(const QString& versionText, QWidget* parent);

    QLabel* stTexto() const { return stTexto_; }
    QCheckBox* chkNoMostrarDeNuevo() const { return chkNoMostrarDeNuevo_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString DefaultProductPage();
    static QString DefaultDownload();
    static QString kpbDescargarNuevaVersion();
    static QString kpbIrAlSitioNuevaVersion();
    static QString kchkNoMostrarMasMensaje();

  protected:
    // Every way of closing ends here: the buttons, Escape and the close box.
    void done(int result) override;

  private:
    void AbrirYCerrar(const QString& address);

    QLabel* stTexto_ = nullptr;
    QCheckBox* chkNoMostrarDeNuevo_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    bool stored_ = false;
};

namespace gRutinasGlobales {

// After the automatic check: when the automatic version check is on in the preferences in force,
// shows the notice for the version over the parent and returns 0 once it has closed; otherwise
// shows nothing and returns -1.
int MensajeExisteNuevaVersion(const QString& versionText, QWidget* parent = nullptr);

}  // namespace gRutinasGlobales
