// winPropiedadesChartMatriz: the modal "Matrix Chart Settings" window of the matrix group whose
// results the Analysis section shows: three tabs (Effects, Design, Axis) of borders, 3D, labels,
// values with their format, the axis lines and their colours, and the choice between this matrix
// chart and every matrix chart. It opens on the group its opener hands it, keeps what
// the user touches in a matrix ChartSettingsDraft and on OK writes only the changed settings (a
// group without a chart row gets its default row first); a read-only document refuses OK up
// front. The caller reloads the group after it closes.
#pragma once

#include "analysis/widgets/ChartSettingsFrame.h"
#include "document/DatosGrupo.h"

class winPropiedadesChartMatriz final : public ChartSettingsFrame {
    Q_OBJECT

  public:
    enum Panel { kPanelEfectos = 0, kPanelDiseno = 1, kPanelEjes = 2 };

    winPropiedadesChartMatriz(SectionHost& target, const DatosGrupo& grupo);

    // Shows the window modally on the group; returns when it has closed.
    static void Abrir(SectionHost& target, const DatosGrupo& grupo);

    // ---- Texts ----
    static QString kConfigurarChart();
    static QString kAplicarActual();
    static QString kAplicarTodos();

  protected:
    int IdGuardado() const override;

  private:
    void CreateControls();
    void Event_Open();

    // The group the settings are of.
    DatosGrupo grupo_;
};
