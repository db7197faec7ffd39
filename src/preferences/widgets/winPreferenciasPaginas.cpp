// winPreferencias, the pages at work: switching pages, keeping the default family's popup in step
// with the Fonts page, the palette swatches, and the Toolbar page, which acts at once.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"
#include "controls/widgets/ToolbarFilling.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "preferences/widgets/ColourSwatch.h"
#include "preferences/widgets/PreferencesWindowServices.h"
#include "preferences/widgets/winPreferencias.h"

void winPreferencias::SeleccionarLista() {
    const QList<QListWidgetItem*> selected = lbPreferencias_->selectedItems();
    if (selected.isEmpty()) {
        // Nothing chosen: the page and its title stay.
        return;
    }
    const int row = lbPreferencias_->row(selected.first());
    ppPreferencias_->setCurrentIndex(row);
    stPreferencia_->setText(selected.first()->data(Qt::UserRole).toString());
    if (row == kPaginaHTML) {
        LlenarFamilias();
    }
}

QStringList winPreferencias::FamiliasDeLista() const {
    QStringList families;
    // The last row is the new-entry row, never a family.
    for (int row = 0; row < lbFamilia_->ListCount() - 1; ++row) {
        families << lbFamilia_->Cell(row, 1);
    }
    return families;
}

// The popup offers the families of the Fonts page as they stand and selects the default among
// them: a default that is no longer in the list gives way to the first family.
void winPreferencias::LlenarFamilias() {
    const QStringList families = FamiliasDeLista();
    {
        // Emptying the popup chooses nothing.
        const QSignalBlocker blocker(pmFamilia_);
        pmFamilia_->clear();
        pmFamilia_->addItems(families);
        pmFamilia_->setCurrentIndex(-1);
    }
    const int row = PreferencesDraft::FilaFamiliaPredefinida(families, draft_.familiaSeleccionada);
    if (row >= 0) {
        pmFamilia_->setCurrentIndex(row);
    }
}

void winPreferencias::cvDefecto_MouseDown(int index) {
    const QColor current = draft_.coloresDefecto.value(index);
    if (!current.isValid()) {
        return;
    }
    draft_.ElegirColorDefecto(index, PreferencesWindowServices::Current().ElegirColor(current, this));
    cvDefecto_.at(index)->update();
}

void winPreferencias::cbOcultarPrincipal_Action(bool ticked) {
    // Setting the box from the stored flag while the window opens is not the user's click.
    if (!cargandoDatosListo_) {
        return;
    }
    // The main toolbar can be customised only while it is shown.
    pbEditarPrincipal_->setEnabled(!ticked);
    ModFuncionesOV::PreferenciasVigentes()->AsignarOcultoToolbarPrincipal(ticked);
    PreferencesWindowServices::Current().MostrarToolbarPrincipal(!ticked);
}

void winPreferencias::AbrirConfigurarToolbar(const QString& barName) {
    clsPreferencias& preferences = *ModFuncionesOV::PreferenciasVigentes();
    // A bar of its own, never shown, carries the stored layout through the customise window: so
    // customising needs no survey window. Its holder is hidden; the bar itself counts as shown
    // unless the stored layout hides it, since its visibility is stored back.
    QWidget holder(this);
    holder.hide();
    DWToolbar bar(&holder);
    ModuloFuncionesToolbar::CargarBotones(barName, bar, preferences);
    DWToolbarSupportCustomizeWindow::Run(&bar);
    // Stored whether or not anything changed, and loaded again in every survey window.
    ModuloFuncionesToolbar::ActualizarControlesToolbar(barName, bar, preferences, [](const QString& name) {
        PreferencesWindowServices::Current().ToolbarGuardada(name);
    });
}
