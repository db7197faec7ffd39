// PreguntasExportadas: the exported-questions file (".ove", structure 1020), which carries one
// question, or one matrix or ranking group with its rows, with the answer labels, from one survey
// into a page of another, as the element records of ElementosDiseno. Export builds the file whole
// in a private folder and puts it in place only when complete. Import treats the chosen file as
// outside input: it works on a private copy (upgraded there when it has an older layout, so the
// chosen file is never written), opened with the document's defensive settings, checks every
// integer it reads and refuses a damaged or foreign file with a message; then it checks the target
// page, asks about losing downloaded results last and writes everything in one savepoint.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "common/platform/Outcome.h"
#include "design/ElementosDiseno.h"

class Database;

namespace PreguntasExportadas {

// The one layout written; its number belongs to this file kind alone.
constexpr int kEstructura = 1020;

// What a file holds: a group (its name, title, style and rows) or one question.
struct Contenido {
    bool grupo = false;
    MatrizListaMenuDiseno matriz;
    PreguntaListaMenuDiseno pregunta;
};

// The question of the survey, or the whole group it is a row of: Done with code 1, or the
// stop box kErrorExportarPregunta with the status of the read that failed (0 or negative) as
// code. A preid below 1 reads nothing.
Outcome LeerDeEncuesta(Database* db, int preid, Contenido& contenido);
// The file name a save dialog proposes: the group's or the question's name without the
// characters a file name cannot hold, and ".ove".
QString NombrePropuesto(const Contenido& contenido);
// Writes the file: Done, or the stop box saying why it could not be written (nothing then left
// behind and an earlier file at that place untouched).
Outcome Escribir(const Contenido& contenido, const QString& destino);

// Reads a file. A file of structure 1018 or 1019 (or of the oldest layout, without a structure
// table) is upgraded on a private copy first; a file whose structure table names no structure is
// read as the current layout and, when it passes, comes with a warning saying so. A newer or an
// unknown structure (each told as such, with its number), a damaged file, missing tables or
// columns and values out of range are refused with a stop box titled titulo.
struct Lectura {
    bool ok = false;
    Contenido contenido;
    UserMessages mensajes;
};
Lectura Leer(const QString& archivo, const QString& titulo);

// Import into the page of the outline row tag, once the window has refused a locked survey and a
// read-only file: refused (nothing written) for a row that is no existing page, a final page and
// an empty file's content; then the results question; then the group, its rows and answers (or
// the question and its answers) last on the page, with names made unique, in one savepoint.
struct PeticionImportar {
    Database* db = nullptr;
    QString tag;
    QString titulo;
    ElementosDiseno::GraficoPreferido grafico;
    std::function<bool()> confirmarResultados;
};
// The new row (the question's tag, or "matriz" and the group id, and its page), or the refusal.
OutcomeWith<ElementosDiseno::FilaNueva> Importar(const PeticionImportar& peticion,
                                                 const Contenido& contenido);

// Where the export's dialog starts until a file was chosen in the run: "Common Questions" in the
// user's documents folder (the program's folder is not writable). Created when missing; empty
// when it cannot be.
QString CarpetaPropuesta();

QString kCarpetaExport();
QString kImportarPreguntaEnArchivoOVE();
QString kNombreArchivoPreguntaImportar();
QString kExportarPreguntaEnArchivoOVE();
// The file's structure (%1) is newer than this version's (%2).
QString kErrorArchivoPreguntasPosterior();
// The file's structure (%1) is older than any this version upgrades, or unknown.
QString kErrorArchivoPreguntasDesconocido();
// The file names no structure; it is read as this version's (%1).
QString kAvisoArchivoPreguntasSinEstructura();
QString kErrorImportarPregunta();
QString kErrorExportarPregunta();
QString kErrorArchivoPreguntasDanado();
QString kErrorEscribiendoArchivoPreguntas();
QString kErrorLeyendoArchivoPreguntas();
// %1 the temporary folder, %2 why it takes no file.
QString kCarpetaTemporalSinArchivo();

}  // namespace PreguntasExportadas
