/*
 * Builds the groups of controls that question editors share and moves values between them and the
 * editor. Each group's Crear places its controls on a page and keeps plain pointers to them; Qt's
 * parent widgets own the controls, so a group is usable only after Crear and while its page lives.
 * Mostrar then fills the controls from stored values, and Leer or the small getters read them
 * back. The validation group also opens and closes its controls with the required flag, but only
 * when the editor calls RequeridoCambiado.
 */
#include "design/widgets/PasosPregunta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/text/InputChecks.h"
#include "common/text/StyleStrings.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"

namespace {

// Drops every key that the number fields' filter refuses.
class DigitKeys final : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true swallows the key before the field sees it. Keys that give no text skip the
    // check and go through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString key = ModFuncionesGenerales::KeyEventText(*static_cast<QKeyEvent*>(event));
            if (!key.isEmpty() && ModFuncionesGenerales::ValidarSoloNumeros(key)) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

namespace PasosPregunta {

void SoloDigitos(QLineEdit* field) {
    // The filter is a child of the field and is freed with it.
    field->installEventFilter(new DigitKeys(field));
    // A refused key is a step of the undo history too.
    if (SuperLineUndo::Of(field) != nullptr) {
        SuperLineUndo::Attach(field);
    }
}

clsSuperStaticText* Etiqueta(const QString& text, QWidget* parent, int x, int y, int width,
                             const char* name) {
    auto* label = new clsSuperStaticText(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, width, kFila);
    return label;
}

QLineEdit* Campo(QWidget* parent, int x, int y, int width, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, y, width, kFila);
    // SoloDigitos looks for this undo helper, so a field made here already has it when the digit
    // filter is added.
    SuperLineUndo::Attach(field);
    return field;
}

QComboBox* Popup(QWidget* parent, int x, int y, int width, const char* name) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QLatin1String(name));
    popup->setGeometry(x, y, width, kFila);
    return popup;
}

QCheckBox* Casilla(const QString& text, QWidget* parent, int x, int y, int width, const char* name) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, width, kFila);
    return box;
}

int EtiquetaFila(const QComboBox* popup) {
    const int index = popup->currentIndex();
    // A chosen row whose data is not a number gives 0, so only -1 means that no row is chosen.
    return index >= 0 ? popup->itemData(index).toInt() : -1;
}

QWidget* ControlDe(DesignField campo, int& paso, std::initializer_list<CampoEnPaso> controles) {
    // The first entry for a field wins if the list names it twice. paso is written on both ways
    // out, so the caller's old value never survives.
    for (const CampoEnPaso& control : controles) {
        if (campo == control.campo) {
            paso = control.paso;
            return control.control;
        }
    }
    paso = 0;
    return nullptr;
}

// ---- Name and styled text ----

void PasoNombreEstilo::Crear(QWidget* page, const Textos& textos, const Disposicion& disposicion) {
    // Controls are created in the order Tab should visit them, since Qt's default tab order
    // follows creation.
    Etiqueta(textos.nombre, page, 20, disposicion.y, disposicion.anchoEtiqueta, "StaticText2");
    efNombre = Campo(page, disposicion.xCampo, disposicion.y, 230, "efNombre");
    efNombre->setToolTip(textos.ayudaNombre);
    MyccStyle = new ccStyle(page);
    MyccStyle->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle->setGeometry(disposicion.estilo);
    MyccStyle->gbStyle()->setTitle(textos.titulo);
    // A question's or a group's text gives no points: the Score button never shows here.
    MyccStyle->bbScore()->setVisible(false);
}

void PasoNombreEstilo::Mostrar(const QString& nombre, const QString& texto, const QString& estilo) const {
    efNombre->setText(nombre);
    // The text goes in before its style: setPlainText replaces the whole content, and formatting
    // applied earlier would be lost with it.
    MyccStyle->ef()->setPlainText(texto);
    ModFuncionesGenerales::StyleEditField(MyccStyle->ef(), estilo);
}

void PasoNombreEstilo::Leer(QString& nombre, QString& texto, QString& estilo) const {
    nombre = efNombre->text();
    texto = MyccStyle->ef()->toPlainText();
    estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle->ef()->document());
}

// ---- The answer's position ----

void PosicionRespuesta::Crear(QWidget* page, const Textos& textos, const QRect& grupo, const QRect& arriba,
                              const QRect& lado) {
    GroupBox1 = new QGroupBox(textos.titulo, page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(grupo);
    rbOrientacionArriba = new QRadioButton(textos.arriba, GroupBox1);
    rbOrientacionArriba->setObjectName(QStringLiteral("rbOrientacionArriba"));
    rbOrientacionArriba->setGeometry(arriba);
    // Both buttons have GroupBox1 as parent, so Qt keeps them exclusive; one is checked from the
    // start, and so one always is.
    rbOrientacionArriba->setChecked(true);
    rbOrientacionLado = new QRadioButton(textos.lado, GroupBox1);
    rbOrientacionLado->setObjectName(QStringLiteral("rbOrientacionLado"));
    rbOrientacionLado->setGeometry(lado);
}

void PosicionRespuesta::Mostrar(int orientacion) const {
    const bool abajo = orientacion == 1;
    // Both calls are needed. Qt refuses to uncheck the checked button of an exclusive group, so
    // with orientacion 0 the first call changes nothing if rbOrientacionArriba is checked;
    // checking rbOrientacionLado then clears it.
    rbOrientacionArriba->setChecked(abajo);
    rbOrientacionLado->setChecked(!abajo);
}

bool PosicionRespuesta::Abajo() const {
    // rbOrientacionArriba is the button that stands for orientation 1, the value Mostrar treats as
    // below; keep the two methods in step.
    return rbOrientacionArriba->isChecked();
}

// ---- The text box's size ----

void TamanoTexto::Crear(QWidget* parent, const Textos& textos, const Disposicion& disposicion) {
    stFila = Etiqueta(textos.lineas, parent, disposicion.xEtiqueta, disposicion.yLineas, 150,
                      disposicion.nombreLineas);
    efFila = Campo(parent, disposicion.xCampo, disposicion.yLineas, 40, "efFila");
    // Two characters limit the lines to 99, and the three of efColumna limit the characters to
    // 999.
    efFila->setMaxLength(2);
    efFila->setText(QStringLiteral("1"));
    SoloDigitos(efFila);
    stColumna = Etiqueta(textos.caracteres, parent, disposicion.xEtiqueta, disposicion.yCaracteres, 150,
                         disposicion.nombreCaracteres);
    efColumna = Campo(parent, disposicion.xCampo, disposicion.yCaracteres, 40, "efColumna");
    efColumna->setMaxLength(3);
    efColumna->setText(QStringLiteral("12"));
    SoloDigitos(efColumna);
}

QList<QWidget*> TamanoTexto::Controles() const {
    return {stFila, efFila, stColumna, efColumna};
}

// ---- Validation ----

void PasoValidacion::Crear(QWidget* page, const Textos& textos, const Disposicion& disposicion,
                           const Comportamiento& comportamiento) {
    // Kept because RequeridoCambiado needs it long after this call; textos and disposicion are
    // used only here.
    comportamiento_ = comportamiento;
    const int* filas = disposicion.filas;
    StaticText8 = Etiqueta(textos.validacion, page, 20, filas[0], disposicion.anchoValidacion, "StaticText8");
    // The box has no caption of its own: StaticText8 on the same row serves as its label.
    chkRequerido = Casilla(QString(), page, disposicion.xCampo, filas[0], 200, "chkRequerido");
    stTipoValidacion =
        Etiqueta(textos.tipo, page, 20, filas[1], disposicion.anchoEtiqueta, "stTipoValidacion");
    pmValidaciones = Popup(page, disposicion.xCampo, filas[1], disposicion.anchoCampo, "pmValidaciones");
    stMensajeValidacion =
        Etiqueta(textos.mensaje, page, 20, filas[2], disposicion.anchoEtiqueta, "stMensajeValidacion");
    efMensajeValidacion =
        Campo(page, disposicion.xCampo, filas[2], disposicion.anchoCampo, "efMensajeValidacion");
    // These four start closed to match the unchecked box, so the editor need not call
    // RequeridoCambiado for a new, unlinked question. The casts give the list one element type.
    for (QWidget* apagado :
         {static_cast<QWidget*>(stTipoValidacion), static_cast<QWidget*>(pmValidaciones),
          static_cast<QWidget*>(stMensajeValidacion), static_cast<QWidget*>(efMensajeValidacion)}) {
        apagado->setEnabled(false);
    }
}

void PasoValidacion::Mostrar(bool requerido, const QString& mensaje) const {
    chkRequerido->setChecked(requerido);
    // Without the flag the message field is left as it was, not emptied.
    if (requerido) {
        efMensajeValidacion->setText(mensaje);
    }
}

void PasoValidacion::PonerTipos(const QList<TipoValidacion>& tipos, bool ninguno, bool callado) const {
    pmValidaciones->clear();
    // With callado false the blocker gets a null pointer and blocks nothing, so the popup's
    // handlers hear each change.
    const QSignalBlocker quiet(callado ? pmValidaciones : nullptr);
    for (const TipoValidacion& tipo : tipos) {
        pmValidaciones->addItem(tipo.caption, tipo.codigo);
    }
    // Filling a list selects its first row: no row is chosen until the editor says which.
    if (ninguno) {
        pmValidaciones->setCurrentIndex(-1);
    }
}

void PasoValidacion::ElegirPrimerTipo() const {
    // An empty list gets -1, which Tipo then returns as the kind.
    pmValidaciones->setCurrentIndex(pmValidaciones->count() > 0 ? 0 : -1);
}

ValidacionGuardada PasoValidacion::ElegirTipoGuardado(const QList<TipoValidacion>& tipos, Database* db,
                                                      int preid, bool editando) const {
    // Starting with no row chosen lets a question without a stored validation stay that way: its
    // code is -1, the lookup below is skipped, and Tipo gives -1.
    PonerTipos(tipos, true);
    if (!editando) {
        ElegirPrimerTipo();
        return {};
    }
    const ValidacionGuardada guardada = LeerValidacion(db, preid);
    if (guardada.codigo >= 0) {
        // The search is by code, not by position: with kinds 3 and 7 offered and 7 stored,
        // findData gives row 1. A stored code that the list lacks falls back to the first row,
        // while the returned record still carries the stored code.
        const int fila = pmValidaciones->findData(guardada.codigo);
        if (fila >= 0) {
            pmValidaciones->setCurrentIndex(fila);
        } else {
            ElegirPrimerTipo();
        }
    }
    return guardada;
}

void PasoValidacion::RequeridoCambiado(bool vinculada) const {
    // The flag is read from the box, so the caller must run this after the box has changed. Crear
    // connects nothing to chkRequerido; the editor has to make that call.
    const bool marcado = chkRequerido->isChecked();
    if (vinculada) {
        chkRequerido->setEnabled(false);
        switch (comportamiento_.alVincular) {
            // Clearing the flag does not close the message field here; only SigueMarca does that.
            case AlVincular::SeAbre:
                if (marcado) {
                    efMensajeValidacion->setEnabled(true);
                }
                break;
            case AlVincular::ConEtiqueta:
                if (marcado) {
                    efMensajeValidacion->setEnabled(true);
                }
                stMensajeValidacion->setEnabled(marcado);
                break;
            case AlVincular::SigueMarca:
                efMensajeValidacion->setEnabled(marcado);
                stMensajeValidacion->setEnabled(marcado);
                break;
        }
        // A linked question stops here: its kind popup and range keep their state, and its message
        // is not cleared.
        return;
    }
    QList<QWidget*> dependientes{efMensajeValidacion, pmValidaciones};
    // rango is read at each call, so the editor can add its range controls at any time before the
    // flag changes.
    dependientes << rango << stTipoValidacion << stMensajeValidacion;
    for (QWidget* control : std::as_const(dependientes)) {
        control->setEnabled(marcado);
    }
    if (!marcado) {
        if (comportamiento_.volverAlPrimerTipo) {
            ElegirPrimerTipo();
        }
        // The message is wiped when the flag is cleared, so setting the flag again starts from an
        // empty field. The kind goes back to the first row only if the editor asked for that in
        // Crear.
        efMensajeValidacion->clear();
    }
}

void PasoValidacion::BloquearRequerido() const {
    StaticText8->setEnabled(false);
    chkRequerido->setEnabled(false);
}

bool PasoValidacion::Requerido() const {
    return chkRequerido->isChecked();
}

QString PasoValidacion::Mensaje() const {
    return efMensajeValidacion->text();
}

int PasoValidacion::Tipo() const {
    // A closed popup still has its chosen row, so this can return a kind while the flag is off.
    // Leer therefore stores TipoActivo next to it, and the two must be read together.
    return EtiquetaFila(pmValidaciones);
}

bool PasoValidacion::TipoActivo() const {
    return pmValidaciones->isEnabled();
}

}  // namespace PasosPregunta
