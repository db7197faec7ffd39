/*
 * Edits one answer rule in a modal form. Each list row holds a question in column 1 and an answer
 * in column 2, with the text in the cell and the id in its tag; the last row is for new entries
 * and is not data. A click on a cell rebuilds its value menu from the database and the other rows,
 * and OK gathers the form into a Borrador that is checked, confirmed with the user where needed
 * and then saved. contexto_ carries the page, rule and opening mode to those checks, so its
 * setters must be called before the user presses OK.
 */
#include "design/widgets/winReglaDinamicaPorRespuesta.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/CondicionPaginaDraft.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"
#include "section/widgets/SectionContainer.h"

using namespace ReglaRespuesta;

namespace {

// The label belongs to its parent, which deletes it. Callers give only the horizontal alignment;
// vertical centring is added here.
QLabel* Etiqueta(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment,
                 const char* name) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// The answer list: the Answers column has no width of its own in the list's column settings, so a
// click anywhere in one of its cells opens the value menu; the Question column keeps the arrow.
class ListaRespuestas final : public ConstantsListbox {
  public:
    using ConstantsListbox::ConstantsListbox;

  protected:
    bool CellClickEvent(int row, int column, int x, int y) override {
        // For column 2 the real x is replaced by the column's width, so a click at x 5 is handled
        // as one at the right edge. Other columns pass their x unchanged.
        return ConstantsListbox::CellClickEvent(row, column, column == 2 ? columnWidth(column) : x, y);
    }
};

// A missing or non-numeric tag reads as 0, which the rest of the window takes as nothing chosen.
int TagEntero(const QVariant& tag) {
    bool ok = false;
    const int value = tag.toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

winReglaDinamicaPorRespuesta::winReglaDinamicaPorRespuesta(SectionHost& target, bool editando, int pagid,
                                                           int regid, int orden)
    : QDialog(target.Window()), target_(target) {
    // Filled before any loading, since CargarDatosOriginales needs the page id to pick the first
    // go-to page.
    contexto_.editando = editando;
    contexto_.pagid = pagid;
    contexto_.regid = regid;
    contexto_.orden = orden;
    setObjectName(QStringLiteral("winReglaDinamicaPorRespuesta"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(617, 348);
    setWindowTitle(kReglaPorRespuesta());

    Etiqueta(this, kstNombreRegla(), {20, 14, 153, 20}, Qt::AlignLeft, "StaticText1");
    efNombreRegla_ = new QLineEdit(this);
    efNombreRegla_->setObjectName(QStringLiteral("efNombreRegla"));
    efNombreRegla_->setGeometry(185, 14, 281, 20);

    auto* grupo = new QGroupBox(kgbCondiciones(), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    grupo->setGeometry(20, 46, 577, 216);
    lbReglaRespuestas_ = new ListaRespuestas(grupo);
    lbReglaRespuestas_->setObjectName(QStringLiteral("lbReglaRespuestas"));
    lbReglaRespuestas_->setGeometry(11, 19, 554, 151);
    lbReglaRespuestas_->setColumnCount(3);
    lbReglaRespuestas_->setHeaderLabels({QStringLiteral(" "), klbPreguntas(), klbRespuestas()});
    lbReglaRespuestas_->header()->setSectionsClickable(false);
    lbReglaRespuestas_->header()->setSortIndicatorShown(false);
    lbReglaRespuestas_->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbReglaRespuestas_->header()->setStretchLastSection(true);
    lbReglaRespuestas_->header()->resizeSection(0, 20);
    lbReglaRespuestas_->header()->resizeSection(1, 256);
    lbReglaRespuestas_->setDragEnabled(false);
    lbReglaRespuestas_->setAcceptDrops(false);
    lbReglaRespuestas_->setDragDropMode(QAbstractItemView::NoDragDrop);
    lbReglaRespuestas_->setRootIsDecorated(false);
    lbReglaRespuestas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbReglaRespuestas_->ColumnasPupUp({1, 2});
    Etiqueta(grupo, kCondicionTextoIf(), {11, 182, 89, 20}, Qt::AlignRight, "StaticText2");
    pmCondicionRegla_ = new QComboBox(grupo);
    pmCondicionRegla_->setObjectName(QStringLiteral("pmCondicionRegla"));
    pmCondicionRegla_->setGeometry(112, 182, 89, 20);
    Etiqueta(grupo, kCondicionAndOrSeCumplen(), {213, 182, 173, 20}, Qt::AlignLeft, "StaticText3");

    auto* irA = new clsSuperStaticText(kstIrAPagina(), this);
    irA->setObjectName(QStringLiteral("StaticText4"));
    irA->setGeometry(20, 274, 100, 20);
    pmPagina_ = new QComboBox(this);
    pmPagina_->setObjectName(QStringLiteral("pmPagina"));
    pmPagina_->setGeometry(132, 274, 281, 20);

    pbBorrar_ = new QPushButton(kpbBorrar(), this);
    pbBorrar_->setObjectName(QStringLiteral("pbBorrar"));
    pbBorrar_->setGeometry(303, 306, 90, 22);
    pbBorrar_->setAutoDefault(false);
    // Stays hidden for a new rule; CargarDatosEdicion shows it once there is a saved rule to
    // delete.
    pbBorrar_->setVisible(false);
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(405, 306, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(507, 306, 90, 22);
    pbCancelar_->setAutoDefault(false);
    setTabOrder(efNombreRegla_, lbReglaRespuestas_);
    setTabOrder(lbReglaRespuestas_, pmCondicionRegla_);
    setTabOrder(pmCondicionRegla_, pmPagina_);
    setTabOrder(pmPagina_, pbBorrar_);
    // Cancel comes before OK in the tab order, although OK is the default button.
    setTabOrder(pbBorrar_, pbCancelar_);
    setTabOrder(pbCancelar_, pbAceptar_);

    connect(lbReglaRespuestas_, &ConstantsListbox::MouseDown, this, [this](int, int) {
        lbReglaRespuestas_->ColumnasPupUp({1, 2});
    });
    connect(lbReglaRespuestas_, &ConstantsListbox::CellClick, this,
            [this](int row, int column, int, int) { lbReglaRespuestas_CellClick(row, column); });
    connect(lbReglaRespuestas_, &ConstantsListbox::ItemSelected, this,
            [this](int row, int column, const QString&, const QVariant&) {
                lbReglaRespuestas_ItemSelected(row, column);
            });
    connect(pbAceptar_, &QPushButton::clicked, this, &winReglaDinamicaPorRespuesta::pbAceptar_Action);
    connect(pbBorrar_, &QPushButton::clicked, this, &winReglaDinamicaPorRespuesta::pbBorrar_Action);
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);

    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    // The menus must be filled first, because CargarDatosEdicion selects the saved values among
    // their entries.
    CargarDatosOriginales();
    // The id alone is not enough: the Conditions window also passes one when it adds a rule after
    // an existing one. With editando false the form then stays empty.
    if (contexto_.editando && contexto_.regid > 0) {
        CargarDatosEdicion();
    }
    // Is given the two buttons that change the survey; Cancel is left out so the window can still
    // be closed.
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_, pbBorrar_});
}

// Marks the context as coming from the page editor, which both Comprobar and Guardar receive. Call
// it between construction and exec.
void winReglaDinamicaPorRespuesta::SetValoresPorRespuestaDesdeAgregarDinamica(bool editandoCondicion,
                                                                              int otherwise) {
    contexto_.desdePagina = true;
    contexto_.editandoCondicion = editandoCondicion;
    contexto_.otherwise = otherwise;
}

// Sets the otherwise page alone and leaves desdePagina as it was, for openers whose condition
// already exists.
void winReglaDinamicaPorRespuesta::SetValorRespuestaContraria(int otherwise) {
    contexto_.otherwise = otherwise;
}

QString winReglaDinamicaPorRespuesta::Titulo() const {
    return QFileInfo(target_.ArchivoSurvey()).fileName();
}

// Each entry carries its stored value as item data: the page id in one menu, "or" or "and" in the
// other. Loading and saving go by that data, so the captions can be translated freely.
void winReglaDinamicaPorRespuesta::CargarDatosOriginales() {
    pmPagina_->clear();
    const QList<CondicionPagina::PaginaMenu> paginas = CondicionPagina::TodasLasPaginas(target_.DBLite());
    for (const CondicionPagina::PaginaMenu& pagina : paginas) {
        pmPagina_->addItem(pagina.nombre, pagina.pagid);
    }
    // The page after the rule's own, never the first page: a rule accepted as it opens does not
    // send its respondents back.
    pmPagina_->setCurrentIndex(CondicionPagina::DestinoInicial(paginas, contexto_.pagid));
    pmCondicionRegla_->clear();
    // "or" must stay at index 0 and "and" at 1, because pbAceptar_Action hands over the index and
    // not the data.
    pmCondicionRegla_->addItem(kpmOrWizardRegla(), QStringLiteral("or"));
    pmCondicionRegla_->addItem(kpmAndWizardRegla(), QStringLiteral("and"));
    pmCondicionRegla_->setCurrentIndex(0);
}

// Puts the saved rule into a form that CargarDatosOriginales has already prepared. Rows are added
// in saved order, so while a row is loaded only the rows above it and the row itself count as
// taken answers.
void winReglaDinamicaPorRespuesta::CargarDatosEdicion() {
    pbBorrar_->setVisible(true);
    const ReglaGuardada regla = Leer(target_.DBLite(), contexto_.regid);
    efNombreRegla_->setText(regla.nombre);
    for (const FilaRespuesta& fila : regla.filas) {
        const int row = AgregarFila();
        lbReglaRespuestas_->SetCell(row, 1, fila.pregunta);
        lbReglaRespuestas_->SetCellTag(row, 1, fila.preid);
        lbReglaRespuestas_->SetCell(row, 2, fila.respuesta);
        lbReglaRespuestas_->SetCellTag(row, 2, fila.resid);
        // A question whose answers are all taken by the rows above says so at once.
        CargarPopupRespuestas(fila.preid, row);
    }
    // findData gives -1 when the saved page is no longer in the menu; the initial choice then
    // stays instead of an empty selection.
    if (const int page = pmPagina_->findData(regla.truepagid); page >= 0) {
        pmPagina_->setCurrentIndex(page);
    }
    if (const int kind = pmCondicionRegla_->findData(regla.condicion); kind >= 0) {
        pmCondicionRegla_->setCurrentIndex(kind);
    }
}

// The list's last row is the new-entry row, so 4 list rows mean 3 data rows. The lower bound turns
// an empty list into 0 rather than -1.
int winReglaDinamicaPorRespuesta::DataRows() const {
    return qMax(lbReglaRespuestas_->ListCount() - 1, 0);
}

int winReglaDinamicaPorRespuesta::AgregarFila() {
    // The count of data rows is also the index of the new-entry row. With 2 data rows the new one
    // goes in at 2 and pushes the new-entry row to 3.
    const int row = DataRows();
    lbReglaRespuestas_->InsertRow(row);
    lbReglaRespuestas_->ColocarPopup(row, 1);
    lbReglaRespuestas_->ColocarPopup(row, 2);
    return row;
}

// Takes both text and id of each cell, because they can disagree: after a change of question the
// answer's id is still there while its text is empty.
QList<FilaRespuesta> winReglaDinamicaPorRespuesta::Filas() const {
    QList<FilaRespuesta> filas;
    for (int row = 0; row < DataRows(); ++row) {
        filas.append({TagEntero(lbReglaRespuestas_->CellTag(row, 1)), lbReglaRespuestas_->Cell(row, 1),
                      TagEntero(lbReglaRespuestas_->CellTag(row, 2)), lbReglaRespuestas_->Cell(row, 2)});
    }
    return filas;
}

// Appends to menuTextos_ and menuIds_, which lbReglaRespuestas_CellClick has emptied just before.
// With no eligible question the list is given no menu at all.
void winReglaDinamicaPorRespuesta::CargarPopupPreguntas(int row) {
    const QList<Opcion> preguntas = PreguntasElegibles(target_.DBLite(), contexto_.pagid);
    if (preguntas.isEmpty()) {
        return;
    }
    for (const Opcion& pregunta : preguntas) {
        menuTextos_ << ModFuncionesGenerales::ColocarAmpersand(pregunta.texto);
        menuIds_ << pregunta.id;
    }
    QList<QVariant> valores;
    // as_const keeps the loop from detaching the shared Qt list, which would copy it for nothing.
    for (const int id : std::as_const(menuIds_)) {
        valores << id;
    }
    // The cell's text goes through the same conversion as the captions, so that the current choice
    // can be matched with its entry.
    lbReglaRespuestas_->Items(menuTextos_, valores,
                              ModFuncionesGenerales::ColocarAmpersand(lbReglaRespuestas_->Cell(row, 1)));
}

void winReglaDinamicaPorRespuesta::CargarPopupRespuestas(int preid, int row) {
    const QList<Opcion> respuestas =
        RespuestasDisponibles(target_.DBLite(), preid, RespuestasUsadas(Filas(), row));
    QList<QVariant> valores;
    for (const Opcion& respuesta : respuestas) {
        menuTextos_ << ModFuncionesGenerales::ColocarAmpersand(respuesta.texto);
        menuIds_ << respuesta.id;
        valores << respuesta.id;
    }
    lbReglaRespuestas_->Items(menuTextos_, valores,
                              ModFuncionesGenerales::ColocarAmpersand(lbReglaRespuestas_->Cell(row, 2)));
    // With nothing left to offer, the cell shows the reason and its tag becomes 0, so the
    // explanatory text is never paired with an earlier answer's id.
    if (respuestas.isEmpty()) {
        lbReglaRespuestas_->SetCell(row, 2, kTextoNoHayRespuestaPosible());
        lbReglaRespuestas_->SetCellTag(row, 2, 0);
    }
}

void winReglaDinamicaPorRespuesta::lbReglaRespuestas_CellClick(int row, int column) {
    // The old menu goes before any test, so a click that leads to no menu leaves none from another
    // cell behind.
    lbReglaRespuestas_->ReiniciarItems();
    menuTextos_.clear();
    menuIds_.clear();
    // Also turns away the new-entry row, whose index equals DataRows().
    if (row < 0 || row >= DataRows()) {
        return;
    }
    if (column == 1) {
        CargarPopupPreguntas(row);
    } else if (column == 2) {
        // Answers depend on the question, so a row without one offers no answer menu.
        if (const int preid = TagEntero(lbReglaRespuestas_->CellTag(row, 1)); preid != 0) {
            CargarPopupRespuestas(preid, row);
        }
    }
}

void winReglaDinamicaPorRespuesta::lbReglaRespuestas_ItemSelected(int row, int column) {
    // Another question: the answer must be chosen again. Its old id stays in the tag, so OK
    // refuses the row by its empty text.
    if (column == 1) {
        lbReglaRespuestas_->SetCell(row, 2, QString());
    }
}

// Goes through the same handler as a real click, so the result follows the same rules. It is empty
// for the new-entry row and for an answer whose question is not chosen yet.
QStringList winReglaDinamicaPorRespuesta::OfrecerMenu(int row, int column) {
    lbReglaRespuestas_CellClick(row, column);
    return menuTextos_;
}

// The caption must be given as the menu holds it, with its ampersands converted; the cell receives
// the plain text. If two entries share a caption, the first one is taken.
bool winReglaDinamicaPorRespuesta::Elegir(int row, int column, const QString& caption) {
    const int index = OfrecerMenu(row, column).indexOf(caption);
    if (index < 0) {
        return false;
    }
    lbReglaRespuestas_->SetCell(row, column, ModFuncionesGenerales::QuitarAmpersand(caption));
    // The two menu lists run in parallel: with captions Red, Blue and ids 7, 9, choosing Blue
    // finds index 1 and stores 9.
    lbReglaRespuestas_->SetCellTag(row, column, menuIds_.at(index));
    // The handler is called directly since the cell was set by code; choosing a question must
    // still empty the answer beside it.
    lbReglaRespuestas_ItemSelected(row, column);
    return true;
}

// Checks first, then asks, then writes. Each refusal returns before Guardar and leaves the dialog
// open with the user's entries intact.
void winReglaDinamicaPorRespuesta::pbAceptar_Action() {
    Borrador borrador;
    borrador.nombre = efNombreRegla_->text();
    borrador.filas = Filas();
    borrador.indiceCondicion = pmCondicionRegla_->currentIndex();
    // An empty page menu has no current entry, so -1 stands for no destination and is left to
    // Comprobar to judge.
    borrador.destino = pmPagina_->currentIndex() >= 0 ? pmPagina_->currentData().toInt() : -1;
    Database* db = target_.DBLite();
    const Comprobacion comprobacion = Comprobar(db, borrador, contexto_);
    if (!comprobacion.error.isEmpty()) {
        ModMensajes::MsgBox2(comprobacion.error, ModMensajes::kStopIcon, Titulo(), this);
        return;
    }
    bool activar = false;
    // The rule tests questions that are not required. Going on means making them required as well,
    // so any outcome but the action button stops the save.
    if (!comprobacion.noRequeridas.isEmpty()) {
        MessageBoxRequest request = ModMensajes::BuildRequest(kUnaOMasPreguntasNoSonRequeridasDeseaPonerlas(),
                                                              ModMensajes::kCautionIcon, Titulo());
        request.icon = MessageBoxRequest::Icon::Question;
        request.parent = this;
        request.action = {kActivate(), true, true};
        request.alternate = {};
        request.cancel = {LocalText("App.kpbCancelar", "Cancel"), true, false};
        if (Platform::MessageBoxes().Show(request) != MessageBoxOutcome::Action) {
            return;
        }
        activar = true;
    }
    if (comprobacion.destinoEsOtherwise &&
        ModMensajes::MsgBox2(kWarPaginaThenYOtherwiseEsLaMisma(),
                             ModMensajes::kCautionIcon | ModMensajes::kYesNo, Titulo(),
                             this) != ModMensajes::kYes) {
        return;
    }
    // The first write of this method. It takes the check's result and the user's consent, so
    // neither question is asked again.
    const OutcomeWith<int> resultado = Guardar(db, borrador, contexto_, comprobacion, activar);
    if (!resultado.Written()) {
        ModMensajes::ShowOutcome(resultado, this, Titulo());
        return;
    }
    // Set only after a successful write, so ReglaEscrita does not report a rule whose save failed.
    escrita_ = resultado.value;
    if (activar) {
        // The callback is optional, and calling an empty std::function throws. It runs after the
        // save, so the opener reads the changed questions.
        if (requeridasActivadas_) {
            requeridasActivadas_();
        }
    }
    accept();
}

// Deletes only after two hurdles: the rule must not be the page's only one, and the user must
// confirm. escrita_ is not touched, so an accepted dialog can also mean a deletion.
void winReglaDinamicaPorRespuesta::pbBorrar_Action() {
    if (contexto_.regid == 0) {
        return;
    }
    Database* db = target_.DBLite();
    if (EsUnicaRegla(db, contexto_.pagid)) {
        ModMensajes::MsgBox2(kErrorUnaSolaReglaNoSePuedeBorrar(), ModMensajes::kCautionIcon, Titulo(), this);
        return;
    }
    if (ModMensajes::MsgBox2(kDeseaBorrarRegla(), ModMensajes::kCautionIcon | ModMensajes::kYesNo, Titulo(),
                             this) != ModMensajes::kYes) {
        return;
    }
    const int borrado = Borrar(db, contexto_.regid);
    // Less than one deleted counts as a failure, and the dialog stays open.
    if (borrado < 1) {
        ModMensajes::MsgBox2(kErrorBorrandoRegla(), ModMensajes::kStopIcon, Titulo(), this);
        return;
    }
    accept();
}
