/*
 * Runs the modal window that finds a text in the open survey, lists the hits and replaces the text
 * in the selected ones. A search fills hits_, locations_ and the list's rows in the same order, so
 * a row number serves as the index into all three; painting, replacing and opening a hit depend on
 * that. findText_ keeps the text of the last accepted search, which may differ from what the field
 * now holds. Replacing ends with a new search, because the old hits no longer match the document.
 */
#include "window/widgets/winSearch.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "common/platform/ModMensajes.h"
#include "common/platform/widgets/Dialogs.h"
#include "controls/widgets/SortableListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "document/SurveyDocument.h"
#include "section/widgets/SectionContainer.h"
#include "window/DocumentWindowRules.h"
#include "window/SearchCaptions.h"
#include "window/widgets/DocumentCommandHost.h"

using DocumentWindowRules::kCantidadSecciones;
using SearchCaptions::Text;

namespace {

// The Results column: the hit's whole text with each occurrence of the search text on yellow, or
// the mask of a password.
class ResultsDelegate final : public QStyledItemDelegate {
  public:
    // Being a child of the window, the delegate is deleted with it, so the reference it keeps
    // stays valid; the list does not take ownership of delegates.
    explicit ResultsDelegate(winSearch& window) : QStyledItemDelegate(&window), window_(window) {}

    // Draws the hit straight from the window's hits_, since the cell itself holds no text. Other
    // columns, and rows that have no hit, get the standard painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        if (index.column() != 1 || row < 0 || row >= window_.Hits().size()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // With its text cleared, the style draws only the cell's background and selection; the
        // words are drawn below, over the yellow.
        background.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);

        const SearchHit& hit = window_.Hits().at(row);
        const QRect cell = option.rect;
        const QFontMetrics metrics(option.font);
        const int baseline = cell.bottom() - 3;
        // The view uses the same painter for other cells, so the clip, font and pen set here must
        // be undone by the restore at the end.
        painter->save();
        painter->setClipRect(cell);
        painter->setFont(option.font);
        // A password hit shows only the mask, with no yellow, so neither its text nor the position
        // of the match appears.
        if (SearchCaptions::IsPasswordPlace(hit.place)) {
            painter->setPen(Qt::black);
            painter->drawText(cell.left(), baseline, SearchCaptions::PasswordMask());
        } else {
            const QString& find = window_.FindText();
            const int width = metrics.horizontalAdvance(find);
            for (const qsizetype p : BusquedaTexto::Occurrences(hit.results, find)) {
                // The yellow starts where the text before the occurrence ends. For "bc" in
                // "abcabc" the positions are 1 and 4, so x is the width of "a" and then of "abca".
                // The fills come before the text, or they would cover it.
                const int x = metrics.horizontalAdvance(hit.results.left(p));
                painter->fillRect(QRect(cell.left() + x, cell.top(), width, cell.height()),
                                  QColor(255, 255, 0));
            }
            painter->setPen(Qt::black);
            painter->drawText(cell.left(), baseline, hit.results);
        }
        painter->restore();
    }

  private:
    winSearch& window_;
};

// Makes a multi-line text area behave as a one-line field: plain text, no wrapping, no scroll
// bars, and Tab moves to the next control instead of being typed.
SuperTextArea* OneLineField(QWidget* parent) {
    auto* field = new SuperTextArea(parent);
    field->setAcceptRichText(false);
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setTabChangesFocus(true);
    field->document()->setDocumentMargin(2);
    return field;
}

}  // namespace

// The target's window is the parent, and the target itself is kept by reference, so it must
// outlive this dialog. Both buttons start disabled: Find waits for text, Replace for a click on a
// result.
winSearch::winSearch(DocumentCommandHost& target) : QDialog(target.Window()), target_(target) {
    setWindowTitle(Text(QStringLiteral("kTitle")));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(592, 377);

    efSearch_ = OneLineField(this);
    efSearch_->setObjectName(QStringLiteral("efSearch"));
    efSearch_->setGeometry(20, 20, 450, 22);

    lbResults_ = new SortableListbox(this);
    lbResults_->setObjectName(QStringLiteral("lbResults"));
    lbResults_->setGeometry(20, 54, 552, 269);
    lbResults_->setColumnCount(2);
    lbResults_->setHeaderLabels({Text(QStringLiteral("kLocation")), Text(QStringLiteral("kResults"))});
    lbResults_->setRootIsDecorated(false);
    lbResults_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbResults_->setDragEnabled(false);
    lbResults_->header()->setSectionResizeMode(QHeaderView::Interactive);
    lbResults_->header()->setStretchLastSection(true);
    // Location starts with half of the list, 276 of 552; Results, as the last section, stretches
    // over what is left.
    lbResults_->setColumnWidth(0, 552 / 2);
    lbResults_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbResults_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lbResults_->setItemDelegateForColumn(1, new ResultsDelegate(*this));
    // The rows keep the order of the hits.
    lbResults_->OnDespuesSort = [] { return true; };

    pbSearch_ = new QPushButton(Text(QStringLiteral("kFind")), this);
    pbSearch_->setObjectName(QStringLiteral("pbSearch"));
    pbSearch_->setGeometry(482, 20, 90, 22);
    pbSearch_->setEnabled(false);
    // Without auto-default, Enter elsewhere in the dialog does not press Find; the search field
    // handles its own Enter in efSearch_KeyDown.
    pbSearch_->setAutoDefault(false);

    StaticText1_ = new clsSuperStaticText(this);
    StaticText1_->setText(Text(QStringLiteral("kReplaceBy")));
    StaticText1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText1_->setGeometry(20, 335, 80, 20);

    efReplace_ = OneLineField(this);
    efReplace_->setObjectName(QStringLiteral("efReplace"));
    efReplace_->setGeometry(112, 335, 358, 22);

    pbReplace_ = new QPushButton(Text(QStringLiteral("kReplace")), this);
    pbReplace_->setObjectName(QStringLiteral("pbReplace"));
    pbReplace_->setGeometry(482, 335, 90, 22);
    pbReplace_->setEnabled(false);
    pbReplace_->setAutoDefault(false);

    setTabOrder(efSearch_, lbResults_);
    setTabOrder(lbResults_, pbSearch_);
    setTabOrder(pbSearch_, efReplace_);
    setTabOrder(efReplace_, pbReplace_);

    efSearch_->OnKeyDown = [this](const QString& key) { return efSearch_KeyDown(key); };
    connect(efSearch_, &SuperTextArea::TextChange, this, &winSearch::efSearch_TextChange);
    connect(pbSearch_, &QPushButton::clicked, this, &winSearch::pbSearch_Action);
    connect(pbReplace_, &QPushButton::clicked, this, &winSearch::pbReplace_Action);
    // A click on a cell, whatever it does to the selection, offers Replace; the keyboard does not.
    connect(lbResults_, &QTreeWidget::itemPressed, this, [this] { pbReplace_->setEnabled(true); });
    connect(lbResults_, &QTreeWidget::itemDoubleClicked, this, [this] { OpenWindowResult(); });
    efSearch_->setFocus();
}

// Blocks until the window is closed. The scope is declared before the window, so it is released
// only after the window is gone.
void winSearch::EditarFind(DocumentCommandHost& target) {
    // Each Replace is told, marked and shown while the window stays open.
    const SurveyDocument::OpenWindowScope abierta(target.DBLite());
    winSearch window(target);
    window.exec();
}

// Characters 13, 3 and 10 start the search, and true reports the key as handled. With an empty
// field the button is disabled and click() does nothing. The text is then selected, so typing
// replaces it.
bool winSearch::efSearch_KeyDown(const QString& key) {
    if (key == QString(QChar(13)) || key == QString(QChar(3)) || key == QString(QChar(10))) {
        pbSearch_->click();
        efSearch_->selectAll();
        return true;
    }
    return false;
}

// Spaces count as text, so a single blank is enough to enable Find.
void winSearch::efSearch_TextChange() {
    pbSearch_->setEnabled(!efSearch_->toPlainText().isEmpty());
}

// Everything from the previous search is dropped before the new text is checked, so a refused text
// leaves an empty list and Replace disabled.
void winSearch::pbSearch_Action() {
    Busqueda busqueda(target_.DBLite());
    pbReplace_->setEnabled(false);
    lbResults_->DeleteAllRows();
    hits_.clear();
    locations_.clear();
    const QString text = efSearch_->toPlainText();
    if (!busqueda.TextoAdmitido(text)) {
        findText_.clear();
        ModMensajes::MsgBox2(Busqueda::kErrorTextoDemasiadoLargo(), ModMensajes::kStopIcon,
                             QFileInfo(target_.ArchivoSurvey()).fileName(), this);
        return;
    }
    const QList<SearchHit> hits = busqueda.Resultados(text);
    // Kept apart from the field, so that editing the field later does not change what is
    // highlighted, replaced or passed to a section.
    findText_ = text;
    // The Location of each hit is read from the document once here, not at every painting.
    QStringList locations;
    for (const SearchHit& hit : hits) {
        locations << SearchCaptions::Location(target_.DBLite(), hit);
    }
    // Both lists are set before the first row is added, so a row being painted already finds its
    // hit.
    hits_ = hits;
    locations_ = locations;
    for (qsizetype i = 0; i < hits_.size(); ++i) {
        // The second cell stays empty because ResultsDelegate draws it from hits_.
        lbResults_->AddRow({locations_.at(i), QString()});
    }
}

// A row out of range gives an empty string, not an error.
QString winSearch::ResultType(int row) const {
    return locations_.value(row);
}

void winSearch::pbReplace_Action() {
    // Refused up front, as the editors refuse: nothing is written.
    if (target_.BaseDatosLocked()) {
        target_.MensajeErrorLocked();
        return;
    }
    if (!target_.PuedeEscribir()) {
        return;
    }
    // The two lists grow together: rows.at(k) is the list row of chosen.at(k). With rows 2 and 5
    // selected, a refusal of index 1 is reported with the location of row 5.
    QList<SearchHit> chosen;
    QList<int> rows;
    for (int row = 0; row < lbResults_->ListCount() && row < hits_.size(); ++row) {
        if (lbResults_->RowItem(row)->isSelected()) {
            chosen << hits_.at(row);
            rows << row;
        }
    }
    // Each replacement announces what it changed; the sections' views hear of them once, when
    // the whole Replace is kept and before its report.
    Busqueda busqueda(target_.DBLite());
    // The text replaced is that of the last search, whatever the search field holds by now.
    const OutcomeWith<Reemplazos> outcome =
        busqueda.ReemplazarHits(findText_, efReplace_->toPlainText(), chosen);
    // This runs before the report, whose message box would otherwise hold up the sections'
    // refresh. A section may be absent, hence the null check.
    for (int section = 0; section < kCantidadSecciones; ++section) {
        if (SectionContainer* container = target_.Seccion(section)) {
            container->TrasReemplazar();
        }
    }
    QStringList errors;
    for (const auto& [index, code] : outcome.value.rechazos) {
        const QString message = SearchCaptions::RefusalMessage(code);
        // A refusal code that has no message is left out of the report.
        if (!message.isEmpty()) {
            errors << QStringLiteral(".-") + ResultType(rows.at(index)) + QStringLiteral(" - ") + message;
        }
    }
    int flags = 0;
    const QString report = SearchCaptions::ReplaceReport(outcome.value.hechos, errors, &flags);
    ModMensajes::MsgBox2(report, flags, QFileInfo(target_.ArchivoSurvey()).fileName(), this);
    // The replaced hits are stale, so the list is built again from the field's present text. This
    // also disables Replace until a result is clicked.
    pbSearch_Action();
}

// Opens the first selected row from the top: with rows 3 and 6 selected, row 3. The search window
// is not closed here.
void winSearch::OpenWindowResult() {
    int r = -1;
    for (int row = 0; row < lbResults_->ListCount(); ++row) {
        if (lbResults_->RowItem(row)->isSelected()) {
            r = row;
            break;
        }
    }
    if (r < 0 || r >= hits_.size()) {
        return;
    }
    // A copy, so the hit stays valid whatever the calls below do to hits_.
    const SearchHit hit = hits_.at(r);
    const int index = SearchCaptions::SectionOf(hit);
    // A negative index means the hit belongs to no section, so there is nothing to open.
    if (index < 0) {
        return;
    }
    // The view changes first, so the section is asked to open the result once the switch has been
    // requested.
    target_.CambiarVista(index, false);
    if (SectionContainer* section = target_.Seccion(index)) {
        section->AbrirResultadoBusqueda(hit.type, hit.theid, hit.place, findText_);
    }
}
