#include "analysis/widgets/winPropiedadesChartMatriz.h"

#include "common/platform/PlatformServices.h"

namespace {

// The top left of the tabs' pages in the window before the tab panel has laid them out.
constexpr QPoint kOrigenPaneles(21, 38);

}  // namespace

winPropiedadesChartMatriz::winPropiedadesChartMatriz(SectionHost& target, const DatosGrupo& grupo)
    : ChartSettingsFrame(target, "winPropiedadesChartMatriz", kConfigurarChart(), QSize(319, 373),
                         kOrigenPaneles),
      grupo_(grupo) {
    CreateControls();
    Event_Open();
}

void winPropiedadesChartMatriz::Abrir(SectionHost& target, const DatosGrupo& grupo) {
    winPropiedadesChartMatriz window(target, grupo);
    window.exec();
}

void winPropiedadesChartMatriz::CreateControls() {
    const Textos& t = Comunes();
    CrearPestanas(QRect(20, 10, 279, 250), {t.kEfectos, t.kDiseno, t.kEjes});
    CrearBordes(kPanelEfectos, QRect(33, 52, 253, 20), QRect(33, 79, 253, 20));

    CrearEtiquetas(kPanelDiseno, {QRect(33, 52, 253, 20), QRect(33, 78, 118, 20), QRect(163, 78, 34, 22),
                                  QRect(199, 78, 87, 20), QRect(33, 110, 118, 20), QRect(163, 110, 34, 20)});
    CrearMostrarValores(kPanelDiseno, QRect(33, 157, 253, 20));
    CrearValores(kPanelDiseno, QRect(33, 184, 118, 20), QRect(163, 184, 125, 20), QRect(33, 216, 118, 20),
                 QRect(163, 216, 34, 20));

    CrearEjes(kPanelEjes,
              {QRect(33, 52, 253, 20), QRect(33, 78, 118, 20), QRect(163, 78, 34, 22), QRect(209, 78, 77, 20),
               QRect(33, 110, 118, 20), QRect(163, 110, 34, 20)},
              {QRect(33, 157, 253, 20), QRect(33, 184, 118, 20), QRect(163, 184, 34, 22),
               QRect(209, 184, 77, 20), QRect(33, 216, 118, 20), QRect(163, 216, 34, 20)});

    CrearAplicar(kAplicarActual(), QRect(20, 269, 279, 20), kAplicarTodos(), QRect(20, 301, 279, 20),
                 QRect(110, 333, 90, 20), QRect(209, 333, 90, 20));
    ConectarComunes();
}

// ---- Opening ----

void winPropiedadesChartMatriz::Event_Open() {
    llenando_ = true;
    LlenarFormatos();
    draft_ = ChartSettingsDraft::DesdeMatriz(grupo_);
    MostrarComunes();
    llenando_ = false;
    Habilitar();
}

int winPropiedadesChartMatriz::IdGuardado() const {
    return grupo_.MatID;
}

// ---- Texts ----

#define OV_TEXTO(name, text)                                        \
    QString winPropiedadesChartMatriz::name() {                     \
        return LocalText("winPropiedadesChartMatriz." #name, text); \
    }

OV_TEXTO(kConfigurarChart, "Matrix Chart Settings")
OV_TEXTO(kAplicarActual, "Apply to current matrix chart")
OV_TEXTO(kAplicarTodos, "Apply to all matrix charts")

#undef OV_TEXTO
