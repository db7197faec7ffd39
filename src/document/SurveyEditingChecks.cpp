/*
 * Gathers the checks that run before a survey is edited: a renamed question, the entries of a
 * list, and a change of structure in a document with results. Where the user must be told or must
 * decide, they go through Ask, which turns the answer of the message box into a code to compare
 * with kYes. The database is read through short-lived Preguntas, Paginas and Resultados objects,
 * and the one change made here is the deletion in VerificarEditarEstructuraConDatos. The last two
 * functions work on plain values without document or box.
 */
#include "document/SurveyEditingChecks.h"

#include <QFileInfo>
#include <QList>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Resultados.h"

namespace ModFuncionesOV {

namespace {

// BuildRequest fills set and ResultCode needs it to read what Show returns, so the request must be
// built before the box is shown and the same set passed on.
int Ask(MessageBoxService& boxes, const QString& text, int flags, const QString& title, QObject* parent) {
    int set = 0;
    MessageBoxRequest request = ModMensajes::BuildRequest(text, flags, title, &set);
    request.parent = parent;
    return ModMensajes::ResultCode(set, boxes.Show(request));
}

constexpr int kStopOk = ModMensajes::kStopIcon;
constexpr int kNoteYesNo = ModMensajes::kNoteIcon + ModMensajes::kYesNo;
constexpr int kCautionYesNo = ModMensajes::kCautionIcon + ModMensajes::kYesNo;

}  // namespace

QString kErrorExisteNombreRepetidoPregunta() {
    return LocalText("ModFuncionesOV.kErrorExisteNombreRepetidoPregunta",
                     "Error: This question name already exists.");
}
QString kTextoNoPuedeSerVacio() {
    return LocalText("ModFuncionesOV.kTextoNoPuedeSerVacio", "Error: The text field cannot be empty.");
}
QString kMensajeElValor() {
    return LocalText("ModFuncionesOV.kMensajeElValor", "The value");
}
QString kMensajeEstaDuplicadoEnLista() {
    return LocalText("ModFuncionesOV.kMensajeEstaDuplicadoEnLista", "is already in the list.");
}
QString kDeseasContinuar() {
    return LocalText("ModFuncionesOV.kDeseasContinuar", "Do you want to continue?");
}
QString kEncuestaConDataCambioEstructura() {
    return LocalText(
        "ModFuncionesOV.kEncuestaConDataCambioEstructura",
        "This survey already contains user responses. If you change the structure of the survey, all "
        "the survey results will be deleted for ever. Do you want to continue?");
}
QString kEliminarDataSePerdera() {
    return LocalText(
        "ModFuncionesOV.kEliminarDataSePerdera",
        "Remember: your current survey responses will be lost. Last chance. Do you want to continue?");
}

int VerificarPreguntaRepetidaEditando(const QString& anterior, const QString& nuevo, Database* db,
                                      const QString& archivoSurvey, MessageBoxService& boxes,
                                      QObject* parent) {
    // Compared without regard to case, so that correcting "age" to "Age" is not reported as a
    // clash with the question's own name.
    if (nuevo.isEmpty() || nuevo.compare(anterior, Qt::CaseInsensitive) == 0) {
        return 1;
    }
    Preguntas preguntas(db);
    // A negative return is what counts as a name already in use.
    if (preguntas.ExistenNombresIguales(nuevo) < 0) {
        Ask(boxes, kErrorExisteNombreRepetidoPregunta(), kStopOk, archivoSurvey, parent);
        return -1;
    }
    return 1;
}

bool VerificarTextoListaRepetido(const QStringList& textos, const QString& titulo, MessageBoxService& boxes,
                                 QObject* parent) {
    if (textos.size() < 2) {
        return false;
    }
    QStringList vistos;
    // The bound leaves out the last row: for "Red", "red" and an empty new-entry row, only the
    // first two are looked at, and "red" brings up the question.
    for (qsizetype fila = 0; fila < textos.size() - 1; ++fila) {
        const QString& texto = textos.at(fila);
        if (texto.trimmed().isEmpty()) {
            Ask(boxes, kTextoNoPuedeSerVacio(), kStopOk, titulo, parent);
            return false;
        }
        if (vistos.contains(texto, Qt::CaseInsensitive)) {
            const QString pregunta = kMensajeElValor() + QStringLiteral(" \"") + texto +
                                     QStringLiteral("\" ") + kMensajeEstaDuplicadoEnLista() +
                                     QLatin1Char(' ') + kDeseasContinuar();
            if (Ask(boxes, pregunta, kNoteYesNo, titulo, parent) != ModMensajes::kYes) {
                return false;
            }
        }
        // A confirmed repeat is appended too, and the loop goes on: Yes covers this row only, and
        // a later repeat asks again.
        vistos.append(texto);
    }
    return true;
}

bool HayResultados(Database* db) {
    // Usuarios needs a list to fill, but only its return value decides here.
    QList<int> susids;
    return Resultados(db).Usuarios(susids) > 0;
}

bool ConfirmarPerderResultados(Database* db, MessageBoxService& boxes, QObject* parent) {
    if (!HayResultados(db)) {
        return true;
    }
    const QString titulo = QFileInfo(db->FilePath()).fileName();
    if (Ask(boxes, kEncuestaConDataCambioEstructura(), kCautionYesNo, titulo, parent) != ModMensajes::kYes) {
        return false;
    }
    if (Ask(boxes, kEliminarDataSePerdera(), kCautionYesNo, titulo, parent) != ModMensajes::kYes) {
        return false;
    }
    return true;
}

bool VerificarEditarEstructuraConDatos(Database* db, MessageBoxService& boxes, QObject* parent) {
    // ConfirmarPerderResultados also returns true when there are no respondents, so without this
    // test Borrar would run on a document that has nothing to delete.
    if (!HayResultados(db)) {
        return true;
    }
    if (!ConfirmarPerderResultados(db, boxes, parent)) {
        return false;
    }
    Resultados(db).Borrar();
    return true;
}

bool VerificarExistenPreguntas(Database* db) {
    Paginas paginas(db);
    Preguntas preguntas(db);
    // The search stops at the first page with a question; a document without pages falls through
    // to false.
    QList<int> pagids;
    paginas.ObtenerPaginasID(pagids);
    for (const int pagid : pagids) {
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        if (!preids.isEmpty()) {
            return true;
        }
    }
    return false;
}

bool VerificarNumeroPuertoBaseDatos(int puerto) {
    // 65536 does not fit in a port field; the old check let it through.
    return puerto >= 1024 && puerto <= 65535;
}

QString ValidarArchivoPrefijoTablas(const QString& texto) {
    QString resto;
    // The extension is not cut off first, so its letters can end up in the prefix: "7.ovs" loses
    // the leading digit and the dot and gives "ovs".
    for (const QChar c : texto.toLower()) {
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letra = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        // A table name cannot start with a digit: "2010 Census.ovs" gives "cen".
        if (letra || (digito && !resto.isEmpty())) {
            resto.append(c);
        }
    }
    // Cut only after filtering, so that dropped characters do not use up the three places: "A-1
    // b2" becomes "a1b2" and then "a1b".
    return resto.left(3);
}

}  // namespace ModFuncionesOV
