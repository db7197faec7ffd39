#include "design/widgets/winWizardFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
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

using namespace PreguntaFechaTextos;

namespace {

constexpr int kFila = 24;

clsSuperStaticText* Etiqueta(const QString& text, QWidget* page, int x, int y, int width, const char* name) {
    auto* label = new clsSuperStaticText(text, page);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, width, kFila);
    return label;
}

QCheckBox* Casilla(const QString& text, QWidget* page, int x, int y, int width, const char* name) {
    auto* box = new QCheckBox(text, page);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, width, kFila);
    return box;
}

}  // namespace

winWizardFecha::winWizardFecha(winPrincipal& target, bool editando, bool conRegla, bool conCruzada,
                               bool conFiltro)
    : WizardFrame(target, editando, conRegla, conCruzada, conFiltro, 299) {
    setObjectName(QStringLiteral("winWizardFecha"));
    CrearPaso1(AgregarPaso());
    CrearPaso2(AgregarPaso());
    CrearPaso3(AgregarPaso());
    LlenarFormatoFecha();
    if (editando) {
        NombreAntiguoEditando = target.Datos().MyclsDatosPregunta.Nombre;
    }
    InicializarValidaciones();
    const QImage introduccion =
        modImagenes::pWizFecha.isNull() ? Pictures::wizfechaingmac() : modImagenes::pWizFecha;
    Abrir(Pictures::DateQuestion32nsmb(), introduccion, kstAgregarPreguntaFecha(), kstEditarPreguntaFecha());
}

void winWizardFecha::CrearPaso1(QWidget* page) {
    Etiqueta(kstNombre(), page, 20, 6, 73, "StaticText2");
    efNombre_ = new QLineEdit(page);
    efNombre_->setObjectName(QStringLiteral("efNombre"));
    efNombre_->setGeometry(101, 6, 230, kFila);
    efNombre_->setToolTip(khtNombrePregunta());
    MyccStyle_ = new ccStyle(page);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(20, 36, 311, 153);
    MyccStyle_->gbStyle()->setTitle(kstPregunta());
    MyccStyle_->bbScore()->setVisible(false);
}

void winWizardFecha::CrearPaso2(QWidget* page) {
    Etiqueta(kstFormato(), page, 20, 6, 97, "StaticText4");
    pmFormato_ = new QComboBox(page);
    pmFormato_->setObjectName(QStringLiteral("pmFormato"));
    pmFormato_->setGeometry(129, 6, 202, kFila);
    // The format of a question that a condition, a cross-tabulation or a filter uses stays.
    pmFormato_->setEnabled(!Vinculada());
    GroupBox1_ = new QGroupBox(kgbOrientacionPregunta(), page);
    GroupBox1_->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1_->setGeometry(20, 38, 311, 100);
    rbOrientacionArriba_ = new QRadioButton(krbOrientacionArriba(), GroupBox1_);
    rbOrientacionArriba_->setObjectName(QStringLiteral("rbOrientacionArriba"));
    rbOrientacionArriba_->setGeometry(11, 28, 284, 22);
    rbOrientacionArriba_->setChecked(true);
    rbOrientacionLado_ = new QRadioButton(krbOrientacionLado(), GroupBox1_);
    rbOrientacionLado_->setObjectName(QStringLiteral("rbOrientacionLado"));
    rbOrientacionLado_->setGeometry(11, 60, 284, 22);
}

QDateEdit* winWizardFecha::CrearFecha(QWidget* page, int y, const char* name) {
    auto* fecha = new QDateEdit(QDate::currentDate(), page);
    fecha->setObjectName(QLatin1String(name));
    fecha->setGeometry(105, y, 113, kFila);
    fecha->setCalendarPopup(true);
    fecha->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    fecha->setEnabled(!Vinculada());
    return fecha;
}

void winWizardFecha::CrearPaso3(QWidget* page) {
    // A fixed text of the layout, not a localised one.
    Etiqueta(QStringLiteral("Validation:"), page, 20, 6, 77, "StaticText8");
    chkRequerido_ = Casilla(QString(), page, 105, 6, 200, "chkRequerido");
    stTipoValidacion_ = Etiqueta(kstTipoValidacion(), page, 20, 38, 75, "stTipoValidacion");
    pmValidaciones_ = new QComboBox(page);
    pmValidaciones_->setObjectName(QStringLiteral("pmValidaciones"));
    pmValidaciones_->setGeometry(105, 38, 226, kFila);
    stMensajeValidacion_ = Etiqueta(kstMensajeValidacion(), page, 20, 68, 75, "stMensajeValidacion");
    efMensajeValidacion_ = new QLineEdit(page);
    efMensajeValidacion_->setObjectName(QStringLiteral("efMensajeValidacion"));
    efMensajeValidacion_->setGeometry(105, 68, 226, kFila);
    stValores_ = Etiqueta(kstValoresValidacion(), page, 20, 98, 75, "stValores");
    dcValor1_ = CrearFecha(page, 98, "dcValor1");
    cbUsarValor1_ = Casilla(kUsarFecha(), page, 230, 98, 101, "cbUsarValor1");
    stValorA_ = new QLabel(kstValorA(), page);
    stValorA_->setObjectName(QStringLiteral("stValorA"));
    stValorA_->setAlignment(Qt::AlignCenter);
    stValorA_->setGeometry(105, 121, 113, 22);
    dcValor2_ = CrearFecha(page, 143, "dcValor2");
    cbUsarValor2_ = Casilla(kUsarFecha(), page, 230, 143, 101, "cbUsarValor2");
    cbUsarValor1_->setChecked(true);
    cbUsarValor2_->setChecked(true);
    for (QWidget* apagado :
         {static_cast<QWidget*>(stTipoValidacion_), static_cast<QWidget*>(pmValidaciones_),
          static_cast<QWidget*>(stMensajeValidacion_), static_cast<QWidget*>(efMensajeValidacion_)}) {
        apagado->setEnabled(false);
    }
    connect(chkRequerido_, &QCheckBox::toggled, this, &winWizardFecha::chkRequerido_Action);
    connect(pmValidaciones_, &QComboBox::currentIndexChanged, this, &winWizardFecha::pmValidaciones_Change);
    connect(cbUsarValor1_, &QCheckBox::toggled, this, &winWizardFecha::cbUsarValor1_Action);
    connect(cbUsarValor2_, &QCheckBox::toggled, this, &winWizardFecha::cbUsarValor2_Action);
}

QList<QWidget*> winWizardFecha::ControlesRango() const {
    return {stValores_, dcValor1_, cbUsarValor1_, stValorA_, dcValor2_, cbUsarValor2_};
}

void winWizardFecha::LlenarFormatoFecha() {
    pmFormato_->clear();
    formatos_ = FormatosFecha(Target().DBLite());
    for (const FormatoFecha& formato : std::as_const(formatos_)) {
        pmFormato_->addItem(formato.caption, formato.id);
    }
    pmFormato_->setCurrentIndex(pmFormato_->count() > 0 ? 0 : -1);
}

void winWizardFecha::SeleccionarFormato(const QString& atributo) {
    pmFormato_->setCurrentIndex(FilaDeFormato(formatos_, atributo));
}

void winWizardFecha::InicializarValidaciones() {
    pmValidaciones_->clear();
    for (const TipoValidacion& tipo : TiposValidacionFecha(Target().DBLite())) {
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
    pmValidaciones_->setCurrentIndex(fila >= 0 ? fila : (pmValidaciones_->count() > 0 ? 0 : -1));
    // A stored bound that is no date shows today, as an unused one does, but stays in use.
    const QDate desde = FechaDeTexto(guardada.valor1);
    const QDate hasta = FechaDeTexto(guardada.valor2);
    dcValor1_->setDate(desde.isValid() ? desde : QDate::currentDate());
    dcValor2_->setDate(hasta.isValid() ? hasta : QDate::currentDate());
    if (guardada.valor1.isEmpty() && guardada.valor2.isEmpty()) {
        for (QWidget* control : {static_cast<QWidget*>(cbUsarValor1_), static_cast<QWidget*>(cbUsarValor2_),
                                 static_cast<QWidget*>(dcValor1_), static_cast<QWidget*>(dcValor2_)}) {
            control->setEnabled(true);
        }
        cbUsarValor1_->setChecked(true);
        cbUsarValor2_->setChecked(true);
        return;
    }
    if (guardada.valor1.isEmpty()) {
        cbUsarValor1_->setChecked(false);
    }
    if (guardada.valor2.isEmpty()) {
        cbUsarValor2_->setChecked(false);
    }
}

void winWizardFecha::chkRequerido_Action() {
    const bool marcado = chkRequerido_->isChecked();
    if (Vinculada()) {
        chkRequerido_->setEnabled(false);
        if (marcado) {
            efMensajeValidacion_->setEnabled(true);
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
        pmValidaciones_->setCurrentIndex(pmValidaciones_->count() > 0 ? 0 : -1);
    }
}

void winWizardFecha::pmValidaciones_Change() {
    const int index = pmValidaciones_->currentIndex();
    const int codigo = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    const int visible = RangoVisibleDeTipo(codigo);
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
    return ModIdiomasPasosWizard::PasosDeTipo(11);
}

QWidget* winWizardFecha::ControlDeNombre(const QString& nombre, int& paso) {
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

PreguntaFechaDraft winWizardFecha::Draft() const {
    PreguntaFechaDraft draft;
    draft.nombre = efNombre_->text();
    draft.pregunta = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    const int formato = pmFormato_->currentIndex();
    draft.formato = formato >= 0 ? pmFormato_->itemData(formato).toInt() : 0;
    draft.abajo = rbOrientacionArriba_->isChecked();
    draft.requerido = chkRequerido_->isChecked();
    draft.mensajeValidacion = efMensajeValidacion_->text();
    const int index = pmValidaciones_->currentIndex();
    draft.validacion = index >= 0 ? pmValidaciones_->itemData(index).toInt() : -1;
    draft.validacionActiva = pmValidaciones_->isEnabled();
    draft.valor1 = cbUsarValor1_->isChecked() ? TextoDeFecha(dcValor1_->date()) : QString();
    draft.valor2 = cbUsarValor2_->isChecked() ? TextoDeFecha(dcValor2_->date()) : QString();
    // A linked question keeps its stored range: there is nothing of it to compare.
    const auto enUso = [](const QDateEdit* fecha) { return !fecha->isHidden() && fecha->isEnabled(); };
    draft.compararRango = !Vinculada() && enUso(dcValor1_) && enUso(dcValor2_);
    return draft;
}

QString winWizardFecha::ClaveInicio() const {
    return QStringLiteral("winwizardfecha");
}

QString winWizardFecha::TituloIntroduccion() const {
    return kstPreguntaFecha();
}

QString winWizardFecha::ComprobarEntrada(int paso) {
    return ComprobarPasoFecha(Draft(), paso);
}

void winWizardFecha::PasoMostrado(int paso) {
    if (paso == 1) {
        efNombre_->setFocus();
    }
}

void winWizardFecha::Finalizar() {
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
    const ResultadoGuardarPregunta resultado = GuardarPreguntaFecha(Draft(), peticion);
    ModMensajes::MsgBox2(resultado.mensajes, this);
    if (!resultado.Escrito()) {
        return;
    }
    if (auto* diseno = qobject_cast<ccDiseno*>(target.Seccion(DocumentWindowRules::kDiseno))) {
        diseno->MostrarElementoEscrito(peticion.pagid, resultado.preid);
    }
    accept();
}
