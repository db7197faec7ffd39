// WinInvitarArchivoTexto: the "Invite Users - From Text File" window of one survey window. The
// user picks a text file of invitees (with Browse, or by typing its path into the field), says whether its
// columns are separated by commas or TABs and whether its first line holds column names; Invite asks for a
// save when the document has unsaved changes, reads the file (InviteeTextFile, as the user said), tells why
// it cannot be used and stays open, or hands the people to the Invitations section's run and closes once
// the run has started (a start the section refuses leaves the window as it was).
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SectionHost;
class InvitationsHost;

class WinInvitarArchivoTexto final : public QDialog {
    Q_OBJECT

  public:
    // The Invitations section that opens it runs what it starts.
    WinInvitarArchivoTexto(SectionHost& target, InvitationsHost& section);

    // Invitations > Invite Users > From Text File: the window for the survey window, shown without
    // waiting for it (modal to the application), deleted when it closes.
    static WinInvitarArchivoTexto* Mostrar(SectionHost& target, InvitationsHost& section);

    void pbSeleccionarArchivo_Action();
    void pbInvitar_Action();

    // The file the path field names (Browse fills the field in).
    QString Archivo() const { return archivo_; }
    QLineEdit* efPathArchivo() const { return efPathArchivo_; }
    QPushButton* pbSeleccionarArchivo() const { return pbSeleccionarArchivo_; }
    QRadioButton* rbPorCommas() const { return rbPorCommas_; }
    QRadioButton* rbPorTabulador() const { return rbPorTabulador_; }
    QCheckBox* chkTieneEncabezado() const { return chkTieneEncabezado_; }
    QPushButton* pbInvitar() const { return pbInvitar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString kInvitarUsuariosPorArchivo();
    static QString kgbSeleccionarArchivo();
    static QString kpbBrowse();
    static QString kstEstructuraArchivo();
    static QString kgbSeparador();
    static QString krbPorComas();
    static QString krbPorTabulador();
    static QString kchkTieneEncabezado();
    static QString kErrorSeleccioneArchivo();
    static QString kErrorNoHayFormatoEmailEnArchivo();

  private:
    SectionHost& target_;
    InvitationsHost& section_;
    QString archivo_;
    QLineEdit* efPathArchivo_ = nullptr;
    QPushButton* pbSeleccionarArchivo_ = nullptr;
    QRadioButton* rbPorCommas_ = nullptr;
    QRadioButton* rbPorTabulador_ = nullptr;
    QCheckBox* chkTieneEncabezado_ = nullptr;
    QPushButton* pbInvitar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
};
