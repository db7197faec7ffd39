/*
 * Runs a modal, step-by-step editor: an introduction page followed by the steps the editor adds,
 * with Back, Next, Finish and Cancel. The steps must be added before Abrir, which picks the first
 * page and calls AvanzaWizard. CualFase holds the current step and is also the page's index in
 * ppWizard_; Back and Next change it, then AvanzaWizard checks it and brings title, buttons and
 * page into line. For saving, LlenarPeticion gathers the common request data, EscribirPregunta
 * runs the given save function, and Escrito passes the written ids on.
 */
#include "design/widgets/WizardFrame.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

#include "common/platform/ArrayHelpers.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "design/ModIdiomasPasosWizard.h"
#include "design/PreguntaAbiertaDraft.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"
#include "section/SectionTexts.h"
#include "section/widgets/ReadOnlyWindow.h"

namespace {

// The width fits three buttons: 22 on the left, three of 95 with two gaps of 12, and 20 on the
// right make 351.
constexpr int kAncho = 351;
constexpr int kPanelArriba = 52;
constexpr int kBotonAncho = 95;
constexpr int kBotonAlto = 22;

}  // namespace

WizardFrame::WizardFrame(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento, bool conRegla,
                         bool conCruzada, bool conFiltro, int altura)
    : QDialog(target.Window()),
      target_(target),
      elemento_(elemento),
      seleccionado_(elemento.editando),
      conRegla_(conRegla),
      conCruzada_(conCruzada),
      conFiltro_(conFiltro),
      ppWizard_(new QStackedWidget(this)),
      canvas1_(new QLabel(this)),
      encabezado_(new QLabel(this)),
      cvMostrarInicio_(nullptr),
      chkMostrarInicio_(nullptr),
      pbBack_(new QPushButton(PreguntaAbiertaTextos::kpbAtras(), this)),
      pbNext_(new QPushButton(PreguntaAbiertaTextos::kpbSiguiente(), this)),
      pbFinish_(new QPushButton(PreguntaAbiertaTextos::kpbFinalizar(), this)),
      pbCancel_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    // Only an edited element has an old name; LlenarPeticion passes it on so the save can tell it
    // from the new one.
    if (elemento.editando) {
        NombreAntiguoEditando = elemento.nombre;
    }
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(kAncho, altura);
    setWindowTitle(LocalText("winWizardTexto.kUntitled", "Untitled"));

    canvas1_->setObjectName(QStringLiteral("Canvas1"));
    canvas1_->setGeometry(20, 14, 35, 34);
    canvas1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    encabezado_->setObjectName(QStringLiteral("stEncabezado"));
    encabezado_->setGeometry(64, 20, 267, 20);
    QFont bold = encabezado_->font();
    bold.setBold(true);
    encabezado_->setFont(bold);

    ppWizard_->setObjectName(QStringLiteral("ppWizard"));
    // The pages end 54 above the bottom and the button row starts 42 above it, leaving a gap of
    // 12. With altura 400, the pages take 52 to 346 and the buttons start at 358.
    ppWizard_->setGeometry(0, kPanelArriba, kAncho, altura - kPanelArriba - 54);

    // The introduction page: the editor's picture above the choice to show it next time.
    auto* intro = new QWidget(ppWizard_);
    cvMostrarInicio_ = new QLabel(intro);
    cvMostrarInicio_->setObjectName(QStringLiteral("cvMostrarInicio"));
    cvMostrarInicio_->setGeometry(20, 4, 311, 148);
    cvMostrarInicio_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkMostrarInicio_ = new QCheckBox(PreguntaAbiertaTextos::kchkMostrarInicio(), intro);
    chkMostrarInicio_->setObjectName(QStringLiteral("chkMostrarInicio"));
    chkMostrarInicio_->setGeometry(20, 158, 311, 20);
    QFont small = chkMostrarInicio_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chkMostrarInicio_->setFont(small);
    // The introduction must be the first page added: it takes index 0, so the first step added by
    // AgregarPaso gets index 1, the number CualFase uses for it.
    ppWizard_->addWidget(intro);

    const int fila = altura - 42;
    pbBack_->setObjectName(QStringLiteral("pbBack"));
    pbNext_->setObjectName(QStringLiteral("pbNext"));
    pbFinish_->setObjectName(QStringLiteral("pbFinish"));
    pbCancel_->setObjectName(QStringLiteral("pbCancel"));
    pbBack_->setGeometry(22, fila, kBotonAncho, kBotonAlto);
    pbNext_->setGeometry(129, fila, kBotonAncho, kBotonAlto);
    pbCancel_->setGeometry(236, fila, kBotonAncho, kBotonAlto);
    pbFinish_->setGeometry(129, fila + 11, kBotonAncho, kBotonAlto);
    for (QPushButton* boton : {pbBack_, pbNext_, pbFinish_, pbCancel_}) {
        // In a dialog, a push button is auto-default and would take Enter whenever it has the
        // focus. With that off, Enter goes to the button AvanzaWizard makes the default.
        boton->setAutoDefault(false);
    }
    connect(pbBack_, &QPushButton::clicked, this, [this] {
        // AvanzaWizard expects CualFase to hold the wanted step already. Back is disabled on step
        // 0 and Next is hidden on the last one, so clicks do not leave the range.
        --CualFase;
        AvanzaWizard();
    });
    connect(pbNext_, &QPushButton::clicked, this, [this] {
        ++CualFase;
        AvanzaWizard();
    });
    connect(pbFinish_, &QPushButton::clicked, this, [this] { Finalizar(); });
    connect(pbCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* WizardFrame::AgregarPaso() {
    auto* page = new QWidget(ppWizard_);
    ppWizard_->addWidget(page);
    return page;
}

Database* WizardFrame::DBLite() const {
    return target_.DBLite();
}

bool WizardFrame::BaseDatosLocked() const {
    return target_.BaseDatosLocked();
}

void WizardFrame::Escrito(int pagid, int preid, int matid) const {
    // The callback is optional; without one, nothing is told about the write.
    if (mostrarEscrito_) {
        mostrarEscrito_(pagid, preid, matid);
    }
}

AnswerListController::Contexto WizardFrame::ContextoLista(const QString& encabezadoTexto,
                                                          const QString& preguntaBorrar) const {
    // The lambda captures the section, not this dialog, so the context can outlive the dialog but
    // not the section. The lock is asked for at each call, while the other values are taken now.
    SectionHost* target = &target_;
    AnswerListController::Contexto contexto;
    contexto.bloqueada = [target] { return target->BaseDatosLocked(); };
    contexto.mensajeBloqueo = Secciones::kErrorBaseDatosLocked();
    contexto.vinculos = {conRegla_, conCruzada_, conFiltro_};
    contexto.titulo = QFileInfo(target_.ArchivoSurvey()).fileName();
    contexto.encabezadoTexto = encabezadoTexto;
    contexto.preguntaBorrar = preguntaBorrar;
    return contexto;
}

QImage WizardFrame::Introduccion(const QImage& delPrograma, QImage (*incluida)()) {
    // The built-in picture is made only when the program has none, so incluida must not be null
    // then.
    return delPrograma.isNull() ? incluida() : delPrograma;
}

void WizardFrame::Abrir(const Apertura& apertura) {
    tituloIntroduccion_ = apertura.tituloIntroduccion;
    claveInicio_ = apertura.claveInicio;
    if (!apertura.icono.isNull()) {
        canvas1_->setPixmap(QPixmap::fromImage(ModFuncionesGenerales::UnificarImagenMascara(apertura.icono)));
    }
    if (!apertura.introduccion.isNull()) {
        cvMostrarInicio_->setPixmap(QPixmap::fromImage(apertura.introduccion));
    }
    encabezado_->setText(seleccionado_ ? apertura.encabezadoEditar : apertura.encabezadoAgregar);
    // Cancel, Back, Next from the left, 12 pixels apart.
    ModFuncionesGenerales::SimpleSwapButtons({2, 0, 1}, QList<QPushButton*>{pbBack_, pbNext_, pbCancel_});
    const auto preferencias = ModFuncionesOV::PreferenciasVigentes();
    // Without preferences the introduction is shown. With them, only the text True, in any letter
    // case, shows it; any other value, an empty one included, starts the wizard at step 1.
    const bool introduccionVisible =
        preferencias == nullptr || preferencias->ConsultarInicioAsistente(claveInicio_)
                                           .toString()
                                           .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    CualFase = introduccionVisible ? 0 : 1;
    chkMostrarInicio_->setChecked(introduccionVisible);
    // Every step can be looked at; only Finish writes.
    ReadOnlyWindow::Prepare(*this, target_, {pbFinish_});
    AvanzaWizard();
}

void WizardFrame::AvanzaWizard() {
    const QStringList pasos = NombresPasos();
    // The introduction is not among the names: with three names, CualFase runs from 0 to 3 and
    // step 3 is the last.
    const int cuantos = static_cast<int>(pasos.size());
    if (CualFase < 0 || CualFase > cuantos) {
        return;
    }
    // The check gets the step about to be entered, not the one being left. Step 1 needs none, as
    // only the introduction comes before it.
    if (CualFase >= 2) {
        if (const Outcome rechazo = ComprobarEntrada(CualFase); rechazo.state == Outcome::State::Refused) {
            // On Next from step 2 to 3, a refusal puts CualFase back to 2. The title, buttons and
            // page are changed only further down, so step 2 is still on screen.
            --CualFase;
            Rehusar(rechazo);
            return;
        }
    }
    const bool ultimo = CualFase == cuantos;
    // The introduction has its own title because CualFase - 1 would be -1 there, outside the list
    // of names.
    setWindowTitle(CualFase == 0
                       ? tituloIntroduccion_
                       : ModIdiomasPasosWizard::TituloPaso(CualFase, cuantos, pasos.at(CualFase - 1)));
    pbBack_->setEnabled(CualFase > 0);
    pbNext_->setVisible(!ultimo);
    pbNext_->setDefault(!ultimo);
    if (ultimo) {
        // Finish takes the place Next has now, not the one set in the constructor, because Abrir
        // has rearranged the buttons.
        pbFinish_->move(pbNext_->pos());
    }
    pbFinish_->setVisible(ultimo);
    pbFinish_->setDefault(ultimo);
    // This works only if the pages were added in the order of NombresPasos, one page for each
    // name.
    ppWizard_->setCurrentIndex(CualFase);
    PasoMostrado(CualFase);
}

void WizardFrame::AgregarPasoNombre(const PasosPregunta::PasoNombreEstilo::Textos& textos,
                                    const PasosPregunta::PasoNombreEstilo::Disposicion& disposicion) {
    // This must be the first step added: ControlDeCampo and PasoMostrado take the name to be on
    // step 1.
    nombre_.Crear(AgregarPaso(), textos, disposicion);
}

QWidget* WizardFrame::AgregarPasoValidacion(
    const PasosPregunta::PasoValidacion::Textos& textos,
    const PasosPregunta::PasoValidacion::Disposicion& disposicion,
    const PasosPregunta::PasoValidacion::Comportamiento& comportamiento) {
    QWidget* page = AgregarPaso();
    // Taken right after the page is added: with the introduction and three steps the count is 4,
    // so this is step 3. ControlDeCampo returns it as the step of the validation message.
    pasoValidacion_ = ppWizard_->count() - 1;
    validacion_.Crear(page, textos, disposicion, comportamiento);
    return page;
}

QWidget* WizardFrame::ControlDeCampo(DesignField campo, int& paso) {
    // An editor that lacks either shared step gets null and step 0. The test also has to come
    // first because the list below dereferences MyccStyle.
    if (nombre_.efNombre == nullptr || validacion_.efMensajeValidacion == nullptr) {
        paso = 0;
        return nullptr;
    }
    return PasosPregunta::ControlDe(
        campo, paso,
        {{DesignField::Name, 1, nombre_.efNombre},
         {DesignField::StyledText, 1, nombre_.MyccStyle->ef()},
         {DesignField::ValidationMessage, pasoValidacion_, validacion_.efMensajeValidacion}});
}

Outcome WizardFrame::ComprobarEntrada(int) {
    // By default a step is not refused; an editor with conditions returns RechazoDePaso or
    // RechazoYaMostrado instead.
    return {};
}

Outcome WizardFrame::RechazoDePaso(const QString& mensaje) {
    return WithMessage(Outcome::State::Refused, mensaje, ModMensajes::kStopIcon);
}

Outcome WizardFrame::RechazoYaMostrado() {
    // For a check that has already told the user why: the refusal still stops AvanzaWizard, but no
    // message is set in it.
    Outcome rechazo;
    rechazo.state = Outcome::State::Refused;
    return rechazo;
}

void WizardFrame::PasoMostrado(int paso) {
    // The null test covers editors without the name step.
    if (paso == 1 && nombre_.efNombre != nullptr) {
        nombre_.efNombre->setFocus();
    }
}

void WizardFrame::LlenarPeticion(PeticionGuardarElemento& peticion) {
    peticion.db = target_.DBLite();
    peticion.editando = seleccionado_;
    peticion.pagid = elemento_.pagid;
    peticion.paginaFinal = elemento_.paginaFinal;
    peticion.nombreAntiguo = NombreAntiguoEditando;
    peticion.vinculos = {conRegla_, conCruzada_, conFiltro_};
    peticion.escribible = target_.ArchivoEscribible();
    peticion.titulo = QFileInfo(target_.ArchivoSurvey()).fileName();
    peticion.tituloPrograma = Platform::ProductName();
    // Without preferences the two chart fields keep the values the request was created with.
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        peticion.tipoGrafico = preferencias->ConsultarTipoGraficoPreferencia();
        peticion.colorGrafico = preferencias->ConsultarColorGraficoPreferencia();
    }
    // The lambda holds this dialog as the parent of its question, so the request must not be used
    // after the dialog is gone. db is copied, so it does not depend on the request itself.
    peticion.confirmarResultados = [this, db = peticion.db] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), this);
    };
}

bool WizardFrame::EscribirPregunta(const GuardarPregunta& guardar) {
    // The batch lives until the function returns, so the save, its message and the Escrito
    // callback all happen inside it.
    const SurveyDocument::Batch lote(target_.DBLite());
    PeticionGuardarPregunta peticion;
    LlenarPeticion(peticion);
    peticion.preid = elemento_.preid;
    const OutcomeWith<int> resultado = guardar(peticion);
    // The outcome is shown before it is tested, so a failed save is reported too. On false,
    // Escrito has not been called.
    ModMensajes::ShowOutcome(resultado, this);
    if (!resultado.Written()) {
        return false;
    }
    // The id comes from the save's result, not from elemento_, since a new question gets its id
    // only when it is written.
    Escrito(peticion.pagid, resultado.value);
    return true;
}

void WizardFrame::Rehusar(const Outcome& rechazo) {
    ModMensajes::ShowOutcome(rechazo, this, QFileInfo(target_.ArchivoSurvey()).fileName());
}

void WizardFrame::SoloDigitos(QLineEdit* field) {
    PasosPregunta::SoloDigitos(field);
}

void WizardFrame::done(int result) {
    // QDialog sends accept, reject, Escape and the close button through done, so the choice about
    // the introduction is kept even when the user cancels. The key is the one Abrir stored.
    if (const auto preferencias = ModFuncionesOV::PreferenciasVigentes()) {
        preferencias->AsignarInicioAsistente(claveInicio_, chkMostrarInicio_->isChecked());
    }
    QDialog::done(result);
}
