// ModFuncionesOV, survey editing checks: what the editing windows ask before they write a change to
// the survey document. A question's name may not collide with another question or group; the
// entries of an editable answer list may not be empty and are confirmed when repeated; a change of
// structure in a document holding downloaded results is asked twice and then deletes the results.
// The checks that ask the user do so through the given message box service, before any write.
#pragma once

#include <QString>
#include <QStringList>

class Database;
class MessageBoxService;
class QObject;

namespace ModFuncionesOV {

QString kErrorExisteNombreRepetidoPregunta();
QString kTextoNoPuedeSerVacio();
QString kMensajeElValor();
QString kMensajeEstaDuplicadoEnLista();
QString kDeseasContinuar();
QString kEncuestaConDataCambioEstructura();
QString kEliminarDataSePerdera();

// 1 when the question may take the new name, -1 (after the stop box titled with the survey file's
// name) when a question or a matrix or ranking group already bears it. The same name in another
// letter case, or an empty one, is accepted without asking the document.
int VerificarPreguntaRepetidaEditando(const QString& anterior, const QString& nuevo, Database* db,
                                      const QString& archivoSurvey, MessageBoxService& boxes,
                                      QObject* parent = nullptr);

// The texts of an editable list's second column, row by row; the last row is the list's row for a
// new entry and is not checked. False for a list of fewer than two rows (silently), for an entry
// that is blank once trimmed (stop box) and for a repeated entry the user does not confirm.
bool VerificarTextoListaRepetido(const QStringList& textos, const QString& titulo, MessageBoxService& boxes,
                                 QObject* parent = nullptr);

// True when the structure may be changed now: at once without respondents; otherwise after Yes to
// both questions, and then every downloaded result is deleted (in the caller's transaction). No to
// either question deletes nothing.
bool VerificarEditarEstructuraConDatos(Database* db, MessageBoxService& boxes, QObject* parent = nullptr);

// The two questions of VerificarEditarEstructuraConDatos without the deletion, for commands that
// delete the results themselves inside their own savepoint, after every other check. True without a
// question when the document holds no respondent.
bool ConfirmarPerderResultados(Database* db, MessageBoxService& boxes, QObject* parent = nullptr);
bool HayResultados(Database* db);

// True when at least one page holds a question.
bool VerificarExistenPreguntas(Database* db);

// True for the ports a survey database may listen on here: 1024 to 65535.
bool VerificarNumeroPuertoBaseDatos(int puerto);

// A table-name prefix of at most three characters from a survey file's name: lower case, only
// digits and unaccented Latin letters, never starting with a digit (a prefix must be a plain
// identifier). Empty when nothing usable remains; the caller lengthens a short prefix.
QString ValidarArchivoPrefijoTablas(const QString& texto);

}  // namespace ModFuncionesOV
