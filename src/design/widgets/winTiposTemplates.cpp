/*
 * Shows the survey's template packages as a two-column table, text and thumbnail, and lets the
 * user pick, preview and customize one before OK stores it. Abrir builds the window, shows any
 * notice the package search left and runs it modally. A click or an arrow key ends in Elegir,
 * which has chooser_ load the package of that row; Customize, OK and the preview then work from
 * chooser_ and from the row and column Elegir recorded. Table rows and the chooser's package list
 * share their numbering, so a row number is passed to chooser_ as it is.
 */
#include "design/widgets/winTiposTemplates.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "design/DatosSeleccion.h"
#include "design/widgets/winOpcionesTemplate.h"
#include "design/widgets/winPreviewTemplate.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

namespace {

constexpr int kRowHeight = 128;
constexpr int kThumbnailColumn = 168;

}  // namespace

// The order matters: the controls exist before chooser_ is opened, and the table is filled before
// the saved row can be selected in it. The notice of chooser_.Abrir is only kept here; the static
// Abrir shows it.
winTiposTemplates::winTiposTemplates(SectionHost& target, const QStringList& folders)
    : QDialog(target.Window()), target_(target), chooser_(target.DBLite()) {
    setObjectName(QStringLiteral("winTiposTemplates"));
    setWindowTitle(TemplateChooser::kTituloHTMLTemplates());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(550, 333);
    CreateControls();
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    aviso_ = chooser_.Abrir(folders);
    pbAceptar_->setEnabled(chooser_.AceptarActivo());
    LlenarLista();
    // A negative saved row means there is none: the list then opens with nothing selected.
    if (chooser_.FilaGuardada() >= 0) {
        fila_ = chooser_.FilaGuardada();
        lbTiposTemplates_->selectRow(fila_);
    }
    // Must follow selectRow, whose selection signal has already enabled the button merely because
    // a row is selected; the chooser has the last word.
    pbPersonalizar_->setEnabled(chooser_.PersonalizarActivo());
    // Customize still shows a package's options: they are stored only by this window's OK.
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
}

void winTiposTemplates::CreateControls() {
    lbTiposTemplates_ = new QTableWidget(0, 2, this);
    lbTiposTemplates_->setObjectName(QStringLiteral("lbTiposTemplates"));
    lbTiposTemplates_->setGeometry(20, 14, 510, 267);
    lbTiposTemplates_->horizontalHeader()->hide();
    lbTiposTemplates_->verticalHeader()->hide();
    lbTiposTemplates_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    lbTiposTemplates_->horizontalHeader()->setStretchLastSection(false);
    lbTiposTemplates_->setColumnWidth(1, kThumbnailColumn);
    // The text column gets 510 - 168 - 20 = 322 pixels. The 20 left over make room for the
    // vertical scroll bar; as the horizontal one is off, wider columns would be cut. The 510
    // repeats the table's width above.
    lbTiposTemplates_->setColumnWidth(0, 510 - kThumbnailColumn - 20);
    lbTiposTemplates_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbTiposTemplates_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbTiposTemplates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbTiposTemplates_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbTiposTemplates_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbTiposTemplates_->setGridStyle(Qt::DotLine);
    lbTiposTemplates_->setWordWrap(true);
    // Key presses go to the focused table, not to the dialog, so they are caught by a filter.
    lbTiposTemplates_->installEventFilter(this);

    pbPersonalizar_ = new QPushButton(TemplateChooser::kpbCustomize(), this);
    pbPersonalizar_->setObjectName(QStringLiteral("pbPersonalizar"));
    pbPersonalizar_->setGeometry(20, 293, 110, 22);
    pbPersonalizar_->setEnabled(false);
    // Without auto-default, Enter pressed on this button goes to OK, the dialog's default.
    pbPersonalizar_->setAutoDefault(false);
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(338, 293, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(440, 293, 90, 22);
    pbCancelar_->setAutoDefault(false);

    setTabOrder(lbTiposTemplates_, pbCancelar_);
    setTabOrder(pbCancelar_, pbPersonalizar_);
    setTabOrder(pbPersonalizar_, pbAceptar_);
    connect(lbTiposTemplates_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { Elegir(row, column); });
    connect(lbTiposTemplates_, &QTableWidget::cellDoubleClicked, this,
            [this] { lbTiposTemplates_DoubleClick(); });
    connect(lbTiposTemplates_, &QTableWidget::itemSelectionChanged, this,
            [this] { pbPersonalizar_->setEnabled(!lbTiposTemplates_->selectedItems().isEmpty()); });
    connect(pbPersonalizar_, &QPushButton::clicked, this, [this] { pbPersonalizar_Action(); });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winTiposTemplates::LlenarLista() {
    const QList<TemplateChooser::Package>& packages = chooser_.Paquetes();
    // Rows must exist before setItem and setCellWidget can fill them. The table owns the items and
    // labels it is given.
    lbTiposTemplates_->setRowCount(static_cast<int>(packages.size()));
    for (int row = 0; row < packages.size(); ++row) {
        const TemplateChooser::Package& package = packages.at(row);
        auto* text = new QTableWidgetItem(package.name + QStringLiteral(" - ") + package.description);
        QFont font = text->font();
        font.setPointSize(12);
        text->setFont(font);
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lbTiposTemplates_->setItem(row, 0, text);
        lbTiposTemplates_->setItem(row, 1, new QTableWidgetItem());
        auto* thumbnail = new QLabel(lbTiposTemplates_);
        thumbnail->setAlignment(Qt::AlignCenter);
        thumbnail->setPixmap(QPixmap::fromImage(package.thumbnail));
        // Clicks go through to the list, which chooses the row.
        thumbnail->setAttribute(Qt::WA_TransparentForMouseEvents);
        lbTiposTemplates_->setCellWidget(row, 1, thumbnail);
    }
}

// Loads the package the arrow key is about to reach, then passes the key on so that the table
// moves its own selection. The target is worked out from the selection before the move.
bool winTiposTemplates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbTiposTemplates_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int last = lbTiposTemplates_->rowCount() - 1;
        const QModelIndexList selected = lbTiposTemplates_->selectionModel()->selectedRows();
        const int current = selected.isEmpty() ? -1 : selected.first().row();
        // Only the arrows choose a package; the list then moves its selection as usual.
        if (key == Qt::Key_Up) {
            // From row 2 this gives 1, and row 0 stays 0. Without a selection it gives -1, which
            // Elegir ignores.
            Elegir(current <= 0 ? (current == 0 ? 0 : -1) : current - 1, 0);
        } else if (key == Qt::Key_Down) {
            // With three rows, row 2 stays 2, and no selection (-1) leads to row 0. In an empty
            // table both values are -1, and Elegir ignores the call.
            Elegir(current == last ? last : current + 1, 0);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Does not touch the table's selection. Row and column are recorded even when the package fails to
// load.
void winTiposTemplates::Elegir(int row, int column) {
    if (row < 0 || row >= lbTiposTemplates_->rowCount()) {
        return;
    }
    fila_ = row;
    columna_ = column;
    if (chooser_.CargarDatosArreglos(row)) {
        pbPersonalizar_->setEnabled(true);
    }
}

// The first click of the pair has already gone through Elegir, so fila_ and columna_ name the
// cell: the thumbnail opens the preview, the text opens Customize.
void winTiposTemplates::lbTiposTemplates_DoubleClick() {
    if (columna_ == 1) {
        MostrarPreview(fila_);
    } else if (pbPersonalizar_->isEnabled()) {
        pbPersonalizar_Action();
    }
}

void winTiposTemplates::MostrarPreview(int row) {
    if (row < 0 || row >= chooser_.Paquetes().size()) {
        return;
    }
    winPreviewTemplate preview(target_, this);
    preview.SetImagen(chooser_.Preview(row));
    preview.exec();
}

void winTiposTemplates::pbPersonalizar_Action() {
    // The button can be enabled by a selection alone, so a loaded template is checked for here.
    if (chooser_.ArchivoTemplate.isEmpty()) {
        return;
    }
    winOpcionesTemplate options(*this);
    options.exec();
}

// Returns false when OK must leave the window open. Permission to write is asked only when there
// is both a template and values to store.
bool winTiposTemplates::GuardarDatos() {
    if (!chooser_.ArchivoTemplate.isEmpty() && !chooser_.ArregloValores.isEmpty() &&
        !target_.PuedeEscribir()) {
        return false;
    }
    const TemplateChooser::Stored stored = chooser_.GuardarDatos();
    // The message and the result are separate: a failure text is shown whatever ok says, and ok
    // alone decides whether the window closes.
    if (!stored.failure.isEmpty()) {
        ModMensajes::MsgBox2(stored.failure, ModMensajes::kStopIcon, target_.NombreEncuesta(),
                             QApplication::activeModalWidget());
    }
    if (stored.wrote) {
    }
    return stored.ok;
}

void winTiposTemplates::pbAceptar_Action() {
    // With no template loaded, OK just closes the window and stores nothing.
    if (chooser_.ArchivoTemplate.isEmpty() || GuardarDatos()) {
        accept();
    }
}

void winTiposTemplates::Abrir(SectionHost& target) {
    winTiposTemplates window(target);
    if (!window.Aviso().isEmpty()) {
        // A notice counts as a failure only if no package was found and OK is inactive; with
        // packages listed it is a mere note. The window opens afterwards in both cases.
        const bool failure = !window.Chooser().AceptarActivo() && window.Chooser().Paquetes().isEmpty();
        ModMensajes::MsgBox2(window.Aviso(), failure ? ModMensajes::kStopIcon : ModMensajes::kNoteIcon,
                             Platform::ProductName(), &target.Ventana());
    }
    window.exec();
}
