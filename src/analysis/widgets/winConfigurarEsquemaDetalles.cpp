/*
 * Shows the rows of a ColumnasDetalleDraft as a check list and writes the user's ticks back into
 * that draft. Row numbers are the link between the two: list row n is draft_.filas[n], so both
 * must keep the same order and length. The draft alone decides whether the ticks are acceptable
 * and does the storing; the dialog only reports failures and whether OK succeeded.
 */
#include "analysis/widgets/winConfigurarEsquemaDetalles.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "section/widgets/VentanaPadre.h"

winConfigurarEsquemaDetalles::winConfigurarEsquemaDetalles(SectionHost& target)
    : QDialog(VentanaPadre(target)), Target(target) {
    setObjectName(QStringLiteral("winConfigurarEsquemaDetalles"));
    setWindowTitle(ColumnasDetalleDraft::kPersonalizar());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 300);

    lbPersonalizar_ = new QListWidget(this);
    lbPersonalizar_->setObjectName(QStringLiteral("lbPersonalizar"));
    lbPersonalizar_->setGeometry(20, 14, 260, 232);
    lbPersonalizar_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbPersonalizar_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbPersonalizar_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pbOk_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(88, 258, 90, 22);
    pbOk_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(190, 258, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(lbPersonalizar_, pbCancelar_);
    setTabOrder(pbCancelar_, pbOk_);

    connect(lbPersonalizar_, &QListWidget::itemChanged, this,
            &winConfigurarEsquemaDetalles::lbPersonalizar_CellAction);
    connect(pbOk_, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Cancel on the left, OK 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancelar_});
    LlenarLista();
}

// Reads the draft afresh and rebuilds the list from it, one item for each draft row, including the
// rows that cannot be ticked. Skipping a row would shift the numbers that
// lbPersonalizar_CellAction relies on.
void winConfigurarEsquemaDetalles::LlenarLista() {
    try {
        draft_ = ColumnasDetalleDraft::Leer(Target.DBLite());
    } catch (const RuntimeException&) {
        // A document whose structure cannot be read offers no column.
        draft_ = {};
    }
    // Keeps itemChanged from reaching lbPersonalizar_CellAction while the list and the draft do
    // not yet match.
    const QSignalBlocker quiet(lbPersonalizar_);
    lbPersonalizar_->clear();
    for (const ColumnasDetalleDraft::Fila& row : std::as_const(draft_.filas)) {
        auto* item = new QListWidgetItem(row.texto);
        if (row.negrita) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        if (row.tickable) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(row.ticked ? Qt::Checked : Qt::Unchecked);
        } else {
            // New list items are checkable by default, so the flag has to be taken away. No check
            // state is set either, so no box is drawn.
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
        lbPersonalizar_->addItem(item);
    }
    // OK starts enabled, whatever is ticked: the user learns why on OK.
    pbOk_->setEnabled(true);
}

void winConfigurarEsquemaDetalles::lbPersonalizar_CellAction(QListWidgetItem* item) {
    const int row = lbPersonalizar_->row(item);
    // itemChanged reports any change of an item, not just a tick, so rows outside the draft and
    // rows that cannot be ticked are ignored.
    if (row < 0 || row >= draft_.filas.size() || !draft_.filas.at(row).tickable) {
        return;
    }
    draft_.filas[row].ticked = item->checkState() == Qt::Checked;
    // From the first change on, the button follows the ticks: clearing the last one disables it,
    // and ticking one again enables it.
    pbOk_->setEnabled(draft_.OkEnabled());
}

void winConfigurarEsquemaDetalles::pbOk_Action() {
    // Still needed, because OK starts enabled and can be pressed with nothing ticked before any
    // change was made.
    if (!draft_.OkEnabled()) {
        ModMensajes::MsgBox2(ColumnasDetalleDraft::kErrorUnaSeleccionada(), ModMensajes::kStopIcon,
                             Target.NombreEncuesta(), this);
        return;
    }
    // Only a Failed outcome keeps the window open; every other state counts as done and closes it
    // with 1.
    if (const Outcome saved = draft_.Guardar(Target.DBLite()); saved.state == Outcome::State::Failed) {
        ModMensajes::ShowOutcome(saved, this, Target.NombreEncuesta());
        return;
    }
    BotonPisado = 1;
    accept();
}

int winConfigurarEsquemaDetalles::AbrirVentana() {
    // Reset on each opening, so that cancelling after an earlier OK gives 0 and not the old 1.
    BotonPisado = 0;
    exec();
    return BotonPisado;
}
