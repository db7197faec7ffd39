#include "design/widgets/winWizardTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/StyleStrings.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/widgets/ccDiseno.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "window/DocumentSession.h"
#include "window/widgets/winPrincipal.h"

using namespace PreguntaAbiertaTextos;

namespace {

constexpr int kFila = 24;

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

winWizardTexto::winWizardTexto(winPrincipal& target, bool editando, bool conRegla, bool conCruzada,
                               bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 299) {
    setObjectName(QStringLiteral("winWizardTexto"));
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    if (editando) {
        NombreAntiguoEditando = target.Datos().MyclsDatosPregunta.Nombre;
    }
    InicializarValidaciones();
    const QImage introduccion =
        modImagenes::pWizTexto.isNull() ? Pictures::wizabiertaingmac() : modImagenes::pWizTexto;
    Abrir(Pictures::OpenQuestion32nsmb(), introduccion, kstAgregarPreguntasAbiertas(),
          kstEditarPreguntasAbiertas());
}

void winWizardTexto::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 6, 70, "StaticText2");
    efNombre_ = Campo(page, 101, 6, 230, "efNombre");
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(20, 36, 311, 153);
    MyccStyle_->gbStyle()->setTitle(kstPregunta());
    MyccStyle_->bbScore()->setVisible(false);
}

void winWizardTexto::CrearPaso2(QWidget* page) {
    Etiqueta(kstLineas(), page, 20, 10, 150, "StaticText4");
    efFila_ = Campo(page, 175, 10, 40, "efFila");
    efFila_->setMaxLength(2);
    efFila_->setText(QStringLiteral("1"));
    SoloDigitos(efFila_);
    Etiqueta(kstCaracteres(), page, 20, 42, 150, "StaticText5");
    efColumna_ = Campo(page, 175, 42, 40, "efColumna");
    efColumna_->setMaxLength(3);
    efColumna_->setText(QStringLiteral("12"));
    SoloDigitos(efColumna_);
    GroupBox1_ = new QGroupBox(kgbOrientacionPregunta(), page);
    GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1_->setGeometry(20, 78, 311, 84);
    rbOrientacionArriba_ = new QRadioButton(krbOrientacionArriba(), GroupBox1_);
    rbOrientacionArriba_->setObjectName(QStringLiteral("rbOrientacionArriba"));
    rbOrientacionArriba_->setGeometry(14, 24, 280, 22);
    rbOrientacionArriba_->setChecked(true);
    rbOrientacionLado_ = new QRadioButton(krbOrientacionLado(), GroupBox1_);
    rbOrientacionLado_->setObjectName(QStringLiteral("rbOrientacionLado"));
    rbOrientacionLado_->setGeometry(14, 50, 280, 22);
}

void winWizardTexto::CrearPaso3(QWidget* page) {
    // A fixed text of the layout, not a localised one.
    Etiqueta(QStringLiteral("Validation:"), page, 20, 8, 90, "StaticText8");
    chkRequerido_ = new QCheckBox(page);
    chkRequerido_->setObjectName(QStringLiteral("chkRequerido"));
    chkRequerido_->setGeometry(115, 8, 200, kFila);
    stTipoValidacion_ = Etiqueta(kstTipoValidacion(), page, 20, 40, 90, "stTipoValidacion");
    pmValidaciones_ = new QComboBox(page);
    pmValidaciones_->setObjectName(QStringLiteral("pmValidaciones"));
    pmValidaciones_->setGeometry(115, 40, 200, kFila);
    stMensajeValidacion_ = Etiqueta(kstMensajeValidacion(), page, 20, 72, 90, "stMensajeValidacion");
    efMensajeValidacion_ = Campo(page, 115, 72, 200, "efMensajeValidacion");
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
    for (QWidget* apagado :
         {static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stMensajeValidacion_), static_cast<QWidget*>(efMensajeValidacion_)}) {
        apagado->setEnabled(false);
    }
    // What a condition, a cross-tabulation or a filter relies on stays as stored.
    if (Vinculada()) {
        pmValidaciones_->setEnabled(false);
        efValor1_->setEnabled(false);
        efValor2_->setEnabled(false);
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardTexto::chkRequerido_Action);
    connect(pmValidaciones_, &QComboBox::currentIndexChanged, this, &winWizardTexto::pmValidaciones_Change);
}

void winWizardTexto::InicializarValidaciones() {
    pmValidaciones_->clear();
    for (const TipoValidacion& tipo : TiposValidacionTexto(Target().DBLite())) {
        pmValidaciones_->addItem(tipo.caption, tipo.codigo);
    }
    // Filling a list selects its first row: no row is chosen until the mode says which.
    pmValidaciones_->setCurrentIndex(-1);
    if (!Seleccionado()) {
        pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
        return;
    }
    const ValidacionGuardada guardada =
        LeerValidacion(Target().DBLite(), Target().Datos().MyclsDatosPregunta.PreID);
    if (guardada.codigo < 0) {
        return;
    }
    const int fila = pmValidaciones_->findData(guardada.codigo);
    pmValidaciones_->setCurrentIndex(fila >= 0 ? fila : 0);
    // After the selection, whose handler empties the range.
    efValor1_->setText(guardada.valor1);
    efValor2_->setText(guardada.valor2);
}

void winWizardTexto::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    if (Vinculada()) {
        chkRequerido_->setEnabled(false);
        if (marcado) {
            efMensajeValidacion_->setEnabled(true);
        }
        return;
    }
    if (marcado) {
        for (QWidget* control :
             {static_cast<QWidget*>(efMensajeValidacion_), static_cast<QWidget*>(pmValidaciones_),
              static_cast<QWidget*>(efValor1_), static_cast<QWidget*>(efValor2_),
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
         {static_cast<QWidget*>(efValor1_), static_cast<QWidget*>(efValor2_),
          static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(stMensajeValidacion_)}) {
        control->setEnabled(false);
    }
}

void winWizardTexto::pmValidaciones_Change() {
    const int index = pmValidaciones_->currentIndex();
    const int codigo = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    if (codigo != -1 && codigo != 0 && codigo != 1 && codigo != 2 && codigo != 4) {
        return;
    }
    const bool rango = codigo == 1 || codigo == 2;
    for (QWidget* control : {static_cast<QWidget*>(stValorA_), static_cast<QWidget*>(stValores_),
                             static_cast<QWidget*>(efValor1_), static_cast<QWidget*>(efValor2_)}) {
        control->setVisible(rango);
    }
    efValor1_->clear();
    efValor2_->clear();
}

QStringList winWizardTexto::NombresPasos() const {
    return ModIdiomasPasosWizard::PasosDeTipo(1);
}

QWidget* winWizardTexto::ControlDeNombre(const QString& nombre, int& paso) {
    paso = 0;
    if (nombre == QLatin1String("efNombre")) {
        paso = 1;
        return efNombre_;
    }
    if (nombre == QLatin1String("MyccStyle.ef")) {
        paso = 1;
        return MyccStyle_->ef();
    }
    if (nombre == QLatin1String("efMensajeValidacion")) {
        paso = 3;
        return efMensajeValidacion_;
    }
    return nullptr;
}

PreguntaAbiertaDraft winWizardTexto::Draft() const {
    PreguntaAbiertaDraft draft;
    draft.nombre = efNombre_->text();
    draft.pregunta = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    draft.lineas = efFila_->text();
    draft.caracteres = efColumna_->text();
    draft.abajo = rbOrientacionArriba_->isChecked();
    draft.requerido = chkRequerido_->isChecked();
    draft.mensajeValidacion = efMensajeValidacion_->text();
    const int index = pmValidaciones_->currentIndex();
    draft.validacion = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    draft.validacionActiva = pmValidaciones_->isEnabled();
    draft.valor1 = efValor1_->text();
    draft.valor2 = efValor2_->text();
    draft.valoresVisibles = !efValor1_->isHidden() && !efValor2_->isHidden();
    return draft;
}

QString winWizardTexto::ClaveInicio() const {
    return QStringLiteral("winwizardtexto");
}

QString winWizardTexto::TituloIntroduccion() const {
    return kstPreguntasAbiertas();
}

QString winWizardTexto::ComprobarEntrada(int paso) {
    return ComprobarPasoTexto(Draft(), paso);
}

void winWizardTexto::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
}

void winWizardTexto::Finalizar() {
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
    const ResultadoGuardarPregunta resultado = GuardarPreguntaAbierta(Draft(), peticion);
    ModMensajes::MsgBox2(resultado.mensajes, this);
    if (!resultado.Escrito()) {
        return;
    }
    if (auto* diseno = qobject_cast<ccDiseno*>(target.Seccion(DocumentWindowRules::kDiseno))) {
        diseno->MostrarElementoEscrito(peticion.pagid, resultado.preid);
    }
    accept();
}
