#include "invitations/widgets/ccSeccionInvitaciones.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <functional>

#include "common/menu/IdiomasMenu.h"
#include "common/menu/MenuItem.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/DWPictureExt.h"
#include "controls/widgets/winEditField.h"
#include "document/AgreedDestinations.h"
#include "document/DocumentChange.h"
#include "document/InvitacionesParametros.h"
#include "invitations/InvitacionJob.h"
#include "invitations/InvitationFields.h"
#include "invitations/InviteeLines.h"
#include "invitations/InviteeListModel.h"
#include "invitations/ModuloFuncionesInvitacion.h"
#include "invitations/widgets/WinConfiguraEmail.h"
#include "invitations/widgets/WinErroresInvitandoRemind.h"
#include "invitations/widgets/WinURLinvitacionPHP.h"
#include "section/MenuEnablingState.h"
#include "section/SectionIds.h"

namespace {

constexpr int kAltoFila = 20;
// Every other row, counted from the top of the list, as the list paints them.
const QColor kTinte(0xED, 0xF3, 0xFE);

// The list: rows 20 pixels high, every even row position tinted down to the bottom of the list
// (also below the last invitee), and a double click reported wherever it lands.
class InviteeView final : public QTreeView {
  public:
    using QTreeView::QTreeView;
    std::function<void()> doubleClick;
    std::function<void()> resized;

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QTreeView::resizeEvent(event);
        if (resized) {
            resized();
        }
    }
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(viewport());
            const QModelIndex top = indexAt(QPoint(0, 0));
            int position = top.isValid() ? top.row() : 0;
            int y = top.isValid() ? visualRect(top).top() : 0;
            for (; y < viewport()->height(); y += kAltoFila, ++position) {
                if (position % 2 == 0) {
                    painter.fillRect(0, y, viewport()->width(), kAltoFila, kTinte);
                }
            }
        }
        QTreeView::paintEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTreeView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton && doubleClick) {
            doubleClick();
        }
    }
};

// Rows of the list's height; the status column's neighbour shows the icon of the status, at the
// cell's top left corner.
class InviteeDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kAltoFila};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() != InviteeListModel::kIcono) {
            return;
        }
        const QString status = index.siblingAtColumn(InviteeListModel::kStatus).data().toString();
        static const QString sent = InviteeListModel::kEnviado();
        static const QString answered = InviteeListModel::kContesto();
        if (status == sent) {
            static const QImage icon = DWPictureExt::CompositePictureAndMaskImage(Pictures::Invited16nsmb());
            painter->drawImage(option.rect.topLeft(), icon);
        } else if (status == answered) {
            static const QImage icon = DWPictureExt::CompositePictureAndMaskImage(Pictures::Answered16nsmb());
            painter->drawImage(option.rect.topLeft(), icon);
        }
    }
};

}  // namespace

ccSeccionInvitaciones::ccSeccionInvitaciones(SectionHost& window)
    : SectionContainer(window, Secciones::kInvitaciones) {
    setObjectName(QStringLiteral("ccInvitaciones"));
    model_ = new InviteeListModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortCaseSensitivity(Qt::CaseInsensitive);

    auto* view = new InviteeView(this);
    list_ = view;
    list_->setObjectName(QStringLiteral("lbInvitadosActuales"));
    list_->setModel(sorted_);
    list_->setItemDelegate(new InviteeDelegate(list_));
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setDragEnabled(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->setTextElideMode(Qt::ElideRight);
    list_->header()->setSectionResizeMode(QHeaderView::Interactive);
    list_->header()->setStretchLastSection(false);
    // The icon's column is no wider than the icon and its margin.
    list_->header()->setMinimumSectionSize(16);
    // The rows come in the table's order until the user presses a heading.
    list_->header()->setSortIndicator(-1, Qt::AscendingOrder);
    list_->setSortingEnabled(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    view->doubleClick = [this] { DoubleClick(); };
    view->resized = [this] { AjustarColumnas(); };
    connect(list_, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { CellClick(index.row(), index.column()); });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QList<EntradaContextual> entries = ConstructContextualMenu();
        if (entries.isEmpty()) {
            return;
        }
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const EntradaContextual& entry : entries) {
            const MenuItem item = entry.item;
            menu->addAction(entry.texto, this, [this, item] { ContextualMenuAction(item); });
        }
        menu->popup(list_->viewport()->mapToGlobal(at));
    });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressInvitacion"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setEnabled(false);
    setTabOrder(list_, progress_);

    // The fixed widths from the start; the shared ones follow the list's width as it changes.
    AjustarColumnas();

    loader_ = new QTimer(this);
    loader_->setInterval(0);
    connect(loader_, &QTimer::timeout, this, [this] { LeerPagina(); });
}

ccSeccionInvitaciones::~ccSeccionInvitaciones() {
    // A run outliving the section would report into a list that is gone.
    if (run_ != nullptr) {
        run_->SetListener(nullptr);
        run_->disconnect(this);
        delete run_.data();
    }
}

void ccSeccionInvitaciones::resizeEvent(QResizeEvent* event) {
    SectionContainer::resizeEvent(event);
    // The list fills the section down to a strip of 27 pixels that holds the progress bar, 20
    // pixels in from each side and 7 above the bottom edge.
    list_->setGeometry(0, 0, width(), height() - 27);
    progress_->setGeometry(20, height() - 22, width() - 40, 15);
}

void ccSeccionInvitaciones::AjustarColumnas() {
    // Date, code and icon have their widths; the other four share what is left.
    const int fixed[] = {140, -1, -1, -1, 125, 20, -1};
    const int shared = qMax(60, (list_->viewport()->width() - 285) / 4);
    for (int column = 0; column < InviteeListModel::kColumnas; ++column) {
        list_->setColumnWidth(column, fixed[column] > 0 ? fixed[column] : shared);
    }
}

void ccSeccionInvitaciones::DocumentoAbierto() {
    // Another content: the rows of the last one go; the list is read when the section shows it.
    loader_->stop();
    model_->Clear();
}

void ccSeccionInvitaciones::Mostrarme() {
    Window().MensajeStatusBar({});
    try {
        permiteInvitacion_ = EncuestaPorInvitacion(Window().DBLite());
    } catch (const RuntimeException&) {
        // A document without its settings is no survey by invitation.
        permiteInvitacion_ = false;
    }
    if (MensajePermiteInvitacion()) {
        LlenarListaDeInvitados();
        list_->setFocus();
    } else {
        loader_->stop();
        model_->Clear();
    }
}

bool ccSeccionInvitaciones::MensajePermiteInvitacion() {
    if (permiteInvitacion_) {
        return true;
    }
    ModMensajes::MsgBox2(kNoEsInvitacion(), ModMensajes::kNoteIcon, Window().NombreEncuesta(),
                         &Window().Ventana());
    return false;
}

void ccSeccionInvitaciones::DocumentoCambiado(const CambiosDocumento& cambios) {
    const bool lista =
        std::any_of(cambios.cambios.begin(), cambios.cambios.end(), [](const DocumentChange::Change& c) {
            return c.element == DocumentChange::Element::Invitee &&
                   (c.kind == DocumentChange::Added || c.kind == DocumentChange::Deleted);
        });
    if (lista && !cambios.vistaAlDia && Window().SeccionMostrada() == Section()) {
        Mostrarme();
    }
}

void ccSeccionInvitaciones::LlenarListaDeInvitados() {
    VistaAlDia();
    loader_->stop();
    model_->Clear();
    bool byInvitation = false;
    try {
        byInvitation = EncuestaPorInvitacion(Window().DBLite());
    } catch (const RuntimeException&) {
        // A setting that cannot be read lists no one, as a survey that invites nobody.
    }
    if (!byInvitation) {
        return;
    }
    // The first page now, so that the section shows its first rows as it comes to the front.
    LeerPagina(kPrimeraPagina);
}

void ccSeccionInvitaciones::LeerPagina(int count) {
    bool more = false;
    try {
        more = model_->LoadPage(Window().DBLite(), count);
    } catch (const RuntimeException&) {
        // A table that cannot be read: the rows read so far stay.
        more = false;
    }
    if (more) {
        loader_->start();
    } else {
        loader_->stop();
    }
}

bool ccSeccionInvitaciones::Cargando() const {
    return loader_->isActive();
}

void ccSeccionInvitaciones::TerminarCarga() {
    while (Cargando()) {
        LeerPagina();
    }
}

void ccSeccionInvitaciones::LlenarListaDeInvitadosUnoAUno(const QString& name, const QString& email,
                                                          const QString& extraData, const QString& code,
                                                          const QString& status) {
    model_->Append(name, email, extraData, code, status, Platform::SystemClock().Now());
}

QString ccSeccionInvitaciones::Celda(int row, int column) const {
    return sorted_->index(row, column).data().toString();
}

void ccSeccionInvitaciones::CellClick(int row, int column) {
    fila_ = row;
    columna_ = column;
}

void ccSeccionInvitaciones::DoubleClick() {
    // The cell clicked last, which a rebuilt list may no longer have.
    const QString text = Celda(fila_, columna_);
    if (!text.isEmpty()) {
        winEditField::Mostrar(text, true, qobject_cast<QWidget*>(&Window().Ventana()));
    }
}

QList<ccSeccionInvitaciones::EntradaContextual> ccSeccionInvitaciones::ConstructContextualMenu() {
    bool stored = false;
    try {
        stored = InvitacionesParametros(Window().DBLite()).HayInvitados();
    } catch (const RuntimeException&) {
        // Invitees that cannot be counted offer no export; the export itself would tell the failure.
    }
    if (permiteInvitacion_ && stored) {
        return {{MenuItem::InvitacionExportar, IdiomasMenu::kmnuInvitacionExportar()}};
    }
    return {};
}

void ccSeccionInvitaciones::ContextualMenuAction(MenuItem item) {
    Window().EjecutarItem(item);
}

void ccSeccionInvitaciones::EstadoMenus(MenuEnablingState& state) const {
    // Whether the survey invites follows the document at once (the survey settings may change
    // it while the section is shown); the reminders follow the rows the list shows.
    if (Database* db = Window().DBLite()) {
        state.LeerInvitaciones(db);
    }
    state.listedInvitees = model_->rowCount();
}

bool ccSeccionInvitaciones::PrepararCorrida(InvitationSettings* settings) {
    SectionHost& window = Window();
    const QString title = window.NombreEncuesta();
    // One run at a time: the list, the bar and the survey script's session are shared.
    // (A run just started claims the script's session only at its first slice.)
    if (InvitationRun::RunInProgress() || run_ != nullptr) {
        ModMensajes::MsgBox2(InvitationRun::kOtraCorridaEnCursoMensaje(), ModMensajes::kStopIcon, title,
                             &window.Ventana());
        return false;
    }
    // A setting that cannot be read is told as it is, not as a survey that invites nobody.
    try {
        permiteInvitacion_ = EncuestaPorInvitacion(window.DBLite());
    } catch (const RuntimeException& failure) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(failure), ModMensajes::kStopIcon, title,
                             &window.Ventana());
        return false;
    }
    if (!MensajePermiteInvitacion() ||
        !window.MensajeGuardarPorObligacion(
            ModuloFuncionesInvitacion::PreguntaGuardarAntesDeInvitacion(title))) {
        return false;
    }
    try {
        *settings = InvitationSettings::FromDocument(window.DBLite());
    } catch (const RuntimeException& failure) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(failure), ModMensajes::kStopIcon, title,
                             &window.Ventana());
        return false;
    }
    if (const QString missing = settings->MissingSettingMessage(); !missing.isEmpty()) {
        ModMensajes::MsgBox2(missing, ModMensajes::kStopIcon, title, &window.Ventana());
        return false;
    }
    if (!CuerpoAceptado(*settings)) {
        return false;
    }
    // The run sends the key and every person's data to the address: the author agrees to it first.
    return AgreedDestinations::ConfirmIfNeeded(window.DBLite(), AgreedDestinations::Destination::Invitations,
                                               settings->URLInvitation.trimmed(), Platform::MessageBoxes(),
                                               &window.Ventana(), title);
}

// A body without the survey's address, or with another survey's, mails codes that lead nowhere:
// the author decides, Cancel the default.
bool ccSeccionInvitaciones::CuerpoAceptado(const InvitationSettings& settings) {
    SectionHost& window = Window();
    for (const QString& doubt : {settings.UnaddressedBodyMessage(), settings.OtherAddressBodyMessage()}) {
        if (doubt.isEmpty()) {
            continue;
        }
        MessageBoxRequest request = ModMensajes::BuildRequest(
            doubt + QStringLiteral("\n\n") + InvitationSettings::kPreguntaEnviarIgual(),
            ModMensajes::kCautionIcon, window.NombreEncuesta());
        request.parent = &window.Ventana();
        request.action = {InvitationSettings::kpbEnviarIgual(), true, false};
        // The advice is reachable from here: whatever window asked stays open beneath.
        request.alternate = {InvitationSettings::kpbConfigurarCorreo(), true, false};
        request.cancel = {ModMensajes::kMsgBox2Cancel(), true, true};
        switch (Platform::MessageBoxes().Show(request)) {
            case MessageBoxOutcome::Action:
                continue;
            case MessageBoxOutcome::Alternate:
                WinConfiguraEmail::AccionConfigurarCorreoInvitacion(window, {}, {});
                return false;
            case MessageBoxOutcome::Other:
                break;
        }
        return false;
    }
    return true;
}

bool ccSeccionInvitaciones::IniciarInvitacion(const QList<Invitee>& invitees) {
    SectionHost& window = Window();
    InvitationSettings settings;
    if (!PrepararCorrida(&settings)) {
        return false;
    }

    // Rows the run adds follow the rows already there.
    TerminarCarga();
    auto* run = new InvitacionJob(window.DBLite(), settings, invitees, this);
    run_ = run;
    run->SetListener(this);
    // Whom the script accepted has been mailed: each is in the file at once, whatever ends the
    // run (the program killed included).
    run->SetKeeper([this] { return Window().GuardarEnCorrida(); });
    progress_->setEnabled(true);
    progress_->setValue(0);
    connect(run, &Job::Progress, this, [this](qint64 done, qint64 total, const QString& text) {
        progress_->setRange(0, total > 0 ? static_cast<int>(total) : 0);
        progress_->setValue(static_cast<int>(done));
        Window().MensajeStatusBar(text);
    });
    connect(run, &Job::Finished, this,
            [this, run](const Outcome& result) { CorridaFinalizada(run, result); });
    run->Start();
    return true;
}

void ccSeccionInvitaciones::InviteeReported(const InviteeReport& report) {
    const bool sent = report.kind == InviteeReport::Kind::Invited ||
                      report.kind == InviteeReport::Kind::Recovered ||
                      report.kind == InviteeReport::Kind::Reminded;
    QString status = sent ? QString() : report.message;
    if (report.mailUnsure) {
        status = InviteeListModel::kCorreoIncierto();
    }
    LlenarListaDeInvitadosUnoAUno(report.invitee.name, report.invitee.email, report.invitee.extraData,
                                  report.code, status);
}

void ccSeccionInvitaciones::DetenerCorrida() {
    if (run_ != nullptr && run_->IsRunning()) {
        run_->Stop();
    }
}

void ccSeccionInvitaciones::CorridaFinalizada(InvitationRun* run, const Outcome& result) {
    run->SetListener(nullptr);
    run->deleteLater();
    if (run_ == run) {
        run_ = nullptr;
    }
    const InvitationSummary summary = run->Summary();
    lastResult_ = result;
    lastSummary_ = summary;
    // Whom the script holds now needs no line of their own any more.
    QStringList taken;
    for (const InviteeReport& report : summary.reports) {
        using K = InviteeReport::Kind;
        if (report.kind == K::Invited || report.kind == K::Recovered || report.kind == K::AlreadyInvited ||
            report.kind == K::AlreadyAnswered) {
            taken << report.invitee.email;
        }
    }
    lineasManuales_ = InviteeLines::Without(lineasManuales_, taken);
    progress_->setValue(0);
    progress_->setEnabled(false);
    Window().MensajeStatusBar({});
    // The box, the save and the reminder offer come after the job's own slice has returned: a
    // box runs an event loop of its own.
    QPointer<ccSeccionInvitaciones> self(this);
    QTimer::singleShot(0, this, [self, result, summary] {
        if (self == nullptr) {
            return;
        }
        SectionHost& window = self->Window();
        // What the script accepted after the last commit of the run (one put off while a
        // download ran, say) is in the document's open transaction: kept on disk now.
        if (TerminarInvitacion(window.DBLite(), summary).Written()) {
            window.Guardar();
        }
        if (self == nullptr) {
            return;
        }
        const bool clean =
            !result.Cancelled() && result.code == InvitationRun::kCompletado && summary.AllSent();
        ModMensajes::ShowOutcome(result, &window.Ventana(), window.NombreEncuesta(),
                                 clean ? ModMensajes::kNoteIcon : ModMensajes::kStopIcon);
        if (self == nullptr) {
            return;
        }
        // People invited before who have not answered: offered a reminder.
        if (const QList<InviteeReport> remind = summary.ToRemind(); !remind.isEmpty()) {
            WinErroresInvitandoRemind::Mostrar(window, *self)->SetRemindPorErrores(remind);
        }
        // Reminders follow the rows the list now shows.
        emit self->EstadoCambiado();
        emit self->CorridaTerminada();
    });
}

bool ccSeccionInvitaciones::AbrirResultadoBusqueda(const QString& kind, int, const QString& place,
                                                   const QString& text) {
    const InvitationField field = InvitationFieldOf(kind, place);
    if (kind == u"kBuscarParametrosURLInvitacion") {
        WinURLinvitacionPHP::AccionAsignarURLInvitacion(Window(), field, text);
    } else if (kind == u"kBuscarParametrosInvitacion") {
        WinConfiguraEmail::AccionConfigurarCorreoInvitacion(Window(), field, text);
    } else {
        return false;
    }
    return true;
}
