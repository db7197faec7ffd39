#include "design/widgets/winWizardSeleccionMultiple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/StyleStrings.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/ModFuncionesOVVistas.h"
#include "window/DocumentSession.h"
#include "window/widgets/winPrincipal.h"

using namespace SeleccionMultipleTextos;

namespace {

constexpr int kFila = 24;
// The question type the popups give until the user chooses.
constexpr int kTipoInicial = 6;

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
    return field;
}

QComboBox* Popup(QWidget* parent, int x, int y, int width, const char* name) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QLatin1String(name));
    popup->setGeometry(x, y, width, kFila);
    return popup;
}

int EtiquetaFila(const QComboBox* popup) {
    const int index = popup->currentIndex();
    return index >= 0 ? popup->itemData(index).toInt() : -1;
}

}  // namespace

winWizardSeleccionMultiple::winWizardSeleccionMultiple(winPrincipal& target, bool editando, bool conRegla,
                                                       bool conCruzada, bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 339) {
    setObjectName(QStringLiteral("winWizardSeleccionMultiple"));
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    CrearPaso4(AgregarPaso());
    if (editando) {
        NombreAntiguoEditando = target.Datos().MyclsDatosPregunta.Nombre;
        guardada_ = LeerValidacion(target.DBLite(), target.Datos().MyclsDatosPregunta.PreID);
    }
    CargaPopups();
    InicializarValidaciones(kTipoInicial);
    gbExtraText_->setTitle(QStringLiteral("       ") + kcbTextoAdicional());
    cbExtraText_Action();
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(gbExtraText_), static_cast<QWidget*>(cbExtraText_)}) {
            control->setEnabled(false);
        }
    }
    const QImage introduccion =
        modImagenes::pWizMultiple.isNull() ? Pictures::wizmultipleingmac() : modImagenes::pWizMultiple;
    Abrir(Pictures::MultipleSelectionQuestion32nsmb(), introduccion, kstAgregarPreguntasSeleccionMultiple(),
          kstEditarPreguntasSeleccionMultiple());
}

void winWizardSeleccionMultiple::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 6, 70, "StaticText2");
    efNombre_ = Campo(page, 101, 6, 230, "efNombre");
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(18, 36, 315, 193);
    MyccStyle_->gbStyle()->setTitle(kstPregunta());
    MyccStyle_->bbScore()->setVisible(false);
}

void winWizardSeleccionMultiple::CrearPaso2(QWidget* page) {
    StaticText4_ = Etiqueta(kstFormato(), page, 20, 10, 95, "StaticText4");
    pmFormat_ = Popup(page, 120, 10, 180, "pmFormat");
    pmFormat_->setToolTip(khtFormatoPregunta());
    stOrientation_ = Etiqueta(kstOrientacion(), page, 20, 42, 95, "stOrientation");
    pmOrientation_ = Popup(page, 120, 42, 180, "pmOrientation");
    pmOrientation_->setToolTip(khtOrientacionPregunta());
    GroupBox1_ = new QGroupBox(kgbOrientacionPregunta(), page);
    GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1_->setGeometry(20, 80, 311, 100);
    rbOrientacionArriba_ = new QRadioButton(krbOrientacionArriba(), GroupBox1_);
    rbOrientacionArriba_->setObjectName(QStringLiteral("rbOrientacionArriba"));
    rbOrientacionArriba_->setGeometry(14, 28, 280, 22);
    rbOrientacionArriba_->setChecked(true);
    rbOrientacionLado_ = new QRadioButton(krbOrientacionLado(), GroupBox1_);
    rbOrientacionLado_->setObjectName(QStringLiteral("rbOrientacionLado"));
    rbOrientacionLado_->setGeometry(14, 58, 280, 22);
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(StaticText4_), static_cast<QWidget*>(pmFormat_),
                                 static_cast<QWidget*>(stOrientation_), static_cast<QWidget*>(pmOrientation_),
                                 static_cast<QWidget*>(GroupBox1_)}) {
            control->setEnabled(false);
        }
    }
    connect(pmFormat_, &QComboBox::currentIndexChanged, this, &winWizardSeleccionMultiple::pmFormat_Change);
    connect(pmOrientation_, &QComboBox::currentIndexChanged, this,
            &winWizardSeleccionMultiple::pmOrientation_Change);
}

void winWizardSeleccionMultiple::CrearPaso3(QWidget* page) {
    lbRespuesta_ = new ConstantsListbox(page);
    lbRespuesta_->setObjectName(QStringLiteral("lbRespuesta"));
    lbRespuesta_->setGeometry(20, 4, 311, 128);
    winPrincipal& target = Target();
    AnswerListController::Contexto contexto;
    contexto.bloqueada = [&target] { return target.BaseDatosLocked(); };
    contexto.mensajeBloqueo = DocumentSession::kErrorBaseDatosLocked();
    contexto.vinculos = {ConRegla(), ConCruzada(), ConFiltro()};
    contexto.titulo = QFileInfo(target.ArchivoSurvey()).fileName();
    contexto.porPuntos = AnswerListChecks::EncuestaPorPuntos(target.DBLite());
    contexto.encabezadoTexto = klbRespuestas();
    contexto.encabezadoPuntos = klbValor();
    contexto.preguntaBorrar = kDeseaBorrarDato();
    respuestas_ = new AnswerListController(lbRespuesta_, contexto);

    gbExtraText_ = new QGroupBox(page);
    gbExtraText_->setObjectName(QStringLiteral("gbExtraText"));
    gbExtraText_->setGeometry(20, 141, 311, 92);
    stFila_ = Etiqueta(kstLineas(), gbExtraText_, 10, 24, 150, "stFila");
    efFila_ = Campo(gbExtraText_, 165, 24, 40, "efFila");
    efFila_->setMaxLength(2);
    efFila_->setText(QStringLiteral("1"));
    SoloDigitos(efFila_);
    stColumna_ = Etiqueta(kstCaracteres(), gbExtraText_, 10, 56, 150, "stColumna");
    efColumna_ = Campo(gbExtraText_, 165, 56, 40, "efColumna");
    efColumna_->setMaxLength(3);
    efColumna_->setText(QStringLiteral("12"));
    SoloDigitos(efColumna_);
    // On the frame's top edge, where the caption's leading blanks leave room; the page is its
    // parent, so disabling the frame leaves it alone.
    cbExtraText_ = new QCheckBox(page);
    cbExtraText_->setObjectName(QStringLiteral("cbExtraText"));
    cbExtraText_->setGeometry(29, 138, 20, 20);
    cbExtraText_->raise();
    connect(cbExtraText_, &QCheckBox::toggled, this, &winWizardSeleccionMultiple::cbExtraText_Action);
}

void winWizardSeleccionMultiple::CrearPaso4(QWidget* page) {
    StaticText8_ = Etiqueta(kstValidacion(), page, 20, 8, 90, "StaticText8");
    chkRequerido_ = new QCheckBox(page);
    chkRequerido_->setObjectName(QStringLiteral("chkRequerido"));
    chkRequerido_->setGeometry(115, 8, 200, kFila);
    stTipoValidacion_ = Etiqueta(kstTipoValidacion(), page, 20, 40, 90, "stTipoValidacion");
    pmValidaciones_ = Popup(page, 115, 40, 200, "pmValidaciones");
    stMensajeValidacion_ = Etiqueta(kstMensajeValidacion(), page, 20, 72, 90, "stMensajeValidacion");
    efMensajeValidacion_ = Campo(page, 115, 72, 200, "efMensajeValidacion");
    stValores_ = Etiqueta(kstValoresValidacion(), page, 20, 104, 90, "stValores");
    pmValor1_ = Popup(page, 115, 104, 70, "pmValor1");
    stValorA_ = new QLabel(kstValorA(), page);
    stValorA_->setObjectName(QStringLiteral("stValorA"));
    stValorA_->setAlignment(Qt::AlignCenter);
    stValorA_->setGeometry(188, 104, 24, kFila);
    pmValor2_ = Popup(page, 215, 104, 70, "pmValor2");
    for (QWidget* apagado :
         {static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stMensajeValidacion_), static_cast<QWidget*>(efMensajeValidacion_),
          static_cast<QWidget*>(pmValor1_), static_cast<QWidget*>(pmValor2_)}) {
        apagado->setEnabled(false);
    }
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(StaticText8_), static_cast<QWidget*>(chkRequerido_)}) {
            control->setEnabled(false);
        }
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardSeleccionMultiple::chkRequerido_Action);
    connect(pmValidaciones_, &QComboBox::currentIndexChanged, this,
            &winWizardSeleccionMultiple::pmValidaciones_Change);
}

void winWizardSeleccionMultiple::CargaPopups() {
    pmFormat_->clear();
    pmFormat_->addItem(kCheckBox(), 1);
    pmFormat_->addItem(kLista(), 2);
    pmOrientation_->clear();
    pmOrientation_->addItem(kColumnas(), 1);
    pmOrientation_->addItem(kFilas(), 2);
    pmFormat_->setCurrentIndex(0);
    pmOrientation_->setCurrentIndex(0);
    pmFormat_Change();
    pmOrientation_Change();
}

void winWizardSeleccionMultiple::InicializarValidaciones(int tipid) {
    pmValidaciones_->clear();
    {
        // Filling selects the first row: the kind is chosen below, once.
        const QSignalBlocker quiet(pmValidaciones_);
        for (const TipoValidacion& tipo : TiposValidacionMultiple(Target().DBLite(), tipid)) {
            pmValidaciones_->addItem(tipo.caption, tipo.codigo);
        }
        pmValidaciones_->setCurrentIndex(-1);
    }
    const int guardada = Seleccionado() ? pmValidaciones_->findData(guardada_.codigo) : -1;
    pmValidaciones_->setCurrentIndex(guardada >= 0 ? guardada : (pmValidaciones_->count() > 0 ? 0 : -1));
}

void winWizardSeleccionMultiple::MostrarTextoExtra(bool visible) {
    gbExtraText_->setVisible(visible);
    cbExtraText_->setVisible(visible);
}

void winWizardSeleccionMultiple::pmFormat_Change() {
    if (Vinculada()) {
        pmFormat_->setEnabled(false);
        return;
    }
    if (EtiquetaFila(pmFormat_) == 1) {
        pmOrientation_->setEnabled(true);
        stOrientation_->setEnabled(true);
        MostrarTextoExtra(true);
        if (pmOrientation_->currentIndex() >= 0) {
            const bool horizontal = EtiquetaFila(pmOrientation_) == 2;
            InicializarValidaciones(horizontal ? 7 : 6);
            MostrarTextoExtra(!horizontal);
        }
        return;
    }
    pmOrientation_->setEnabled(false);
    stOrientation_->setEnabled(false);
    MostrarTextoExtra(false);
    InicializarValidaciones(8);
}

void winWizardSeleccionMultiple::pmOrientation_Change() {
    // A change of orientation refills the kinds, also for a linked question, whose stored kind
    // is chosen again.
    const bool vertical = EtiquetaFila(pmOrientation_) == 1;
    MostrarTextoExtra(vertical);
    InicializarValidaciones(vertical ? 6 : 7);
}

void winWizardSeleccionMultiple::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    if (Vinculada()) {
        chkRequerido_->setEnabled(false);
        if (marcado) {
            efMensajeValidacion_->setEnabled(true);
            stMensajeValidacion_->setEnabled(true);
        } else {
            stMensajeValidacion_->setEnabled(false);
        }
        stValorA_->setEnabled(false);
        stValores_->setEnabled(false);
        return;
    }
    if (marcado) {
        for (QWidget* control :
             {static_cast<QWidget*>(efMensajeValidacion_), static_cast<QWidget*>(pmValidaciones_),
              static_cast<QWidget*>(pmValor1_), static_cast<QWidget*>(pmValor2_),
              static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(stMensajeValidacion_)}) {
            control->setEnabled(true);
        }
        return;
    }
    efMensajeValidacion_->setEnabled(false);
    pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
    pmValidaciones_->setEnabled(false);
    efMensajeValidacion_->clear();
    for (QWidget* control :
         {static_cast<QWidget*>(pmValor1_), static_cast<QWidget*>(pmValor2_),
          static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(stMensajeValidacion_)}) {
        control->setEnabled(false);
    }
}

void winWizardSeleccionMultiple::pmValidaciones_Change() {
    const int tag = EtiquetaFila(pmValidaciones_);
    const QList<QWidget*> rango{stValorA_, stValores_, pmValor1_, pmValor2_};
    if (Vinculada()) {
        pmValidaciones_->setEnabled(false);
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

void winWizardSeleccionMultiple::LlenarLimites() {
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

void winWizardSeleccionMultiple::cbExtraText_Action() {
    const QList<QWidget*> campos{stFila_, efFila_, stColumna_, efColumna_};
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

QStringList winWizardSeleccionMultiple::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(6);
}

QWidget* winWizardSeleccionMultiple::ControlDeNombre(const QString& nombre, int& paso) {
    paso = 0;
    if (nombre == QLatin1String("efNombre")) {
        paso = 1;
        return efNombre_;
    }
    if (nombre == QLatin1String("MyccStyle.ef")) {
        paso = 1;
        return MyccStyle_->ef();
    }
    if (nombre == QLatin1String("lbRespuesta")) {
        paso = 3;
        return lbRespuesta_;
    }
    if (nombre == QLatin1String("efMensajeValidacion")) {
        paso = 4;
        return efMensajeValidacion_;
    }
    return nullptr;
}

SeleccionSimpleDraft winWizardSeleccionMultiple::Draft() const {
    SeleccionSimpleDraft draft;
    draft.nombre = efNombre_->text();
    draft.pregunta = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    draft.formato = EtiquetaFila(pmFormat_);
    draft.orientacion = EtiquetaFila(pmOrientation_);
    draft.abajo = rbOrientacionArriba_->isChecked();
    draft.respuestas = respuestas_->Filas();
    draft.textoExtra = cbExtraText_->isChecked();
    draft.lineas = efFila_->text();
    draft.caracteres = efColumna_->text();
    draft.requerido = chkRequerido_->isChecked();
    draft.mensajeValidacion = efMensajeValidacion_->text();
    draft.validacion = EtiquetaFila(pmValidaciones_);
    draft.validacionActiva = pmValidaciones_->isEnabled();
    // A bound no row shows is the stored one, until the user chooses another.
    draft.valor1 = pmValor1_->currentIndex() >= 0 ? pmValor1_->currentText() : guardada_.valor1;
    draft.valor2 = pmValor2_->currentIndex() >= 0 ? pmValor2_->currentText() : guardada_.valor2;
    draft.valoresVisibles = !pmValor1_->isHidden() && !pmValor2_->isHidden();
    draft.multiple = true;
    return draft;
}

QString winWizardSeleccionMultiple::ClaveInicio() const {
    return QStringLiteral("winwizardseleccionmultiple");
}

QString winWizardSeleccionMultiple::TituloIntroduccion() const {
    return kstPreguntasSeleccionMultiple();
}

QString winWizardSeleccionMultiple::ComprobarEntrada(int paso) {
    const SeleccionSimpleDraft draft = Draft();
    if (!ComprobarPasoSimple(draft, paso).isEmpty()) {
        return kErrorLlenarTodosCamposSeleccionMultiple();
    }
    if (paso != 4) {
        return {};
    }
    if (!respuestas_->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return ComprobarTamanoExtra(draft).isEmpty() ? QString() : kErrorMinimoTexto();
}

void winWizardSeleccionMultiple::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
    if (paso == 4) {
        LlenarLimites();
    }
}

void winWizardSeleccionMultiple::Finalizar() {
    winPrincipal& target = Target();
    DatosSeleccion& datos = target.Datos();
    PeticionGuardarPregunta peticion;
    peticion.db = target.DBLite();
    peticion.editando = Seleccionado();
    peticion.preid = datos.MyclsDatosPregunta.PreID;
    peticion.pagid = datos.MyclsDatosPagina.PagID;
    peticion.paginaFinal = datos.MyclsDatosPagina.Fin;
    peticion.nombreAntiguo = NombreAntiguoEditando;
    peticion.vinculos = {ConRegla(), ConCruzada(), ConFiltro()};
    peticion.escribible = target.ArchivoEscribible();
    peticion.titulo = QFileInfo(target.ArchivoSurvey()).fileName();
    peticion.tituloPrograma = DocumentSession::kProductName();
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        peticion.tipoGrafico = preferencias->ConsultarTipoGraficoPreferencia();
        peticion.colorGrafico = preferencias->ConsultarColorGraficoPreferencia();
    }
    peticion.confirmarResultados = [this, db = peticion.db] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), this);
    };
    const ResultadoGuardarPregunta resultado = GuardarPreguntaMultiple(Draft(), peticion);
    ModMensajes::MsgBox2(resultado.mensajes, this);
    if (!resultado.Escrito()) {
        return;
    }
    if (auto* diseno = qobject_cast<ccDiseno*>(target.Seccion(DocumentWindowRules::kDiseno))) {
        diseno->MostrarElementoEscrito(peticion.pagid, resultado.preid);
    }
    // The respondent details draw a header picture per question: their builder starts again.
    if (auto* detalles = dynamic_cast<ModFuncionesOV::VentanaDetalles*>(&target)) {
        ModFuncionesOV::OrganizarPreguntasDetalle(*detalles);
    }
    accept();
}
