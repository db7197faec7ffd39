#include "analysis/widgets/winPropiedadesChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>

#include "analysis/widgets/ChartColorSwatch.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/DatosSeleccion.h"
#include "window/widgets/winPrincipal.h"

namespace {

winPropiedadesChart::ColorPicker& Picker() {
    static winPropiedadesChart::ColorPicker picker;
    return picker;
}

// The top of the window's controls under the tab bar in the window's own coordinates, before the
// tab panel has laid out its pages.
constexpr int kPanelLeft = 21;
constexpr int kPanelTop = 98;

}  // namespace

winPropiedadesChart::winPropiedadesChart(winPrincipal& target) : QDialog(&target), target_(target) {
    setObjectName(QStringLiteral("winPropiedadesChart"));
    setWindowTitle(kConfigurarChart());
    setModal(true);
    setFixedSize(321, 452);
    CreateControls();
    Event_Open();
}

void winPropiedadesChart::Abrir(winPrincipal& target) {
    winPropiedadesChart window(target);
    window.exec();
}

void winPropiedadesChart::SetColorPicker(ColorPicker picker) {
    Picker() = std::move(picker);
}

QColor winPropiedadesChart::PedirColor(const QColor& color) {
    return Picker() ? Picker()(color) : ModFuncionesGenerales::ColorDialogo(color);
}

// ---- Building ----

QWidget* winPropiedadesChart::EnPanel(QWidget* control, int panel, const QRect& window) {
    if (panel < 0) {
        control->setGeometry(window);
    } else {
        control->setParent(paneles_.at(panel));
        colocados_.append({control, window});
        control->setGeometry(window.translated(-kPanelLeft, -kPanelTop));
    }
    return control;
}

QLabel* winPropiedadesChart::Etiqueta(const QString& text, int panel, const QRect& window, bool derecha) {
    QLabel* label = derecha ? new clsSuperStaticText(text, this) : new QLabel(text, this);
    EnPanel(label, panel, window);
    return label;
}

QCheckBox* winPropiedadesChart::Casilla(const QString& text, int panel, const QRect& window) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(true);
    EnPanel(box, panel, window);
    return box;
}

QLineEdit* winPropiedadesChart::CampoNumero(int panel, const QRect& window) {
    auto* field = new QLineEdit(this);
    field->setMaxLength(2);
    // What reaches the field other than by typing (a paste) is held to two digits as well.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), field));
    field->installEventFilter(this);
    EnPanel(field, panel, window);
    return field;
}

QWidget* winPropiedadesChart::Muestra(int panel, const QRect& window, QColor ChartSettingsDraft::*color,
                                      ChartSettingsDraft::Ajuste ajuste) {
    auto* swatch = new ChartColorSwatch(
        [this, color] { return draft_.*color; },
        [this, color, ajuste](QWidget* self) { ElegirColor(self, color, ajuste); }, this);
    return EnPanel(swatch, panel, window);
}

void winPropiedadesChart::CreateControls() {
    clsSuperStaticText9_ = Etiqueta(kTipoGrafico(), -1, QRect(20, 14, 281, 20), false);
    pmTipoChart_ = new QComboBox(this);
    pmTipoChart_->setGeometry(21, 38, 281, 20);
    tpChart_ = new QTabWidget(this);
    tpChart_->setObjectName(QStringLiteral("tpChart"));
    tpChart_->setGeometry(20, 70, 281, 266);
    for (const QString& caption : {kEfectos(), kDiseno(), kEjes(), kExtras()}) {
        auto* page = new QWidget(tpChart_);
        paneles_.append(page);
        tpChart_->addTab(page, caption);
    }

    // Effects.
    stColorChart_ = Etiqueta(kColorGrafico(), kPanelEfectos, QRect(33, 112, 120, 20));
    cvColorChart_ = Muestra(kPanelEfectos, QRect(165, 112, 34, 20), &ChartSettingsDraft::colorGrafico,
                            ChartSettingsDraft::ColorGrafico);
    cbBorde_ = Casilla(kMostrarBordes(), kPanelEfectos, QRect(33, 144, 255, 20));
    cb3D_ = Casilla(kMostrar3D(), kPanelEfectos, QRect(33, 176, 255, 20));

    // Design.
    cbMostrarEtiquetas_ = Casilla(kMostrarEtiquetas(), kPanelDiseno, QRect(33, 112, 255, 20));
    stAreaEtiqueta_ = Etiqueta(kAreaEtiqueta(), kPanelDiseno, QRect(33, 144, 120, 20));
    efAreaEtiqueta_ = CampoNumero(kPanelDiseno, QRect(165, 144, 34, 22));
    stPorcentaje_ = Etiqueta(QStringLiteral("%    (0 - 75)"), kPanelDiseno, QRect(201, 144, 89, 20), false);
    stColorEtiqueta_ = Etiqueta(kColorEje(), kPanelDiseno, QRect(33, 174, 120, 20));
    cvColorEtiqueta_ = Muestra(kPanelDiseno, QRect(165, 174, 34, 20), &ChartSettingsDraft::colorEtiqueta,
                               ChartSettingsDraft::ColorEtiqueta);
    cbMostrarValores_ = Casilla(kMostrarValores(), kPanelDiseno, QRect(33, 208, 255, 20));
    stOrdenValores_ = Etiqueta(kOrden(), kPanelDiseno, QRect(33, 240, 120, 20));
    pmOrdenValores_ =
        static_cast<QComboBox*>(EnPanel(new QComboBox(this), kPanelDiseno, QRect(165, 240, 125, 20)));
    stFormatoValores_ = Etiqueta(kFormatoValores(), kPanelDiseno, QRect(33, 272, 120, 20));
    pmFormatoValores_ =
        static_cast<QComboBox*>(EnPanel(new QComboBox(this), kPanelDiseno, QRect(165, 272, 125, 20)));
    stColorValores_ = Etiqueta(kColorEje(), kPanelDiseno, QRect(33, 304, 120, 20));
    cvColorValores_ = Muestra(kPanelDiseno, QRect(165, 304, 34, 20), &ChartSettingsDraft::colorValores,
                              ChartSettingsDraft::ColorValores);

    // Axis.
    cbMostrarEjeX_ = Casilla(kMostrarEjeX(), kPanelEjes, QRect(33, 112, 253, 20));
    stCantidadX_ = Etiqueta(kLineas(), kPanelEjes, QRect(33, 144, 120, 20));
    efCantidadX_ = CampoNumero(kPanelEjes, QRect(165, 144, 34, 22));
    stRangoCantidadX_ = Etiqueta(QStringLiteral("(0 - 50)"), kPanelEjes, QRect(211, 144, 77, 20), false);
    stColorX_ = Etiqueta(kColorEje(), kPanelEjes, QRect(33, 174, 120, 20));
    cvColorX_ = Muestra(kPanelEjes, QRect(165, 174, 34, 20), &ChartSettingsDraft::colorEjeX,
                        ChartSettingsDraft::ColorEjeX);
    cbMostrarEjeY_ = Casilla(kMostrarEjeY(), kPanelEjes, QRect(33, 208, 253, 20));
    stCantidadY_ = Etiqueta(kLineas(), kPanelEjes, QRect(32, 240, 120, 20));
    efCantidadY_ = CampoNumero(kPanelEjes, QRect(165, 240, 34, 22));
    stRangoCantidadY_ = Etiqueta(QStringLiteral("(0 - 50)"), kPanelEjes, QRect(211, 240, 77, 20), false);
    stColorY_ = Etiqueta(kColorEje(), kPanelEjes, QRect(32, 272, 120, 20));
    cvColorY_ = Muestra(kPanelEjes, QRect(165, 272, 34, 20), &ChartSettingsDraft::colorEjeY,
                        ChartSettingsDraft::ColorEjeY);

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

    rbAplicarActual_ = new QRadioButton(kAplicarActual(), this);
    rbAplicarActual_->setGeometry(20, 348, 281, 20);
    rbAplicarActual_->setChecked(true);
    rbAplicarTodos_ = new QRadioButton(kAplicarTodos(), this);
    rbAplicarTodos_->setGeometry(20, 380, 281, 20);
    pbOK_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOK_->setGeometry(109, 412, 90, 20);
    pbOK_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(211, 412, 90, 20);

    // The handlers: each moves its control's value into the draft and marks the setting.
    connect(pmTipoChart_, &QComboBox::currentIndexChanged, this, [this] { pmTipoChart_Change(); });
    const auto casilla = [this](QCheckBox* box, bool ChartSettingsDraft::*valor,
                                ChartSettingsDraft::Ajuste ajuste) {
        connect(box, &QCheckBox::toggled, this, [this, valor, ajuste](bool on) {
            if (llenando_) {
                return;
            }
            draft_.*valor = on;
            draft_.Marcar(ajuste);
            Habilitar();
        });
    };
    casilla(cbBorde_, &ChartSettingsDraft::mostrarBorde, ChartSettingsDraft::MostrarBorde);
    casilla(cb3D_, &ChartSettingsDraft::mostrar3d, ChartSettingsDraft::Mostrar3d);
    casilla(cbMostrarEtiquetas_, &ChartSettingsDraft::mostrarEtiqueta, ChartSettingsDraft::MostrarEtiqueta);
    casilla(cbMostrarValores_, &ChartSettingsDraft::mostrarValores, ChartSettingsDraft::MostrarValores);
    casilla(cbMostrarEjeX_, &ChartSettingsDraft::mostrarEjeX, ChartSettingsDraft::MostrarEjeX);
    casilla(cbMostrarEjeY_, &ChartSettingsDraft::mostrarEjeY, ChartSettingsDraft::MostrarEjeY);
    const auto campo = [this](QLineEdit* field, QString ChartSettingsDraft::*valor,
                              ChartSettingsDraft::Ajuste ajuste) {
        connect(field, &QLineEdit::textChanged, this, [this, valor, ajuste](const QString& text) {
            if (llenando_) {
                return;
            }
            draft_.*valor = text;
            draft_.Marcar(ajuste);
        });
    };
    campo(efAreaEtiqueta_, &ChartSettingsDraft::areaEtiqueta, ChartSettingsDraft::AreaEtiqueta);
    campo(efCantidadX_, &ChartSettingsDraft::cantidadEjeX, ChartSettingsDraft::CantidadEjeX);
    campo(efCantidadY_, &ChartSettingsDraft::cantidadEjeY, ChartSettingsDraft::CantidadEjeY);
    campo(efTamanoConeccion_, &ChartSettingsDraft::tamanoConexion, ChartSettingsDraft::TamanoConexion);
    const auto lista = [this](QComboBox* popup, QString ChartSettingsDraft::*valor,
                              ChartSettingsDraft::Ajuste ajuste) {
        connect(popup, &QComboBox::currentIndexChanged, this, [this, popup, valor, ajuste] {
            if (llenando_) {
                return;
            }
            draft_.*valor = popup->currentData().toString();
            draft_.Marcar(ajuste);
        });
    };
    lista(pmFormatoValores_, &ChartSettingsDraft::formatoValores, ChartSettingsDraft::FormatoValores);
    lista(pmOrdenValores_, &ChartSettingsDraft::ordenValores, ChartSettingsDraft::OrdenValores);
    connect(lbTipoConeccion_, &QListWidget::itemSelectionChanged, this, [this] {
        if (llenando_) {
            return;
        }
        const QList<QListWidgetItem*> selected = lbTipoConeccion_->selectedItems();
        draft_.tipoConexion =
            selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
        draft_.Marcar(ChartSettingsDraft::TipoConexion);
    });
    for (QRadioButton* button : {rbAplicarActual_, rbAplicarTodos_}) {
        connect(button, &QRadioButton::clicked, this, [this] { draft_.MarcarTodos(); });
    }
    connect(pbOK_, &QPushButton::clicked, this, &winPropiedadesChart::pbOK_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winPropiedadesChart::Colocar() {
    if (paneles_.isEmpty()) {
        return;
    }
    const QPoint origin = paneles_.first()->mapTo(this, QPoint(0, 0));
    for (const Colocado& c : colocados_) {
        c.control->setGeometry(c.window.translated(-origin.x(), -origin.y()));
    }
}

void winPropiedadesChart::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Colocar();
}

// ---- Opening ----

void winPropiedadesChart::Event_Open() {
    llenando_ = true;
    pmTipoChart_->addItem(LocalText("App.kGraficoBarraHorizontal", "Bar"),
                          ChartSettingsDraft::CodigosTipo().at(0));
    pmTipoChart_->addItem(LocalText("App.kGraficoBarraVertical", "Column"),
                          ChartSettingsDraft::CodigosTipo().at(1));
    pmTipoChart_->addItem(LocalText("App.kGraficoLinea", "Line"), ChartSettingsDraft::CodigosTipo().at(2));
    pmTipoChart_->addItem(LocalText("App.kGraficoTorta", "Pie"), ChartSettingsDraft::CodigosTipo().at(3));
    pmFormatoValores_->addItem(kPorcentaje(), ChartSettingsDraft::CodigosFormato().at(0));
    pmFormatoValores_->addItem(kCantidad(), ChartSettingsDraft::CodigosFormato().at(1));
    pmOrdenValores_->addItem(kOriginal(), ChartSettingsDraft::CodigosOrden().at(0));
    pmOrdenValores_->addItem(kAscendente(), ChartSettingsDraft::CodigosOrden().at(1));
    pmOrdenValores_->addItem(kDescendente(), ChartSettingsDraft::CodigosOrden().at(2));
    llenando_ = false;
    draft_ = ChartSettingsDraft::Desde(target_.Datos().MyclsDatosPregunta);
    MostrarDraft();
}

void winPropiedadesChart::MostrarDraft() {
    llenando_ = true;
    pmTipoChart_->setCurrentIndex(ChartSettingsDraft::FilaDeTipo(draft_.tipo));
    cbBorde_->setChecked(draft_.mostrarBorde);
    cb3D_->setChecked(draft_.mostrar3d);
    cbMostrarEtiquetas_->setChecked(draft_.mostrarEtiqueta);
    efAreaEtiqueta_->setText(draft_.areaEtiqueta);
    cbMostrarValores_->setChecked(draft_.mostrarValores);
    pmFormatoValores_->setCurrentIndex(ChartSettingsDraft::FilaDeFormato(draft_.formatoValores));
    pmOrdenValores_->setCurrentIndex(ChartSettingsDraft::FilaDeOrden(draft_.ordenValores));
    cbMostrarEjeX_->setChecked(draft_.mostrarEjeX);
    efCantidadX_->setText(draft_.cantidadEjeX);
    cbMostrarEjeY_->setChecked(draft_.mostrarEjeY);
    efCantidadY_->setText(draft_.cantidadEjeY);
    efTamanoConeccion_->setText(draft_.tamanoConexion);
    LlenarTipoConeccion();
    SeleccionarTipoConexion(draft_.tipoConexion);
    llenando_ = false;
    for (QWidget* swatch : {cvColorChart_, cvColorEtiqueta_, cvColorValores_, cvColorX_, cvColorY_}) {
        swatch->update();
    }
    Habilitar();
}

void winPropiedadesChart::LlenarTipoConeccion() {
    const bool llenando = llenando_;
    llenando_ = true;
    lbTipoConeccion_->clear();
    const QStringList& codigos = ChartSettingsDraft::CodigosConexion();
    for (int fila = 0; fila < codigos.size(); ++fila) {
        auto* item = new QListWidgetItem(lbTipoConeccion_);
        const QImage picture = ChartSettingsDraft::DibujoConexion(fila, draft_.colorGrafico);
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
        const int fila = ChartSettingsDraft::FilaDeConexion(codigo);
        lbTipoConeccion_->setCurrentRow(fila);
        lbTipoConeccion_->item(fila)->setSelected(true);
    }
    llenando_ = llenando;
}

// ---- Enabling ----

void winPropiedadesChart::Habilitar() {
    const ChartSettingsDraft::Habilitacion h = draft_.Habilitar();
    const auto set = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* control : controls) {
            control->setEnabled(on);
        }
    };
    set({stColorChart_, cvColorChart_}, h.colorGrafico);
    set({cbBorde_, cb3D_}, h.efectos);
    set({stAreaEtiqueta_, efAreaEtiqueta_, stPorcentaje_}, h.areaEtiqueta);
    set({stColorEtiqueta_, cvColorEtiqueta_}, h.colorEtiqueta);
    set({cbMostrarValores_}, h.mostrarValores);
    set({stFormatoValores_, pmFormatoValores_, stColorValores_, cvColorValores_}, h.detallesValores);
    set({stOrdenValores_, pmOrdenValores_}, h.orden);
    set({cbMostrarEjeX_}, h.mostrarEjeX);
    set({stCantidadX_, efCantidadX_, stColorX_, cvColorX_, stRangoCantidadX_}, h.ejeX);
    set({cbMostrarEjeY_}, h.mostrarEjeY);
    set({stCantidadY_, efCantidadY_, stColorY_, cvColorY_, stRangoCantidadY_}, h.ejeY);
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
    cbMostrarValores_->setChecked(draft_.mostrarValores);
    cbMostrarEjeX_->setChecked(draft_.mostrarEjeX);
    cbMostrarEjeY_->setChecked(draft_.mostrarEjeY);
    llenando_ = false;
    Habilitar();
}

// ---- Fields and colours ----

bool winPropiedadesChart::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field != nullptr) {
        if (event->type() == QEvent::KeyPress) {
            const QString key = ModFuncionesGenerales::KeyEventText(*static_cast<QKeyEvent*>(event));
            if (!key.isEmpty() && ModFuncionesGenerales::ValidarSoloNumeros(key)) {
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const QString text = ChartSettingsDraft::CampoNumeroAlSalir(field->text());
            if (text != field->text()) {
                field->setText(text);
            }
            if (field == efAreaEtiqueta_) {
                field->setCursorPosition(0);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void winPropiedadesChart::ElegirColor(QWidget* swatch, QColor ChartSettingsDraft::*color,
                                      ChartSettingsDraft::Ajuste ajuste) {
    // The mark comes first: a cancelled picker still counts as a touched colour.
    draft_.Marcar(ajuste);
    const QColor chosen = PedirColor(draft_.*color);
    if (color == &ChartSettingsDraft::colorGrafico) {
        draft_.ElegirColorGrafico(chosen);
        LlenarTipoConeccion();
        SeleccionarTipoConexion(draft_.tipoConexion);
    } else {
        draft_.*color = chosen;
    }
    swatch->update();
}

// ---- OK ----

void winPropiedadesChart::pbOK_Action() {
    // A document that cannot be written refuses before anything is checked or written.
    if (!target_.PuedeEscribir()) {
        return;
    }
    if (const QString refusal = draft_.Comprobar(); !refusal.isEmpty()) {
        ModMensajes::MsgBox2(refusal, ModMensajes::kStopIcon, Platform::ProductName(), this);
        return;
    }
    const QString failure = draft_.Guardar(target_.DBLite(), target_.Datos().MyclsDatosPregunta.PreID,
                                           rbAplicarTodos_->isChecked());
    if (!failure.isEmpty()) {
        ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, Platform::ProductName(), this);
        return;
    }
    target_.NecesarioGuardar();
    accept();
}

// ---- Texts ----

#define OV_TEXTO(name, text)                                  \
    QString winPropiedadesChart::name() {                     \
        return LocalText("winPropiedadesChart." #name, text); \
    }

OV_TEXTO(kConfigurarChart, "Chart Settings")
OV_TEXTO(kTipoGrafico, "Chart type:")
OV_TEXTO(kEfectos, "Effects")
OV_TEXTO(kDiseno, "Design")
OV_TEXTO(kEjes, "Axis")
OV_TEXTO(kExtras, "Extras")
OV_TEXTO(kColorGrafico, "Chart color:")
OV_TEXTO(kMostrarBordes, "Show borders")
OV_TEXTO(kMostrar3D, "Show 3D")
OV_TEXTO(kMostrarEtiquetas, "Show labels")
OV_TEXTO(kAreaEtiqueta, "Labels area:")
OV_TEXTO(kMostrarValores, "Show values")
OV_TEXTO(kFormatoValores, "Format:")
OV_TEXTO(kPorcentaje, "Percentage")
OV_TEXTO(kCantidad, "Quantity")
OV_TEXTO(kOrden, "Order:")
OV_TEXTO(kOriginal, "Original")
OV_TEXTO(kAscendente, "Ascending")
OV_TEXTO(kDescendente, "Descending")
OV_TEXTO(kColorEje, "Color:")
OV_TEXTO(kMostrarEjeX, "Show X")
OV_TEXTO(kMostrarEjeY, "Show Y")
OV_TEXTO(kLineas, "Lines:")
OV_TEXTO(kTipoConexion, "Connector type:")
OV_TEXTO(kTamanoConexion, "Connector size:")
OV_TEXTO(kAplicarActual, "Apply to current chart")
OV_TEXTO(kAplicarTodos, "Apply to all charts")

#undef OV_TEXTO
