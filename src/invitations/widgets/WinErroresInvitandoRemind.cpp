/*
 * Lists people with a tick each and sends a reminder to the ticked ones. One of the two SetRemind
 * methods fills the list through Llenar; pbRecordar_Action gathers the ticked rows and
 * IniciarRecordatorio starts a RecordatorioJob, which writes back into the rows through
 * InviteeReported and ends in the Finished handler. Row numbers tie it together: people_ runs
 * parallel to the rows, and runRows_ maps a position in the run to its row, so rows must not be
 * moved or sorted. run_ is set while a run exists and governs the button and the closing.
 */
#include "invitations/widgets/WinErroresInvitandoRemind.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "document/InvitacionesParametros.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/RecordatorioJob.h"
#include "invitations/widgets/InvitationsHost.h"
#include "section/SectionHost.h"

// Both references are kept for the window's whole life, so the survey window and the section must
// outlive it. The list starts empty; one of the SetRemind methods has to fill it.
WinErroresInvitandoRemind::WinErroresInvitandoRemind(SectionHost& target, InvitationsHost& section)
    : QDialog(qobject_cast<QWidget*>(&target.Ventana())), target_(target), section_(section) {
    setObjectName(QStringLiteral("WinErroresInvitandoRemind"));
    setWindowTitle(kTituloRecordarInvitacion());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Wider than its first design, so that a status and the time of the last reminder show whole.
    setFixedSize(742, 446);

    stMensajeVentana_ = new QLabel(kstMensajeSobreVentanaError(), this);
    stMensajeVentana_->setObjectName(QStringLiteral("stMensajeVentana"));
    stMensajeVentana_->setGeometry(20, 14, 702, 40);
    stMensajeVentana_->setWordWrap(true);
    stMensajeVentana_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ckSeleccionarTodos_ = new QCheckBox(kckSeleccionarTodos(), this);
    ckSeleccionarTodos_->setObjectName(QStringLiteral("ckSeleccionarTodos"));
    ckSeleccionarTodos_->setGeometry(20, 66, 184, 20);
    ckSeleccionarTodos_->setChecked(true);
    lbInvitados_ = new QTreeWidget(this);
    lbInvitados_->setObjectName(QStringLiteral("lbInvitados"));
    lbInvitados_->setGeometry(20, 98, 702, 296);
    lbInvitados_->setColumnCount(kColumnas);
    lbInvitados_->setHeaderLabels({klbEmail(), klbNombre(), klbStatusInvitacion(), klbUltimoRecordatorio()});
    // The list is flat, so the space for expand arrows is dropped.
    lbInvitados_->setRootIsDecorated(false);
    lbInvitados_->setUniformRowHeights(true);
    lbInvitados_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbInvitados_->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Wide enough for an address and a name, the status's words and a date and time.
    lbInvitados_->setColumnWidth(kEmail, 190);
    lbInvitados_->setColumnWidth(kNombre, 130);
    lbInvitados_->setColumnWidth(kStatus, 230);
    stContador_ = new QLabel(this);
    stContador_->setObjectName(QStringLiteral("stContador"));
    stContador_->setGeometry(20, 406, 198, 20);
    pbRecordar_ = new QPushButton(kpbRecordar(), this);
    pbRecordar_->setObjectName(QStringLiteral("pbRecordar"));
    pbRecordar_->setGeometry(410, 406, 150, 22);
    pbRecordar_->setDefault(true);
    pbCerrar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCerrar_->setObjectName(QStringLiteral("pbCerrar"));
    pbCerrar_->setGeometry(572, 406, 150, 22);
    // Keeps Cancel from becoming the default button when it gets the focus.
    pbCerrar_->setAutoDefault(false);
    // Cancel where Send Reminder was laid out, Send Reminder 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbRecordar_, pbCerrar_});

    // clicked, not toggled: it fires for the user's click but not for setChecked. ActualizarBoton
    // can therefore set this box without ticking or unticking the rows in turn.
    connect(ckSeleccionarTodos_, &QCheckBox::clicked, this,
            [this](bool tick) { ChequearTodosEnLista(tick); });
    // itemChanged reports texts as well as ticks, and the ticks live in the e-mail column; changes
    // in other columns do not affect the button.
    connect(lbInvitados_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == kEmail) {
            ActualizarBoton();
        }
    });
    connect(pbRecordar_, &QPushButton::clicked, this, [this] { pbRecordar_Action(); });
    connect(pbCerrar_, &QPushButton::clicked, this, &QDialog::reject);
}

WinErroresInvitandoRemind::~WinErroresInvitandoRemind() {
    // Never left writing into a window that is gone.
    if (run_ != nullptr) {
        // Listener and connections go before the job is deleted, so nothing it does while being
        // destroyed calls back into this half-destroyed window. Left to QObject's clean-up of
        // children, the job would go after this class's own members.
        run_->SetListener(nullptr);
        run_->disconnect(this);
        delete run_.data();
    }
}

// show returns at once, though the window blocks the rest of the application. It deletes itself on
// closing, so the caller must not keep the plain pointer beyond that.
WinErroresInvitandoRemind* WinErroresInvitandoRemind::Mostrar(SectionHost& target, InvitationsHost& section) {
    auto* window = new WinErroresInvitandoRemind(target, section);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

// The row and its entry in people_ are added together; this keeps the index of one valid for the
// other.
void WinErroresInvitandoRemind::AgregarFila(const Invitee& invitee, const QString& status) {
    auto* item = new QTreeWidgetItem(lbInvitados_, QStringList{invitee.email, invitee.name, status});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(kEmail, Qt::Checked);
    people_ << invitee;
}

// Rebuilds the list from scratch. Rows are added first, then everything is ticked, and the people
// already reached in the open round are unticked last. With three people of whom the second was
// reached, rows 0 and 2 end up ticked, Send Reminder is on and Select All is off.
void WinErroresInvitandoRemind::Llenar(const QList<Invitee>& invitees, const QStringList& statuses) {
    QHash<QString, InvitacionesParametros::Recordatorio> reminders;
    try {
        reminders = InvitacionesParametros(target_.DBLite()).Recordatorios();
    } catch (const RuntimeException&) {
        // Reminders that cannot be read mark no one here; the run reads the round again as it starts.
        reminders.clear();
    }
    // Holds back itemChanged until the method ends. The blocker inside ChequearTodosEnLista
    // restores the state it found, so signals stay blocked after that call too.
    const QSignalBlocker quiet(lbInvitados_);
    lbInvitados_->clear();
    people_.clear();
    QList<int> reached;
    for (int i = 0; i < invitees.size(); ++i) {
        const Invitee& invitee = invitees.at(i);
        // The address is trimmed and put in lower case to match the keys of the reminders;
        // differences in blanks or case would otherwise hide an earlier reminder.
        const auto reminder = reminders.constFind(invitee.email.trimmed().toLower());
        const bool inRound = reminder != reminders.cend() && reminder->enRonda;
        // Whom the round still open has reached is said so and left unticked: ticked again by
        // the user, they are reminded once more.
        AgregarFila(invitee, inRound ? InvitationSummary::Label(InviteeReport::Kind::AlreadyReminded)
                                     : statuses.value(i));
        // The date is shown for any known reminder, also one from a round that has ended; only
        // enRonda decides about the tick.
        if (reminder != reminders.cend()) {
            lbInvitados_->topLevelItem(i)->setText(kUltimoRecordatorio, reminder->fecha);
        }
        // Remembered instead of unticked at once, because ChequearTodosEnLista below ticks the
        // whole list again.
        if (inRound) {
            reached << i;
        }
    }
    ckSeleccionarTodos_->setEnabled(!people_.isEmpty());
    ChequearTodosEnLista(true);
    for (const int row : reached) {
        lbInvitados_->topLevelItem(row)->setCheckState(kEmail, Qt::Unchecked);
    }
    // With signals blocked, the unticking above has not updated the button, so it is done by hand.
    // If everyone was reached, no row is ticked and Send Reminder goes off.
    if (!reached.isEmpty()) {
        ActualizarBoton();
    }
}

// For the people a run could not serve. Reports and statuses are built in the same order, as
// Llenar pairs them by index.
void WinErroresInvitandoRemind::SetRemindPorErrores(const QList<InviteeReport>& reports) {
    porErrores_ = true;
    stMensajeVentana_->setText(kstMensajeSobreVentanaError());
    QList<Invitee> invitees;
    QStringList statuses;
    for (const InviteeReport& report : reports) {
        invitees << report.invitee;
        // An uncertain mail gets its own words in place of the report's message.
        statuses << (report.mailUnsure ? kCorreoIncierto() : report.message);
    }
    Llenar(invitees, statuses);
}

// For those who have not answered. The message InvitadosParaRecordar returns is not shown: with
// nobody to remind, the list is just empty.
void WinErroresInvitandoRemind::SetRemindPorNoContestados() {
    porErrores_ = false;
    stMensajeVentana_->setText(kstMensajeSobreVentanaNoContesto());
    QString message;
    const QList<Invitee> invitees =
        ModuloFuncionesInvitacion::InvitadosParaRecordar(target_.DBLite(), &message);
    QStringList unsure;
    try {
        unsure = InvitacionesParametros(target_.DBLite()).CorreosInciertos();
    } catch (const RuntimeException&) {
        // Not known to be unsure, they read as any other invitee not answered yet.
        unsure.clear();
    }
    // A set, since each invitee is looked up in it. The lookup uses the trimmed lower-case
    // address, as in Llenar.
    const QSet<QString> unsureSet(unsure.cbegin(), unsure.cend());
    QStringList statuses;
    for (const Invitee& invitee : invitees) {
        statuses << (unsureSet.contains(invitee.email.trimmed().toLower()) ? kCorreoIncierto()
                                                                           : kNoContesto());
    }
    Llenar(invitees, statuses);
}

void WinErroresInvitandoRemind::ChequearTodosEnLista(bool tick) {
    {
        // Without this each changed tick would run ActualizarBoton, which itself walks the whole
        // list: 500 rows would cost 250,000 checks, and the half-done state would flicker in
        // Select All.
        const QSignalBlocker quiet(lbInvitados_);
        for (int row = 0; row < lbInvitados_->topLevelItemCount(); ++row) {
            lbInvitados_->topLevelItem(row)->setCheckState(kEmail, tick ? Qt::Checked : Qt::Unchecked);
        }
    }
    // An empty list leaves Send Reminder on, to say that nobody is ticked.
    pbRecordar_->setEnabled(tick);
}

// Derives the button and the Select All box from the ticks as they stand. It has to be called by
// hand after changes made while the list's signals are blocked.
void WinErroresInvitandoRemind::ActualizarBoton() {
    bool any = false;
    // Starts false for an empty list; otherwise no rows at all would count as every row ticked.
    bool all = lbInvitados_->topLevelItemCount() > 0;
    for (int row = 0; row < lbInvitados_->topLevelItemCount(); ++row) {
        const bool ticked = Marcada(row);
        any = any || ticked;
        all = all && ticked;
    }
    // During a run the button stays off whatever is ticked, which is why the Finished handler
    // clears run_ before it calls this method.
    pbRecordar_->setEnabled(any && run_ == nullptr);
    // Select All says whether every row is ticked, whoever ticked them.
    ckSeleccionarTodos_->setChecked(all);
}

// Joins e-mail, name and status; the date of the last reminder is not part of it. A row outside
// the list gives an empty text.
QString WinErroresInvitandoRemind::Fila(int row) const {
    const QTreeWidgetItem* item = lbInvitados_->topLevelItem(row);
    return item == nullptr ? QString() : item->text(0) + '|' + item->text(1) + '|' + item->text(2);
}

// A row outside the list counts as not ticked, since topLevelItem returns null for it.
bool WinErroresInvitandoRemind::Marcada(int row) const {
    const QTreeWidgetItem* item = lbInvitados_->topLevelItem(row);
    return item != nullptr && item->checkState(kEmail) == Qt::Checked;
}

// Changes the tick with signals on, so the button and Select All follow as they do after a user's
// click.
void WinErroresInvitandoRemind::Marcar(int row, bool tick) {
    if (QTreeWidgetItem* item = lbInvitados_->topLevelItem(row)) {
        item->setCheckState(kEmail, tick ? Qt::Checked : Qt::Unchecked);
    }
}

QString WinErroresInvitandoRemind::UltimoRecordatorio(int row) const {
    const QTreeWidgetItem* item = lbInvitados_->topLevelItem(row);
    return item == nullptr ? QString() : item->text(kUltimoRecordatorio);
}

// Gathers people and row numbers side by side. With rows 0, 2 and 3 ticked, rows holds 0, 2, 3,
// and the run's report with index 1 belongs to row 2.
void WinErroresInvitandoRemind::pbRecordar_Action() {
    QList<Invitee> invitees;
    QList<int> rows;
    for (int row = 0; row < lbInvitados_->topLevelItemCount(); ++row) {
        if (Marcada(row)) {
            invitees << people_.value(row);
            rows << row;
        }
    }
    // Possible although the button goes off when the last tick is removed: an empty list leaves it
    // on.
    if (invitees.isEmpty()) {
        ModMensajes::MsgBox2(kNoHaSeleccionadoPersonas(), ModMensajes::kStopIcon, target_.NombreEncuesta(),
                             this);
        return;
    }
    IniciarRecordatorio(invitees, rows);
}

void WinErroresInvitandoRemind::IniciarRecordatorio(const QList<Invitee>& invitees, const QList<int>& rows) {
    // One run at a time: run_ and runRows_ have room for a single one.
    if (run_ != nullptr) {
        return;
    }
    InvitationSettings settings;
    // Nothing has been changed yet, so a refusal leaves the window ready for another try; the
    // section has told the reason.
    if (!section_.PrepararCorrida(&settings)) {
        return;
    }
    auto* run = new RecordatorioJob(target_.DBLite(), settings, invitees, this);
    // The ticks say whom to remind: the window left whom the round reached unticked.
    run->RemindChosen();
    run_ = run;
    // Set before Start, because InviteeReported needs it from the first report on.
    runRows_ = rows;
    run->SetListener(this);
    // Each reminder is in the file at once, so that a run cut short and started again reminds
    // nobody twice in its round.
    run->SetKeeper([this] { return target_.GuardarEnCorrida(); });
    // The rows keep their places while the run writes into them.
    pbRecordar_->setEnabled(false);
    // Select All would rewrite the ticks that the run is clearing row by row.
    ckSeleccionarTodos_->setEnabled(false);
    connect(run, &Job::Progress, this,
            [this](qint64, qint64, const QString& text) { stContador_->setText(text); });
    // Cleans up first and tells the result afterwards. The signal comes from the job itself, hence
    // deleteLater instead of delete.
    connect(run, &Job::Finished, this, [this, run](const Outcome& result) {
        run->SetListener(nullptr);
        run->deleteLater();
        // Must precede ActualizarBoton, which keeps Send Reminder off as long as run_ is set.
        run_ = nullptr;
        stContador_->clear();
        ckSeleccionarTodos_->setEnabled(!people_.isEmpty());
        ActualizarBoton();
        emit CorridaTerminada(result);
        if (result.Cancelled()) {
            // Stopped as the window closes: a save that landed although the disk reported a
            // failure is told all the same, over the survey's window.
            if (!run->SaveCautions().isEmpty()) {
                Outcome cautions;
                cautions.messages = run->SaveCautions();
                QObject* over = &target_.Ventana();
                // Tied to the survey's window and given copies of the cautions and the title,
                // since this window may already be gone when the timer fires.
                QTimer::singleShot(0, over, [over, cautions, title = target_.NombreEncuesta()] {
                    ModMensajes::ShowOutcome(cautions, over, title);
                });
            }
            return;
        }
        // The box and the closing come after the job's own slice has returned.
        QPointer<WinErroresInvitandoRemind> self(this);
        QTimer::singleShot(0, this, [self, result] {
            if (self == nullptr) {
                return;
            }
            // Only the completed code counts as clean: it chooses the note icon and lets the
            // window close. Another code brings the stop icon and leaves the window open.
            const bool clean = result.code == InvitationRun::kCompletado;
            // The window can go while the box is up, which is why self is tested once more
            // afterwards.
            ModMensajes::ShowOutcome(result, self.data(), self->target_.NombreEncuesta(),
                                     clean ? ModMensajes::kNoteIcon : ModMensajes::kStopIcon);
            // A run that failed before any reminder leaves the window as it was, to try again.
            if (self != nullptr && clean) {
                // Closes without a question, because run_ is already null and PuedeCerrar agrees
                // at once.
                self->close();
            }
        });
    });
    // Comes last, when listener, keeper and both connections are in place, so no report or end of
    // the run is missed.
    run->Start();
}

// Writes one person's result into their row. An index that runRows_ does not hold gives row -1,
// for which there is no item, and the report is dropped.
void WinErroresInvitandoRemind::InviteeReported(const InviteeReport& report) {
    const int row = runRows_.value(report.index, -1);
    QTreeWidgetItem* item = lbInvitados_->topLevelItem(row);
    // An invalid address leaves its row untouched, tick included.
    if (item == nullptr || report.kind == InviteeReport::Kind::InvalidAddress) {
        return;
    }
    // The button is off during a run and is worked out again when the run finishes, so updating it
    // for each row would be wasted.
    const QSignalBlocker quiet(lbInvitados_);
    const bool reminded = report.kind == InviteeReport::Kind::Reminded;
    item->setText(kStatus, reminded ? RecordatorioJob::kEnviado() : report.message);
    if (reminded) {
        item->setText(kUltimoRecordatorio,
                      Platform::SystemClock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    // Unticked whether the reminder went or failed. After a run that broke off, the ticks left
    // mark people with no result written, and Send Reminder would take just those.
    item->setCheckState(kEmail, Qt::Unchecked);
}

// Says whether the window may go. Without a live run it says yes unasked; otherwise the user
// decides, and a yes stops the run first.
bool WinErroresInvitandoRemind::PuedeCerrar() {
    if (run_ == nullptr || !run_->IsRunning()) {
        return true;
    }
    if (ModMensajes::MsgBox2(kDetenerRecordatorio(), ModMensajes::kYesNo + ModMensajes::kCautionIcon,
                             target_.NombreEncuesta(), this) != ModMensajes::kYes) {
        // Anything but a yes keeps both the window and the run going.
        return false;
    }
    // The run may have ended while the question was open.
    if (run_ != nullptr && run_->IsRunning()) {
        run_->Stop();
    }
    return true;
}

// Cancel and Escape come through here, so they meet the same question as the close box.
void WinErroresInvitandoRemind::reject() {
    if (PuedeCerrar()) {
        QDialog::reject();
    }
}

void WinErroresInvitandoRemind::closeEvent(QCloseEvent* event) {
    if (!PuedeCerrar()) {
        // An ignored close event keeps the window open, and with it the run that is its child.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QString WinErroresInvitandoRemind::kTituloRecordarInvitacion() {
    return LocalText("WinErroresInvitandoRemind.kTituloRecordarInvitacion", "Send Invitation Reminders");
}

QString WinErroresInvitandoRemind::kstMensajeSobreVentanaError() {
    return LocalText("WinErroresInvitandoRemind.kstMensajeSobreVentanaError",
                     "Error while sending some invitations.");
}

QString WinErroresInvitandoRemind::kstMensajeSobreVentanaNoContesto() {
    return LocalText("WinErroresInvitandoRemind.kstMensajeSobreVentanaNoContesto",
                     "Some people have not answered the survey yet.  Would you like to send a reminder?");
}

QString WinErroresInvitandoRemind::kckSeleccionarTodos() {
    return LocalText("WinErroresInvitandoRemind.kckSeleccionarTodos", "Select All");
}

QString WinErroresInvitandoRemind::klbEmail() {
    return LocalText("WinErroresInvitandoRemind.klbEmail", "User E-mail");
}

QString WinErroresInvitandoRemind::klbNombre() {
    return LocalText("WinErroresInvitandoRemind.klbNombre", "User Name");
}

QString WinErroresInvitandoRemind::klbStatusInvitacion() {
    return LocalText("WinErroresInvitandoRemind.klbStatusInvitacion", "Survey Status");
}

QString WinErroresInvitandoRemind::klbUltimoRecordatorio() {
    return LocalText("WinErroresInvitandoRemind.klbUltimoRecordatorio", "Last Reminder");
}

// Used by both ways of filling the list, so an uncertain mail reads the same after a failed run
// and among those not answered.
QString WinErroresInvitandoRemind::kCorreoIncierto() {
    return LocalText("WinErroresInvitandoRemind.kCorreoIncierto", "Invitation e-mail may not have gone");
}

QString WinErroresInvitandoRemind::kNoContesto() {
    return LocalText("WinErroresInvitandoRemind.kNoContesto", "Not answered yet");
}

QString WinErroresInvitandoRemind::kpbRecordar() {
    return LocalText("WinErroresInvitandoRemind.kpbRecordar", "Send Reminder");
}

QString WinErroresInvitandoRemind::kNoHaSeleccionadoPersonas() {
    return LocalText("WinErroresInvitandoRemind.kNoHaSeleccionadoPersonas",
                     "Error: You have not selected any users to send reminders.");
}

QString WinErroresInvitandoRemind::kDetenerRecordatorio() {
    return LocalText("WinErroresInvitandoRemind.kDetenerRecordatorio",
                     "Reminders are being sent. Do you want to stop sending them and close the window?");
}
