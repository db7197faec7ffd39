// winOpcionesGuardarComo: the Save As options of a survey window: whether the copy leaves out the
// downloaded results and the invited users. A survey with neither respondents nor invitees has
// nothing to leave out, and the copy starts at once. OK hands the choices to
// clsEstructura::CopiarArchivo, which asks for the new file and writes the copy, unsaved changes
// included.
#pragma once

#include <QDialog>

class QCheckBox;
class winPrincipal;

class winOpcionesGuardarComo final : public QDialog {
    Q_OBJECT

  public:
    // Runs the options (when there is something to leave out) and the copy for the window. True
    // only when a copy was written; the window's fldGuardarComo then names it.
    static bool Ejecutar(winPrincipal& target);

    QCheckBox* chkNoResultados() const { return noResults_; }
    QCheckBox* chkNoInvitados() const { return noInvitees_; }

    static QString kGuardarComo();
    static QString kckNoResultados();
    static QString kckNoInvitados();

  private:
    winOpcionesGuardarComo(QWidget* parent, bool inviteesChoice);

    QCheckBox* noResults_;
    QCheckBox* noInvitees_;
};
