// winDescartarUsusarios: the Discard Users window of one survey window. It lists every local
// respondent with a check box (discarded) and the note kept with the discard. OK stores the list
// and deletes the discarded respondents' answers, all at once or not at all, then rebuilds the
// answer counts and every filter; "OK/Update Database" does the same and then opens the Update
// Database window, whose run replaces the local results (so that respondents taken off the list
// get their answers back) and keeps them when it does not complete.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class SortableListbox;
class SectionContainer;
class SectionHost;

class winDescartarUsusarios final : public QDialog {
    Q_OBJECT

  public:
    // The Analysis section that opens it shows the results again after a discard.
    winDescartarUsusarios(SectionHost& target, SectionContainer& seccion);

    // Analysis > Database > Discard Users (susid 0), or a search hit in a discarded respondent's
    // note: the window with that respondent's row selected, shown modal to the application
    // without waiting for it and deleted when it closes.
    static winDescartarUsusarios* MenuDescartarUsuarios(SectionHost& target, SectionContainer& seccion,
                                                        int susid);

    void pbAceptar_Action();
    void pbAceptarActualizar_Action();

    SortableListbox* lbUsuarios() const { return lbUsuarios_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    QPushButton* pbAceptarActualizar() const { return pbAceptarActualizar_; }
    int ColumnaNota() const { return columnaNota_; }

    static QString kDescartarUsuarios();
    static QString kMensaje();
    static QString kNada();
    static QString kIDUsuario();
    static QString kNombreUsuario();
    static QString kNota();
    static QString kpbAceptarActualizar();
    static QString kBorrarActualizar();

  private:
    void lbUsuarios_Open();
    void lbUsuarios_CheckChanged(int row);
    // Stores the list; false (the failure told) when nothing could be stored.
    bool AceptarCambios();

    SectionHost& target_;
    SectionContainer& seccion_;
    bool esInvitacion_ = false;
    int columnaNota_ = 2;
    SortableListbox* lbUsuarios_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    QPushButton* pbAceptarActualizar_ = nullptr;
};
