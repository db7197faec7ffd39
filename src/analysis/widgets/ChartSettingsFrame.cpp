/*
 * Builds the controls the chart settings windows share and keeps their values in one draft, which
 * OK checks and saves. A window creates its pages first, then the blocks on them, then connects
 * the handlers; the controls are filled from the draft while llenando_ is set, so that filling
 * marks nothing as changed. From then on each handler writes its value into the draft and marks
 * the matching setting, and the enabled states are read back from the draft. Swatches hold no
 * colour of their own but read the draft whenever they paint.
 */
#include "analysis/widgets/ChartSettingsFrame.h"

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
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "section/widgets/ReadOnlyWindow.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// One picker for all windows, built on first use. It stays empty until SetColorPicker fills it,
// and PedirColor takes an empty one to mean the standard colour dialog.
ChartSettingsFrame::ColorPicker& Picker() {
    static ChartSettingsFrame::ColorPicker picker;
    return picker;
}

ChartSettingsFrame::Textos TextosDe(const char* ventana) {
    const auto texto = [ventana](const char* clave, const char* ingles) {
        // The joined key is a temporary that lives until the call ends, so the pointer from
        // constData must not be kept beyond it. With "winPropiedadesChart" and "kEjes" the key is
        // "winPropiedadesChart.kEjes".
        return LocalText((QByteArray(ventana) + '.' + clave).constData(), ingles);
    };
    // The values are matched to the fields of Textos by position alone. All are strings, so a
    // swapped pair still compiles and shows the wrong words.
    return {texto("kEfectos", "Effects"),
            texto("kDiseno", "Design"),
            texto("kEjes", "Axis"),
            texto("kMostrarBordes", "Show borders"),
            texto("kMostrar3D", "Show 3D"),
            texto("kMostrarEtiquetas", "Show labels"),
            texto("kAreaEtiqueta", "Labels area:"),
            texto("kMostrarValores", "Show values"),
            texto("kFormatoValores", "Format:"),
            texto("kPorcentaje", "Percentage"),
            texto("kCantidad", "Quantity"),
            texto("kColorEje", "Color:"),
            texto("kMostrarEjeX", "Show X"),
            texto("kMostrarEjeY", "Show Y"),
            texto("kLineas", "Lines:")};
}

void Habilitar(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* control : controls) {
        control->setEnabled(on);
    }
}

}  // namespace

ChartSettingsFrame::ChartSettingsFrame(SectionHost& target, const char* objeto, const QString& titulo,
                                       const QSize& tamano, const QPoint& origenPaneles)
    : QDialog(VentanaPadre(target)),
      target_(target),
      textos_(TextosDe(objeto)),
      origenPaneles_(origenPaneles) {
    setObjectName(QLatin1String(objeto));
    setWindowTitle(titulo);
    setModal(true);
    setFixedSize(tamano);
}

void ChartSettingsFrame::SetColorPicker(ColorPicker picker) {
    Picker() = std::move(picker);
}

QColor ChartSettingsFrame::PedirColor(const QColor& color) {
    return Picker() ? Picker()(color) : ModFuncionesGenerales::ColorDialogo(color);
}

// ---- Building ----

void ChartSettingsFrame::CrearPestanas(const QRect& window, const QStringList& captions) {
    // A page's place in paneles_ is the panel number the builders take, so the order of the
    // captions fixes it: the first caption is panel 0.
    tpChart_ = new QTabWidget(this);
    tpChart_->setObjectName(QStringLiteral("tpChart"));
    tpChart_->setGeometry(window);
    for (const QString& caption : captions) {
        auto* page = new QWidget(tpChart_);
        paneles_.append(page);
        tpChart_->addTab(page, caption);
    }
}

// Callers always give window coordinates. For a page they are shifted by the expected page origin:
// a control at (30, 60) with the origin at (20, 50) goes to (10, 10) in its page. CrearPestanas
// must have run before a panel of 0 or more is used.
QWidget* ChartSettingsFrame::EnPanel(QWidget* control, int panel, const QRect& window) {
    if (panel < 0) {
        control->setGeometry(window);
    } else {
        control->setParent(paneles_.at(panel));
        // The unshifted rectangle is kept because the page's real origin is known only after
        // layout; Colocar works from it again.
        colocados_.append({control, window});
        control->setGeometry(window.translated(-origenPaneles_.x(), -origenPaneles_.y()));
    }
    return control;
}

QLabel* ChartSettingsFrame::Etiqueta(const QString& text, int panel, const QRect& window, bool derecha) {
    QLabel* label = derecha ? new clsSuperStaticText(text, this) : new QLabel(text, this);
    EnPanel(label, panel, window);
    return label;
}

QCheckBox* ChartSettingsFrame::Casilla(const QString& text, int panel, const QRect& window) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(true);
    EnPanel(box, panel, window);
    return box;
}

QLineEdit* ChartSettingsFrame::CampoNumero(int panel, const QRect& window) {
    auto* field = new QLineEdit(this);
    // Two digits still allow up to 99, so the narrower ranges shown beside the fields are not
    // enforced here.
    field->setMaxLength(2);
    // What reaches the field other than by typing (a paste) is held to two digits as well.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), field));
    // Without this filter the field would lose both its key check and its correction on leaving.
    field->installEventFilter(this);
    EnPanel(field, panel, window);
    return field;
}

QComboBox* ChartSettingsFrame::Lista(int panel, const QRect& window) {
    // The cast holds because EnPanel returns the very control it was given.
    return static_cast<QComboBox*>(EnPanel(new QComboBox(this), panel, window));
}

// The member pointer says which draft colour this swatch stands for. It is read at each paint, so
// after a change in the draft a plain update() shows the new colour. The setting passed along must
// belong to the same colour, or the wrong one would be marked.
QWidget* ChartSettingsFrame::Muestra(int panel, const QRect& window, QColor ChartSettingsDraft::*color,
                                     ChartSettingsDraft::Ajuste ajuste) {
    auto* swatch = new ChartColorSwatch(
        [this, color] { return draft_.*color; },
        [this, color, ajuste](QWidget* self) { ElegirColor(self, color, ajuste); }, this);
    return EnPanel(swatch, panel, window);
}

void ChartSettingsFrame::CrearBordes(int panel, const QRect& borde, const QRect& tresD) {
    cbBorde_ = Casilla(textos_.kMostrarBordes, panel, borde);
    cb3D_ = Casilla(textos_.kMostrar3D, panel, tresD);
}

ChartSettingsFrame::Bloque ChartSettingsFrame::CrearBloque(int panel, const QString& mostrar,
                                                           const QString& numero, const QString& rango,
                                                           const Lugares& lugares,
                                                           QColor ChartSettingsDraft::*color,
                                                           ChartSettingsDraft::Ajuste ajuste) {
    Bloque bloque;
    bloque.mostrar = Casilla(mostrar, panel, lugares.mostrar);
    bloque.numero = Etiqueta(numero, panel, lugares.numero);
    bloque.campo = CampoNumero(panel, lugares.campo);
    // The range is the one label here that is not right-aligned, as it follows its field.
    bloque.rango = Etiqueta(rango, panel, lugares.rango, false);
    bloque.color = Etiqueta(textos_.kColorEje, panel, lugares.color);
    bloque.muestra = Muestra(panel, lugares.muestra, color, ajuste);
    return bloque;
}

void ChartSettingsFrame::CrearEtiquetas(int panel, const Lugares& lugares) {
    etiquetas_ =
        CrearBloque(panel, textos_.kMostrarEtiquetas, textos_.kAreaEtiqueta, QStringLiteral("%    (0 - 75)"),
                    lugares, &ChartSettingsDraft::colorEtiqueta, ChartSettingsDraft::ColorEtiqueta);
}

void ChartSettingsFrame::CrearMostrarValores(int panel, const QRect& mostrar) {
    cbMostrarValores_ = Casilla(textos_.kMostrarValores, panel, mostrar);
}

void ChartSettingsFrame::CrearValores(int panel, const QRect& formato, const QRect& lista, const QRect& color,
                                      const QRect& muestra) {
    valores_.formato = Etiqueta(textos_.kFormatoValores, panel, formato);
    valores_.lista = Lista(panel, lista);
    valores_.color = Etiqueta(textos_.kColorEje, panel, color);
    valores_.muestra =
        Muestra(panel, muestra, &ChartSettingsDraft::colorValores, ChartSettingsDraft::ColorValores);
}

void ChartSettingsFrame::CrearEjes(int panel, const Lugares& x, const Lugares& y) {
    const QString rango = QStringLiteral("(0 - 50)");
    ejeX_ = CrearBloque(panel, textos_.kMostrarEjeX, textos_.kLineas, rango, x,
                        &ChartSettingsDraft::colorEjeX, ChartSettingsDraft::ColorEjeX);
    ejeY_ = CrearBloque(panel, textos_.kMostrarEjeY, textos_.kLineas, rango, y,
                        &ChartSettingsDraft::colorEjeY, ChartSettingsDraft::ColorEjeY);
}

void ChartSettingsFrame::CrearAplicar(const QString& actual, const QRect& lugarActual, const QString& todos,
                                      const QRect& lugarTodos, const QRect& ok, const QRect& cancelar) {
    // The two choices exclude each other because they are radio buttons with the same parent; a
    // different parent for one would let both be checked.
    rbAplicarActual_ = new QRadioButton(actual, this);
    rbAplicarActual_->setGeometry(lugarActual);
    rbAplicarActual_->setChecked(true);
    rbAplicarTodos_ = new QRadioButton(todos, this);
    rbAplicarTodos_->setGeometry(lugarTodos);
    pbOK_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOK_->setGeometry(ok);
    pbOK_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setGeometry(cancelar);
    // Comes last because the button handed over must already exist.
    ReadOnlyWindow::Prepare(*this, target_, {pbOK_});
}

// ---- Handlers ----

void ChartSettingsFrame::ConectarCasilla(QCheckBox* box, bool ChartSettingsDraft::*valor,
                                         ChartSettingsDraft::Ajuste ajuste) {
    // The signal comes from setChecked as well as from a click, hence the llenando_ test: filling
    // the window would otherwise mark settings nobody touched.
    connect(box, &QCheckBox::toggled, this, [this, valor, ajuste](bool on) {
        if (llenando_) {
            return;
        }
        draft_.*valor = on;
        draft_.Marcar(ajuste);
        // Runs after the draft has the new value, since the enabled states are worked out from the
        // draft and not from the check boxes.
        Habilitar();
    });
}

void ChartSettingsFrame::ConectarCampo(QLineEdit* field, QString ChartSettingsDraft::*valor,
                                       ChartSettingsDraft::Ajuste ajuste) {
    // Also fires on setText, which is how a value corrected on leaving the field reaches the
    // draft.
    connect(field, &QLineEdit::textChanged, this, [this, valor, ajuste](const QString& text) {
        if (llenando_) {
            return;
        }
        draft_.*valor = text;
        draft_.Marcar(ajuste);
    });
}

// Dereferences every shared control, so all the Crear functions for the shared blocks must have
// run before it.
void ChartSettingsFrame::ConectarComunes() {
    ConectarCasilla(cbBorde_, &ChartSettingsDraft::mostrarBorde, ChartSettingsDraft::MostrarBorde);
    ConectarCasilla(cb3D_, &ChartSettingsDraft::mostrar3d, ChartSettingsDraft::Mostrar3d);
    ConectarCasilla(etiquetas_.mostrar, &ChartSettingsDraft::mostrarEtiqueta,
                    ChartSettingsDraft::MostrarEtiqueta);
    ConectarCasilla(cbMostrarValores_, &ChartSettingsDraft::mostrarValores,
                    ChartSettingsDraft::MostrarValores);
    ConectarCasilla(ejeX_.mostrar, &ChartSettingsDraft::mostrarEjeX, ChartSettingsDraft::MostrarEjeX);
    ConectarCasilla(ejeY_.mostrar, &ChartSettingsDraft::mostrarEjeY, ChartSettingsDraft::MostrarEjeY);
    ConectarCampo(etiquetas_.campo, &ChartSettingsDraft::areaEtiqueta, ChartSettingsDraft::AreaEtiqueta);
    ConectarCampo(ejeX_.campo, &ChartSettingsDraft::cantidadEjeX, ChartSettingsDraft::CantidadEjeX);
    ConectarCampo(ejeY_.campo, &ChartSettingsDraft::cantidadEjeY, ChartSettingsDraft::CantidadEjeY);
    connect(valores_.lista, &QComboBox::currentIndexChanged, this, [this] {
        if (llenando_) {
            return;
        }
        // The draft takes the code stored with the row, not the translated word the list shows.
        draft_.formatoValores = valores_.lista->currentData().toString();
        draft_.Marcar(ChartSettingsDraft::FormatoValores);
    });
    for (QRadioButton* button : {rbAplicarActual_, rbAplicarTodos_}) {
        // Uses clicked and not toggled, so setting a button from code does not count as a choice,
        // while a click on the button already checked does.
        connect(button, &QRadioButton::clicked, this, [this] { draft_.MarcarTodos(); });
    }
    connect(pbOK_, &QPushButton::clicked, this, &ChartSettingsFrame::pbOK_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void ChartSettingsFrame::LlenarFormatos() {
    // The first row added to an empty list becomes the current one and signals a change. With the
    // handlers connected and llenando_ unset, that alone would overwrite the draft's format and
    // mark it. The row order must agree with FilaDeFormato, which MostrarComunes uses to pick the
    // row.
    valores_.lista->addItem(textos_.kPorcentaje, ChartSettingsDraft::CodigosFormato().at(0));
    valores_.lista->addItem(textos_.kCantidad, ChartSettingsDraft::CodigosFormato().at(1));
}

// With llenando_ set the handlers return early and so do not refresh the enabled states either; a
// separate call to Habilitar has to do that.
void ChartSettingsFrame::MostrarComunes() {
    cbBorde_->setChecked(draft_.mostrarBorde);
    cb3D_->setChecked(draft_.mostrar3d);
    etiquetas_.mostrar->setChecked(draft_.mostrarEtiqueta);
    etiquetas_.campo->setText(draft_.areaEtiqueta);
    cbMostrarValores_->setChecked(draft_.mostrarValores);
    valores_.lista->setCurrentIndex(ChartSettingsDraft::FilaDeFormato(draft_.formatoValores));
    ejeX_.mostrar->setChecked(draft_.mostrarEjeX);
    ejeX_.campo->setText(draft_.cantidadEjeX);
    ejeY_.mostrar->setChecked(draft_.mostrarEjeY);
    ejeY_.campo->setText(draft_.cantidadEjeY);
}

void ChartSettingsFrame::Habilitar() {
    // The :: on the calls below is needed because this member hides the free function of the same
    // name. The labels' area and colour have separate flags, while an axis switches its whole
    // group with one.
    const ChartSettingsDraft::Habilitacion h = draft_.Habilitar();
    ::Habilitar({etiquetas_.numero, etiquetas_.campo, etiquetas_.rango}, h.areaEtiqueta);
    ::Habilitar({etiquetas_.color, etiquetas_.muestra}, h.colorEtiqueta);
    ::Habilitar({valores_.formato, valores_.lista, valores_.color, valores_.muestra}, h.detallesValores);
    ::Habilitar({ejeX_.numero, ejeX_.campo, ejeX_.color, ejeX_.muestra, ejeX_.rango}, h.ejeX);
    ::Habilitar({ejeY_.numero, ejeY_.campo, ejeY_.color, ejeY_.muestra, ejeY_.rango}, h.ejeY);
}

// ---- Placing ----

void ChartSettingsFrame::Colocar() {
    if (paneles_.isEmpty()) {
        return;
    }
    // One origin serves all pages, as they occupy the same place in the tab panel. If it turns out
    // to be (12, 34), a control meant for (30, 60) in the window goes to (18, 26) in its page.
    const QPoint origin = paneles_.first()->mapTo(this, QPoint(0, 0));
    for (const Colocado& c : colocados_) {
        c.control->setGeometry(c.window.translated(-origin.x(), -origin.y()));
    }
}

void ChartSettingsFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Repeating this at each show does no harm: positions are computed from the stored rectangles,
    // so shifts do not add up.
    Colocar();
}

// ---- Fields and colours ----

bool ChartSettingsFrame::eventFilter(QObject* watched, QEvent* event) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::KeyPress) {
            const QString key = ModFuncionesGenerales::KeyEventText(*static_cast<QKeyEvent*>(event));
            // A true answer from ValidarSoloNumeros means the key is refused: returning true
            // swallows the event before the field sees it. Keys without text pass through to the
            // field.
            if (!key.isEmpty() && ModFuncionesGenerales::ValidarSoloNumeros(key)) {
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The field is written only when the corrected text differs, and the resulting
            // textChanged then updates the draft and marks the setting.
            const QString text = ChartSettingsDraft::CampoNumeroAlSalir(field->text());
            if (text != field->text()) {
                field->setText(text);
            }
            if (field == etiquetas_.campo) {
                field->setCursorPosition(0);
            }
        }
    }
    // The focus event is not consumed, so the field still does its own work on losing focus.
    return QDialog::eventFilter(watched, event);
}

void ChartSettingsFrame::ElegirColor(QWidget* swatch, QColor ChartSettingsDraft::*color,
                                     ChartSettingsDraft::Ajuste ajuste) {
    // The mark comes first: a cancelled picker still counts as a touched colour.
    draft_.Marcar(ajuste);
    // Goes through the virtual AsignarColor, so a window can handle a chosen colour in its own
    // way. On cancel the picker gives back the old colour and the draft keeps its value.
    AsignarColor(color, PedirColor(draft_.*color));
    swatch->update();
}

void ChartSettingsFrame::AsignarColor(QColor ChartSettingsDraft::*color, const QColor& elegido) {
    draft_.*color = elegido;
}

// ---- OK ----

void ChartSettingsFrame::pbOK_Action() {
    // A document that cannot be written refuses before anything is checked or written.
    if (!target_.PuedeEscribir()) {
        return;
    }
    // An empty answer means the values may be written. Otherwise the reason is shown and the
    // window stays open for a correction, with nothing written.
    if (const QString refusal = draft_.Comprobar(); !refusal.isEmpty()) {
        ModMensajes::MsgBox2(refusal, ModMensajes::kStopIcon, Platform::ProductName(), this);
        return;
    }
    // The window supplies the id, and the second radio button decides whether the settings go to
    // every chart or just this one.
    const Outcome saved = draft_.Guardar(target_.DBLite(), IdGuardado(), rbAplicarTodos_->isChecked());
    // A failed write leaves the window open too; accept() is reached only when the outcome says
    // the settings were written.
    if (!saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, Platform::ProductName());
        return;
    }
    accept();
}
