/*
 * Supplies the menu shortcuts as localisable texts and parses such a text into a QKeySequence. The
 * generated functions look their text up on each call, and ToKeySequence splits it at the hyphens,
 * giving the leading words to ModifierFor and the last to KeyFor. Both helpers return 0 for a word
 * they do not know, and a single such word makes the whole result empty.
 */
#include "common/menu/IdiomasShortcutsMenu.h"

#include <QStringList>

#include "common/platform/PlatformServices.h"

namespace IdiomasShortcutsMenu {

// The function name is also the lookup key, through #name, so renaming a function detaches it from
// the texts stored under its former key.
#define ORVENDA_SHORTCUT(name, english)                           \
    QString name() {                                              \
        return LocalText("IdiomasShortcutsMenu." #name, english); \
    }

// Ctrl-1 to Ctrl-3 are defaults twice below, for adding questions and for the kscmnuVer entries.
ORVENDA_SHORTCUT(kscmnuArchivoNuevo, "Ctrl-N")
ORVENDA_SHORTCUT(kscmnuArchivoAbrir, "Ctrl-O")
ORVENDA_SHORTCUT(kscmnuArchivoCerrar, "Ctrl-W")
ORVENDA_SHORTCUT(kscmnuArchivoGuardar, "Ctrl-S")
ORVENDA_SHORTCUT(kscmnuArchivoGuardarComo, "Ctrl-Shift-S")
ORVENDA_SHORTCUT(kscmnuArchivoImprimir, "Ctrl-P")
ORVENDA_SHORTCUT(kscmnuArchivoSalir, "Ctrl-Q")
ORVENDA_SHORTCUT(kscmnuEditUndo, "Ctrl-Z")
ORVENDA_SHORTCUT(kscmnuEditRedo, "Ctrl-Y")
ORVENDA_SHORTCUT(kscmnuEditCut, "Ctrl-X")
ORVENDA_SHORTCUT(kscmnuEditCopy, "Ctrl-C")
ORVENDA_SHORTCUT(kscmnuEditPaste, "Ctrl-V")
ORVENDA_SHORTCUT(kscmnuEditSeleccionarTodo, "Ctrl-A")
ORVENDA_SHORTCUT(kscmnuEditFind, "Ctrl-F")
ORVENDA_SHORTCUT(kscmnuSurveyInfo, "Ctrl-I")
ORVENDA_SHORTCUT(kscmnuLockSurvey, "Ctrl-K")
ORVENDA_SHORTCUT(kscmnuSurveyAddPage, "Ctrl-0")
ORVENDA_SHORTCUT(kscmnuAddQuestionText, "Ctrl-1")
ORVENDA_SHORTCUT(kscmnuAddQuestionSimple, "Ctrl-2")
ORVENDA_SHORTCUT(kscmnuAddQuestionMultiple, "Ctrl-3")
ORVENDA_SHORTCUT(kscmnuAddQuestionEvaluation, "Ctrl-4")
ORVENDA_SHORTCUT(kscmnuAddQuestionClasificacion, "Ctrl-5")
ORVENDA_SHORTCUT(kscmnuAddQuestionFecha, "Ctrl-6")
ORVENDA_SHORTCUT(kscmnuConditions, "Ctrl-R")
ORVENDA_SHORTCUT(kscmnuHTMLTemplateSettings, "Ctrl-Shift-H")
ORVENDA_SHORTCUT(kscmnuPHPSettings, "Ctrl-Shift-P")
ORVENDA_SHORTCUT(kscmnuDatabaseSettings, "Ctrl-Shift-D")
ORVENDA_SHORTCUT(kscmnuSurveySettings, "Ctrl-Shift-E")
ORVENDA_SHORTCUT(kscmnuPrevisualizarBorwser, "Ctrl-F5")
ORVENDA_SHORTCUT(kscmnuCrearScript, "F5")
ORVENDA_SHORTCUT(kscmnuDBActualizar, "Ctrl-U")
ORVENDA_SHORTCUT(kscmnuDBBorrar, "Ctrl-L")
ORVENDA_SHORTCUT(kscmnuVerPreguntas, "Ctrl-1")
ORVENDA_SHORTCUT(kscmnuVerDetalles, "Ctrl-2")
ORVENDA_SHORTCUT(kscmnuVerCruzadas, "Ctrl-3")
ORVENDA_SHORTCUT(kscmnuHelpZuzidarIvedud, "F1")

#undef ORVENDA_SHORTCUT

namespace {

int ModifierFor(const QString& word) {
    if (word.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0) {
        return Qt::CTRL;
    }
    if (word.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0) {
        return Qt::SHIFT;
    }
    if (word.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0) {
        return Qt::ALT;
    }
    if (word.compare(QLatin1String("Meta"), Qt::CaseInsensitive) == 0) {
        return Qt::META;
    }
    return 0;
}

// Letters and digits are offsets from Qt's consecutive key codes: "n" gives Key_A + 13, which is
// Key_N. A single "F" is the letter; "F5" gives Key_F1 + 4.
int KeyFor(const QString& word) {
    if (word.size() == 1) {
        const QChar c = word.at(0).toUpper();
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            return Qt::Key_A + (c.unicode() - 'A');
        }
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            return Qt::Key_0 + (c.unicode() - '0');
        }
        return 0;
    }
    if (word.size() >= 2 && word.at(0).toUpper() == QLatin1Char('F')) {
        bool ok = false;
        const int number = word.mid(1).toInt(&ok);
        // toInt accepts leading blanks and a plus sign, so "F 5" and "F+5" have to be turned away
        // separately.
        if (ok && number >= 1 && number <= 35 && !word.at(1).isSpace() && word.at(1) != QLatin1Char('+')) {
            return Qt::Key_F1 + (number - 1);
        }
    }
    return 0;
}

}  // namespace

QKeySequence ToKeySequence(const QString& shortcutText) {
    const QString text = shortcutText.trimmed();
    if (text.isEmpty()) {
        return {};
    }
    const QStringList words = text.split(QLatin1Char('-'));
    int modifiers = 0;
    // Runs over all words but the last, which is the key. "Ctrl-Shift-S" gives two modifiers and
    // "S"; "F5" skips the loop.
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const int modifier = ModifierFor(words.at(i).trimmed());
        // A repeated modifier, as in "Ctrl-Ctrl-S", is refused like an unknown one.
        if (modifier == 0 || (modifiers & modifier) != 0) {
            return {};
        }
        modifiers |= modifier;
    }
    // A text ending in a hyphen, such as "Ctrl-", leaves an empty last word here and so gives no
    // shortcut.
    const int key = KeyFor(words.last().trimmed());
    if (key == 0) {
        return {};
    }
    return QKeySequence(modifiers | key);
}

}  // namespace IdiomasShortcutsMenu
