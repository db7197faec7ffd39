// ccSeccionInvitaciones: the Invitations section of a survey window. It lists the document's
// invitees (date, name, e-mail address, extra data, code, an icon and whether they have answered),
// read a page at a time so that a long list shows its first rows at once and fills while the window
// stays responsive; a double click on a cell shows its whole text; the list's context menu exports
// the invitees. It tells the user when the survey is not addressed to invited people, lends its
// progress bar to invitation runs, and gives the menus the facts they follow. It carries out every
// command of its menu and toolbar itself (ccSeccionInvitacionesComandos.cpp): the script address
// and e-mail windows, the checks before inviting and reminding and their windows, the export and
// the deletion of the invitees.
#pragma once

#include <QPointer>
#include <QStringList>
#include <span>

#include "common/menu/MenuItem.h"
#include "invitations/InvitationRun.h"
#include "invitations/widgets/InvitationsHost.h"
#include "section/widgets/SectionContainer.h"

class InviteeListModel;
class QProgressBar;
class QSortFilterProxyModel;
class QTimer;
class QTreeView;

class ccSeccionInvitaciones final : public SectionContainer,
                                    public InvitationRunListener,
                                    public InvitationsHost {
    Q_OBJECT

  public:
    explicit ccSeccionInvitaciones(SectionHost& window);
    ~ccSeccionInvitaciones() override;

    void DocumentoAbierto() override;
    void Mostrarme() override;
    void EstadoMenus(MenuEnablingState& state) const override;
    // The items of the Invitations menu that the section carries out (every one but the hidden
    // Invite from Database, which nothing carries out), run from the menu or the toolbar; a
    // failure raised by the work is shown in a stop box of the window.
    bool ComandoDisponible(MenuItem item) const override;
    void EjecutarComando(MenuItem item, const QVariant& row = {}) override;
    // Find and Replace: the settings window of a hit the section edits (the script's address, the
    // e-mail), opened at the hit's field with the search text selected.
    bool AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                const QString& text) override;

    // Whether the survey is addressed to invited people, as read when the section was last shown.
    bool PermiteInvitacion() const { return permiteInvitacion_; }
    // True when it is; otherwise tells the user how to make it so and answers false.
    bool MensajePermiteInvitacion();
    // Before a window that invites: the survey is by invitation, unsaved changes are saved when the
    // user agrees, the e-mail and the script's address are set; false once one of them has told
    // the user why not.
    bool PuedeInvitar();
    // Before the reminder window: the survey is by invitation and someone has not answered.
    bool PuedeRecordar();
    // Rebuilds the list from the document: empty unless the survey is by invitation; the first
    // page at once, the rest in slices.
    void LlenarListaDeInvitados();
    // A row for one invitee a run has processed (status: empty when invited, else the error).
    void LlenarListaDeInvitadosUnoAUno(const QString& name, const QString& email, const QString& extraData,
                                       const QString& code, const QString& status);
    // Starts an invitation run of the people (texts as typed) unless the survey is not by
    // invitation, the user keeps unsaved changes, the settings lack the sender, the body or the
    // script's address, the author does not send a body that names no address of the survey, or
    // another run is under way (each told in a box): false then, and nothing was sent. Returns at
    // once; each person's result comes into the list as the run goes, and the summary once it has
    // ended.
    bool IniciarInvitacion(const QList<Invitee>& invitees) override;
    // The checks before any run of this document (invitation or reminder), each refusal told in a
    // box; the settings the run sends once they pass. The question about an e-mail body that
    // names no address of the survey offers E-mail Set Up, which opens over whatever window asked.
    bool PrepararCorrida(InvitationSettings* settings) override;
    // The lines typed into Invite Users > Manually, kept when its window closes, sent or not, until
    // a run has left the people they name with the survey script (invited now or before): the
    // window opens on them again, so that a run refused or cut short, or a window closed to follow
    // a question's advice, loses nobody.
    const QString& LineasManuales() const override { return lineasManuales_; }
    void GuardarLineasManuales(const QString& lines) override { lineasManuales_ = lines; }
    // The run under way that this section started, or nullptr.
    InvitationRun* Corrida() const { return run_; }
    // How the last run this section started ended, and what became of each person.
    const Outcome& UltimoResultado() const { return lastResult_; }
    const InvitationSummary& UltimoResumen() const { return lastSummary_; }
    // Ends the run under way at once (the person under way is dropped); nothing when none runs.
    void DetenerCorrida();
    // A row for each person the run has handled.
    void InviteeReported(const InviteeReport& report) override;

    // Whether pages of the list are still to be read; reads them all now.
    bool Cargando() const;
    void TerminarCarga();

    // The list's context menu: its entries (each the menu item whose command it runs, and the
    // text it shows), and choosing one.
    struct EntradaContextual {
        MenuItem item;
        QString texto;
    };
    QList<EntradaContextual> ConstructContextualMenu();
    void ContextualMenuAction(MenuItem item);
    // The remembered cell (the last one clicked) and a double click on the list.
    void CellClick(int row, int column);
    void DoubleClick();

    QTreeView* lbInvitadosActuales() const { return list_; }
    QProgressBar* ProgressInvitacion() const { return progress_; }
    const InviteeListModel& Invitados() const { return *model_; }
    // The text the list shows at a row (from the top, in its current order) and column.
    QString Celda(int row, int column) const;

    // Invitees read at once when the list is rebuilt (enough to fill the window), then per slice
    // while the rest fills in.
    static constexpr int kPrimeraPagina = 500;
    static constexpr int kInvitadosPorPagina = 10000;

    // The menus and the section's notice say the same thing in the same words.
    static QString kNoEsInvitacion();
    static QString kExportarInvitadosTitulo();

  signals:
    // A run this section started has ended and its summary has been shown (and, when the summary
    // offers people to remind, the reminder window opened).
    void CorridaTerminada();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The invitee list on show is read again after invitees were added or deleted; a run's own
    // rows (with what each send answered) stay as the run listed them.
    void DocumentoCambiado(const CambiosDocumento& cambios) override;

  private:
    // The section's commands by the name of their menu item.
    struct Comando {
        MenuItem item;
        void (ccSeccionInvitaciones::*ejecutar)();
    };
    static std::span<const Comando> Comandos();
    void MenuConfigurarConexion();
    void MenuConfigurarCorreo();
    void MenuInvitarManual();
    void MenuInvitarArchivoTexto();
    void MenuRecordatorio();
    void MenuExportar();
    void MenuBorrar();

    // The body names the survey's address, or the author sends it as it is when asked.
    bool CuerpoAceptado(const InvitationSettings& settings);
    void LeerPagina(int count = kInvitadosPorPagina);
    void CorridaFinalizada(InvitationRun* run, const Outcome& result);
    void AjustarColumnas();

    bool permiteInvitacion_ = false;
    int fila_ = 0;
    int columna_ = 0;
    InviteeListModel* model_ = nullptr;
    QSortFilterProxyModel* sorted_ = nullptr;
    QTreeView* list_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* loader_ = nullptr;
    QPointer<InvitationRun> run_;
    Outcome lastResult_;
    InvitationSummary lastSummary_;
    QString lineasManuales_;
};
