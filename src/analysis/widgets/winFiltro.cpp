/*
 * Builds the filter editor, turns clicks and keys in its grid into condition rows, and reads those
 * rows back as a draft to check and store. The tag of a row's Type cell is the key that the rest
 * depends on: it decides which operators are offered, how the Value cell is filled in and which
 * keys a date accepts. Cargar writes a stored draft into the cells and tags, and Borrador reads
 * the same cells and tags back, so the two must agree on what goes where. The grid ends in a
 * new-entry row that is no condition, which is why the row arithmetic takes one off the count. OK
 * and Delete report to the section before they close the window.
 */
#include "analysis/widgets/winFiltro.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

#include "analysis/AnalysisWrites.h"
#include "analysis/widgets/FiltersHost.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/sql/RecordSet.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/winEspera.h"
#include "document/FilterKinds.h"
#include "document/Filtros.h"
#include "section/widgets/ReadOnlyWindow.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// The size the layout was drawn for: it is the minimum size too, and resizeEvent measures its
// offsets from it.
constexpr int kAncho = 537;
constexpr int kAlto = 321;
constexpr int kColumnaTipo = 1;
constexpr int kColumnaCondicion = 2;
constexpr int kColumnaValor = 3;
constexpr int kLargoRespuesta = 30;

// Textos and Valores walk the same entries in the same order, so text n and value n belong
// together when both lists are handed to Items.
QStringList Textos(const QList<FilterMenuEntry>& entries) {
    QStringList texts;
    for (const FilterMenuEntry& entry : entries) {
        texts << entry.texto;
    }
    return texts;
}

QList<QVariant> Valores(const QList<FilterMenuEntry>& entries) {
    QList<QVariant> values;
    for (const FilterMenuEntry& entry : entries) {
        values << entry.valor;
    }
    return values;
}

// Gives the menu text to mark for what a cell holds. The cut is applied after ColocarAmpersand, so
// the length counts its result: with a length of 30, a text of 42 characters becomes its first 30
// and "...", while one of exactly 30 stays whole. A length of 0 means no cut.
QString Marcado(const QString& cell, int length = 0) {
    const QString menu = ModFuncionesGenerales::ColocarAmpersand(cell);
    return length > 0 && menu.size() > length ? menu.left(length) + QStringLiteral("...") : menu;
}

}  // namespace

// ---- The grid ----

FilterConditionGrid::FilterConditionGrid(QWidget* parent) : ConstantsListbox(parent) {}

// Does nothing unless a cell is being edited. The view hands back the open editor as the index
// widget of the current cell.
void FilterConditionGrid::TerminarEdicion() {
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The commit has to come before the close: closing the editor alone would drop the typed
        // text. NoHint keeps the view from opening another cell's editor afterwards.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QAction* FilterConditionGrid::ShowValueMenu(QMenu& menu, const QPoint& globalPoint) {
    // The separators are set before the menu is used, so choose and the base class receive the
    // same finished menu.
    for (QAction* action : menu.actions()) {
        // The separator is known by its value, "0", which no kind, question or answer has: an
        // answer may well be labelled "-". Its text is drawn beside its line, and a mark has
        // nothing to mark.
        if (action->data().toString() == QLatin1String("0")) {
            action->setSeparator(true);
            action->setCheckable(false);
            action->setText({});
        }
    }
    return choose ? choose(menu) : ConstantsListbox::ShowValueMenu(menu, globalPoint);
}

// ---- The window ----

winFiltro::winFiltro(SectionHost& target, FiltersHost& seccion)
    : QDialog(VentanaPadre(target)), target_(target), seccion_(seccion) {
    setObjectName(QStringLiteral("winFiltro"));
    setWindowTitle(FilterDraft::kFiltro());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Qt holds back the resize event of a hidden window until it is shown, so resizeEvent finds
    // the buttons that CreateControls makes below.
    resize(kAncho, kAlto);
    setMinimumSize(kAncho, kAlto);
    CreateControls();
    // Cancel where OK was laid out, OK 12 pixels to its right; Delete stays to their left.
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbOk_, pbCancelar_});
    // Needs pbOk_ to exist, so it comes after CreateControls. The label it returns may be null,
    // and resizeEvent tests for that.
    soloLectura_ = ReadOnlyWindow::Prepare(*this, target_, {pbOk_});
    // Without a database the Type menu stays empty.
    if (Database* db = target_.DBLite()) {
        try {
            tipos_ = FilterDraft::MenuTipos(db);
        } catch (const RuntimeException&) {
            // A survey whose questions cannot be read offers the kinds that need none.
            tipos_ = {{FilterDraft::kIDUsuario(), FilterKinds::Clave(FilterKinds::kUsuario)},
                      {FilterDraft::kFecha(), FilterKinds::Clave(FilterKinds::kFecha)},
                      {FilterDraft::kRegistros(), FilterKinds::Clave(FilterKinds::kRegistros)}};
        }
    }
}

void winFiltro::CreateControls() {
    StaticText1_ = new QLabel(FilterDraft::kNombreFiltro(), this);
    StaticText1_->setGeometry(20, 14, 130, 20);
    efNombreFiltro_ = new QLineEdit(this);
    efNombreFiltro_->setObjectName(QStringLiteral("efNombreFiltro"));
    efNombreFiltro_->setGeometry(158, 14, 200, 22);

    lbvFiltro_ = new FilterConditionGrid(this);
    lbvFiltro_->setObjectName(QStringLiteral("lbvFiltro"));
    lbvFiltro_->setGeometry(16, 46, 501, 221);
    lbvFiltro_->setColumnCount(4);
    lbvFiltro_->setHeaderLabels(
        {QStringLiteral(" "), FilterDraft::kTipo(), FilterDraft::kCondicion(), FilterDraft::kValor()});
    lbvFiltro_->header()->resizeSection(0, 20);
    lbvFiltro_->header()->resizeSection(1, 250);
    lbvFiltro_->header()->resizeSection(2, 80);
    lbvFiltro_->header()->setStretchLastSection(true);
    // The rows keep the order they were given: no sorting by a heading, no dragging.
    lbvFiltro_->header()->setSectionsClickable(false);
    lbvFiltro_->header()->setSortIndicatorShown(false);
    lbvFiltro_->setDragEnabled(false);
    lbvFiltro_->setDragDropMode(QAbstractItemView::NoDragDrop);
    lbvFiltro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbvFiltro_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    pbEliminarFiltro_ = new QPushButton(FilterDraft::kBorrar(), this);
    pbEliminarFiltro_->setObjectName(QStringLiteral("pbEliminarFiltro"));
    pbEliminarFiltro_->setGeometry(223, 279, 90, 22);
    pbEliminarFiltro_->setAutoDefault(false);
    // Hidden for a new filter, which has nothing stored to delete; Cargar shows it.
    pbEliminarFiltro_->hide();
    pbOk_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOk_->setObjectName(QStringLiteral("pbOk"));
    pbOk_->setGeometry(325, 279, 90, 22);
    pbOk_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(427, 279, 90, 22);
    pbCancelar_->setAutoDefault(false);

    setTabOrder(efNombreFiltro_, pbOk_);
    setTabOrder(pbOk_, pbEliminarFiltro_);
    setTabOrder(pbEliminarFiltro_, pbCancelar_);
    setTabOrder(pbCancelar_, lbvFiltro_);

    connect(lbvFiltro_, &ConstantsListbox::MouseDown, this, [this] {
        // A value being typed is kept before the press adds, removes or changes a row.
        lbvFiltro_->TerminarEdicion();
        // The Value column is left out because its popup depends on the row's type:
        // lbvFiltro_ItemSelected places or removes it row by row.
        lbvFiltro_->ColumnasPupUp({kColumnaTipo, kColumnaCondicion});
    });
    connect(lbvFiltro_, &ConstantsListbox::CellClick, this,
            [this](int row, int column, int, int) { lbvFiltro_CellClick(row, column); });
    connect(lbvFiltro_, &ConstantsListbox::ItemSelected, this,
            [this](int row, int column, const QString&, const QVariant& value) {
                lbvFiltro_ItemSelected(row, column, value);
            });
    // The row just added becomes the selected one.
    connect(lbvFiltro_, &ConstantsListbox::RowAdded, this,
            [this](int row) { lbvFiltro_->SetListIndex(row); });
    // A true result holds the key back from the cell, a false one lets it through.
    lbvFiltro_->OnCellKeyDown = [this](int row, int column, const QString& key) {
        return lbvFiltro_CellKeyDown(row, column, key);
    };
    connect(pbOk_, &QPushButton::clicked, this, [this] { pbOk_Action(); });
    connect(pbEliminarFiltro_, &QPushButton::clicked, this, [this] { pbEliminarFiltro_Action(); });
    // Escape and the close box reject the window as Cancel does.
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

void winFiltro::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The buttons keep their distance from the bottom and right edges, above the read-only line.
    const int dx = width() - kAncho;
    const int bottom = height() - ReadOnlyWindow::AddedHeight(soloLectura_);
    // 321 - 279 = 42, the distance from the buttons' top to the bottom edge in the original
    // layout. A window 100 pixels wider and 50 higher, with no read-only line, puts OK at 427 +
    // 100 = 527 and the row at 371 - 42 = 329.
    const int top = bottom - (kAlto - 279);
    if (soloLectura_ != nullptr) {
        soloLectura_->setGeometry(soloLectura_->x(), bottom, width() - 2 * soloLectura_->x(),
                                  soloLectura_->height());
    }
    pbEliminarFiltro_->move(223 + dx, top);
    // These are the places after the swap in the constructor: Cancel at 325 and OK at 427, the
    // reverse of CreateControls.
    pbCancelar_->move(325 + dx, top);
    pbOk_->move(427 + dx, top);
}

int winFiltro::Filas() const {
    // An empty list gives 0 instead of -1; three conditions and the new-entry row make a count of
    // 4 and give 3.
    return qMax(0, lbvFiltro_->ListCount() - 1);
}

QString winFiltro::Titulo() const {
    return target_.NombreEncuesta();
}

// ---- The grid's events ----

void winFiltro::lbvFiltro_CellClick(int row, int column) {
    if (row < 0 || row >= lbvFiltro_->ListCount()) {
        return;
    }
    // The entries offered for the cell clicked before are dropped first, so a cell that gets none
    // below does not show another cell's menu.
    lbvFiltro_->ReiniciarItems();
    const QString clave = lbvFiltro_->CellTag(row, kColumnaTipo).toString();
    if (column == kColumnaTipo) {
        lbvFiltro_->Items(Textos(tipos_), Valores(tipos_), Marcado(lbvFiltro_->Cell(row, column)));
    } else if (column == kColumnaCondicion) {
        // An operator is its own value: the same string is shown in the menu and stored as the
        // tag, as Cargar does for a loaded row.
        const QStringList operadores = FilterDraft::Operadores(clave);
        QList<QVariant> valores;
        for (const QString& operador : operadores) {
            valores << operador;
        }
        lbvFiltro_->Items(operadores, valores, lbvFiltro_->Cell(row, column));
    } else if (column == kColumnaValor) {
        switch (FilterDraft::CeldaValor(clave)) {
            case FilterDraft::ValueCell::Texto:
            case FilterDraft::ValueCell::Fecha:
                lbvFiltro_->SetCellType(row, column, ListboxBase::TypeEditable);
                break;
            case FilterDraft::ValueCell::Respuestas: {
                QList<FilterMenuEntry> respuestas;
                try {
                    // A question's key begins with its number, which is what the answers are
                    // looked up by.
                    respuestas = FilterDraft::MenuRespuestas(target_.DBLite(), LeadingInt(clave));
                } catch (const RuntimeException&) {
                    // A question whose answers cannot be read offers none.
                }
                lbvFiltro_->Items(Textos(respuestas), Valores(respuestas),
                                  Marcado(lbvFiltro_->Cell(row, column), kLargoRespuesta));
                break;
            }
            case FilterDraft::ValueCell::Nada:
                break;
        }
    }
}

void winFiltro::lbvFiltro_ItemSelected(int row, int column, const QVariant& value) {
    // Choosing an operator or an answer changes nothing else in the row; only a new type does.
    if (column != kColumnaTipo) {
        return;
    }
    // Another type: its operator and value are chosen again.
    lbvFiltro_->SetCell(row, kColumnaCondicion, QString());
    lbvFiltro_->SetCell(row, kColumnaValor, QString());
    lbvFiltro_->ColocarPopup(row, kColumnaCondicion);
    // Keys that begin with a number of 1 or more are questions and get a popup in the Value cell,
    // which lbvFiltro_CellClick fills or makes editable. The other kinds have no answers to list,
    // so their popup is removed.
    if (LeadingInt(value.toString()) < 1) {
        lbvFiltro_->QuitarPopup(row, kColumnaValor);
        lbvFiltro_->SetCellType(row, kColumnaValor, ListboxBase::TypeDefault);
    } else {
        lbvFiltro_->ColocarPopup(row, kColumnaValor);
        lbvFiltro_->SetCellType(row, kColumnaValor, ListboxBase::TypeNormal);
    }
}

// A date cell takes digits and "-", ten characters at most; the editing keys always pass.
bool winFiltro::lbvFiltro_CellKeyDown(int row, int column, const QString& key) const {
    if (column != kColumnaValor || key.isEmpty() ||
        FilterDraft::CeldaValor(lbvFiltro_->CellTag(row, kColumnaTipo).toString()) !=
            FilterDraft::ValueCell::Fecha) {
        return false;
    }
    // Only the first character of the key is judged. Codes below 32 and 127 are control keys such
    // as Backspace, Tab and Delete.
    const QChar c = key.at(0);
    if (c.unicode() < 32 || c.unicode() == 127) {
        return false;
    }
    if (!c.isDigit() && c != QLatin1Char('-')) {
        return true;
    }
    // "2024-05-17" already fills the ten places, so another digit is held back, unless part of the
    // text is selected, since typing then replaces the selection. Only characters and length are
    // checked here, not whether the date exists.
    return lbvFiltro_->CellText(row, column).size() >= 10 && !lbvFiltro_->CellEditorHasSelection();
}

// ---- Loading and reading ----

void winFiltro::Cargar(const FilterDraft& draft) {
    efNombreFiltro_->setText(draft.nombre);
    IDFiltro = draft.IDFiltro;
    pbEliminarFiltro_->show();
    // Rows are added to what the grid already holds, and nothing is cleared first, so this expects
    // a newly built editor.
    for (const FilterConditionRow& fila : draft.filas) {
        // The new-entry row becomes the condition; a new one follows it.
        lbvFiltro_->AddRow();
        // The last row is the new-entry row, so the condition goes into the one before it: a grid
        // with only that row counts 2 after AddRow, and the first condition lands in row 0.
        const int row = lbvFiltro_->ListCount() - 2;
        lbvFiltro_->SetCell(row, kColumnaTipo, fila.tipo);
        // The key must be stored with the text: lbvFiltro_CellClick, the date key check and
        // Borrador go by this tag and not by the words shown.
        lbvFiltro_->SetCellTag(row, kColumnaTipo, fila.clave);
        lbvFiltro_->SetCell(row, kColumnaCondicion, fila.condicion);
        lbvFiltro_->SetCellTag(row, kColumnaCondicion, fila.condicion);
        lbvFiltro_->SetCell(row, kColumnaValor, fila.valor);
        // A chosen answer is kept as the cell's tag, its text being only what is shown. Without
        // one, the cell is opened for typing, unless its type takes no value.
        if (!fila.respuesta.isEmpty()) {
            lbvFiltro_->SetCellTag(row, kColumnaValor, fila.respuesta);
        } else if (FilterDraft::CeldaValor(fila.clave) != FilterDraft::ValueCell::Nada) {
            lbvFiltro_->SetCellType(row, kColumnaValor, ListboxBase::TypeEditable);
        }
    }
}

FilterDraft winFiltro::Borrador() const {
    FilterDraft draft;
    draft.nombre = efNombreFiltro_->text();
    draft.IDFiltro = IDFiltro;
    // The new-entry row is left out. Half-filled rows are included as they stand, for Comprobar to
    // judge.
    for (int row = 0; row < Filas(); ++row) {
        FilterConditionRow fila;
        fila.tipo = lbvFiltro_->Cell(row, kColumnaTipo);
        fila.clave = lbvFiltro_->CellTag(row, kColumnaTipo).toString();
        fila.condicion = lbvFiltro_->Cell(row, kColumnaCondicion);
        // A value still being typed counts as typed.
        fila.valor = lbvFiltro_->CellText(row, kColumnaValor);
        // Only for types answered from a list does the tag identify the value; for the others
        // respuesta stays empty and valor carries the text.
        if (FilterDraft::CeldaValor(fila.clave) == FilterDraft::ValueCell::Respuestas) {
            fila.respuesta = lbvFiltro_->CellTag(row, kColumnaValor).toString();
        }
        draft.filas << fila;
    }
    return draft;
}

// ---- The buttons ----

void winFiltro::pbOk_Action() {
    Database* db = target_.DBLite();
    if (db == nullptr) {
        return;
    }
    const FilterDraft draft = Borrador();
    QList<int> ids;
    QStringList nombres;
    try {
        // The stored filters' names and ids are read anew at each press, for Comprobar to hold the
        // draft against. If they cannot be read, nothing is stored and the editor stays open.
        Filtros(db).ObtenerTodos(ids, nombres);
    } catch (const RuntimeException& e) {
        ModMensajes::MsgBox2(StorageFault::TextoParaUsuario(e), ModMensajes::kStopIcon, Titulo(), this);
        return;
    }
    const QStringList messages = draft.Comprobar(nombres, ids);
    // Each problem gets its own box, one after another, so the user hears of them together and not
    // one per press.
    for (const QString& message : messages) {
        ModMensajes::MsgBox2(message, ModMensajes::kStopIcon, Titulo(), this);
    }
    // Whether the survey can be written is asked only once the draft has no problems, because the
    // test stops at the first true part.
    if (!messages.isEmpty() || !target_.PuedeEscribir()) {
        return;
    }
    // Declared outside the block so that it outlives the progress window, which is gone before a
    // failure is shown.
    OutcomeWith<int> result;
    {
        winEspera progress(this);
        progress.show();
        progress.ParametrosProceso({});
        result = draft.Guardar(db, [&progress](int step, int steps) { progress.ValorProgreso(step, steps); });
    }
    if (!result.Written()) {
        ModMensajes::ShowOutcome(result, this, Titulo());
        return;
    }
    // The section is told the id that Guardar returned before the window closes. IDFiltro itself
    // is not updated, as the editor is finished.
    seccion_.FiltroCambiado(result.value);
    accept();
}

void winFiltro::pbEliminarFiltro_Action() {
    Database* db = target_.DBLite();
    // Any reply but Yes leaves the filter and the editor as they are.
    if (db == nullptr ||
        ModMensajes::MsgBox2(FilterDraft::kBorrarFiltro(), ModMensajes::kYesNo + ModMensajes::kCautionIcon,
                             Titulo(), this) != ModMensajes::kYes) {
        return;
    }
    // With an id of 0 there is no stored filter, so the database is left alone and the window just
    // closes.
    if (IDFiltro > 0) {
        if (!target_.PuedeEscribir()) {
            return;
        }
        // A failed deletion returns here, so the section is not told of a change that did not
        // happen.
        if (const Outcome borrado = AnalysisWrites::BorrarFiltros(db, {IDFiltro}); !borrado.Written()) {
            ModMensajes::ShowOutcome(borrado, this, Titulo());
            return;
        }
    }
    // 0 stands for no stored filter, as it does in IDFiltro.
    seccion_.FiltroCambiado(0);
    accept();
}
