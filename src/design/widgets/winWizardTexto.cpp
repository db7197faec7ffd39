/*
 * Builds the three wizard pages, restores the stored validation into them and turns the controls
 * back into a draft. The constructor creates all the controls before it loads the validation,
 * because loading writes to fields of the third page. From then on the kind chosen in the combo
 * box decides whether the range fields show. Draft() is the single reading of the controls: the
 * step checks and the final save both go through it, so they work from the same values.
 */
#include "design/widgets/winWizardTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "document/QuestionTypes.h"

using namespace PreguntaAbiertaTextos;
using PasosPregunta::Campo;
using PasosPregunta::Etiqueta;
using PasosPregunta::kFila;

winWizardTexto::winWizardTexto(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento,
                               bool conRegla, bool conCruzada, bool conFiltro)
    : WizardFrame(target, elemento, conRegla, conCruzada, conFiltro, 299) {
    setObjectName(QStringLiteral("winWizardTexto"));
    AgregarPasoNombre({kstNombre(), khtNombrePregunta(), kstPregunta()},
                      {70, 101, 6, QRect(20, 36, 311, 153)});
    CrearPaso2(AgregarPaso());
    CrearPaso3();
    // Must follow CrearPaso3: the range fields are null until it runs, and the handler that shows
    // or hides them is connected there.
    InicializarValidaciones();
    Abrir({Pictures::OpenQuestion32nsmb(), Introduccion(modImagenes::pWizTexto, &Pictures::wizabiertaingmac),
           kstAgregarPreguntasAbiertas(), kstEditarPreguntasAbiertas(), kstPreguntasAbiertas(),
           QStringLiteral("winwizardtexto")});
}

void winWizardTexto::CrearPaso2(QWidget* page) {
    tamano_.Crear(page, {kstLineas(), kstCaracteres()}, {20, 175, 10, 42, "StaticText4", "StaticText5"});
    posicion_.Crear(page, {kgbOrientacionPregunta(), krbOrientacionArriba(), krbOrientacionLado()},
                    QRect(20, 78, 311, 84), QRect(14, 24, 280, 22), QRect(14, 50, 280, 22));
}

void winWizardTexto::CrearPaso3() {
    // "Validation:" is a fixed text of the layout, not a localised one.
    QWidget* page = AgregarPasoValidacion(
        {QStringLiteral("Validation:"), kstTipoValidacion(), kstMensajeValidacion()},
        {90, 90, 115, 200, {8, 40, 72}}, {PasosPregunta::PasoValidacion::AlVincular::SeAbre, true});
    stValores_ = Etiqueta(kstValoresValidacion(), page, 20, 104, 90, "stValores");
    efValor1_ = Campo(page, 115, 104, 60, "efValor1");
    efValor1_->setMaxLength(6);
    SoloDigitos(efValor1_);
    stValorA_ = new QLabel(kstValorA(), page);
    stValorA_->setObjectName(QStringLiteral("stValorA"));
    stValorA_->setAlignment(Qt::AlignCenter);
    stValorA_->setGeometry(178, 104, 30, kFila);
    efValor2_ = Campo(page, 211, 104, 60, "efValor2");
    efValor2_->setMaxLength(6);
    SoloDigitos(efValor2_);
    AbrirConRequerido({efValor1_, efValor2_});
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        // Disabling only stops the user: InicializarValidaciones still fills these fields
        // afterwards, and Draft() still reads them.
        pmValidaciones()->setEnabled(false);
        efValor1_->setEnabled(false);
        efValor2_->setEnabled(false);
    }
    connect(chkRequerido(), &QCheckBox::toggled, this,
            [this] { Validacion().RequeridoCambiado(Vinculada()); });
    connect(pmValidaciones(), &QComboBox::currentIndexChanged, this, &winWizardTexto::pmValidaciones_Change);
}

void winWizardTexto::InicializarValidaciones() {
    Database* db = DBLite();
    const ValidacionGuardada guardada =
        Validacion().ElegirTipoGuardado(TiposValidacionTexto(db), db, Editado().preid, Seleccionado());
    // With a negative code there is no range to restore, so both fields stay as they are.
    if (guardada.codigo < 0) {
        return;
    }
    // After the selection, whose handler empties the range.
    efValor1_->setText(guardada.valor1);
    efValor2_->setText(guardada.valor2);
}

void winWizardTexto::pmValidaciones_Change() {
    const int codigo = PasosPregunta::EtiquetaFila(pmValidaciones());
    // Codes outside this set leave the range fields alone: 3, for example, returns here and keeps
    // the visibility and text of the previous choice. Codes 1 and 2 show the range, while -1, 0
    // and 4 hide it.
    if (codigo != -1 && codigo != 0 && codigo != 1 && codigo != 2 && codigo != 4) {
        return;
    }
    const bool rango = codigo == 1 || codigo == 2;
    for (QWidget* control : {static_cast<QWidget*>(stValorA_), static_cast<QWidget*>(stValores_),
                             static_cast<QWidget*>(efValor1_), static_cast<QWidget*>(efValor2_)}) {
        control->setVisible(rango);
    }
    // Runs for a switch between 1 and 2 as well, so limits typed for one kind never carry over to
    // the other.
    efValor1_->clear();
    efValor2_->clear();
}

QStringList winWizardTexto::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(QuestionTypes::Numero(QuestionTypes::Tipo::Abierta));
}

PreguntaAbiertaDraft winWizardTexto::Draft() const {
    PreguntaAbiertaDraft draft;
    NombreEstilo().Leer(draft.registro.nombre, draft.registro.pregunta, draft.registro.estilo);
    draft.lineas = tamano_.efFila->text();
    draft.caracteres = tamano_.efColumna->text();
    draft.registro.orientacion = posicion_.Abajo() ? 1 : 2;
    Validacion().Leer(draft);
    draft.valor1 = efValor1_->text();
    draft.valor2 = efValor2_->text();
    // isHidden() reports the handler's own show or hide, whereas isVisible() would also be false
    // whenever the third page itself is not showing. The texts above are read either way, and this
    // flag tells whether the range was on offer.
    draft.valoresVisibles = !efValor1_->isHidden() && !efValor2_->isHidden();
    return draft;
}

Outcome winWizardTexto::ComprobarEntrada(int paso) {
    return ComprobarPasoTexto(Draft(), paso);
}

void winWizardTexto::Finalizar() {
    // The draft is read only when EscribirPregunta calls the lambda. If it returns false, accept()
    // is skipped and the entries stay in the controls.
    if (EscribirPregunta(
            [this](const PeticionGuardarPregunta& p) { return GuardarPreguntaAbierta(Draft(), p); })) {
        accept();
    }
}
