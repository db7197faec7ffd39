/*
 * Builds the settings window of one question's chart and keeps its controls and a
 * ChartSettingsDraft in step. Opening loads the draft from the question and shows it; after that
 * each change made here by the user goes into the draft, and Habilitar derives from the draft
 * which controls can be used. The parts shared with other chart windows (labels, values, axes,
 * borders) come from ChartSettingsFrame, while this class adds the chart kind, chart colour, value
 * order and connector. The flag llenando_ separates filling by the program from edits by the user:
 * while it is true, the change handlers here return without touching the draft.
 */
#include "analysis/widgets/winPropiedadesChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"

namespace {

// The top left of the tabs' pages in the window before the tab panel has laid them out, under the
// chart kind.
constexpr QPoint kOrigenPaneles(21, 98);

}  // namespace

winPropiedadesChart::winPropiedadesChart(SectionHost& target, const clsDatosPregunta& pregunta)
    : ChartSettingsFrame(target, "winPropiedadesChart", kConfigurarChart(), QSize(321, 452), kOrigenPaneles),
      pregunta_(pregunta) {
    // The controls have to exist first, because Event_Open fills and selects in them straight
    // away.
    CreateControls();
    Event_Open();
}

void winPropiedadesChart::Abrir(SectionHost& target, const clsDatosPregunta& pregunta) {
    winPropiedadesChart window(target, pregunta);
    window.exec();
}

// ---- Building ----

void winPropiedadesChart::CreateControls() {
    const Textos& t = Comunes();
    clsSuperStaticText9_ = Etiqueta(kTipoGrafico(), -1, QRect(20, 14, 281, 20), false);
    pmTipoChart_ = new QComboBox(this);
    pmTipoChart_->setGeometry(21, 38, 281, 20);
    // The rectangles of the controls on the tabs use the same window coordinates as this panel. It
    // spans y 70 to 336; the lowest control on a tab ends at 304 + 20 = 324, and the first apply
    // button starts below the panel at 348.
    CrearPestanas(QRect(20, 70, 281, 266), {t.kEfectos, t.kDiseno, t.kEjes, kExtras()});

    // Effects.
    stColorChart_ = Etiqueta(kColorGrafico(), kPanelEfectos, QRect(33, 112, 120, 20));
    // The swatch is tied to its colour by a pointer to the draft's member; AsignarColor compares
    // that same pointer to recognise the chart colour.
    cvColorChart_ = Muestra(kPanelEfectos, QRect(165, 112, 34, 20), &ChartSettingsDraft::colorGrafico,
                            ChartSettingsDraft::ColorGrafico);
    CrearBordes(kPanelEfectos, QRect(33, 144, 255, 20), QRect(33, 176, 255, 20));

    // Design.
    CrearEtiquetas(kPanelDiseno, {QRect(33, 112, 255, 20), QRect(33, 144, 120, 20), QRect(165, 144, 34, 22),
                                  QRect(201, 144, 89, 20), QRect(33, 174, 120, 20), QRect(165, 174, 34, 20)});
    CrearMostrarValores(kPanelDiseno, QRect(33, 208, 255, 20));
    stOrdenValores_ = Etiqueta(kOrden(), kPanelDiseno, QRect(33, 240, 120, 20));
    pmOrdenValores_ = Lista(kPanelDiseno, QRect(165, 240, 125, 20));
    CrearValores(kPanelDiseno, QRect(33, 272, 120, 20), QRect(165, 272, 125, 20), QRect(33, 304, 120, 20),
                 QRect(165, 304, 34, 20));

    // Axis.
    CrearEjes(kPanelEjes,
              {QRect(33, 112, 253, 20), QRect(33, 144, 120, 20), QRect(165, 144, 34, 22),
               QRect(211, 144, 77, 20), QRect(33, 174, 120, 20), QRect(165, 174, 34, 20)},
              {QRect(33, 208, 253, 20), QRect(32, 240, 120, 20), QRect(165, 240, 34, 22),
               QRect(211, 240, 77, 20), QRect(32, 272, 120, 20), QRect(165, 272, 34, 20)});

    // Extras.
    stTamanoConeccion_ = Etiqueta(kTamanoConexion(), kPanelExtras, QRect(33, 112, 137, 20));
    efTamanoConeccion_ = CampoNumero(kPanelExtras, QRect(182, 112, 34, 22));
    stRangoTamanoConexion_ =
        Etiqueta(QStringLiteral("(0 - 20)"), kPanelExtras, QRect(228, 112, 59, 20), false);
    stTipoConeccion_ = Etiqueta(kTipoConexion(), kPanelExtras, QRect(33, 144, 137, 20));
    lbTipoConeccion_ = new QListWidget(this);
    lbTipoConeccion_->setObjectName(QStringLiteral("lbTipoConeccion"));
    lbTipoConeccion_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbTipoConeccion_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbTipoConeccion_->setIconSize(QSize(10, 10));
    lbTipoConeccion_->setEnabled(false);
    EnPanel(lbTipoConeccion_, kPanelExtras, QRect(182, 144, 34, 145));

    CrearAplicar(kAplicarActual(), QRect(20, 348, 281, 20), kAplicarTodos(), QRect(20, 380, 281, 20),
                 QRect(109, 412, 90, 20), QRect(211, 412, 90, 20));

    // The handlers: each moves its control's value into the draft and marks the setting.
    connect(pmTipoChart_, &QComboBox::currentIndexChanged, this, [this] { pmTipoChart_Change(); });
    ConectarComunes();
    connect(efTamanoConeccion_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (llenando_) {
            return;
        }
        // The draft keeps the size as the typed text, not as a number.
        draft_.tamanoConexion = text;
        draft_.Marcar(ChartSettingsDraft::TamanoConexion);
    });
    connect(pmOrdenValores_, &QComboBox::currentIndexChanged, this, [this] {
        if (llenando_) {
            return;
        }
        // The row's data holds the order's code; the visible text is translated and must not reach
        // the draft.
        draft_.ordenValores = pmOrdenValores_->currentData().toString();
        draft_.Marcar(ChartSettingsDraft::OrdenValores);
    });
    connect(lbTipoConeccion_, &QListWidget::itemSelectionChanged, this, [this] {
        if (llenando_) {
            return;
        }
        // Single selection gives at most one item. With none selected, the empty string is stored,
        // which SeleccionarTipoConexion turns back into no selection.
        const QList<QListWidgetItem*> selected = lbTipoConeccion_->selectedItems();
        draft_.tipoConexion =
            selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
        draft_.Marcar(ChartSettingsDraft::TipoConexion);
    });
}

// ---- Opening ----

void winPropiedadesChart::Event_Open() {
    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
    // The handlers are already connected, so without the flag merely opening the window would
    // count as a choice by the user.
    llenando_ = true;
    pmTipoChart_->addItem(LocalText("App.kGraficoBarraHorizontal", "Bar"),
                          ChartSettingsDraft::CodigosTipo().at(0));
    pmTipoChart_->addItem(LocalText("App.kGraficoBarraVertical", "Column"),
                          ChartSettingsDraft::CodigosTipo().at(1));
    pmTipoChart_->addItem(LocalText("App.kGraficoLinea", "Line"), ChartSettingsDraft::CodigosTipo().at(2));
    pmTipoChart_->addItem(LocalText("App.kGraficoTorta", "Pie"), ChartSettingsDraft::CodigosTipo().at(3));
    LlenarFormatos();
    pmOrdenValores_->addItem(kOriginal(), ChartSettingsDraft::CodigosOrden().at(0));
    pmOrdenValores_->addItem(kAscendente(), ChartSettingsDraft::CodigosOrden().at(1));
    pmOrdenValores_->addItem(kDescendente(), ChartSettingsDraft::CodigosOrden().at(2));
    llenando_ = false;
    // Loaded only once the lists are filled, so that MostrarDraft finds the rows it selects.
    draft_ = ChartSettingsDraft::Desde(pregunta_);
    MostrarDraft();
}

void winPropiedadesChart::MostrarDraft() {
    llenando_ = true;
    pmTipoChart_->setCurrentIndex(ChartSettingsDraft::FilaDeTipo(draft_.tipo));
    MostrarComunes();
    pmOrdenValores_->setCurrentIndex(ChartSettingsDraft::FilaDeOrden(draft_.ordenValores));
    efTamanoConeccion_->setText(draft_.tamanoConexion);
    // The list is rebuilt before the selection is set, because its icons depend on the draft's
    // chart colour and clearing it drops any earlier selection.
    LlenarTipoConeccion();
    SeleccionarTipoConexion(draft_.tipoConexion);
    llenando_ = false;
    for (QWidget* swatch : {cvColorChart_, cvColorEtiqueta(), cvColorValores(), cvColorX(), cvColorY()}) {
        swatch->update();
    }
    Habilitar();
}

void winPropiedadesChart::LlenarTipoConeccion() {
    // The flag's earlier value is put back at the end instead of false. Called from MostrarDraft
    // it was true and must stay true for the steps that follow; called from AsignarColor it was
    // false and returns to false.
    const bool llenando = llenando_;
    llenando_ = true;
    lbTipoConeccion_->clear();
    const QStringList& codigos = ChartSettingsDraft::CodigosConexion();
    for (int fila = 0; fila < codigos.size(); ++fila) {
        auto* item = new QListWidgetItem(lbTipoConeccion_);
        const QImage picture = ChartSettingsDraft::DibujoConexion(fila, draft_.colorGrafico);
        // A code without a picture still gets its row, so row numbers keep matching the positions
        // in CodigosConexion.
        if (!picture.isNull()) {
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
        }
        item->setData(Qt::UserRole, codigos.at(fila));
        item->setSizeHint(QSize(30, 20));
    }
    llenando_ = llenando;
}

void winPropiedadesChart::SeleccionarTipoConexion(const QString& codigo) {
    const bool llenando = llenando_;
    llenando_ = true;
    if (codigo.isEmpty()) {
        lbTipoConeccion_->clearSelection();
    } else {
        // item() returns null for a row outside the list, so the list must already be filled and
        // the row must be one that LlenarTipoConeccion built.
        const int fila = ChartSettingsDraft::FilaDeConexion(codigo);
        lbTipoConeccion_->setCurrentRow(fila);
        lbTipoConeccion_->item(fila)->setSelected(true);
    }
    llenando_ = llenando;
}

// ---- Enabling ----

void winPropiedadesChart::Habilitar() {
    // The base class goes first, so for a control that both set, the state given here is the one
    // that stays.
    ChartSettingsFrame::Habilitar();
    const ChartSettingsDraft::Habilitacion h = draft_.Habilitar();
    const auto set = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* control : controls) {
            control->setEnabled(on);
        }
    };
    set({stColorChart_, cvColorChart_}, h.colorGrafico);
    set({cbBorde(), cb3D()}, h.efectos);
    set({cbMostrarValores()}, h.mostrarValores);
    set({stOrdenValores_, pmOrdenValores_}, h.orden);
    set({cbMostrarEjeX()}, h.mostrarEjeX);
    set({cbMostrarEjeY()}, h.mostrarEjeY);
    set({stTipoConeccion_, lbTipoConeccion_, stTamanoConeccion_, efTamanoConeccion_, stRangoTamanoConexion_},
        h.conexion);
}

void winPropiedadesChart::pmTipoChart_Change() {
    if (llenando_) {
        return;
    }
    if (!draft_.ElegirTipo(pmTipoChart_->currentIndex())) {
        ModMensajes::MsgBox2(QStringLiteral("Error: cht1"), ModMensajes::kStopIcon, Platform::ProductName(),
                             this);
        return;
    }
    // A pie turns values and axes off.
    llenando_ = true;
    // Choosing the kind can change these three values in the draft, so the boxes are brought in
    // line with it before Habilitar runs.
    cbMostrarValores()->setChecked(draft_.mostrarValores);
    cbMostrarEjeX()->setChecked(draft_.mostrarEjeX);
    cbMostrarEjeY()->setChecked(draft_.mostrarEjeY);
    llenando_ = false;
    Habilitar();
}

// ---- Colours and OK ----

void winPropiedadesChart::AsignarColor(QColor ChartSettingsDraft::*color, const QColor& elegido) {
    // Colours other than the chart's own are left to the base class; only the chart colour also
    // affects the connector list.
    if (color != &ChartSettingsDraft::colorGrafico) {
        ChartSettingsFrame::AsignarColor(color, elegido);
        return;
    }
    // The connector markers are drawn in the chart's colour.
    draft_.ElegirColorGrafico(elegido);
    // Rebuilding redraws the icons in the new colour but empties the list, so the draft's
    // connector has to be selected again. Both calls raise llenando_, which keeps this from being
    // recorded as a new connector choice.
    LlenarTipoConeccion();
    SeleccionarTipoConexion(draft_.tipoConexion);
}

int winPropiedadesChart::IdGuardado() const {
    return pregunta_.registro.preid;
}

// ---- Texts ----

#define OV_TEXTO(name, text)                                  \
    QString winPropiedadesChart::name() {                     \
        return LocalText("winPropiedadesChart." #name, text); \
    }

// The macro builds the lookup key from the method's name: kOrden reads
// "winPropiedadesChart.kOrden". Renaming a method therefore changes the key under which its text
// is looked up.
OV_TEXTO(kConfigurarChart, "Chart Settings")
OV_TEXTO(kTipoGrafico, "Chart type:")
OV_TEXTO(kExtras, "Extras")
OV_TEXTO(kColorGrafico, "Chart color:")
OV_TEXTO(kOrden, "Order:")
OV_TEXTO(kOriginal, "Original")
OV_TEXTO(kAscendente, "Ascending")
OV_TEXTO(kDescendente, "Descending")
OV_TEXTO(kTipoConexion, "Connector type:")
OV_TEXTO(kTamanoConexion, "Connector size:")
OV_TEXTO(kAplicarActual, "Apply to current chart")
OV_TEXTO(kAplicarTodos, "Apply to all charts")

#undef OV_TEXTO
