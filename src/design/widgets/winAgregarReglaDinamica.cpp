/*
 * Builds a modal window for one page's jump condition and turns its controls into a choice that
 * CondicionPagina checks and writes. The constructor makes and connects the controls, fills the
 * popups and, when editing, lays the stored condition over those defaults; cargolisto_ stays false
 * meanwhile, so the filling does not count as a change of page. Later changes of page or kind keep
 * the radio buttons, the go-to popups and the caption of OK in step. That caption steers
 * pbAceptar_Action, which either saves here or opens the rule window and closes with its result.
 */
#include "design/widgets/winAgregarReglaDinamica.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/CondicionPaginaDraft.h"
#include "design/widgets/winReglaDinamicaPorRespuesta.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

using namespace CondicionPagina;

namespace {

// The picture at its own size in the corner, framed by a one-pixel outline of the whole box.
QLabel* Lienzo(QWidget* parent, const QImage& picture, const QRect& geometry, const char* name) {
    auto* canvas = new QLabel(parent);
    canvas->setObjectName(QLatin1String(name));
    canvas->setGeometry(geometry);
    canvas->setFocusPolicy(Qt::NoFocus);
    QPixmap pixmap(geometry.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A null picture leaves the box transparent with just its outline.
    if (!picture.isNull()) {
        painter.drawImage(0, 0, picture);
    }
    painter.setPen(Qt::black);
    // drawRect with a one-pixel pen covers one pixel more than the size given, hence the minus
    // one: a box 110 wide is outlined from column 0 to column 109.
    painter.drawRect(0, 0, geometry.width() - 1, geometry.height() - 1);
    // The painter must let go of the pixmap before the label takes it.
    painter.end();
    canvas->setPixmap(pixmap);
    return canvas;
}

// Each row shows the page's name and carries its pagid as data, which Pagina and Elegir rely on.
// The first row ends up selected, or none (-1) when the list is empty.
void Llenar(QComboBox* popup, const QList<PaginaMenu>& paginas) {
    popup->clear();
    for (const PaginaMenu& pagina : paginas) {
        popup->addItem(pagina.nombre, pagina.pagid);
    }
    popup->setCurrentIndex(popup->count() > 0 ? 0 : -1);
}

// Gives -1 when nothing is selected, so an empty popup is not mistaken for a page with id 0.
int Pagina(const QComboBox* popup) {
    return popup->currentIndex() >= 0 ? popup->currentData().toInt() : -1;
}

// Selects the row that carries pagid. When no row does, the selection stays as it was and the
// result is false, so the caller can leave its "chosen" flag unset.
bool Elegir(QComboBox* popup, int pagid) {
    const int row = popup->findData(pagid);
    if (row >= 0) {
        popup->setCurrentIndex(row);
    }
    return row >= 0;
}

}  // namespace

winAgregarReglaDinamica::winAgregarReglaDinamica(SectionHost& target, bool editando, int pagid)
    : QDialog(target.Window()), target_(target), editando_(editando), idPagina_(pagid) {
    setObjectName(QStringLiteral("winAgregarReglaDinamica"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setFixedSize(440, 396);
    setWindowTitle(kReglaDinamica());

    auto* seleccione = new clsSuperStaticText(kstSeleccionePagina(), this);
    seleccione->setObjectName(QStringLiteral("StaticText1"));
    seleccione->setGeometry(20, 14, 152, 20);
    pmPagina_ = new QComboBox(this);
    pmPagina_->setObjectName(QStringLiteral("pmPagina"));
    pmPagina_->setGeometry(184, 14, 236, 20);
    rbPorPagina_ = new QRadioButton(krbSiempre(), this);
    rbPorPagina_->setObjectName(QStringLiteral("rbPorPagina"));
    rbPorPagina_->setGeometry(20, 46, 127, 20);
    // Checked before toggled is connected below, so this does not yet run Radio_Action; the go-to
    // controls of the other kind are therefore disabled by hand further down.
    rbPorPagina_->setChecked(true);
    rbPorRespuesta_ = new QRadioButton(krbPorRespuesta(), this);
    rbPorRespuesta_->setObjectName(QStringLiteral("rbPorRespuesta"));
    rbPorRespuesta_->setGeometry(20, 200, 140, 20);
    cvPorPagina_ = Lienzo(this, Pictures::jumpbmp(), {20, 78, 110, 110}, "cvPorPagina");
    cvPorRespuesta_ = Lienzo(this, Pictures::condicionalbmp(), {20, 232, 110, 110}, "cvPorRespuesta");
    stPaginaSalto_ = new QLabel(kstSaltoIrA(), this);
    stPaginaSalto_->setObjectName(QStringLiteral("stPaginaSalto"));
    stPaginaSalto_->setGeometry(184, 78, 160, 20);
    pmPaginaSiguiente_ = new QComboBox(this);
    pmPaginaSiguiente_->setObjectName(QStringLiteral("pmPaginaSiguiente"));
    pmPaginaSiguiente_->setGeometry(184, 110, 214, 20);
    stPaginaSaltoContrarioRegla_ = new QLabel(kstSaltoOtherwise(), this);
    stPaginaSaltoContrarioRegla_->setObjectName(QStringLiteral("stPaginaSaltoContrarioRegla"));
    stPaginaSaltoContrarioRegla_->setGeometry(184, 232, 160, 20);
    stPaginaSaltoContrarioRegla_->setEnabled(false);
    pmPaginaContrarioRegla_ = new QComboBox(this);
    pmPaginaContrarioRegla_->setObjectName(QStringLiteral("pmPaginaContrarioRegla"));
    pmPaginaContrarioRegla_->setGeometry(184, 264, 214, 20);
    pmPaginaContrarioRegla_->setEnabled(false);
    pbBorrar_ = new QPushButton(kpbBorrar(), this);
    pbBorrar_->setObjectName(QStringLiteral("pbBorrar"));
    pbBorrar_->setGeometry(126, 354, 90, 22);
    // Push buttons in a dialog are auto-default and would take over Return while focused. With
    // that off here and on Cancel, Return keeps meaning OK.
    pbBorrar_->setAutoDefault(false);
    pbBorrar_->setVisible(false);
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(228, 354, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(330, 354, 90, 22);
    pbCancelar_->setAutoDefault(false);

    connect(pmPagina_, &QComboBox::currentIndexChanged, this, &winAgregarReglaDinamica::pmPagina_Change);
    // activated comes from the user's choice alone, unlike currentIndexChanged, so the selections
    // made by Llenar and EmpezarDestinos do not mark these popups as chosen.
    connect(pmPaginaSiguiente_, &QComboBox::activated, this, [this] { elegidoSiguiente_ = true; });
    connect(pmPaginaContrarioRegla_, &QComboBox::activated, this, [this] { elegidoContrario_ = true; });
    // The two radio buttons share a parent and exclude each other, so the toggled signal of one
    // reports a switch in either direction.
    connect(rbPorPagina_, &QRadioButton::toggled, this, &winAgregarReglaDinamica::Radio_Action);
    connect(pbAceptar_, &QPushButton::clicked, this, &winAgregarReglaDinamica::pbAceptar_Action);
    connect(pbBorrar_, &QPushButton::clicked, this, &winAgregarReglaDinamica::pbBorrar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    CambiarCaptionbotonAceptar();
    // The defaults go in first, because CargarDatosEdicion looks up its pages in the popups filled
    // here.
    CargarDatosOriginales();
    if (editando_) {
        CargarDatosEdicion();
    }
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_, pbBorrar_});
    // Set last: until now pmPagina_Change returned at once, however often the filling moved the
    // page popup.
    cargolisto_ = true;
}

// The survey file's name without its folder, used as the title of this window's messages.
QString winAgregarReglaDinamica::Titulo() const {
    return QFileInfo(target_.ArchivoSurvey()).fileName();
}

void winAgregarReglaDinamica::CargarDatosOriginales() {
    Database* db = target_.DBLite();
    Llenar(pmPagina_, PaginasACondicionar(db, editando_));
    // Kept as a member because EmpezarDestinos needs it again at each change of page. Both go-to
    // popups are filled from this same list, so a row number in destinos_ is also a row number in
    // either of them.
    destinos_ = TodasLasPaginas(db);
    Llenar(pmPaginaSiguiente_, destinos_);
    Llenar(pmPaginaContrarioRegla_, destinos_);
    EmpezarDestinos();
    AplicarPreguntas(Pagina(pmPagina_));
}

void winAgregarReglaDinamica::EmpezarDestinos() {
    // When editing, the page is the one given to the constructor, whatever the popup shows; when
    // adding, it is the popup's current page, or -1 if there is none.
    const int pagid = editando_ ? idPagina_ : Pagina(pmPagina_);
    const int row = DestinoInicial(destinos_, pagid);
    if (!elegidoSiguiente_) {
        pmPaginaSiguiente_->setCurrentIndex(row);
    }
    if (!elegidoContrario_) {
        pmPaginaContrarioRegla_->setCurrentIndex(row);
    }
}

// By Answer only for a page with a question that a rule can test.
void winAgregarReglaDinamica::AplicarPreguntas(int pagid) {
    if (TienePreguntas(target_.DBLite(), pagid)) {
        rbPorRespuesta_->setEnabled(true);
        return;
    }
    // Always is checked before By Answer is disabled, so that a disabled button is never left as
    // the checked one. If By Answer was checked, this also runs Radio_Action, which swaps the
    // enabled go-to popup.
    rbPorPagina_->setChecked(true);
    rbPorRespuesta_->setEnabled(false);
}

void winAgregarReglaDinamica::CargarDatosEdicion() {
    pbBorrar_->setVisible(true);
    if (const int row = pmPagina_->findData(idPagina_); row >= 0) {
        pmPagina_->setCurrentIndex(row);
        // The condition stays with its page while it is edited, so the popup is locked once it
        // shows that page.
        pmPagina_->setEnabled(false);
        // Called directly because pmPagina_Change still ignores changes while the window loads.
        AplicarPreguntas(idPagina_);
    }
    const CondicionGuardada guardada = LeerCondicion(target_.DBLite(), idPagina_);
    if (guardada.siempre) {
        rbPorPagina_->setChecked(true);
        // The stored page counts as the user's choice only if the popup has it; otherwise the flag
        // stays false and the popup goes on following EmpezarDestinos. An unconditional jump keeps
        // its page in truepagid, the other kind its "otherwise" page in falsepagid.
        elegidoSiguiente_ = Elegir(pmPaginaSiguiente_, guardada.truepagid);
    } else {
        rbPorRespuesta_->setChecked(true);
        elegidoContrario_ = Elegir(pmPaginaContrarioRegla_, guardada.falsepagid);
    }
    // The radio buttons raise nothing when the stored kind is the designed one.
    Radio_Action();
}

void winAgregarReglaDinamica::pmPagina_Change() {
    if (!cargolisto_ || pmPagina_->currentIndex() < 0) {
        return;
    }
    AplicarPreguntas(Pagina(pmPagina_));
    // Moves just the go-to popups whose flag is still false; a page already chosen survives the
    // change.
    EmpezarDestinos();
}

// Leaves enabled the label and popup of the checked kind alone, then renews the caption of OK,
// which depends on the kind too.
void winAgregarReglaDinamica::Radio_Action() {
    const bool siempre = rbPorPagina_->isChecked();
    stPaginaSalto_->setEnabled(siempre);
    pmPaginaSiguiente_->setEnabled(siempre);
    stPaginaSaltoContrarioRegla_->setEnabled(!siempre);
    pmPaginaContrarioRegla_->setEnabled(!siempre);
    CambiarCaptionbotonAceptar();
}

void winAgregarReglaDinamica::CambiarCaptionbotonAceptar() {
    // More than a label: pbAceptar_Action compares this text to decide between saving and going on
    // to the rule window. Whatever changes the kind must therefore pass through here before OK is
    // pressed.
    pbAceptar_->setText(AceptarContinua(target_.DBLite(), editando_, rbPorPagina_->isChecked(), idPagina_)
                            ? kpbContinuar()
                            : LocalText("App.kpbAceptar", "OK"));
}

void winAgregarReglaDinamica::pbAceptar_Action() {
    Eleccion eleccion;
    eleccion.editando = editando_;
    eleccion.idPagina = idPagina_;
    // Both go-to pages are collected below whichever kind is checked; siempreSaltar tells which
    // kind was chosen.
    eleccion.siempreSaltar = rbPorPagina_->isChecked();
    eleccion.pagina = Pagina(pmPagina_);
    eleccion.siguiente = Pagina(pmPaginaSiguiente_);
    eleccion.contrario = Pagina(pmPaginaContrarioRegla_);
    // A refused choice is explained and the window stays open with its values, nothing having been
    // written yet.
    if (const Outcome refusal = VerificarEleccion(eleccion); refusal.state == Outcome::State::Refused) {
        ModMensajes::ShowOutcome(refusal, this, Titulo());
        return;
    }
    // Without the "Continue" caption the condition is written here. A failed write also keeps the
    // window open, so that the choice can be tried again.
    if (pbAceptar_->text() != kpbContinuar()) {
        if (const Outcome saved = Guardar(target_.DBLite(), eleccion); !saved.Written()) {
            ModMensajes::ShowOutcome(saved, this, Titulo());
            return;
        }
        accept();
        return;
    }
    // An id of 0 means a condition being added, so the page picked in the popup becomes the
    // conditioned one before the rule window needs it.
    if (idPagina_ == 0) {
        idPagina_ = eleccion.pagina;
    }
    winReglaDinamicaPorRespuesta regla(target_, false, idPagina_, 0, 0);
    regla.AlActivarRequeridas(requeridasActivadas_);
    // The "otherwise" page is passed on instead of being saved here: on this path this method
    // calls no Guardar of its own.
    regla.SetValoresPorRespuestaDesdeAgregarDinamica(editando_, eleccion.contrario);
    const bool escrita = regla.exec() == QDialog::Accepted;
    // This window closes either way and repeats the rule window's answer, so its opener sees
    // Accepted just when the rule was accepted.
    done(escrita ? QDialog::Accepted : QDialog::Rejected);
}

void winAgregarReglaDinamica::pbBorrar_Action() {
    // Any answer but Yes leaves the condition and the window as they are.
    if (ModMensajes::MsgBox2(kDeseaBorrarReglaDinamica(), ModMensajes::kCautionIcon | ModMensajes::kYesNo,
                             Titulo(), this) != ModMensajes::kYes) {
        return;
    }
    if (editando_) {
        Borrar(target_.DBLite(), idPagina_);
    }
    // Closes as accepted, the same result the opener gets after a save.
    accept();
}
