#include "design/widgets/winWizardSeleccion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AnswerListController.h"
#include "document/QuestionTypes.h"

using PasosPregunta::Etiqueta;
using PasosPregunta::EtiquetaFila;
using PasosPregunta::kFila;
using PasosPregunta::Popup;

struct winWizardSeleccion::Textos {
    QString kstNombre, khtNombrePregunta, kstPregunta;
    QString kstFormato, khtFormatoPregunta, kstOrientacion, khtOrientacionPregunta;
    QString kgbOrientacionPregunta, krbOrientacionArriba, krbOrientacionLado;
    // The format popup's rows (buttons or boxes; popup menu or list) and the orientations.
    QString kFormatoBotones, kFormatoLista, kColumnas, kFilas;
    QString klbRespuestas, klbValor, kDeseaBorrarDato, kstLineas, kstCaracteres, kcbTextoAdicional;
    QString kstValidacion, kstTipoValidacion, kstMensajeValidacion;
    // The selection range's words: a multiple choice's only.
    QString kstValoresValidacion, kstValorA;
    QString kstPreguntasSeleccion, kstAgregarPregunta, kstEditarPregunta;
    QString kErrorLlenarTodosCampos, kErrorMinimoTexto;
};

namespace {

using Tipo = QuestionTypes::Tipo;

// The words of the single-choice editor and of the multiple-choice editor, side by side.
winWizardSeleccion::Textos TextosDeModo(winWizardSeleccion::Modo modo) {
    namespace S = SeleccionSimpleTextos;
    namespace M = SeleccionMultipleTextos;
    const bool multiple = modo == winWizardSeleccion::Modo::Multiple;
    const auto texto = [multiple](QString (*deSimple)(), QString (*deMultiple)()) {
        QString (*elegido)() = multiple ? deMultiple : deSimple;
        return elegido != nullptr ? elegido() : QString();
    };
    return {texto(S::kstNombre, M::kstNombre),
            texto(S::khtNombrePregunta, M::khtNombrePregunta),
            texto(S::kstPregunta, M::kstPregunta),
            texto(S::kstFormato, M::kstFormato),
            texto(S::khtFormatoPregunta, M::khtFormatoPregunta),
            texto(S::kstOrientacion, M::kstOrientacion),
            texto(S::khtOrientacionPregunta, M::khtOrientacionPregunta),
            texto(S::kgbOrientacionPregunta, M::kgbOrientacionPregunta),
            texto(S::krbOrientacionArriba, M::krbOrientacionArriba),
            texto(S::krbOrientacionLado, M::krbOrientacionLado),
            texto(S::kRadioButtons, M::kCheckBox),
            texto(S::kPopupMenu, M::kLista),
            texto(S::kColumnas, M::kColumnas),
            texto(S::kFilas, M::kFilas),
            texto(S::klbRespuestas, M::klbRespuestas),
            texto(S::klbValor, M::klbValor),
            texto(S::kDeseaBorrarDato, M::kDeseaBorrarDato),
            texto(S::kstLineas, M::kstLineas),
            texto(S::kstCaracteres, M::kstCaracteres),
            texto(S::kcbTextoAdicional, M::kcbTextoAdicional),
            texto(S::kstValidacion, M::kstValidacion),
            texto(S::kstTipoValidacion, M::kstTipoValidacion),
            texto(S::kstMensajeValidacion, M::kstMensajeValidacion),
            texto(nullptr, M::kstValoresValidacion),
            texto(nullptr, M::kstValorA),
            texto(S::kstPreguntasSeleccionSimple, M::kstPreguntasSeleccionMultiple),
            texto(S::kstAgregarPreguntaSeleccionSimple, M::kstAgregarPreguntasSeleccionMultiple),
            texto(S::kstEditarPreguntaSeleccionSimple, M::kstEditarPreguntasSeleccionMultiple),
            texto(S::kErrorLlenarTodosCamposSeleccionSimple, M::kErrorLlenarTodosCamposSeleccionMultiple),
            texto(S::kErrorMinimoTexto, M::kErrorMinimoTexto)};
}

}  // namespace

winWizardSeleccion::winWizardSeleccion(Modo modo, SectionHost& target,
                                       const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                                       bool conCruzada, bool conFiltro)
    : WizardFrame(target, elemento, conRegla, conCruzada, conFiltro, 339),
      modo_(modo),
      textos_(std::make_unique<Textos>(TextosDeModo(modo))) {
    setObjectName(Multiple() ? QStringLiteral("winWizardSeleccionMultiple")
                             : QStringLiteral("winWizardSeleccionSimple"));
    AgregarPasoNombre({textos_->kstNombre, textos_->khtNombrePregunta, textos_->kstPregunta},
                      {70, 101, 6, QRect(18, 36, 315, 193)});
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    CrearPaso4();
    if (elemento.editando && Multiple()) {
        guardada_ = LeerValidacion(DBLite(), elemento.preid);
    }
    CargaPopups();
    InicializarValidaciones(PrimerTipo());
    gbExtraText_->setTitle(QStringLiteral("       ") + textos_->kcbTextoAdicional);
    cbExtraText_Action();
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(gbExtraText_), static_cast<QWidget*>(cbExtraText_)}) {
            control->setEnabled(false);
        }
    }
    Abrir(
        {Multiple() ? Pictures::MultipleSelectionQuestion32nsmb() : Pictures::SimpleSelectionQuestion32nsmb(),
         Multiple() ? Introduccion(modImagenes::pWizMultiple, &Pictures::wizmultipleingmac)
                    : Introduccion(modImagenes::pWizSimple, &Pictures::wizsimpleingmac),
         textos_->kstAgregarPregunta, textos_->kstEditarPregunta, textos_->kstPreguntasSeleccion,
         Multiple() ? QStringLiteral("winwizardseleccionmultiple")
                    : QStringLiteral("winwizardseleccionsimple")});
}

winWizardSeleccion::~winWizardSeleccion() = default;

int winWizardSeleccion::PrimerTipo() const {
    return QuestionTypes::Numero(Multiple() ? Tipo::MultipleColumna : Tipo::SimpleColumna);
}

void winWizardSeleccion::CrearPaso2(QWidget* page) {
    StaticText4_ = Etiqueta(textos_->kstFormato, page, 20, 10, 95, "StaticText4");
    pmFormat_ = Popup(page, 120, 10, 180, "pmFormat");
    pmFormat_->setToolTip(textos_->khtFormatoPregunta);
    stOrientation_ = Etiqueta(textos_->kstOrientacion, page, 20, 42, 95, "stOrientation");
    pmOrientation_ = Popup(page, 120, 42, 180, "pmOrientation");
    pmOrientation_->setToolTip(textos_->khtOrientacionPregunta);
    posicion_.Crear(
        page, {textos_->kgbOrientacionPregunta, textos_->krbOrientacionArriba, textos_->krbOrientacionLado},
        QRect(20, 80, 311, 100), QRect(14, 28, 280, 22), QRect(14, 58, 280, 22));
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(StaticText4_), static_cast<QWidget*>(pmFormat_),
                                 static_cast<QWidget*>(stOrientation_), static_cast<QWidget*>(pmOrientation_),
                                 static_cast<QWidget*>(posicion_.GroupBox1)}) {
            control->setEnabled(false);
        }
    }
    connect(pmFormat_, &QComboBox::currentIndexChanged, this, &winWizardSeleccion::pmFormat_Change);
    connect(pmOrientation_, &QComboBox::currentIndexChanged, this, &winWizardSeleccion::pmOrientation_Change);
}

void winWizardSeleccion::CrearPaso3(QWidget* page) {
    lbRespuesta_ = new ConstantsListbox(page);
    lbRespuesta_->setObjectName(QStringLiteral("lbRespuesta"));
    lbRespuesta_->setGeometry(20, 4, 311, 128);
    AnswerListController::Contexto contexto =
        ContextoLista(textos_->klbRespuestas, textos_->kDeseaBorrarDato);
    contexto.porPuntos = AnswerListChecks::EncuestaPorPuntos(DBLite());
    contexto.encabezadoPuntos = textos_->klbValor;
    respuestas_ = new AnswerListController(lbRespuesta_, contexto);

    gbExtraText_ = new QGroupBox(page);
    gbExtraText_->setObjectName(QStringLiteral("gbExtraText"));
    gbExtraText_->setGeometry(20, 141, 311, 92);
    tamano_.Crear(gbExtraText_, {textos_->kstLineas, textos_->kstCaracteres},
                  {10, 165, 24, 56, "stFila", "stColumna"});
    // On the frame's top edge, where the caption's leading blanks leave room; the page is its
    // parent, so disabling the frame leaves it alone.
    cbExtraText_ = new QCheckBox(page);
    cbExtraText_->setObjectName(QStringLiteral("cbExtraText"));
    cbExtraText_->setGeometry(29, 138, 20, 20);
    cbExtraText_->raise();
    connect(cbExtraText_, &QCheckBox::toggled, this, &winWizardSeleccion::cbExtraText_Action);
}

void winWizardSeleccion::CrearPaso4() {
    using Paso = PasosPregunta::PasoValidacion;
    QWidget* page = AgregarPasoValidacion(
        {textos_->kstValidacion, textos_->kstTipoValidacion, textos_->kstMensajeValidacion},
        {90, 90, 115, 200, {8, 40, 72}}, {Paso::AlVincular::ConEtiqueta, Multiple()});
    if (Multiple()) {
        stValores_ = Etiqueta(textos_->kstValoresValidacion, page, 20, 104, 90, "stValores");
        pmValor1_ = Popup(page, 115, 104, 70, "pmValor1");
        stValorA_ = new QLabel(textos_->kstValorA, page);
        stValorA_->setObjectName(QStringLiteral("stValorA"));
        stValorA_->setAlignment(Qt::AlignCenter);
        stValorA_->setGeometry(188, 104, 24, kFila);
        pmValor2_ = Popup(page, 215, 104, 70, "pmValor2");
        pmValor1_->setEnabled(false);
        pmValor2_->setEnabled(false);
        AbrirConRequerido({pmValor1_, pmValor2_});
    }
    if (Vinculada()) {
        Validacion().BloquearRequerido();
    }
    connect(chkRequerido(), &QCheckBox::toggled, this, &winWizardSeleccion::chkRequerido_Action);
    if (Multiple()) {
        connect(pmValidaciones(), &QComboBox::currentIndexChanged, this,
                &winWizardSeleccion::pmValidaciones_Change);
    }
}

void winWizardSeleccion::CargaPopups() {
    pmFormat_->clear();
    pmFormat_->addItem(textos_->kFormatoBotones, 1);
    pmFormat_->addItem(textos_->kFormatoLista, 2);
    pmOrientation_->clear();
    pmOrientation_->addItem(textos_->kColumnas, 1);
    pmOrientation_->addItem(textos_->kFilas, 2);
    pmFormat_->setCurrentIndex(0);
    pmOrientation_->setCurrentIndex(0);
    pmFormat_Change();
    pmOrientation_Change();
}

void winWizardSeleccion::InicializarValidaciones(int tipid) {
    if (!Multiple()) {
        Validacion().PonerTipos(TiposValidacionSimple(DBLite(), tipid), false);
        Validacion().ElegirPrimerTipo();
        return;
    }
    // Filling selects the first row: the kind is chosen below, once.
    Validacion().PonerTipos(TiposValidacionMultiple(DBLite(), tipid), true, true);
    const int guardada = Seleccionado() ? pmValidaciones()->findData(guardada_.codigo) : -1;
    if (guardada >= 0) {
        pmValidaciones()->setCurrentIndex(guardada);
    } else {
        Validacion().ElegirPrimerTipo();
    }
}

void winWizardSeleccion::MostrarTextoExtra(bool visible) {
    gbExtraText_->setVisible(visible);
    cbExtraText_->setVisible(visible);
}

void winWizardSeleccion::pmFormat_Change() {
    if (Vinculada()) {
        pmFormat_->setEnabled(false);
        return;
    }
    const int primero = PrimerTipo();
    if (EtiquetaFila(pmFormat_) == 1) {
        pmOrientation_->setEnabled(true);
        stOrientation_->setEnabled(true);
        MostrarTextoExtra(true);
        if (pmOrientation_->currentIndex() >= 0) {
            const bool horizontal = EtiquetaFila(pmOrientation_) == 2;
            InicializarValidaciones(horizontal ? primero + 1 : primero);
            MostrarTextoExtra(!horizontal);
        }
        return;
    }
    pmOrientation_->setEnabled(false);
    stOrientation_->setEnabled(false);
    MostrarTextoExtra(false);
    InicializarValidaciones(primero + 2);
}

void winWizardSeleccion::pmOrientation_Change() {
    const bool vertical = EtiquetaFila(pmOrientation_) == 1;
    if (Multiple()) {
        // A change of orientation refills the kinds, also for a linked question, whose stored kind
        // is chosen again.
        MostrarTextoExtra(vertical);
        InicializarValidaciones(QuestionTypes::Numero(vertical ? Tipo::MultipleColumna : Tipo::MultipleFila));
        return;
    }
    if (Vinculada()) {
        pmOrientation_->setEnabled(false);
        return;
    }
    MostrarTextoExtra(vertical);
}

void winWizardSeleccion::chkRequerido_Action() {
    Validacion().RequeridoCambiado(Vinculada());
    if (Multiple() && Vinculada()) {
        stValorA_->setEnabled(false);
        stValores_->setEnabled(false);
    }
}

void winWizardSeleccion::pmValidaciones_Change() {
    const int tag = EtiquetaFila(pmValidaciones());
    const QList<QWidget*> rango{stValorA_, stValores_, pmValor1_, pmValor2_};
    if (Vinculada()) {
        pmValidaciones()->setEnabled(false);
        for (QWidget* control : rango) {
            control->setVisible(tag != 0);
        }
        return;
    }
    if (tag != 0 && tag != 3 && tag >= 0) {
        return;
    }
    for (QWidget* control : rango) {
        control->setVisible(tag == 3);
    }
    // Both bounds start unset after every change of kind.
    pmValor1_->setCurrentIndex(pmValor1_->count() > 0 ? 0 : -1);
    pmValor2_->setCurrentIndex(pmValor2_->count() > 0 ? 0 : -1);
}

void winWizardSeleccion::LlenarLimites() {
    const int respuestas = respuestas_->Respuestas();
    const QStringList filas = FilasLimite(respuestas);
    for (QComboBox* limite : {pmValor1_, pmValor2_}) {
        limite->clear();
        limite->addItems(filas);
    }
    if (Seleccionado()) {
        // A stored bound that no row shows (more than the answers) selects no row and stays as
        // stored until the user chooses one.
        pmValor1_->setCurrentIndex(FilaDeLimite(guardada_.valor1, respuestas));
        pmValor2_->setCurrentIndex(FilaDeLimite(guardada_.valor2, respuestas));
    }
}

void winWizardSeleccion::cbExtraText_Action() {
    const QList<QWidget*> campos = tamano_.Controles();
    if (Vinculada()) {
        for (QWidget* control : campos) {
            control->setEnabled(false);
        }
        cbExtraText_->setEnabled(false);
        return;
    }
    for (QWidget* control : campos) {
        control->setEnabled(cbExtraText_->isChecked());
    }
}

QStringList winWizardSeleccion::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(PrimerTipo());
}

QWidget* winWizardSeleccion::ControlDeCampo(DesignField campo, int& paso) {
    if (campo == DesignField::Answer) {
        paso = 3;
        return lbRespuesta_;
    }
    return WizardFrame::ControlDeCampo(campo, paso);
}

SeleccionSimpleDraft winWizardSeleccion::Draft() const {
    SeleccionSimpleDraft draft;
    NombreEstilo().Leer(draft.registro.nombre, draft.registro.pregunta, draft.registro.estilo);
    draft.formato = EtiquetaFila(pmFormat_);
    draft.orientacion = EtiquetaFila(pmOrientation_);
    draft.registro.orientacion = posicion_.Abajo() ? 1 : 2;
    draft.respuestas = respuestas_->Filas();
    draft.textoExtra = cbExtraText_->isChecked();
    draft.lineas = tamano_.efFila->text();
    draft.caracteres = tamano_.efColumna->text();
    Validacion().Leer(draft);
    if (Multiple()) {
        // A bound no row shows is the stored one, until the user chooses another.
        draft.valor1 = pmValor1_->currentIndex() >= 0 ? pmValor1_->currentText() : guardada_.valor1;
        draft.valor2 = pmValor2_->currentIndex() >= 0 ? pmValor2_->currentText() : guardada_.valor2;
        draft.valoresVisibles = !pmValor1_->isHidden() && !pmValor2_->isHidden();
        draft.multiple = true;
    }
    return draft;
}

Outcome winWizardSeleccion::ComprobarEntrada(int paso) {
    const SeleccionSimpleDraft draft = Draft();
    // The editor's own words: a multiple choice question says it its way.
    if (ComprobarPasoSimple(draft, paso).state == Outcome::State::Refused) {
        return RechazoDePaso(textos_->kErrorLlenarTodosCampos);
    }
    if (paso != 4) {
        return {};
    }
    if (!respuestas_->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return ComprobarTamanoExtra(draft).isEmpty() ? Outcome{} : RechazoDePaso(textos_->kErrorMinimoTexto);
}

void winWizardSeleccion::PasoMostrado(int paso) {
    WizardFrame::PasoMostrado(paso);
    if (paso == 4 && Multiple()) {
        LlenarLimites();
    }
}

void winWizardSeleccion::Finalizar() {
    const auto guardar = [this](const PeticionGuardarPregunta& peticion) {
        return Multiple() ? GuardarPreguntaMultiple(Draft(), peticion)
                          : GuardarPreguntaSimple(Draft(), peticion);
    };
    if (!EscribirPregunta(guardar)) {
        return;
    }
    accept();
}
