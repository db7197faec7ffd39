#include "design/widgets/winWizardClasificacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/StyleStrings.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/AnswerListChecks.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/winWizardEvaluacion.h"
#include "document/Preguntas.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "window/DocumentSession.h"
#include "window/widgets/winPrincipal.h"

using namespace ClasificacionTextos;

namespace {

constexpr int kFila = 24;
constexpr int kTipoClasificacion = 10;

clsSuperStaticText* Etiqueta(const QString& text, QWidget* page, int x, int y, int width, const char* name) {
    auto* label = new clsSuperStaticText(text, page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, width, kFila);
    return label;
}

QLineEdit* Campo(QWidget* page, int x, int y, int width, const char* name) {
    auto* field = new QLineEdit(page);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(x, y, width, kFila);
    return field;
}

}  // namespace

winWizardClasificacion::winWizardClasificacion(winPrincipal& target, bool editando, bool conRegla,
                                               bool conCruzada, bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 339) {
    setObjectName(QStringLiteral("winWizardClasificacion"));
    chkMostrarInicio()->setText(kchkMostrarInicio());
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    CrearPaso4(AgregarPaso());
    InicializarValidaciones();
    // A ranking is answered whole: a new group is required from the start.
    chkRequerido_->setChecked(true);
    const QImage introduccion = modImagenes::pWizClasificacion.isNull() ? Pictures::wizclasificacioningmac()
                                                                        : modImagenes::pWizClasificacion;
    Abrir(Pictures::RankingQuestion32nsmb(), introduccion, kstAgregarPreguntasClasificacion(),
          kstEditarPreguntasClasificacion());
}

void winWizardClasificacion::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 8, 70, "StaticText2");
    efNombre_ = Campo(page, 105, 8, 230, "efNombre");
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(20, 40, 311, 185);
    MyccStyle_->gbStyle()->setTitle(kstTitulo());
    MyccStyle_->bbScore()->setVisible(false);
}

void winWizardClasificacion::CrearPaso2(QWidget* page) {
    lbPregunta_ = new ConstantsListbox(page);
    lbPregunta_->setObjectName(QStringLiteral("lbPregunta"));
    lbPregunta_->setGeometry(20, 8, 311, 209);
    AnswerListController::Contexto contexto;
    winPrincipal* target = &Target();
    contexto.bloqueada = [target] { return target->BaseDatosLocked(); };
    contexto.mensajeBloqueo = DocumentSession::kErrorBaseDatosLocked();
    contexto.vinculos = {ConRegla(), ConCruzada(), ConFiltro()};
    contexto.titulo = QFileInfo(Target().ArchivoSurvey()).fileName();
    contexto.columnaPuntos = false;
    contexto.encabezadoTexto = klbPreguntas();
    contexto.preguntaBorrar = kDeseaBorrarDato();
    filas_ = new AnswerListController(lbPregunta_, contexto);
}

void winWizardClasificacion::CrearPaso3(QWidget* page) {
    // The ranks follow from the items: shown, never typed, dragged or deleted.
    lbRespuesta_ = new QTreeWidget(page);
    lbRespuesta_->setObjectName(QStringLiteral("lbRespuesta"));
    lbRespuesta_->setGeometry(20, 8, 311, 209);
    lbRespuesta_->setColumnCount(2);
    lbRespuesta_->setHeaderLabels({klbRespuestas(), klbValor()});
    lbRespuesta_->setRootIsDecorated(false);
    lbRespuesta_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbRespuesta_->setDragDropMode(QAbstractItemView::NoDragDrop);
    lbRespuesta_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbRespuesta_->header()->setSectionsClickable(false);
    lbRespuesta_->setColumnHidden(1, true);
}

void winWizardClasificacion::CrearPaso4(QWidget* page) {
    StaticText8_ = Etiqueta(kstValidacion(), page, 20, 8, 75, "StaticText8");
    chkRequerido_ = new QCheckBox(page);
    chkRequerido_->setObjectName(QStringLiteral("chkRequerido"));
    chkRequerido_->setGeometry(105, 8, 200, kFila);
    stTipoValidacion_ = Etiqueta(kstTipoValidacion(), page, 20, 40, 75, "stTipoValidacion");
    pmValidaciones_ = new QComboBox(page);
    pmValidaciones_->setObjectName(QStringLiteral("pmValidaciones"));
    pmValidaciones_->setGeometry(105, 40, 200, kFila);
    stMensajeValidacion_ = Etiqueta(kstMensajeValidacion(), page, 20, 72, 75, "stMensajeValidacion");
    efMensajeValidacion_ = Campo(page, 105, 72, 200, "efMensajeValidacion");
    for (QWidget* apagado :
         {static_cast<QWidget*>(chkRequerido_), static_cast<QWidget*>(stTipoValidacion_),
          static_cast<QWidget*>(pmValidaciones_), static_cast<QWidget*>(stMensajeValidacion_),
          static_cast<QWidget*>(efMensajeValidacion_)}) {
        apagado->setEnabled(false);
    }
    if (Vinculada()) {
        StaticText8_->setEnabled(false);
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardClasificacion::chkRequerido_Action);
}

void winWizardClasificacion::InicializarValidaciones() {
    pmValidaciones_->clear();
    QList<int> tipos;
    Preguntas(Target().DBLite()).ObtenerTiposValidacion(kTipoClasificacion, tipos);
    for (const int tipo : std::as_const(tipos)) {
        if (tipo == 0) {
            pmValidaciones_->addItem(kcbCampoRequerido(), 0);
        }
    }
    pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
}

void winWizardClasificacion::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    chkRequerido_->setEnabled(false);
    if (Vinculada()) {
        efMensajeValidacion_->setEnabled(marcado);
        stMensajeValidacion_->setEnabled(marcado);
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

void winWizardClasificacion::LlenarRangos() {
    lbRespuesta_->clear();
    for (const EntradaEscala& rango : EscalaDeRangos(filas_->Respuestas(), ArregloPuntaje)) {
        new QTreeWidgetItem(lbRespuesta_, {rango.etiqueta, rango.puntos});
    }
}

QStringList winWizardClasificacion::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(kTipoClasificacion);
}

QWidget* winWizardClasificacion::ControlDeNombre(const QString& nombre, int& paso) {
    paso = 0;
    if (nombre == QLatin1String("efNombre")) {
        paso = 1;
        return efNombre_;
    }
    if (nombre == QLatin1String("MyccStyle.ef")) {
        paso = 1;
        return MyccStyle_->ef();
    }
    if (nombre == QLatin1String("lbPregunta")) {
        paso = 2;
        return lbPregunta_;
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

GrupoDraft winWizardClasificacion::Draft() const {
    GrupoDraft draft;
    draft.nombre = efNombre_->text();
    draft.titulo = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    for (const AnswerListChecks::FilaRespuesta& fila : filas_->Filas()) {
        draft.filas.append(fila.texto);
    }
    QList<int> puntaje = ArregloPuntaje;
    draft.escala = EscalaDeRangos(draft.filas.size(), puntaje);
    draft.requerido = chkRequerido_->isChecked();
    draft.mensajeValidacion = efMensajeValidacion_->text();
    const int index = pmValidaciones_->currentIndex();
    draft.validacion = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    draft.validacionActiva = pmValidaciones_->isEnabled();
    return draft;
}

QString winWizardClasificacion::ClaveInicio() const {
    return QStringLiteral("winwizardclasificacion");
}

QString winWizardClasificacion::TituloIntroduccion() const {
    return kstPreguntasClasificacion();
}

QString winWizardClasificacion::ComprobarEntrada(int paso) {
    const GrupoDraft draft = Draft();
    if (const QString vacio = ComprobarPasoGrupo(draft, paso, kErrorLlenarTodosCamposClasificacion());
        !vacio.isEmpty()) {
        return vacio;
    }
    if (paso == 3 && !filas_->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return {};
}

void winWizardClasificacion::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
    if (paso == 3) {
        LlenarRangos();
    }
}

void winWizardClasificacion::Finalizar() {
    winPrincipal& target = Target();
    DatosSeleccion& datos = target.Datos();
    PeticionGuardarGrupo peticion;
    peticion.db = target.DBLite();
    peticion.tipid = kTipoClasificacion;
    peticion.editando = Seleccionado();
    peticion.matid = Seleccionado() ? datos.MyclsDatosPregunta.Matid : 0;
    peticion.preidActual = datos.MyclsDatosPregunta.PreID;
    peticion.pagid = datos.MyclsDatosPagina.PagID;
    peticion.paginaFinal = datos.MyclsDatosPagina.Fin;
    peticion.nombreAntiguo = NombreAntiguoEditando;
    peticion.vinculos = {ConRegla(), ConCruzada(), ConFiltro()};
    peticion.bloqueada = target.BaseDatosLocked();
    peticion.mensajeBloqueo = DocumentSession::kErrorBaseDatosLocked();
    peticion.escribible = target.ArchivoEscribible();
    peticion.titulo = QFileInfo(target.ArchivoSurvey()).fileName();
    peticion.tituloPrograma = DocumentSession::kProductName();
    peticion.errorPaginaFinal = kErrorAccionDragConPaginaFinal();
    peticion.errorSinRespuestas = kErrorAlternativaRespuesta();
    peticion.errorNombreRepetido = kErrorExisteNombreRepetidoClasificacion();
    peticion.errorGuardar = kErrorGuardarClasificacion();
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        peticion.tipoGrafico = preferencias->ConsultarTipoGraficoPreferencia();
        peticion.colorGrafico = preferencias->ConsultarColorGraficoPreferencia();
    }
    peticion.confirmarResultados = [this, db = peticion.db] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), this);
    };
    const ResultadoGuardarGrupo resultado = GuardarGrupo(Draft(), peticion);
    ModMensajes::MsgBox2(resultado.mensajes, this);
    if (!resultado.Escrito()) {
        return;
    }
    winWizardEvaluacion::MostrarGrupoEscrito(target, resultado);
    accept();
}
