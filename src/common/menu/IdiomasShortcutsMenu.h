// IdiomasShortcutsMenu: the keyboard shortcuts of the menu bar's items as texts such as
// "Ctrl-Shift-S" or "F5", looked up anew under "IdiomasShortcutsMenu.<name>" with the English
// default; an empty text means no shortcut. ToKeySequence turns such a text into Qt's form.
#pragma once

#include <QKeySequence>
#include <QString>

namespace IdiomasShortcutsMenu {

QString kscmnuArchivoNuevo();              // Ctrl-N
QString kscmnuArchivoAbrir();              // Ctrl-O
QString kscmnuArchivoCerrar();             // Ctrl-W
QString kscmnuArchivoGuardar();            // Ctrl-S
QString kscmnuArchivoGuardarComo();        // Ctrl-Shift-S
QString kscmnuArchivoImprimir();           // Ctrl-P
QString kscmnuArchivoSalir();              // Ctrl-Q
QString kscmnuEditUndo();                  // Ctrl-Z
QString kscmnuEditRedo();                  // Ctrl-Y
QString kscmnuEditCut();                   // Ctrl-X
QString kscmnuEditCopy();                  // Ctrl-C
QString kscmnuEditPaste();                 // Ctrl-V
QString kscmnuEditSeleccionarTodo();       // Ctrl-A
QString kscmnuEditFind();                  // Ctrl-F
QString kscmnuSurveyInfo();                // Ctrl-I
QString kscmnuLockSurvey();                // Ctrl-K
QString kscmnuSurveyAddPage();             // Ctrl-0
QString kscmnuAddQuestionText();           // Ctrl-1
QString kscmnuAddQuestionSimple();         // Ctrl-2
QString kscmnuAddQuestionMultiple();       // Ctrl-3
QString kscmnuAddQuestionEvaluation();     // Ctrl-4
QString kscmnuAddQuestionClasificacion();  // Ctrl-5
QString kscmnuAddQuestionFecha();          // Ctrl-6
QString kscmnuConditions();                // Ctrl-R
QString kscmnuHTMLTemplateSettings();      // Ctrl-Shift-H
QString kscmnuPHPSettings();               // Ctrl-Shift-P
QString kscmnuDatabaseSettings();          // Ctrl-Shift-D
QString kscmnuSurveySettings();            // Ctrl-Shift-E
QString kscmnuPrevisualizarBorwser();      // Ctrl-F5
QString kscmnuCrearScript();               // F5
QString kscmnuDBActualizar();              // Ctrl-U
QString kscmnuDBBorrar();                  // Ctrl-L
QString kscmnuVerPreguntas();              // Ctrl-1
QString kscmnuVerDetalles();               // Ctrl-2
QString kscmnuVerCruzadas();               // Ctrl-3
QString kscmnuHelpZuzidarIvedud();         // F1

// The key sequence of a shortcut text: modifiers "Ctrl", "Shift", "Alt" or "Meta", each
// followed by "-", then a letter, a digit or a function key "F1" to "F35". The empty text, and
// any text not of that form, give an empty sequence: the item then has no shortcut.
QKeySequence ToKeySequence(const QString& shortcutText);

}  // namespace IdiomasShortcutsMenu
