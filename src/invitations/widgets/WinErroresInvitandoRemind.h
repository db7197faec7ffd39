// WinErroresInvitandoRemind: the "Send Invitation Reminders" window of one survey window. It lists
// people with a tick each, their status and when their last reminder went: after an invitation
// run, those the survey script had invited before and who have not answered, or whose invitation
// e-mail may not have gone (error mode); on request, every invitee who has not answered. Whom the
// reminder round still open has reached says so and starts unticked. Send Reminder runs a
// reminder run (RecordatorioJob) over the ticked rows; the run writes each row's result into its
// status and unticks it, shows its progress in the window, and closes the window once it has gone
// through everyone. While it runs, closing the window asks to stop it, and stops it before the
// window goes.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "invitations/InvitationRun.h"
#include "invitations/RecordatorioJob.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class SectionHost;
class InvitationsHost;

class WinErroresInvitandoRemind final : public QDialog, public InvitationRunListener {
    Q_OBJECT

  public:
    // The Invitations section that opens it runs what it starts.
    WinErroresInvitandoRemind(SectionHost& target, InvitationsHost& section);
    ~WinErroresInvitandoRemind() override;

    // The window for the survey window, shown without waiting for it (modal to the application),
    // deleted when it closes; filled by one of the two next.
    static WinErroresInvitandoRemind* Mostrar(SectionHost& target, InvitationsHost& section);
    // Error mode: the people of a run offered for a reminder, their status the run's text.
    void SetRemindPorErrores(const QList<InviteeReport>& reports);
    // Not-answered mode: every invitee of the document who has not answered.
    void SetRemindPorNoContestados();

    // Send Reminder: the ticked rows, or why not.
    void pbRecordar_Action();
    void IniciarRecordatorio(const QList<Invitee>& invitees, const QList<int>& rows);
    // Ticks or unticks every row.
    void ChequearTodosEnLista(bool tick);

    bool PorErrores() const { return porErrores_; }
    RecordatorioJob* Corrida() const { return run_; }
    QLabel* stMensajeVentana() const { return stMensajeVentana_; }
    QCheckBox* ckSeleccionarTodos() const { return ckSeleccionarTodos_; }
    QTreeWidget* lbInvitados() const { return lbInvitados_; }
    QLabel* stContador() const { return stContador_; }
    QPushButton* pbRecordar() const { return pbRecordar_; }
    QPushButton* pbCerrar() const { return pbCerrar_; }
    enum Column { kEmail = 0, kNombre, kStatus, kUltimoRecordatorio, kColumnas };
    // The row's e-mail, name and status, and whether it is ticked.
    QString Fila(int row) const;
    // When the row's last reminder went (the SQL date-time form); empty for one never reminded.
    QString UltimoRecordatorio(int row) const;
    bool Marcada(int row) const;
    void Marcar(int row, bool tick);

    void InviteeReported(const InviteeReport& report) override;

    static QString kTituloRecordarInvitacion();
    static QString kstMensajeSobreVentanaError();
    static QString kstMensajeSobreVentanaNoContesto();
    static QString kckSeleccionarTodos();
    static QString klbEmail();
    static QString klbNombre();
    static QString klbStatusInvitacion();
    static QString klbUltimoRecordatorio();
    static QString kCorreoIncierto();
    static QString kNoContesto();
    static QString kpbRecordar();
    static QString kNoHaSeleccionadoPersonas();
    static QString kDetenerRecordatorio();

  signals:
    // A reminder run of this window has ended (its rows written; the window closes next unless the
    // run failed before any reminder).
    void CorridaTerminada(const Outcome& result);

  public:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void AgregarFila(const Invitee& invitee, const QString& status);
    // Fills the list, one row per person with its status, the last reminder's time and a tick.
    void Llenar(const QList<Invitee>& invitees, const QStringList& statuses);
    void ActualizarBoton();
    // True when no run goes on, or the user agreed to stop it and it has stopped.
    bool PuedeCerrar();

    SectionHost& target_;
    InvitationsHost& section_;
    bool porErrores_ = false;
    QList<Invitee> people_;
    QList<int> runRows_;  // the row of each person handed to the run under way
    QPointer<RecordatorioJob> run_;
    QLabel* stMensajeVentana_ = nullptr;
    QCheckBox* ckSeleccionarTodos_ = nullptr;
    QTreeWidget* lbInvitados_ = nullptr;
    QLabel* stContador_ = nullptr;
    QPushButton* pbRecordar_ = nullptr;
    QPushButton* pbCerrar_ = nullptr;
};
