// winOpcionesGuardarComo: the Save As options of a survey window: whether the copy leaves out the
// downloaded results and the invited users. A survey with neither respondents nor invitees has
// nothing to leave out, and the copy starts at once. After OK the save dialog asks for the new
// file, and clsEstructura::CopiarArchivo writes the copy, unsaved changes included.
#pragma once

#include <QDialog>
#include <QString>

#include "common/platform/Outcome.h"

class QCheckBox;
class SectionHost;

class winOpcionesGuardarComo final : public QDialog {
    Q_OBJECT

  public:
    // Runs the options (when there is something to leave out), the save dialog and the copy for
    // the window, and tells what went wrong. Done with the copy's path; Nothing when no copy was
    // written for a cancel or the survey's own file chosen (which is saved instead), Refused
    // for a copy refused.
    static OutcomeWith<QString> Ejecutar(SectionHost& target);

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
