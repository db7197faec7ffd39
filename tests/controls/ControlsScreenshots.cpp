// Draws every reusable control and the toolbar's button sets in their display modes into small
// PNG files, for looking at them as a user would: orvenda_controls_screenshots <folder>. Run it
// under a real X server (xvfb-run) so that the platform's style and fonts are the desktop's; the
// target controls-screenshots does so and writes docs/screenshots.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "common/text/StyleStrings.h"
#include "controls/widgets/AlternatingList.h"
#include "controls/widgets/ConstantsListbox.h"
#include "controls/widgets/DWToolBarStickyButton.h"
#include "controls/widgets/DWToolbar.h"
#include "controls/widgets/DWToolbarSupportCustomizeWindow.h"
#include "controls/widgets/PopupArrowSuper.h"
#include "controls/widgets/SortableListbox.h"
#include "controls/widgets/SuperTextArea.h"
#include "controls/widgets/ToolbarFilling.h"
#include "controls/widgets/ccStyle.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "preferences/clsPreferencias.h"
#include "support/WindowPicture.h"

namespace {

// Set once in main before the first picture is drawn; Save reads it, so the drawing functions need
// no folder argument.
QString gFolder;

// Hands the window, the folder and the file name to SaveWindowPicture, then hides the window so
// that it is off the screen when the next one is drawn. It takes no ownership: the caller still
// has to destroy the window.
void Save(QWidget& window, const char* name) {
    SaveWindowPicture(window, gFolder, name);
    window.hide();
}

// The window has no parent, so nothing destroys it on its own. Each caller deletes it after Save,
// and the controls and layouts made as its children go with it.
QWidget* Window(const QString& title, int width, int height) {
    auto* window = new QWidget();
    window->setWindowTitle(title);
    window->resize(width, height);
    return window;
}

// One control of its own filling the window.
template <typename Control>
Control* Filling(QWidget* window) {
    // The control becomes a child of the window and the layout is installed on that same window,
    // so the caller gets a plain pointer that stays good until the window is deleted. It must not
    // be deleted separately.
    auto* control = new Control(window);
    (new QVBoxLayout(window))->addWidget(control);
    return control;
}

void SortableList() {
    QWidget* window = Window(QStringLiteral("Sortable list box"), 420, 200);
    auto* list = Filling<SortableListbox>(window);
    list->setColumnCount(3);
    list->setHeaderLabels(
        {QStringLiteral("Respondent"), QStringLiteral("Score"), QStringLiteral("Finished")});
    // The tags have to be in place before SortRows, because they decide how cells compare. Tag 1
    // compares scores as numbers, and in "23" the 2 stands for a date and the 3 for day, month,
    // year order.
    list->SetColumnTag(1, 1);
    list->SetColumnTag(2, QStringLiteral("23"));
    for (const QStringList& row : {QStringList{"ana@example.org", "12", "31/12/2009"},
                                   QStringList{"li.wei@example.org", "7", "15/02/2010"},
                                   QStringList{"j.mueller@example.org", "25", "01/02/2010"},
                                   QStringList{"sam@example.org", "9.5", "03/01/2010"}}) {
        list->AddRow(row);
    }
    list->header()->resizeSection(0, 190);
    // Descending by number gives 25, 12, 9.5, 7; compared as text, 9.5 would come first. The index
    // set next counts sorted rows, so row 1 is the one with score 12, although it was added first.
    list->SortRows(1, Qt::DescendingOrder);
    list->SetListIndex(1);
    Save(*window, "sortable-listbox.png");
    delete window;
}

void AlternatingRows() {
    QWidget* window = Window(QStringLiteral("Alternating list box"), 380, 190);
    auto* list = Filling<AlternatingList>(window);
    list->AlternateRows = true;
    list->AlternateColor = QColor(0xF3, 0xF6, 0xFA);
    list->DisplayColumnSeparator = true;
    list->DefaultRowHeight = 22;
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Question"), QStringLiteral("Answers")});
    list->header()->resizeSection(0, 250);
    for (const QStringList& row :
         {QStringList{"How satisfied are you?", "128"}, QStringList{"Would you recommend us?", "126"},
          QStringList{"What could we do better?", "87"}, QStringList{"Age group", "131"},
          QStringList{"Country", "131"}}) {
        list->AddRow(row);
    }
    list->SetListIndex(2);
    Save(*window, "alternating-list.png");
    delete window;
}

void ConstantsList() {
    QWidget* window = Window(QStringLiteral("Editable constants list box"), 420, 210);
    auto* list = Filling<ConstantsListbox>(window);
    list->setColumnCount(3);
    list->setHeaderLabels({QString(), QStringLiteral("Answer"), QStringLiteral("Condition")});
    list->header()->resizeSection(1, 220);
    list->SetColumnType(1, ListboxBase::TypeEditable);
    list->ColumnasPupUp({2});
    for (const QStringList& row :
         {QStringList{"", "Very satisfied", "Equal to"}, QStringList{"", "Satisfied", "Equal to"},
          QStringList{"", "Neutral", "Not equal to"}, QStringList{"", "Dissatisfied", "Equal to"}}) {
        // The list keeps an empty new-entry row at its end, so a row goes in at ListCount() - 1,
        // just above it. In the first round the count is 1 and the row lands at 0; the count is
        // then 2, and ListCount() - 2 finds that same row 0 for its popup mark.
        list->InsertRow(list->ListCount() - 1, row);
        list->ColocarPopup(list->ListCount() - 2, 2);
    }
    list->SetListIndex(1);
    Save(*window, "constants-listbox.png");
    delete window;
}

void TextArea() {
    QWidget* window = Window(QStringLiteral("Undoable text area"), 360, 130);
    auto* area = Filling<SuperTextArea>(window);
    area->setPlainText(
        QStringLiteral("Thank you for taking part in our survey.\nIt takes about five minutes."));
    ModFuncionesGenerales::StyleEditField(area->document(), QStringLiteral("B=0;9:I=60;12"));
    Save(*window, "super-text-area.png");
    delete window;
}

void StyleBar() {
    QWidget* window = Window(QStringLiteral("Style bar"), 360, 190);
    auto* bar = Filling<ccStyle>(window);
    bar->gbStyle()->setTitle(QStringLiteral("Page text"));
    bar->bbScore()->show();
    SuperTextArea* ef = bar->ef();
    ef->setPlainText(QStringLiteral("Your score: %%OVS_Score%% of %%OVS_ScoreTotal%%.\nWell done!"));
    // Each entry gives a start and a length, counted from 0 with the line break as one character.
    // The first covers the 11 characters of "Your score:", the second the 10 of "Well done!",
    // which starts at 49 after 48 characters and the break. A change to the text above needs new
    // numbers here.
    ModFuncionesGenerales::StyleEditField(ef->document(), QStringLiteral("B=0;11:U=49;10"));
    // Shown here already, before Save, so that the focus and the selection are given to an editor
    // that is on the screen.
    window->show();
    ef->setFocus();
    QTextCursor cursor = ef->textCursor();
    cursor.setPosition(0);
    // KeepAnchor leaves the anchor at 0 while the position moves to 11, which selects "Your
    // score:". The cursor is a copy, so the selection reaches the editor only through
    // setTextCursor.
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    ef->setTextCursor(cursor);
    Save(*window, "style-bar.png");
    delete window;
}

void ArrowAndLabels() {
    QWidget* window = Window(QStringLiteral("Popup arrow and right-aligned label"), 330, 110);
    auto* layout = new QGridLayout(window);
    // One short and one long caption share the same minimum width below, so the picture shows the
    // texts lining up at their right ends.
    const char* captions[] = {"Name:", "E-mail address:"};
    for (int row = 0; row < 2; ++row) {
        auto* label = new clsSuperStaticText(QString::fromLatin1(captions[row]), window);
        label->setMinimumWidth(110);
        layout->addWidget(label, row, 0);
        layout->addWidget(new QLineEdit(window), row, 1);
    }
    auto* arrows = new QHBoxLayout();
    arrows->addWidget(new QLabel(QStringLiteral("Outline"), window));
    for (int direction : {3, 0, 1, 2}) {
        auto* arrow = new PopupArrowSuper(window);
        arrow->SetOrientacion(direction);
        arrow->setFixedSize(12, 12);
        arrows->addWidget(arrow);
    }
    arrows->addStretch();
    layout->addLayout(arrows, 2, 1);
    Save(*window, "popup-arrow-and-label.png");
    delete window;
}

void Toolbars(const clsPreferencias& preferences) {
    // Indexed by the mode number, so the order of the names must follow the modes: mode 2 gives
    // toolbars-mode-2-small-icons-and-text.png. A further mode needs a name here and a higher loop
    // bound.
    const char* names[] = {"icons-and-text", "icons", "small-icons-and-text", "small-icons", "text-only"};
    for (int mode = 0; mode < 5; ++mode) {
        QWidget* window = Window(QStringLiteral("Toolbars"), 860, 100);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 8);
        layout->setSpacing(0);
        for (const char* name : {"principal", "diseno", "invitacion", "analisis"}) {
            auto* bar = new DWToolbar(window);
            layout->addWidget(bar);
            ModuloFuncionesToolbar::CargarBotones(QString::fromLatin1(name), *bar, preferences);
            // Set after the buttons are loaded, so the bar is pictured in the loop's mode whatever
            // its stored layout asks for.
            bar->SetMode(mode);
            if (qstrcmp(name, "principal") == 0) {
                // The cast gives null when the item is missing or of another type, and the bar is
                // then drawn without a pressed button.
                if (auto* design =
                        qobject_cast<DWToolBarStickyButton*>(bar->Item(QStringLiteral("Design")))) {
                    design->SetValue(true);
                }
            }
        }
        layout->addStretch();
        window->adjustSize();
        // adjustSize settles the layout but may also change the width. This puts it back to 860
        // and keeps only the height the bars ask for, which depends on the mode.
        window->resize(860, window->sizeHint().height());
        const QString file =
            QStringLiteral("toolbars-mode-%1-%2.png").arg(mode).arg(QString::fromLatin1(names[mode]));
        // The temporary byte array lives until the whole call has ended, so the pointer stays
        // valid inside Save; Save must not keep it.
        Save(*window, file.toLatin1().constData());
        delete window;
    }
}

void CustomizeWindow(const clsPreferencias& preferences) {
    QWidget* window = Window(QStringLiteral("Survey"), 760, 120);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new DWToolbar(window);
    layout->addWidget(bar);
    layout->addStretch();
    ModuloFuncionesToolbar::CargarBotones(QStringLiteral("principal"), *bar, preferences);
    bar->HideItem(bar->IndexOf(QStringLiteral("Print")));
    // The index is looked up only now, after the first button has been hidden, so it is right even
    // if hiding moves the items behind it.
    bar->HideItem(bar->IndexOf(QStringLiteral("Save As")));
    window->show();
    {
        // The inner block destroys this window before the delete below takes away the bar it works
        // on. As it lives on the stack, it must not be deleted like the other windows.
        DWToolbarSupportCustomizeWindow customize(bar);
        customize.setWindowModality(Qt::NonModal);
        customize.ToolList()->setCurrentRow(3);
        customize.resize(558, 329);
        Save(customize, "customize-toolbar-window.png");
    }
    delete window;
}

}  // namespace

int main(int argc, char** argv) {
    // Qt needs the application object before the first widget is made, and it has to outlive them
    // all.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: orvenda_controls_screenshots <folder>\n");
        return 2;
    }
    gFolder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too, and an existing folder is no error, so a repeated run
    // can write to the same place.
    QDir().mkpath(gFolder);
    clsPreferencias preferences;
    preferences.LoadFile(QString());
    // These functions share nothing but the folder and the preferences, which they only read. Each
    // destroys its own window, so they can be reordered or left out one by one.
    SortableList();
    AlternatingRows();
    ConstantsList();
    TextArea();
    StyleBar();
    ArrowAndLabels();
    Toolbars(preferences);
    CustomizeWindow(preferences);
    return 0;
}
