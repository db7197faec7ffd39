/*
 * Edits one date question by loading the stored values into the controls and turning the controls
 * back into a fresh PreguntaFechaDraft whenever a step is checked or Finish writes. The validation
 * kind shows or hides the range controls, and the two use boxes decide which bounds the draft
 * carries and lock each other. Loading must follow the building of the steps, as the handlers
 * connected in CrearPaso3 do part of it.
 */
#include "design/widgets/winWizardFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/DateField.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "document/QuestionTypes.h"

using namespace PreguntaFechaTextos;
using PasosPregunta::Casilla;
using PasosPregunta::Etiqueta;
using PasosPregunta::kFila;

winWizardFecha::winWizardFecha(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                               bool conRegla, bool conCruzada, bool conFiltro)
    : WizardFrame(target, elemento, conRegla, conCruzada, conFiltro, 299) {
    setObjectName(QStringLiteral("winWizardFecha"));
    AgregarPasoNombre({kstNombre(), khtNombrePregunta(), kstPregunta()},
                      {73, 101, 6, QRect(20, 36, 311, 153)});
    CrearPaso2(AgregarPaso());
    CrearPaso3();
    LlenarFormatoFecha();
    InicializarValidaciones();
    Abrir({Pictures::DateQuestion32nsmb(), Introduccion(modImagenes::pWizFecha, &Pictures::wizfechaingmac),
           kstAgregarPreguntaFecha(), kstEditarPreguntaFecha(), kstPreguntaFecha(),
           QStringLiteral("winwizardfecha")});
}

void winWizardFecha::CrearPaso2(QWidget* page) {
    Etiqueta(kstFormato(), page, 20, 6, 97, "StaticText4");
    pmFormato_ = PasosPregunta::Popup(page, 129, 6, 202, "pmFormato");
    // The format of a question that a condition, a cross-tabulation or a filter uses stays.
    pmFormato_->setEnabled(!Vinculada());
    posicion_.Crear(page, {kgbOrientacionPregunta(), krbOrientacionArriba(), krbOrientacionLado()},
                    QRect(20, 38, 311, 100), QRect(11, 28, 284, 22), QRect(11, 60, 284, 22));
}

QDateEdit* winWizardFecha::CrearFecha(QWidget* page, int y, const char* name) {
    auto* fecha = new QDateEdit(QDate::currentDate(), page);
    fecha->setObjectName(QLatin1String(name));
    fecha->setGeometry(105, y, 113, kFila);
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    fecha->setEnabled(!Vinculada());
    DateField::TypedDigitsReplaceTheClickedPart(fecha);
    return fecha;
}

void winWizardFecha::CrearPaso3() {
    // "Validation:" is a fixed text of the layout, not a localised one.
    QWidget* page = AgregarPasoValidacion(
        {QStringLiteral("Validation:"), kstTipoValidacion(), kstMensajeValidacion()},
        {77, 75, 105, 226, {6, 38, 68}}, {PasosPregunta::PasoValidacion::AlVincular::SeAbre, true});
    stValores_ = Etiqueta(kstValoresValidacion(), page, 20, 98, 75, "stValores");
    dcValor1_ = CrearFecha(page, 98, "dcValor1");
    cbUsarValor1_ = Casilla(kUsarFecha(), page, 230, 98, 101, "cbUsarValor1");
    stValorA_ = new QLabel(kstValorA(), page);
    stValorA_->setObjectName(QStringLiteral("stValorA"));
    stValorA_->setAlignment(Qt::AlignCenter);
    stValorA_->setGeometry(105, 121, 113, 22);
    dcValor2_ = CrearFecha(page, 143, "dcValor2");
    cbUsarValor2_ = Casilla(kUsarFecha(), page, 230, 143, 101, "cbUsarValor2");
    // Both bounds start in use. The boxes are checked before their signals are connected, so
    // neither handler runs here and enables the date fields that CrearFecha disabled for a linked
    // question.
    cbUsarValor1_->setChecked(true);
    cbUsarValor2_->setChecked(true);
    connect(chkRequerido(), &QCheckBox::toggled, this,
            [this] { Validacion().RequeridoCambiado(Vinculada()); });
    // Connected before InicializarValidaciones chooses the stored kind, so a change of row made
    // there also sets the visibility of the range controls.
    connect(pmValidaciones(), &QComboBox::currentIndexChanged, this, &winWizardFecha::pmValidaciones_Change);
    connect(cbUsarValor1_, &QCheckBox::toggled, this, &winWizardFecha::cbUsarValor1_Action);
    connect(cbUsarValor2_, &QCheckBox::toggled, this, &winWizardFecha::cbUsarValor2_Action);
}

QList<QWidget*> winWizardFecha::ControlesRango() const {
    // The labels are included so that the range block appears and disappears as one; a new range
    // control belongs in this list too.
    return {stValores_, dcValor1_, cbUsarValor1_, stValorA_, dcValor2_, cbUsarValor2_};
}

void winWizardFecha::LlenarFormatoFecha() {
    pmFormato_->clear();
    // Kept in the order of the popup's rows: SeleccionarFormato finds a position in this list and
    // uses it as a row number.
    formatos_ = FormatosFecha(DBLite());
    for (const FormatoFecha& formato : std::as_const(formatos_)) {
        pmFormato_->addItem(formato.caption, formato.id);
    }
    // With no formats nothing is selected, which Draft then reports as format 0.
    pmFormato_->setCurrentIndex(pmFormato_->count() > 0 ? 0 : -1);
}

void winWizardFecha::SeleccionarFormato(int id) {
    pmFormato_->setCurrentIndex(FilaDeFormato(formatos_, QuestionAttribute::WriteDateFormat(id)));
}

void winWizardFecha::InicializarValidaciones() {
    Database* db = DBLite();
    const ValidacionGuardada guardada =
        Validacion().ElegirTipoGuardado(TiposValidacionFecha(db), db, Editado().preid, Seleccionado());
    // A negative code leaves the controls as built: both boxes checked, both dates today.
    if (guardada.codigo < 0) {
        return;
    }
    // A stored bound that is no date shows today, as an unused one does, but stays in use.
    const QDate desde = FechaDeTexto(guardada.valor1);
    const QDate hasta = FechaDeTexto(guardada.valor2);
    dcValor1_->setDate(desde.isValid() ? desde : QDate::currentDate());
    dcValor2_->setDate(hasta.isValid() ? hasta : QDate::currentDate());
    // With neither bound stored, both are offered for use. Falling through to the two unchecks
    // below would disable each box from the other's handler, leaving no control to bring a bound
    // back.
    if (guardada.valor1.isEmpty() && guardada.valor2.isEmpty()) {
        for (QWidget* control : {static_cast<QWidget*>(cbUsarValor1_), static_cast<QWidget*>(cbUsarValor2_),
                                 static_cast<QWidget*>(dcValor1_), static_cast<QWidget*>(dcValor2_)}) {
            control->setEnabled(true);
        }
        cbUsarValor1_->setChecked(true);
        cbUsarValor2_->setChecked(true);
        return;
    }
    // Unchecking fires the handler: with only the upper bound stored, the lower date and the upper
    // box are disabled, while the lower box stays enabled to bring that bound back.
    if (guardada.valor1.isEmpty()) {
        cbUsarValor1_->setChecked(false);
    }
    if (guardada.valor2.isEmpty()) {
        cbUsarValor2_->setChecked(false);
    }
}

void winWizardFecha::pmValidaciones_Change() {
    // A negative result leaves the range controls as they are, 1 shows them and other values hide
    // them.
    const int visible = RangoVisibleDeTipo(PasosPregunta::EtiquetaFila(pmValidaciones()));
    if (visible < 0) {
        return;
    }
    for (QWidget* control : ControlesRango()) {
        control->setVisible(visible == 1);
    }
}

// Unchecking one bound locks the other in its state, so a range keeps at least one bound.
void winWizardFecha::cbUsarValor1_Action() {
    const bool usar = cbUsarValor1_->isChecked();
    dcValor1_->setEnabled(usar);
    cbUsarValor2_->setEnabled(usar);
}

void winWizardFecha::cbUsarValor2_Action() {
    const bool usar = cbUsarValor2_->isChecked();
    dcValor2_->setEnabled(usar);
    cbUsarValor1_->setEnabled(usar);
}

QStringList winWizardFecha::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(QuestionTypes::Numero(QuestionTypes::Tipo::Fecha));
}

PreguntaFechaDraft winWizardFecha::Draft() const {
    PreguntaFechaDraft draft;
    NombreEstilo().Leer(draft.registro.nombre, draft.registro.pregunta, draft.registro.estilo);
    const int formato = pmFormato_->currentIndex();
    draft.formato = formato >= 0 ? pmFormato_->itemData(formato).toInt() : 0;
    draft.registro.orientacion = posicion_.Abajo() ? 1 : 2;
    Validacion().Leer(draft);
    // An unused bound leaves as an empty text, the form that InicializarValidaciones turns back
    // into an unchecked box.
    draft.valor1 = cbUsarValor1_->isChecked() ? TextoDeFecha(dcValor1_->date()) : QString();
    draft.valor2 = cbUsarValor2_->isChecked() ? TextoDeFecha(dcValor2_->date()) : QString();
    // A linked question keeps its stored range: there is nothing of it to compare.
    const auto enUso = [](const QDateEdit* fecha) { return !fecha->isHidden() && fecha->isEnabled(); };
    // isHidden tells whether the validation kind hid the field itself; isVisible would also be
    // false while another step's page is in front, and the comparison would be skipped. An
    // unchecked bound has its field disabled, so there is no pair to compare.
    draft.compararRango = !Vinculada() && enUso(dcValor1_) && enUso(dcValor2_);
    return draft;
}

Outcome winWizardFecha::ComprobarEntrada(int paso) {
    return ComprobarPasoFecha(Draft(), paso);
}

void winWizardFecha::Finalizar() {
    // The draft is read inside the callback, when EscribirPregunta hands over its request. Only a
    // true result closes the window; otherwise it stays open with the input kept.
    if (EscribirPregunta(
            [this](const PeticionGuardarPregunta& p) { return GuardarPreguntaFecha(Draft(), p); })) {
        accept();
    }
}
