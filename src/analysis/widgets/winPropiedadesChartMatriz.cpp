#include "analysis/widgets/winPropiedadesChartMatriz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include "analysis/widgets/ChartColorSwatch.h"
#include "analysis/widgets/winPropiedadesChart.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/DatosSeleccion.h"
#include "window/widgets/winPrincipal.h"

namespace {

// The top left of the tabs' pages in the window before the tab panel has laid them out.
constexpr int kPanelLeft = 21;
constexpr int kPanelTop = 38;

}  // namespace

winPropiedadesChartMatriz::winPropiedadesChartMatriz(winPrincipal& target)
    : QDialog(&target), target_(target) {
    setObjectName(QStringLiteral("winPropiedadesChartMatriz"));
    setWindowTitle(kConfigurarChart());
    setModal(true);
    setFixedSize(319, 373);
    CreateControls();
    Event_Open();
}

void winPropiedadesChartMatriz::Abrir(winPrincipal& target) {
    winPropiedadesChartMatriz window(target);
    window.exec();
}

// ---- Building ----

QWidget* winPropiedadesChartMatriz::EnPanel(QWidget* control, int panel, const QRect& window) {
    control->setParent(paneles_.at(panel));
    colocados_.append({control, window});
    control->setGeometry(window.translated(-kPanelLeft, -kPanelTop));
    return control;
}

QLabel* winPropiedadesChartMatriz::Etiqueta(const QString& text, int panel, const QRect& window,
                                            bool derecha) {
    QLabel* label = derecha ? new clsSuperStaticText(text, this) : new QLabel(text, this);
    EnPanel(label, panel, window);
    return label;
}

QCheckBox* winPropiedadesChartMatriz::Casilla(const QString& text, int panel, const QRect& window) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(true);
    EnPanel(box, panel, window);
    return box;
}

QLineEdit* winPropiedadesChartMatriz::CampoNumero(int panel, const QRect& window) {
    auto* field = new QLineEdit(this);
    field->setMaxLength(2);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), field));
    field->installEventFilter(this);
    EnPanel(field, panel, window);
    return field;
}

QWidget* winPropiedadesChartMatriz::Muestra(int panel, const QRect& window, QColor ChartSettingsDraft::*color,
                                            ChartSettingsDraft::Ajuste ajuste) {
    auto* swatch = new ChartColorSwatch([this, color] { return draft_.*color; },
                                        [this, color, ajuste](QWidget* self) {
                                            // The mark comes first: a cancelled picker still counts as a
                                            // touched colour.
                                            draft_.Marcar(ajuste);
                                            draft_.*color = winPropiedadesChart::PedirColor(draft_.*color);
                                            self->update();
                                        },
                                        this);
    return EnPanel(swatch, panel, window);
}

void winPropiedadesChartMatriz::CreateControls() {
    tpChart_ = new QTabWidget(this);
    tpChart_->setObjectName(QStringLiteral("tpChart"));
    tpChart_->setGeometry(20, 10, 279, 250);
    for (const QString& caption : {kEfectos(), kDiseno(), kEjes()}) {
        auto* page = new QWidget(tpChart_);
        paneles_.append(page);
        tpChart_->addTab(page, caption);
    }
    cbBorde_ = Casilla(kMostrarBordes(), kPanelEfectos, QRect(33, 52, 253, 20));
    cb3D_ = Casilla(kMostrar3D(), kPanelEfectos, QRect(33, 79, 253, 20));

    cbMostrarEtiquetas_ = Casilla(kMostrarEtiquetas(), kPanelDiseno, QRect(33, 52, 253, 20));
    stAreaEtiqueta_ = Etiqueta(kAreaEtiqueta(), kPanelDiseno, QRect(33, 78, 118, 20));
    efAreaEtiqueta_ = CampoNumero(kPanelDiseno, QRect(163, 78, 34, 22));
    stPorcentaje_ = Etiqueta(QStringLiteral("%    (0 - 75)"), kPanelDiseno, QRect(199, 78, 87, 20), false);
    stColorEtiqueta_ = Etiqueta(kColorEje(), kPanelDiseno, QRect(33, 110, 118, 20));
    cvColorEtiqueta_ = Muestra(kPanelDiseno, QRect(163, 110, 34, 20), &ChartSettingsDraft::colorEtiqueta,
                               ChartSettingsDraft::ColorEtiqueta);
    cbMostrarValores_ = Casilla(kMostrarValores(), kPanelDiseno, QRect(33, 157, 253, 20));
    stFormatoValores_ = Etiqueta(kFormatoValores(), kPanelDiseno, QRect(33, 184, 118, 20));
    pmFormatoValores_ = new QComboBox(this);
    EnPanel(pmFormatoValores_, kPanelDiseno, QRect(163, 184, 125, 20));
    stColorValores_ = Etiqueta(kColorEje(), kPanelDiseno, QRect(33, 216, 118, 20));
    cvColorValores_ = Muestra(kPanelDiseno, QRect(163, 216, 34, 20), &ChartSettingsDraft::colorValores,
                              ChartSettingsDraft::ColorValores);

    cbMostrarEjeX_ = Casilla(kMostrarEjeX(), kPanelEjes, QRect(33, 52, 253, 20));
    stCantidadX_ = Etiqueta(kLineas(), kPanelEjes, QRect(33, 78, 118, 20));
    efCantidadX_ = CampoNumero(kPanelEjes, QRect(163, 78, 34, 22));
    stRangoCantidadX_ = Etiqueta(QStringLiteral("(0 - 50)"), kPanelEjes, QRect(209, 78, 77, 20), false);
    stColorX_ = Etiqueta(kColorEje(), kPanelEjes, QRect(33, 110, 118, 20));
    cvColorX_ = Muestra(kPanelEjes, QRect(163, 110, 34, 20), &ChartSettingsDraft::colorEjeX,
                        ChartSettingsDraft::ColorEjeX);
    cbMostrarEjeY_ = Casilla(kMostrarEjeY(), kPanelEjes, QRect(33, 157, 253, 20));
    stCantidadY_ = Etiqueta(kLineas(), kPanelEjes, QRect(33, 184, 118, 20));
    efCantidadY_ = CampoNumero(kPanelEjes, QRect(163, 184, 34, 22));
    stRangoCantidadY_ = Etiqueta(QStringLiteral("(0 - 50)"), kPanelEjes, QRect(209, 184, 77, 20), false);
    stColorY_ = Etiqueta(kColorEje(), kPanelEjes, QRect(33, 216, 118, 20));
    cvColorY_ = Muestra(kPanelEjes, QRect(163, 216, 34, 20), &ChartSettingsDraft::colorEjeY,
                        ChartSettingsDraft::ColorEjeY);

    rbAplicarActual_ = new QRadioButton(kAplicarActual(), this);
    rbAplicarActual_->setGeometry(20, 269, 279, 20);
    rbAplicarActual_->setChecked(true);
    rbAplicarTodos_ = new QRadioButton(kAplicarTodos(), this);
    rbAplicarTodos_->setGeometry(20, 301, 279, 20);
    pbOK_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOK_->setGeometry(110, 333, 90, 20);
    pbOK_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(209, 333, 90, 20);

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
    connect(pmFormatoValores_, &QComboBox::currentIndexChanged, this, [this] {
        if (llenando_) {
            return;
        }
        draft_.formatoValores = pmFormatoValores_->currentData().toString();
        draft_.Marcar(ChartSettingsDraft::FormatoValores);
    });
    for (QRadioButton* button : {rbAplicarActual_, rbAplicarTodos_}) {
        connect(button, &QRadioButton::clicked, this, [this] { draft_.MarcarTodos(); });
    }
    connect(pbOK_, &QPushButton::clicked, this, &winPropiedadesChartMatriz::pbOK_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winPropiedadesChartMatriz::Colocar() {
    const QPoint origin = paneles_.first()->mapTo(this, QPoint(0, 0));
    for (const Colocado& c : colocados_) {
        c.control->setGeometry(c.window.translated(-origin.x(), -origin.y()));
    }
}

void winPropiedadesChartMatriz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Colocar();
}

// ---- Opening ----

void winPropiedadesChartMatriz::Event_Open() {
    llenando_ = true;
    pmFormatoValores_->addItem(kPorcentaje(), ChartSettingsDraft::CodigosFormato().at(0));
    pmFormatoValores_->addItem(kCantidad(), ChartSettingsDraft::CodigosFormato().at(1));
    draft_ = ChartSettingsDraft::DesdeMatriz(target_.Datos().MyclsDatosMatriz);
    cbBorde_->setChecked(draft_.mostrarBorde);
    cb3D_->setChecked(draft_.mostrar3d);
    cbMostrarEtiquetas_->setChecked(draft_.mostrarEtiqueta);
    efAreaEtiqueta_->setText(draft_.areaEtiqueta);
    cbMostrarValores_->setChecked(draft_.mostrarValores);
    pmFormatoValores_->setCurrentIndex(ChartSettingsDraft::FilaDeFormato(draft_.formatoValores));
    cbMostrarEjeX_->setChecked(draft_.mostrarEjeX);
    efCantidadX_->setText(draft_.cantidadEjeX);
    cbMostrarEjeY_->setChecked(draft_.mostrarEjeY);
    efCantidadY_->setText(draft_.cantidadEjeY);
    llenando_ = false;
    Habilitar();
}

void winPropiedadesChartMatriz::Habilitar() {
    const ChartSettingsDraft::Habilitacion h = draft_.Habilitar();
    const auto set = [](std::initializer_list<QWidget*> controls, bool on) {
        for (QWidget* control : controls) {
            control->setEnabled(on);
        }
    };
    set({stAreaEtiqueta_, efAreaEtiqueta_, stPorcentaje_}, h.areaEtiqueta);
    set({stColorEtiqueta_, cvColorEtiqueta_}, h.colorEtiqueta);
    set({stFormatoValores_, pmFormatoValores_, stColorValores_, cvColorValores_}, h.detallesValores);
    set({stCantidadX_, efCantidadX_, stColorX_, cvColorX_, stRangoCantidadX_}, h.ejeX);
    set({stCantidadY_, efCantidadY_, stColorY_, cvColorY_, stRangoCantidadY_}, h.ejeY);
}

bool winPropiedadesChartMatriz::eventFilter(QObject* watched, QEvent* event) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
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

// ---- OK ----

void winPropiedadesChartMatriz::pbOK_Action() {
    // A document that cannot be written refuses before anything is checked or written.
    if (!target_.PuedeEscribir()) {
        return;
    }
    if (const QString refusal = draft_.Comprobar(); !refusal.isEmpty()) {
        ModMensajes::MsgBox2(refusal, ModMensajes::kStopIcon, Platform::ProductName(), this);
        return;
    }
    const QString failure = draft_.Guardar(target_.DBLite(), target_.Datos().MyclsDatosMatriz.MatID,
                                           rbAplicarTodos_->isChecked());
    if (!failure.isEmpty()) {
        ModMensajes::MsgBox2(failure, ModMensajes::kStopIcon, Platform::ProductName(), this);
        return;
    }
    target_.NecesarioGuardar();
    accept();
}

// ---- Texts ----

#define OV_TEXTO(name, text)                                        \
    QString winPropiedadesChartMatriz::name() {                     \
        return LocalText("winPropiedadesChartMatriz." #name, text); \
    }

OV_TEXTO(kConfigurarChart, "Matrix Chart Settings")
OV_TEXTO(kEfectos, "Effects")
OV_TEXTO(kDiseno, "Design")
OV_TEXTO(kEjes, "Axis")
OV_TEXTO(kMostrarBordes, "Show borders")
OV_TEXTO(kMostrar3D, "Show 3D")
OV_TEXTO(kMostrarEtiquetas, "Show labels")
OV_TEXTO(kAreaEtiqueta, "Labels area:")
OV_TEXTO(kMostrarValores, "Show values")
OV_TEXTO(kFormatoValores, "Format:")
OV_TEXTO(kPorcentaje, "Percentage")
OV_TEXTO(kCantidad, "Quantity")
OV_TEXTO(kColorEje, "Color:")
OV_TEXTO(kMostrarEjeX, "Show X")
OV_TEXTO(kMostrarEjeY, "Show Y")
OV_TEXTO(kLineas, "Lines:")
OV_TEXTO(kAplicarActual, "Apply to current matrix chart")
OV_TEXTO(kAplicarTodos, "Apply to all matrix charts")

#undef OV_TEXTO
