#include "design/widgets/winWizardEvaluacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/StyleStrings.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/AnswerListChecks.h"
#include "design/ModAccionesEsquema.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/AnswerListController.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/Preguntas.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "window/DocumentSession.h"
#include "window/widgets/winPrincipal.h"

using namespace EvaluacionTextos;

namespace {

constexpr int kFila = 24;
constexpr int kTipoMatriz = 9;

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

winWizardEvaluacion::winWizardEvaluacion(winPrincipal& target, bool editando, bool conRegla, bool conCruzada,
                                         bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 339) {
    setObjectName(QStringLiteral("winWizardEvaluacion"));
    chkMostrarInicio()->setText(kchkMostrarInicio());
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    CrearPaso4(AgregarPaso());
    InicializarValidaciones();
    const QImage introduccion =
        modImagenes::pWizEvaluacion.isNull() ? Pictures::wizevaluacioningmac() : modImagenes::pWizEvaluacion;
    Abrir(Pictures::EvaluationorMatrixQuestion32nsmb(), introduccion, kstAgregarPreguntasEvaluacion(),
          kstEditarPreguntasEvaluacion());
}

void winWizardEvaluacion::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 8, 70, "StaticText2");
    efNombre_ = Campo(page, 105, 8, 230, "efNombre");
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(20, 40, 311, 185);
    MyccStyle_->gbStyle()->setTitle(kstTitulo());
    // A group's title gives no points: the Score button never shows here.
    MyccStyle_->bbScore()->setVisible(false);
}

ConstantsListbox* winWizardEvaluacion::CrearLista(QWidget* page, const char* name) {
    auto* lista = new ConstantsListbox(page);
    lista->setObjectName(QLatin1String(name));
    lista->setGeometry(20, 8, 311, 209);
    return lista;
}

void winWizardEvaluacion::CrearPaso2(QWidget* page) {
    lbPregunta_ = CrearLista(page, "lbPregunta");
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

void winWizardEvaluacion::CrearPaso3(QWidget* page) {
    lbRespuesta_ = CrearLista(page, "lbRespuesta");
    AnswerListController::Contexto contexto;
    winPrincipal* target = &Target();
    contexto.bloqueada = [target] { return target->BaseDatosLocked(); };
    contexto.mensajeBloqueo = DocumentSession::kErrorBaseDatosLocked();
    contexto.vinculos = {ConRegla(), ConCruzada(), ConFiltro()};
    contexto.titulo = QFileInfo(Target().ArchivoSurvey()).fileName();
    contexto.columnaPuntos = true;
    contexto.porPuntos = AnswerListChecks::EncuestaPorPuntos(Target().DBLite());
    contexto.encabezadoTexto = klbRespuestas();
    contexto.encabezadoPuntos = klbValor();
    contexto.preguntaBorrar = kDeseaBorrarDato();
    escala_ = new AnswerListController(lbRespuesta_, contexto);
}

void winWizardEvaluacion::CrearPaso4(QWidget* page) {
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
         {static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stMensajeValidacion_), static_cast<QWidget*>(efMensajeValidacion_)}) {
        apagado->setEnabled(false);
    }
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        for (QWidget* control : {static_cast<QWidget*>(chkRequerido_), static_cast<QWidget*>(StaticText8_)}) {
            control->setEnabled(false);
        }
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardEvaluacion::chkRequerido_Action);
}

void winWizardEvaluacion::InicializarValidaciones() {
    pmValidaciones_->clear();
    QList<int> tipos;
    Preguntas(Target().DBLite()).ObtenerTiposValidacion(kTipoMatriz, tipos);
    for (const int tipo : std::as_const(tipos)) {
        if (tipo == 0) {
            pmValidaciones_->addItem(kcbCampoRequerido(), 0);
        }
    }
    pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
}

void winWizardEvaluacion::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    if (Vinculada()) {
        chkRequerido_->setEnabled(false);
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

bool winWizardEvaluacion::PorPuntos() const {
    return escala_->PorPuntos();
}

QStringList winWizardEvaluacion::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(kTipoMatriz);
}

QWidget* winWizardEvaluacion::ControlDeNombre(const QString& nombre, int& paso) {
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

GrupoDraft winWizardEvaluacion::Draft() const {
    GrupoDraft draft;
    draft.nombre = efNombre_->text();
    draft.titulo = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    for (const AnswerListChecks::FilaRespuesta& fila : filas_->Filas()) {
        draft.filas.append(fila.texto);
    }
    for (const AnswerListChecks::FilaRespuesta& fila : escala_->Filas()) {
        draft.escala.append({fila.texto, fila.puntos});
    }
    draft.requerido = chkRequerido_->isChecked();
    draft.mensajeValidacion = efMensajeValidacion_->text();
    const int index = pmValidaciones_->currentIndex();
    draft.validacion = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    draft.validacionActiva = pmValidaciones_->isEnabled();
    return draft;
}

QString winWizardEvaluacion::ClaveInicio() const {
    return QStringLiteral("winwizardevaluacion");
}

QString winWizardEvaluacion::TituloIntroduccion() const {
    return kstPreguntasEvaluacion();
}

QString winWizardEvaluacion::ComprobarEntrada(int paso) {
    const GrupoDraft draft = Draft();
    if (const QString vacio = ComprobarPasoGrupo(draft, paso, kErrorLlenarTodosCamposEvaluacion());
        !vacio.isEmpty()) {
        return vacio;
    }
    // The entries of the list just left: none blank, repeated ones confirmed by the user.
    AnswerListController* lista = paso == 3 ? filas_ : (paso == 4 ? escala_ : nullptr);
    if (lista != nullptr && !lista->VerificarTextos()) {
        return RechazoYaMostrado();
    }
    return {};
}

void winWizardEvaluacion::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
}

void winWizardEvaluacion::Finalizar() {
    winPrincipal& target = Target();
    DatosSeleccion& datos = target.Datos();
    PeticionGuardarGrupo peticion;
    peticion.db = target.DBLite();
    peticion.tipid = kTipoMatriz;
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
    peticion.errorNombreRepetido = kErrorExisteNombreRepetidoEvaluacion();
    peticion.errorGuardar = kErrorGuardarEvaluacion();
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
    MostrarGrupoEscrito(target, resultado);
    accept();
}

void winWizardEvaluacion::MostrarGrupoEscrito(winPrincipal& target, const ResultadoGuardarGrupo& resultado) {
    auto* diseno = qobject_cast<ccDiseno*>(target.Seccion(DocumentWindowRules::kDiseno));
    if (diseno == nullptr) {
        return;
    }
    diseno->MostrarElementoEscrito(resultado.pagid, resultado.preid);
    // The group's own row is the one selected in the outline.
    DatosSeleccion& datos = target.Datos();
    clsListBoxIndice& esquema = diseno->lbEsquema();
    for (int row = 0; row < esquema.ListCount(); ++row) {
        if (OutlineIndex::GetIDMatriz(esquema.Tag(row)) == resultado.matid) {
            esquema.SetListIndex(row);
            diseno->IndiceSeleccionado = row;
            ModAccionesEsquema::CargarElemento(datos, esquema.Indice(), esquema.Tag(row));
            datos.MyclsDatosPregunta.BorrarDatos();
            datos.MyclsDatosPregunta.LlenarDatos(resultado.preid);
            return;
        }
    }
}
