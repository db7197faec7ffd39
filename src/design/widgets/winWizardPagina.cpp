#include "design/widgets/winWizardPagina.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/ColorHelpers.h"
#include "common/text/StyleStrings.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/AnswerListChecks.h"
#include "design/clsDatosPagina.h"
#include "document/SurveyDocument.h"
#include "document/SurveyEditingChecks.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

using namespace PaginaTextos;

namespace {

constexpr int kFila = 24;

clsSuperStaticText* Etiqueta(const QString& text, QWidget* parent, int y, const char* name) {
    auto* label = new clsSuperStaticText(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(15, y, 75, kFila);
    return label;
}

QLineEdit* Campo(QWidget* parent, int y, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(95, y, 241, kFila);
    SuperLineUndo::Attach(field);
    return field;
}

int Tag(const QComboBox* popup) {
    return popup->currentIndex() >= 0 ? popup->currentData().toInt() : -1;
}

}  // namespace

winWizardPagina::winWizardPagina(SectionHost& target, const ModFuncionesOV::ElementoEditado& elemento)
    : QDialog(target.Window()),
      target_(target),
      pagid_(elemento.editando ? elemento.pagid : 0),
      seleccionado_(elemento.editando) {
    setObjectName(QStringLiteral("winWizardPagina"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(356, 430);
    setWindowTitle(kTitulo());
    ArmarNombre();
    ArmarMensaje();
    ArmarFinal();
    ArmarBotones();
    Abrir();
}

void winWizardPagina::ArmarNombre() {
    Canvas1_ = new QLabel(this);
    Canvas1_->setObjectName(QStringLiteral("Canvas1"));
    Canvas1_->setGeometry(20, 14, 32, 32);
    if (const QImage icono = Pictures::Page32nsmb(); !icono.isNull()) {
        Canvas1_->setPixmap(QPixmap::fromImage(ModFuncionesGenerales::UnificarImagenMascara(icono)));
    }
    stPagina_ = new QLabel(this);
    stPagina_->setObjectName(QStringLiteral("stPagina"));
    stPagina_->setGeometry(64, 20, 272, 20);
    QFont bold = stPagina_->font();
    bold.setBold(true);
    stPagina_->setFont(bold);

    Etiqueta(kstNombre(), this, 60, "StaticText1");
    efNombre_ = Campo(this, 60, "efNombre");
    efNombre_->setToolTip(khtNombrePagina());
    stDescripcion_ = Etiqueta(kstTitulo(), this, 92, "stDescripcion");
    efDescripcion_ = Campo(this, 92, "efDescripcion");
    efDescripcion_->setToolTip(khtTituloPagina());
}

void winWizardPagina::ArmarMensaje() {
    MyccStyle_ = new ccStyle(this);
    MyccStyle_->setObjectName(QStringLiteral("MyccStyle"));
    MyccStyle_->setGeometry(25, 124, 311, 150);
    // The bar opens: its caption, and the Score button in a survey that scores its answers.
    MyccStyle_->gbStyle()->setTitle(kstMensaje());
    MyccStyle_->bbScore()->setVisible(true);
    if (!AnswerListChecks::EncuestaPorPuntos(target_.DBLite())) {
        MyccStyle_->bbScore()->setVisible(false);
    }
}

void winWizardPagina::ArmarFinal() {
    auto* stEsta = new QLabel(kTextoEstaWizardPagina(), this);
    stEsta->setObjectName(QStringLiteral("stEsta"));
    stEsta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stEsta->setGeometry(15, 284, 75, kFila);
    pmEsPaginaFinal_ = new QComboBox(this);
    pmEsPaginaFinal_->setObjectName(QStringLiteral("pmEsPaginaFinal"));
    pmEsPaginaFinal_->setGeometry(95, 284, 80, kFila);
    auto* stPaginaFinal = new QLabel(kTextoUnaPaginaFinalWizardPagina(), this);
    stPaginaFinal->setObjectName(QStringLiteral("stPaginaFinal"));
    stPaginaFinal->setGeometry(181, 284, 155, kFila);
    stAcccion_ = Etiqueta(kstAccion(), this, 316, "stAcccion");
    pmAccion_ = new QComboBox(this);
    pmAccion_->setObjectName(QStringLiteral("pmAccion"));
    pmAccion_->setGeometry(95, 316, 241, kFila);
    stURL_ = Etiqueta(kstURLPagina(), this, 348, "stURL");
    efURL_ = Campo(this, 348, "efURL");
    for (QWidget* apagado : {static_cast<QWidget*>(pmAccion_), static_cast<QWidget*>(efURL_)}) {
        apagado->setEnabled(false);
    }
}

void winWizardPagina::ArmarBotones() {
    pbOk_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(134, 388, 95, kFila);
    pbOk_->setDefault(true);
    pbCancel_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancel_->setObjectName(QStringLiteral("pbCancel"));
    pbCancel_->setGeometry(241, 388, 95, kFila);
    pbCancel_->setAutoDefault(false);
    connect(pbOk_, &QPushButton::clicked, this, &winWizardPagina::pbOk_Action);
    connect(pbCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pmEsPaginaFinal_, &QComboBox::currentIndexChanged, this,
            &winWizardPagina::pmEsPaginaFinal_Change);
    connect(pmAccion_, &QComboBox::currentIndexChanged, this, &winWizardPagina::pmAccion_Change);
}

void winWizardPagina::Abrir() {
    // The window opens: Cancel left of OK, the popups filled, the page's values when editing.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancel_});
    CargarPM();
    ReadOnlyWindow::Prepare(*this, target_, {pbOk_});
    if (!seleccionado_) {
        stPagina_->setText(kstAgregarPagina());
        return;
    }
    clsDatosPagina pagina;
    pagina.Constructor([this] { return target_.DBLite(); });
    pagina.LlenarDatos(pagid_);
    stPagina_->setText(kstEditarPagina());
    efNombre_->setText(pagina.Nombre);
    NombreAntiguoEditando = pagina.Nombre;
    efDescripcion_->setText(pagina.Titulo);
    MyccStyle_->ef()->setPlainText(pagina.Mensaje);
    ModFuncionesGenerales::StyleEditField(MyccStyle_->ef(), pagina.Estilo);
    pmEsPaginaFinal_->setCurrentIndex(pagina.Fin ? 1 : 0);
    pmAccion_->setCurrentIndex(pagina.IrUrl ? 1 : 0);
    stURL_->setEnabled(pagina.IrUrl);
    efURL_->setText(pagina.URL);
}

void winWizardPagina::CargarPM() {
    pmEsPaginaFinal_->addItem(kTextoNoEsWizardPagina(), 0);
    pmEsPaginaFinal_->addItem(kTextoEsWizardPagina(), 1);
    pmEsPaginaFinal_->setCurrentIndex(0);
    pmAccion_->addItem(kpmMostrarMensaje(), 0);
    pmAccion_->addItem(kpmIraURL(), 1);
    pmAccion_->setCurrentIndex(0);
}

void winWizardPagina::EdicionMensaje(bool enabled) {
    MyccStyle_->ef()->setEnabled(enabled);
    MyccStyle_->bbBold()->setEnabled(enabled);
    MyccStyle_->bbItalic()->setEnabled(enabled);
    MyccStyle_->bbUnderline()->setEnabled(enabled);
    MyccStyle_->bbScore()->setEnabled(enabled);
}

void winWizardPagina::pmEsPaginaFinal_Change() {
    if (pmEsPaginaFinal_->count() == 0 || pmEsPaginaFinal_->currentIndex() < 0) {
        return;
    }
    if (Tag(pmEsPaginaFinal_) != 1) {
        pmAccion_->setEnabled(false);
        stAcccion_->setEnabled(false);
        efURL_->setEnabled(false);
        stURL_->setEnabled(false);
        efDescripcion_->setEnabled(true);
        stDescripcion_->setEnabled(true);
        MyccStyle_->setEnabled(true);
        EdicionMensaje(true);
        return;
    }
    pmAccion_->setEnabled(true);
    stAcccion_->setEnabled(true);
    if (pmAccion_->currentIndex() < 0) {
        return;
    }
    const bool irUrl = Tag(pmAccion_) == 1;
    efURL_->setEnabled(irUrl);
    stURL_->setEnabled(irUrl);
    MyccStyle_->setEnabled(!irUrl);
    EdicionMensaje(!irUrl);
}

void winWizardPagina::pmAccion_Change() {
    if (pmAccion_->count() == 0 || pmAccion_->currentIndex() < 0) {
        return;
    }
    const bool irUrl = Tag(pmAccion_) == 1;
    efURL_->setEnabled(irUrl);
    stURL_->setEnabled(irUrl);
    EdicionMensaje(!irUrl);
    efDescripcion_->setEnabled(!irUrl);
    stDescripcion_->setEnabled(!irUrl);
}

QWidget* winWizardPagina::ControlDeCampo(DesignField campo) const {
    switch (campo) {
        case DesignField::Name:
            return efNombre_;
        case DesignField::Description:
            return efDescripcion_;
        case DesignField::StyledText:
            return MyccStyle_->ef();
        default:
            return nullptr;
    }
}

PaginaDraft winWizardPagina::Draft() const {
    PaginaDraft draft;
    draft.nombre = efNombre_->text();
    draft.titulo = efDescripcion_->text();
    draft.mensaje = MyccStyle_->ef()->toPlainText();
    draft.estilo = ModFuncionesGenerales::EstiloToTextoEstilo(*MyccStyle_->ef()->document());
    draft.fin = Tag(pmEsPaginaFinal_) == 1;
    draft.accionIrUrl = Tag(pmAccion_) == 1;
    draft.url = efURL_->text();
    return draft;
}

void winWizardPagina::pbOk_Action() {
    const SurveyDocument::Batch lote(target_.DBLite());
    PeticionGuardarPagina peticion;
    peticion.db = target_.DBLite();
    peticion.editando = seleccionado_;
    peticion.pagid = pagid_;
    peticion.nombreAntiguo = NombreAntiguoEditando;
    peticion.escribible = target_.ArchivoEscribible();
    peticion.titulo = QFileInfo(target_.ArchivoSurvey()).fileName();
    peticion.tituloPrograma = Platform::ProductName();
    if (!seleccionado_ && posicionNueva_) {
        peticion.posicion = posicionNueva_(peticion.db);
    }
    peticion.confirmarResultados = [this, db = peticion.db] {
        return ModFuncionesOV::ConfirmarPerderResultados(db, Platform::MessageBoxes(), this);
    };
    const OutcomeWith<int> resultado = GuardarPagina(Draft(), peticion);
    ModMensajes::ShowOutcome(resultado, this);
    if (!resultado.Written()) {
        return;
    }
    if (mostrarEscrito_) {
        mostrarEscrito_(resultado.value, 0, 0);
    }
    accept();
}
