#include "design/widgets/winWizardSeleccionSimple.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

using namespace SeleccionSimpleTextos;

namespace {

constexpr int kFila = 24;
// The question type the popups give until the user chooses.
constexpr int kTipoInicial = 3;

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

winWizardSeleccionSimple::winWizardSeleccionSimple(winPrincipal& target, bool editando, bool conRegla,
                                                   bool conCruzada, bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 339) {
    setObjectName(QStringLiteral("winWizardSeleccionSimple"));
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    CrearPaso4(AgregarPaso());
    if (editando) {
        NombreAntiguoEditando = target.Datos().MyclsDatosPregunta.Nombre;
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
        modImagenes::pWizSimple.isNull() ? Pictures::wizsimpleingmac() : modImagenes::pWizSimple;
    Abrir(Pictures::SimpleSelectionQuestion32nsmb(), introduccion, kstAgregarPreguntaSeleccionSimple(),
          kstEditarPreguntaSeleccionSimple());
}

void winWizardSeleccionSimple::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 6, 70, "StaticText2");
    efNombre_ = Campo(page, 101, 6, 230, "efNombre");
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(18, 36, 315, 193);
    MyccStyle_->gbStyle()->setTitle(kstPregunta());
    MyccStyle_->bbScore()->setVisible(false);
}

void winWizardSeleccionSimple::CrearPaso2(QWidget* page) {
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
    connect(pmFormat_, &QComboBox::currentIndexChanged, this, &winWizardSeleccionSimple::pmFormat_Change);
    connect(pmOrientation_, &QComboBox::currentIndexChanged, this,
            &winWizardSeleccionSimple::pmOrientation_Change);
}

void winWizardSeleccionSimple::CrearPaso3(QWidget* page) {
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
    connect(cbExtraText_, &QCheckBox::toggled, this, &winWizardSeleccionSimple::cbExtraText_Action);
}

void winWizardSeleccionSimple::CrearPaso4(QWidget* page) {
    StaticText8_ = Etiqueta(kstValidacion(), page, 20, 8, 90, "StaticText8");
    chkRequerido_ = new QCheckBox(page);
    chkRequerido_->setObjectName(QStringLiteral("chkRequerido"));
    chkRequerido_->setGeometry(115, 8, 200, kFila);
    stTipoValidacion_ = Etiqueta(kstTipoValidacion(), page, 20, 40, 90, "stTipoValidacion");
    pmValidaciones_ = Popup(page, 115, 40, 200, "pmValidaciones");
    stMensajeValidacion_ = Etiqueta(kstMensajeValidacion(), page, 20, 72, 90, "stMensajeValidacion");
    efMensajeValidacion_ = Campo(page, 115, 72, 200, "efMensajeValidacion");
    for (QWidget* apagado :
         {static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stMensajeValidacion_), static_cast<QWidget*>(efMensajeValidacion_)}) {
        apagado->setEnabled(false);
    }
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(StaticText8_), static_cast<QWidget*>(chkRequerido_)}) {
            control->setEnabled(false);
        }
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardSeleccionSimple::chkRequerido_Action);
}

void winWizardSeleccionSimple::CargaPopups() {
    pmFormat_->clear();
    pmFormat_->addItem(kRadioButtons(), 1);
    pmFormat_->addItem(kPopupMenu(), 2);
    pmOrientation_->clear();
    pmOrientation_->addItem(kColumnas(), 1);
    pmOrientation_->addItem(kFilas(), 2);
    pmFormat_->setCurrentIndex(0);
    pmOrientation_->setCurrentIndex(0);
    pmFormat_Change();
    pmOrientation_Change();
}

void winWizardSeleccionSimple::InicializarValidaciones(int tipid) {
    pmValidaciones_->clear();
    for (const TipoValidacion& tipo : TiposValidacionSimple(Target().DBLite(), tipid)) {
        pmValidaciones_->addItem(tipo.caption, tipo.codigo);
    }
    pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
}

void winWizardSeleccionSimple::MostrarTextoExtra(bool visible) {
    gbExtraText_->setVisible(visible);
    cbExtraText_->setVisible(visible);
}

void winWizardSeleccionSimple::pmFormat_Change() {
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
            InicializarValidaciones(horizontal ? 4 : 3);
            MostrarTextoExtra(!horizontal);
        }
        return;
    }
    pmOrientation_->setEnabled(false);
    stOrientation_->setEnabled(false);
    MostrarTextoExtra(false);
    InicializarValidaciones(5);
}

void winWizardSeleccionSimple::pmOrientation_Change() {
    if (Vinculada()) {
        pmOrientation_->setEnabled(false);
        return;
    }
    MostrarTextoExtra(EtiquetaFila(pmOrientation_) == 1);
}

void winWizardSeleccionSimple::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    if (Vinculada()) {
        chkRequerido_->setEnabled(false);
        if (marcado) {
            efMensajeValidacion_->setEnabled(true);
            stMensajeValidacion_->setEnabled(true);
        } else {
            stMensajeValidacion_->setEnabled(false);
        }
        return;
    }
    for (QWidget* control :
         {static_cast<QWidget*>(efMensajeValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(stMensajeValidacion_)}) {
        control->setEnabled(marcado);
    }
    if (!marcado) {
        efMensajeValidacion_->clear();
    }
}

void winWizardSeleccionSimple::cbExtraText_Action() {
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

QStringList winWizardSeleccionSimple::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(3);
}

QWidget* winWizardSeleccionSimple::ControlDeNombre(const QString& nombre, int& paso) {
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

SeleccionSimpleDraft winWizardSeleccionSimple::Draft() const {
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
    return draft;
}

QString winWizardSeleccionSimple::ClaveInicio() const {
    return QStringLiteral("winwizardseleccionsimple");
}

QString winWizardSeleccionSimple::TituloIntroduccion() const {
    return kstPreguntasSeleccionSimple();
}

QString winWizardSeleccionSimple::ComprobarEntrada(int paso) {
    const SeleccionSimpleDraft draft = Draft();
    if (const QString rechazo = ComprobarPasoSimple(draft, paso); !rechazo.isEmpty()) {
        return rechazo;
    }
    if (paso != 4) {
        return {};
    }
    if (!respuestas_->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return ComprobarTamanoExtra(draft);
}

void winWizardSeleccionSimple::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
}

void winWizardSeleccionSimple::Finalizar() {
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
    const ResultadoGuardarPregunta resultado = GuardarPreguntaSimple(Draft(), peticion);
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
