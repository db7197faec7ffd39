/*
 * Fills a check list from the section's filter keeper and hands the ids of the ticked rows to
 * AnalysisWrites::BorrarFiltros in a single call. Each row carries its filter's id as user data,
 * so deletion goes by id, while the list of ticked row numbers only decides whether Delete is
 * enabled. After a successful deletion the section is told first and the list is then filled again
 * from its keeper. That order matters, because the dialog keeps no copy of the filters.
 */
#include "analysis/widgets/winBorrarFiltros.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "analysis/AnalysisWrites.h"
#include "analysis/clsFiltros.h"
#include "analysis/widgets/FiltersHost.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/sql/Savepoint.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "document/Filtros.h"
#include "section/widgets/VentanaPadre.h"

winBorrarFiltros::winBorrarFiltros(SectionHost& target, FiltersHost& seccion)
    : QDialog(VentanaPadre(target)), target_(target), seccion_(seccion) {
    setObjectName(QStringLiteral("winBorrarFiltros"));
    setWindowTitle(kTituloBorrarFiltros());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 204);

    lbFiltros_ = new QListWidget(this);
    lbFiltros_->setObjectName(QStringLiteral("lbFiltros"));
    lbFiltros_->setGeometry(20, 14, 260, 136);
    lbFiltros_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbFiltros_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(190, 162, 90, 22);
    pbCancelar_->setAutoDefault(false);
    pbBorrar_ = new QPushButton(kBorrar(), this);
    pbBorrar_->setObjectName(QStringLiteral("pbBorrar"));
    pbBorrar_->setGeometry(88, 162, 90, 22);
    pbBorrar_->setDefault(true);
    // Nothing is ticked at the start; lbFiltros_CellAction enables the button with the first tick.
    pbBorrar_->setEnabled(false);
    setTabOrder(lbFiltros_, pbCancelar_);
    setTabOrder(pbCancelar_, pbBorrar_);

    connect(lbFiltros_, &QListWidget::itemChanged, this, &winBorrarFiltros::lbFiltros_CellAction);
    connect(pbBorrar_, &QPushButton::clicked, this, [this] { pbBorrar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    // Cancel on the left, Delete 12 pixels to its right.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbBorrar_, pbCancelar_});
    CargarFiltros();
}

void winBorrarFiltros::CargarFiltros() {
    // itemChanged is already connected when the constructor fills the list, so the signals are
    // held back until the rows are complete.
    const QSignalBlocker quiet(lbFiltros_);
    lbFiltros_->clear();
    const clsFiltros& filtros = seccion_.MyclsFiltros();
    for (qsizetype i = 0; i < filtros.ArrayMenuItems.size(); ++i) {
        // The stored names are menu captions, so their ampersands are taken out for a plain list.
        auto* item =
            new QListWidgetItem(ModFuncionesGenerales::QuitarAmpersand(filtros.ArrayMenuItems.at(i)));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // value(i) gives a default value instead of reading past the end if the id list is shorter
        // than the name list.
        item->setData(Qt::UserRole, filtros.ArrayMenuItemsID.value(i));
        lbFiltros_->addItem(item);
    }
    // The row numbers belonged to the old rows. With the signals blocked, nothing else would reset
    // the button.
    ArregloChequeados.clear();
    pbBorrar_->setEnabled(false);
}

void winBorrarFiltros::lbFiltros_CellAction(QListWidgetItem* item) {
    const int row = lbFiltros_->row(item);
    // Removed before it may be added again, so a row never stands twice. Ticking 2, ticking 0 and
    // unticking 2 gives {2}, {2, 0}, {0}.
    ArregloChequeados.removeAll(row);
    if (item->checkState() == Qt::Checked) {
        ArregloChequeados << row;
    }
    pbBorrar_->setEnabled(!ArregloChequeados.isEmpty());
}

void winBorrarFiltros::pbBorrar_Action() {
    Database* db = target_.DBLite();
    if (db == nullptr || ArregloChequeados.isEmpty() || !target_.PuedeEscribir()) {
        return;
    }
    // Taken before the deletion and before the section is told, since either may change which
    // filter is current.
    const int actual = seccion_.MyclsFiltros().FiltroID();
    bool actualBorrado = false;
    QList<int> filids;
    for (int row = 0; row < lbFiltros_->count(); ++row) {
        const QListWidgetItem* item = lbFiltros_->item(row);
        if (item->checkState() != Qt::Checked) {
            continue;
        }
        const int filid = item->data(Qt::UserRole).toInt();
        filids << filid;
        actualBorrado = actualBorrado || filid == actual;
    }
    // Every ticked filter goes, or none does.
    if (const Outcome borrado = AnalysisWrites::BorrarFiltros(db, filids); !borrado.Written()) {
        // On failure the ticks stay as they are and the section hears nothing.
        ModMensajes::ShowOutcome(borrado, this, target_.NombreEncuesta());
        return;
    }
    // With filter 7 current, deleting 3 and 7 calls FiltroCambiado(0), whereas deleting only 3
    // calls FiltrosCambiados and leaves 7 in force.
    if (actualBorrado) {
        seccion_.FiltroCambiado(0);
    } else {
        seccion_.FiltrosCambiados();
    }
    CargarFiltros();
}

QString winBorrarFiltros::kTituloBorrarFiltros() {
    return LocalText("winBorrarFiltros.kTituloBorrarFiltros", "Delete Filters");
}

QString winBorrarFiltros::kBorrar() {
    return LocalText("winBorrarFiltros.kBorrar", "Delete");
}
