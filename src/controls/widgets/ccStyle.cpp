/*
 * Lays out a text area under a row of style buttons and keeps the two in step. A click on a toggle
 * switches the style of the selection in the text area; a move of the selection comes back through
 * SelChange, and FollowSelection checks the toggles to match. Score menu rows insert a placeholder
 * at the start of the selection. Text, selection and mouse signals of the text area are passed on
 * under this widget's own names.
 */
#include "controls/widgets/ccStyle.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/platform/PlatformServices.h"
#include "controls/ScorePlaceholders.h"
#include "controls/widgets/SuperTextArea.h"

QString ccStyle::kBold() {
    return LocalText("ccStyle.kBold", "B");
}

QString ccStyle::kItalic() {
    return LocalText("ccStyle.kItalic", "I");
}

QString ccStyle::kUnderline() {
    return LocalText("ccStyle.kUnderline", "U");
}

QString ccStyle::kScore() {
    return LocalText("ccStyle.kScore", "Score");
}

QString ccStyle::kPercentage() {
    return LocalText("ccStyle.kPercentage", "Percentage");
}

QString ccStyle::kScoreMax() {
    return LocalText("ccStyle.kScoreMax", "Max Score");
}

ccStyle::ccStyle(QWidget* parent) : QWidget(parent) {
    gbStyle_ = new QGroupBox(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(gbStyle_);

    ef_ = new SuperTextArea(gbStyle_);
    // Pasted text arrives plain, so styles come from the toggles or from SetContent.
    ef_->setAcceptRichText(false);
    ef_->setLineWrapMode(QTextEdit::WidgetWidth);
    ef_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ef_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    bbBold_ = Toggle(kBold(), [](QFont& font) { font.setBold(true); });
    bbItalic_ = Toggle(kItalic(), [](QFont& font) { font.setItalic(true); });
    bbUnderline_ = Toggle(kUnderline(), [](QFont& font) { font.setUnderline(true); });
    bbScore_ = new QPushButton(QStringLiteral("Add..."), gbStyle_);
    bbScore_->setFocusPolicy(Qt::NoFocus);
    auto* scoreMenu = new QMenu(bbScore_);
    const QString rows[] = {kScore(), kPercentage(), kScoreMax()};
    // The row number is what InsertScore hands to ScorePlaceholders::ForMenuRow, so the order of
    // rows must match it: row 1, for instance, is Percentage.
    for (int row = 0; row < 3; ++row) {
        connect(scoreMenu->addAction(rows[row]), &QAction::triggered, this,
                [this, row] { InsertScore(row); });
    }
    bbScore_->setMenu(scoreMenu);
    bbScore_->hide();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(6);
    buttons->addWidget(bbBold_);
    buttons->addWidget(bbItalic_);
    buttons->addWidget(bbUnderline_);
    buttons->addSpacing(6);
    buttons->addWidget(bbScore_);
    buttons->addStretch();
    auto* inner = new QVBoxLayout(gbStyle_);
    inner->addLayout(buttons);
    inner->addWidget(ef_, 1);

    // Bound to clicked because FollowSelection also checks these buttons from code. The button
    // flips itself on the click, which agrees with ToggleSelection: unchecked means SelBold is
    // false, so the style goes on and the button ends checked.
    connect(bbBold_, &QToolButton::clicked, ef_, &SuperTextArea::ToggleSelectionBold);
    connect(bbItalic_, &QToolButton::clicked, ef_, &SuperTextArea::ToggleSelectionItalic);
    connect(bbUnderline_, &QToolButton::clicked, ef_, &SuperTextArea::ToggleSelectionUnderline);
    connect(ef_, &SuperTextArea::SelChange, this, &ccStyle::FollowSelection);
    connect(ef_, &SuperTextArea::TextChange, this, &ccStyle::efTextChange);
    connect(ef_, &SuperTextArea::MouseMove, this, &ccStyle::efMouseMove);
    connect(ef_, &SuperTextArea::MouseUp, this, &ccStyle::efMouseUp);
    // OnEfMouseDown is looked up at each press, so the window may set it after construction;
    // unset, the press goes to the text area as usual.
    ef_->OnMouseDown = [this](int x, int y) { return OnEfMouseDown ? OnEfMouseDown(x, y) : false; };
}

// A toggle never takes the focus, so the text area keeps it and its selection.
QToolButton* ccStyle::Toggle(const QString& caption, const std::function<void(QFont&)>& look) {
    auto* button = new QToolButton(gbStyle_);
    button->setText(caption);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setFixedSize(26, 24);
    QFont font = button->font();
    look(font);
    button->setFont(font);
    return button;
}

void ccStyle::FollowSelection() {
    // Written only when it differs; setChecked does not run the toggle's click.
    const std::pair<QToolButton*, bool> states[] = {
        {bbBold_, ef_->SelBold()}, {bbItalic_, ef_->SelItalic()}, {bbUnderline_, ef_->SelUnderline()}};
    for (const auto& [button, on] : states) {
        if (button->isChecked() != on) {
            button->setChecked(on);
        }
    }
    emit efSelChange();
}

void ccStyle::InsertScore(int row) {
    // Inserted into the text where the caret stands, so the text keeps its styles.
    QTextCursor cursor = ef_->textCursor();
    const int start = cursor.selectionStart();
    // Moving the cursor without keeping the anchor drops its selection, so insertText adds the
    // placeholder instead of replacing the selected text.
    cursor.setPosition(start);
    const QString placeholder = ScorePlaceholders::ForMenuRow(row);
    cursor.insertText(placeholder);
    cursor.setPosition(start + static_cast<int>(placeholder.size()));
    // textCursor() gave a copy, so the caret moves only when it is set back. With start 4 and a
    // placeholder of 7 characters it lands at 11.
    ef_->setTextCursor(cursor);
}
