/*
 * Runs an editable answer list whose last row is kept for new entries, so an entry index is valid
 * only below Respuestas(). The constructor shapes the columns and routes the list's callbacks,
 * signals and key presses to the private handlers. Deletions and drops made here pass through
 * Rehusar before rows change, while Llenar and AgregarFila do not ask it themselves. Text typed by
 * the user is read back through Filas, and VerificarTextos checks the same column for repeated
 * entries.
 */
#include "design/widgets/AnswerListController.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <utility>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "controls/widgets/ConstantsListbox.h"
#include "document/SurveyEditingChecks.h"

using AnswerListChecks::Celda;
using AnswerListChecks::FilaRespuesta;

namespace {

constexpr int kColumnaTexto = 1;
constexpr int kColumnaPuntos = 2;

}  // namespace

AnswerListController::AnswerListController(ConstantsListbox* list, Contexto contexto)
    : QObject(list), list_(list), contexto_(std::move(contexto)) {
    // The points column exists whenever columnaPuntos is set, even at width 0, so Filas still
    // returns points that are not on view.
    const int columnas = contexto_.columnaPuntos ? 3 : 2;
    list_->setColumnCount(columnas);
    QStringList encabezados{QStringLiteral(" "), contexto_.encabezadoTexto};
    if (contexto_.columnaPuntos) {
        encabezados << contexto_.encabezadoPuntos;
    }
    list_->setHeaderLabels(encabezados);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(kColumnaTexto, QHeaderView::Stretch);
    list_->setColumnWidth(0, 20);
    if (contexto_.columnaPuntos) {
        header->setSectionResizeMode(kColumnaPuntos, QHeaderView::Fixed);
        // Without this the header's default minimum section size could keep the column wider than
        // the 0 asked for below.
        header->setMinimumSectionSize(0);
        list_->setColumnWidth(kColumnaPuntos, contexto_.porPuntos ? 60 : 0);
    }
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->AcceptTextAndFileDrops(true);
    // The order of a linked question's answers is what its condition, cross-tabulation or filter
    // was built on: no drag and no heading sorts it; outside drops still reach the refusal check.
    if (Vinculada()) {
        list_->setDragEnabled(false);
        list_->setDragDropMode(QAbstractItemView::DropOnly);
        header->setSectionsClickable(false);
        header->setSortIndicatorShown(false);
    }
    // Hands the list Rehusar's answer, where true means that the message was shown and the change
    // is refused.
    list_->OnRowCountChange = [this](int) { return Rehusar(); };
    list_->OnCellKeyDown = [this](int row, int column, const QString& key) {
        return TeclaEnCelda(row, column, key);
    };
    connect(list_, &ConstantsListbox::RowAdded, this, &AnswerListController::FilaAgregada);
    connect(list_, &ConstantsListbox::DropObject, this, &AnswerListController::Soltado);
    list_->installEventFilter(this);
}

QWidget* AnswerListController::Padre() const {
    return list_->window();
}

// The lock is asked afresh on each call, while the links are those given at construction. A
// missing bloqueada function counts as not locked.
bool AnswerListController::Rehusar() {
    const bool bloqueada = contexto_.bloqueada && contexto_.bloqueada();
    const auto rechazo = AnswerListChecks::RechazoCambioFilas(bloqueada, contexto_.mensajeBloqueo,
                                                              contexto_.vinculos, contexto_.titulo);
    if (!rechazo) {
        return false;
    }
    ModMensajes::MsgBox2(*rechazo, Padre());
    return true;
}

bool AnswerListController::VerificarTextos() {
    return ModFuncionesOV::VerificarTextoListaRepetido(Textos(), contexto_.titulo, Platform::MessageBoxes(),
                                                       Padre());
}

// Removes row 0 until one row is left, which is the new-entry row, then appends the entries in
// order above it.
void AnswerListController::Llenar(const QList<FilaRespuesta>& filas) {
    while (list_->ListCount() > 1) {
        list_->RemoveRow(0);
    }
    for (const FilaRespuesta& fila : filas) {
        AgregarFila(fila.texto, fila.puntos);
    }
}

// With 4 rows in the list, 3 entries and the new-entry row, the entry goes in at row 3, pushes the
// new-entry row down to 4, and 3 is returned.
int AnswerListController::AgregarFila(const QString& texto, const QString& puntos) {
    const int row = list_->ListCount() - 1;
    QStringList celdas{QString(), texto};
    if (contexto_.columnaPuntos) {
        celdas << puntos;
    }
    list_->InsertRow(row, celdas);
    list_->SetCellType(row, kColumnaTexto, ListboxBase::TypeEditable);
    if (contexto_.columnaPuntos) {
        list_->SetCellType(row, kColumnaPuntos, ListboxBase::TypeEditable);
    }
    return row;
}

QList<FilaRespuesta> AnswerListController::Filas() const {
    QList<FilaRespuesta> filas;
    for (int row = 0; row < Respuestas(); ++row) {
        // The text of a cell still being edited counts as typed.
        filas.append({list_->CellText(row, kColumnaTexto),
                      contexto_.columnaPuntos ? list_->CellText(row, kColumnaPuntos) : QString()});
    }
    return filas;
}

// A list of 4 rows holds 3 entries; the floor of 0 covers a list without even its new-entry row.
int AnswerListController::Respuestas() const {
    return std::max(0, list_->ListCount() - 1);
}

// Runs to ListCount() rather than Respuestas(), so 3 entries give 4 strings. Use Filas for the
// entries alone.
QStringList AnswerListController::Textos() const {
    QStringList textos;
    for (int row = 0; row < list_->ListCount(); ++row) {
        textos << list_->CellText(row, kColumnaTexto);
    }
    return textos;
}

// Handles a row the list itself announces: its cells must be made editable before the text cell is
// opened for typing.
void AnswerListController::FilaAgregada(int row) {
    list_->SetCellType(row, kColumnaTexto, ListboxBase::TypeEditable);
    if (contexto_.columnaPuntos) {
        list_->SetCellType(row, kColumnaPuntos, ListboxBase::TypeEditable);
    }
    EditarCelda(row, kColumnaTexto);
}

void AnswerListController::EditarCelda(int row, int column) {
    QTreeWidgetItem* item = list_->RowItem(row);
    if (item == nullptr) {
        return;
    }
    // The open editor ends first (its text reaches the cell), then the next one opens.
    list_->setFocus();
    // Opening waits for the next pass of the event loop, after the focus change has closed the
    // previous editor. Passing list_ as context drops the call if the list is destroyed first.
    QTimer::singleShot(0, list_, [list = list_, item, column] {
        list->setCurrentItem(item, column);
        list->editItem(item, column);
        // Selects the whole text, so that typing replaces what the cell held.
        if (auto* line = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()))) {
            line->selectAll();
        }
    });
}

// True means the key was dealt with here. Keys in the new-entry row, or in a row out of range, are
// left to the list.
bool AnswerListController::TeclaEnCelda(int row, int column, const QString& key) {
    const int respuestas = Respuestas();
    if (row < 0 || row >= respuestas) {
        return false;
    }
    if (key == QStringLiteral("\t")) {
        // Tab is taken before the points check, so it moves on from a points cell too. PorPuntos
        // tells the step whether points are in use.
        const Celda siguiente = AnswerListChecks::SiguienteCeldaTab({row, column}, respuestas, PorPuntos());
        EditarCelda(siguiente.fila, siguiente.columna);
        return true;
    }
    if (column == kColumnaPuntos && contexto_.columnaPuntos) {
        return ModFuncionesGenerales::ValidarSoloCuatroNumerosLista(*list_, row, column, key);
    }
    return false;
}

bool AnswerListController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace && (key->modifiers() & Qt::ControlModifier)) {
            BorrarSeleccionada();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The user confirms first and the refusal check comes second, so a locked or linked list shows its
// message only after a yes. Nothing happens when no entry is selected.
void AnswerListController::BorrarSeleccionada() {
    const int row = list_->ListIndex();
    if (row < 0 || row >= Respuestas()) {
        return;
    }
    const int respuesta = ModMensajes::MsgBox2(contexto_.preguntaBorrar, 52, contexto_.titulo, Padre());
    if (respuesta != ModMensajes::kYes || Rehusar()) {
        return;
    }
    list_->RemoveRow(row);
}

// One check covers the whole drop, so a refusal adds no row at all. Each accepted line becomes an
// entry with empty points.
void AnswerListController::Soltado(const QMimeData* data) {
    if (Rehusar()) {
        return;
    }
    for (const QString& linea : ModFuncionesGenerales::DropEnLista(data)) {
        AgregarFila(linea);
    }
}
