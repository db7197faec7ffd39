/*
 * Edits the survey's discard list in a table and writes it back in one step. The constructor
 * settles the column layout first, since lbUsuarios_Open, the check handler and AceptarCambios all
 * find the note through columnaNota_. While the window is open the table itself holds the user's
 * changes; nothing is written until AceptarCambios collects the ticked rows. Both OK buttons go
 * through that method and close the window only when it returns true; the second one asks first
 * and opens the update window afterwards.
 */
#include "analysis/widgets/winDescartarUsusarios.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "analysis/AnalysisWrites.h"
#include "analysis/widgets/winParametrosBaseDatosAnalyzer.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "controls/widgets/SortableListbox.h"
#include "document/Filtros.h"
#include "document/InvitacionesParametros.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveyDocument.h"
#include "section/MenuEnablingState.h"
#include "section/SectionIds.h"
#include "section/widgets/SectionContainer.h"
#include "section/widgets/VentanaPadre.h"

winDescartarUsusarios::winDescartarUsusarios(SectionHost& target, SectionContainer& seccion)
    : QDialog(VentanaPadre(target)), target_(target), seccion_(seccion) {
    // The list shows the invitee's name only for a survey answered by invitation.
    esInvitacion_ = EncuestaPorInvitacion(target_.DBLite());
    // The columns are the check box (0), the user id (1), the name (2, by invitation only) and the
    // note last. The note is therefore column 3 with names and column 2 without.
    columnaNota_ = esInvitacion_ ? 3 : 2;

    setObjectName(QStringLiteral("winDescartarUsusarios"));
    setWindowTitle(kDescartarUsuarios());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(411, 311);

    auto* mensaje = new QLabel(kMensaje(), this);
    mensaje->setObjectName(QStringLiteral("StaticText1"));
    mensaje->setWordWrap(true);
    mensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mensaje->setGeometry(20, 14, 371, 43);
    lbUsuarios_ = new SortableListbox(this);
    lbUsuarios_->setObjectName(QStringLiteral("lbUsuarios"));
    lbUsuarios_->setGeometry(20, 69, 371, 188);
    lbUsuarios_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbUsuarios_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbUsuarios_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbUsuarios_->header()->setSectionsMovable(false);
    lbUsuarios_->header()->setSectionResizeMode(QHeaderView::Fixed);
    lbUsuarios_->header()->setStretchLastSection(true);
    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(20, 269, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(122, 269, 90, 22);
    pbCancelar_->setAutoDefault(false);
    pbAceptarActualizar_ = new QPushButton(kpbAceptarActualizar(), this);
    pbAceptarActualizar_->setObjectName(QStringLiteral("pbAceptarActualizar"));
    pbAceptarActualizar_->setGeometry(224, 269, 167, 22);
    pbAceptarActualizar_->setAutoDefault(false);
    setTabOrder(lbUsuarios_, pbAceptar_);
    setTabOrder(pbAceptar_, pbCancelar_);
    setTabOrder(pbCancelar_, pbAceptarActualizar_);

    // Needs esInvitacion_ and columnaNota_, set above. The change handler is connected after the
    // filling, so it hears of the user's changes and not of the initial ones.
    lbUsuarios_Open();
    connect(lbUsuarios_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Only the check box column matters here; editing a note also raises itemChanged but needs
        // no reaction, as the text is read from the cell on OK.
        if (column == 0) {
            lbUsuarios_CheckChanged(lbUsuarios_->RowOf(item));
        }
    });
    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pbAceptarActualizar_, &QPushButton::clicked, this, [this] { pbAceptarActualizar_Action(); });
    lbUsuarios_->setFocus();
}

// The window deletes itself when it closes, so the returned pointer must not be used after that.
// It is shown with show, not exec, and control comes back to the caller at once.
winDescartarUsusarios* winDescartarUsusarios::MenuDescartarUsuarios(SectionHost& target,
                                                                    SectionContainer& seccion, int susid) {
    auto* window = new winDescartarUsusarios(target, seccion);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    const QString id = QString::number(susid);
    // Compares the id as text with column 1. When no row matches, the loop ends without selecting
    // one and the window opens all the same.
    for (int row = 0; row < window->lbUsuarios_->ListCount(); ++row) {
        if (window->lbUsuarios_->Cell(row, 1) == id) {
            window->lbUsuarios_->SetListIndex(row);
            break;
        }
    }
    window->show();
    return window;
}

// Joins two sources: all local respondents give the rows, and the stored discards decide which are
// ticked and carry a note. A discarded id that is not among the respondents gets no row.
void winDescartarUsusarios::lbUsuarios_Open() {
    Database* db = target_.DBLite();
    QStringList headings{kNada(), kIDUsuario()};
    if (esInvitacion_) {
        headings << kNombreUsuario();
    }
    headings << kNota();
    lbUsuarios_->setColumnCount(columnaNota_ + 1);
    lbUsuarios_->setHeaderLabels(headings);
    lbUsuarios_->setColumnWidth(0, 20);
    lbUsuarios_->setColumnWidth(1, 90);
    if (esInvitacion_) {
        lbUsuarios_->setColumnWidth(2, 120);
    }
    lbUsuarios_->SetColumnType(0, ListboxBase::TypeCheckBox);
    // The ids sort as numbers (9 before 10), the names and notes as text.
    lbUsuarios_->SetColumnTag(1, 1);

    Resultados resultados(db);
    QList<int> susids;
    resultados.Usuarios(susids);
    QList<int> descartados;
    QStringList notas;
    // Fills two parallel lists: the note of descartados[i] is notas[i].
    resultados.UsuariosDescartados(descartados, notas);
    InvitacionesParametros invitaciones(db);
    QSignalBlocker blocker(lbUsuarios_);
    for (const int susid : susids) {
        // The count before adding is the index of the new row: with three rows present, the next
        // one is row 3.
        const int row = lbUsuarios_->ListCount();
        lbUsuarios_->AddRow({QString(), QString::number(susid)});
        lbUsuarios_->RowItem(row)->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (esInvitacion_) {
            // Declared inside the loop so that a respondent without data cannot show the name of
            // the one before.
            Diccionario datos;
            invitaciones.ObtenerDatosUsuario(susid, &datos);
            // The name stands just before the note: column 3 - 1 = 2.
            lbUsuarios_->SetCell(
                row, columnaNota_ - 1,
                ModFuncionesGenerales::ValorDiccionario(datos, QStringLiteral("nombre")).toString());
        }
        // The first entry of a respondent listed twice supplies the note.
        const qsizetype at = descartados.indexOf(susid);
        // indexOf gives -1 for a respondent who is not discarded. For example, with descartados 8,
        // 5 respondent 5 is found at 1, is ticked and takes notas[1]; value returns an empty text
        // should the notes be fewer than the ids.
        const bool descartado = at >= 0;
        lbUsuarios_->SetCellCheck(row, 0, descartado);
        if (descartado) {
            lbUsuarios_->SetCell(row, columnaNota_, notas.value(at));
        }
        lbUsuarios_->SetCellType(row, columnaNota_,
                                 descartado ? ListboxBase::TypeEditable : ListboxBase::TypeNormal);
    }
}

// Only a discarded respondent's note can be edited.
void winDescartarUsusarios::lbUsuarios_CheckChanged(int row) {
    // Covers an item for which the list finds no row.
    if (row < 0) {
        return;
    }
    const bool descartado = lbUsuarios_->CellCheck(row, 0);
    // Changing the cell type can itself raise itemChanged, so signals are held back to keep this
    // handler from being entered again. Only the type changes here: the note's text is not cleared
    // when the box is unticked, though AceptarCambios stores notes of ticked rows only.
    QSignalBlocker blocker(lbUsuarios_);
    lbUsuarios_->SetCellType(row, columnaNota_,
                             descartado ? ListboxBase::TypeEditable : ListboxBase::TypeNormal);
}

bool winDescartarUsusarios::AceptarCambios() {
    // Tested before the batch is opened and anything is gathered; false keeps the window open for
    // both buttons.
    if (!target_.PuedeEscribir()) {
        return false;
    }
    Database* db = target_.DBLite();
    // The views hear of it once the section shows what is left.
    const SurveyDocument::Batch lote(db);
    // Built side by side, one id and one note per ticked row, since
    // AnalysisWrites::DescartarUsuarios receives them as a pair. With no row ticked both are empty
    // and are still handed over: that is how the last discarded respondent is taken off the list.
    QList<int> susids;
    QStringList notas;
    for (int row = 0; row < lbUsuarios_->ListCount(); ++row) {
        if (lbUsuarios_->CellCheck(row, 0)) {
            susids << lbUsuarios_->Cell(row, 1).toInt();
            notas << lbUsuarios_->Cell(row, columnaNota_);
        }
    }
    // The list, the answers it takes out, the counts and every filter: all of it or none.
    if (const Outcome descarte = AnalysisWrites::DescartarUsuarios(db, susids, notas); !descarte.Written()) {
        ModMensajes::ShowOutcome(descarte, this, target_.NombreEncuesta());
        return false;
    }
    // Redraws the results only if Analysis is the section on show.
    if (target_.SeccionMostrada() == Secciones::kAnalisis) {
        seccion_.Mostrarme();
    }
    return true;
}

void winDescartarUsusarios::pbAceptar_Action() {
    if (AceptarCambios()) {
        accept();
    }
}

void winDescartarUsusarios::pbAceptarActualizar_Action() {
    // Asked before anything is stored, so any answer but Yes leaves both the data and the open
    // window as they are. A failed store after Yes also ends here, without opening the update
    // window.
    const int answer = ModMensajes::MsgBox2(kBorrarActualizar(), ModMensajes::kYesNo + ModMensajes::kNoteIcon,
                                            target_.NombreEncuesta(), this);
    if (answer != ModMensajes::kYes || !AceptarCambios()) {
        return;
    }
    // accept closes a window that may be set to delete itself, so the host is taken into a local
    // reference first and no member is read after it.
    SectionHost& target = target_;
    accept();
    // The Update Database window deletes the local results only when its run starts, and puts
    // them back unless the run brings the server's in.
    winParametrosBaseDatosAnalyzer::MenuActualizarData(target, AnalysisField::None, {}, true);
}

QString winDescartarUsusarios::kDescartarUsuarios() {
    return LocalText("winDescartarUsusarios.kDescartarUsuarios", "Discard Users");
}

QString winDescartarUsusarios::kMensaje() {
    return LocalText(
        "winDescartarUsusarios.kMensaje",
        "Check the User ID to discard. To recover its data, uncheck the User ID and update the Database.");
}

// Heading of the check box column, a single blank.
QString winDescartarUsusarios::kNada() {
    return LocalText("winDescartarUsusarios.kNada", " ");
}

QString winDescartarUsusarios::kIDUsuario() {
    return LocalText("winDescartarUsusarios.kIDUsuario", "User ID");
}

QString winDescartarUsusarios::kNombreUsuario() {
    return LocalText("winDescartarUsusarios.kNombreUsuario", "Name");
}

QString winDescartarUsusarios::kNota() {
    return LocalText("winDescartarUsusarios.kNota", "Note");
}

QString winDescartarUsusarios::kpbAceptarActualizar() {
    return LocalText("winDescartarUsusarios.kpbAceptarActualizar", "OK/Update Database");
}

// Put by the OK/Update Database button only; plain OK stores without asking.
QString winDescartarUsusarios::kBorrarActualizar() {
    return LocalText(
        "winDescartarUsusarios.kBorrarActualizar",
        "The data will be deleted locally and retrieved with the update. Would you like to continue?");
}
