/*
 * Moves one question, or one group with its rows, between surveys by way of a small SQLite file.
 * On export, LeerDeEncuesta fills a Contenido from the survey, and Escribir builds the file in a
 * temporary folder and copies the finished bytes to the target. On import, Leer copies the chosen
 * file, brings the copy to the current layout through Actualizar and turns its tables back into a
 * Contenido, which Importar then writes into a page. Contenido is the one record both directions
 * share, and its grupo flag decides whether matriz or pregunta holds the data. Leer never touches
 * the survey, so a file can be read and refused before Importar opens its savepoint.
 */
#include "design/PreguntasExportadas.h"
#include "design/OutlineIndex.h"
#include "document/DocumentChange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <climits>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/ReadableFile.h"
#include "common/platform/StagedExport.h"
#include "common/sql/Database.h"
#include "common/sql/RecordSet.h"
#include "common/sql/Savepoint.h"
#include "common/text/InputChecks.h"
#include "design/CopiarPegarEsquema.h"
#include "design/ModAccionesEsquema.h"
#include "design/NombresIguales.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionFileRows.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"
#include "document/SurveyEditingChecks.h"

namespace PreguntasExportadas {

namespace {

using ElementosDiseno::ClaseNombre;

// How many rows a file may hold: far beyond any question or group a survey has, and a bound on
// what a hostile file makes the import allocate and write.
constexpr int kMaximoFilas = 10000;

// Builds a list of exactly one stop message. Callers assign it to their message list, which
// replaces whatever the list held before.
UserMessages Parar(const QString& texto, const QString& titulo) {
    return {{texto, titulo, ModMensajes::kStopIcon}};
}

// ---- Writing ------------------------------------------------------------------------------------

// The file's tables of the current layout; the question table is the question rows' own.
QStringList Tablas() {
    // The order matters: Actualizar takes Tablas().first() to add the structure table to the
    // oldest layout, so verdcontrol has to stay the first entry.
    return {
        QStringLiteral("CREATE TABLE verdcontrol(verid integer primary key, descripcion text, valor text)"),
        QStringLiteral("CREATE TABLE resddatos (etiqueta text)"), QuestionFileRows::CreateTable(),
        QStringLiteral("CREATE TABLE predmatriznombre(nombre text, titulo text, estilo text)")};
}

// The three validation fields lie beside registro in the design record, so they are gathered here
// into the validation argument that Write takes. The fila flag is true for the rows of a group and
// false for a single question.
bool EscribirPregunta(Database& file, const PreguntaListaMenuDiseno& pregunta, bool fila) {
    return QuestionFileRows::Write(
        file, pregunta.registro,
        {pregunta.ValidacionID, pregunta.Valor1Validacion, pregunta.Valor2Validacion}, fila);
}

// Only the labels are stored, one row each in list order; LeerRespuestas gets that order back
// through rowid and fills the other member with 0. An empty list writes nothing and counts as
// success.
bool EscribirRespuestas(Database& file, const QList<RespuestaListaMenuDiseno>& respuestas) {
    for (const RespuestaListaMenuDiseno& respuesta : respuestas) {
        if (!file.Execute(QStringLiteral("INSERT INTO resddatos(etiqueta) VALUES(?)"),
                          {respuesta.Etiqueta})) {
            return false;
        }
    }
    return true;
}

// Runs inside the transaction that Escribir has opened and stops at the first statement that
// fails. It undoes nothing itself: the caller gives up the whole private file.
bool EscribirTablas(Database& file, const Contenido& contenido) {
    for (const QString& sql : Tablas()) {
        if (!file.Execute(sql)) {
            return false;
        }
    }
    // A NULL verid lets SQLite assign the key. The number can be joined into the statement because
    // it is a compile-time constant, and as valor is a text column it is stored as the text 1020.
    if (!file.Execute(
            QStringLiteral("INSERT INTO verdcontrol(verid, descripcion, valor) VALUES(NULL, 'estructura', ") +
            QString::number(kEstructura) + QLatin1Char(')'))) {
        return false;
    }
    // A single question leaves predmatriznombre empty, but the table still exists, because
    // TieneTablas asks for all three tables whatever the file holds.
    if (!contenido.grupo) {
        return EscribirPregunta(file, contenido.pregunta, false) &&
               EscribirRespuestas(file, contenido.pregunta.Respuestas);
    }
    const MatrizListaMenuDiseno& matriz = contenido.matriz;
    // A group without rows is refused before anything reads ArregloPreguntas.first(), which needs
    // a non-empty list. Such a file could not be read back either, since LeerTablas recognises a
    // group by the type of its question rows.
    if (matriz.ArregloPreguntas.isEmpty() ||
        !file.Execute(QStringLiteral("INSERT INTO predmatriznombre(nombre, titulo, estilo) VALUES(?, ?, ?)"),
                      {matriz.Nombre, matriz.Titulo, matriz.Estilo})) {
        return false;
    }
    // The scale is shared: it is carried once, from the first row.
    if (!EscribirRespuestas(file, matriz.ArregloPreguntas.first().Respuestas)) {
        return false;
    }
    for (const PreguntaListaMenuDiseno& fila : matriz.ArregloPreguntas) {
        if (!EscribirPregunta(file, fila, true)) {
            return false;
        }
    }
    return true;
}

// ---- Reading ------------------------------------------------------------------------------------

bool TieneTabla(Database& file, const QString& tabla) {
    // A count gives one row even when nothing matches, so an absent table shows as 0. A query that
    // fails is reported as an absent table too.
    auto rows = file.Select(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND tbl_name = ?"), {tabla});
    return rows && !rows->EndOfFile() && rows->Column(0).Int64Value() > 0;
}

// The oldest layout (no structure table) renamed into the 1018 one, and 1018 and 1019 brought to
// 1020, on the private copy. Any other structure is refused.
enum class Estructura { Lista, Refusada, Danada };
// Lista means the tables may now be read, perhaps with a warning added to mensajes. Refusada means
// the reason is already in mensajes. Danada adds no reason, and Leer supplies the general one.
Estructura Actualizar(Database& file, const QString& titulo, UserMessages& mensajes) {
    // Without verdcontrol the file must have all three tables under their oldest names. The
    // renamed file is marked 1018 and then falls through to the steps below, so it goes from no
    // structure to 1018 and on to 1020 in one call.
    if (!TieneTabla(file, QStringLiteral("verdcontrol"))) {
        for (const char* tabla : {"preguntas", "respuestas", "matriz"}) {
            if (!TieneTabla(file, QString::fromLatin1(tabla))) {
                return Estructura::Danada;
            }
        }
        // The renames, the new table and its row share one transaction, so the copy never carries
        // the 1018 mark with only some of its tables renamed.
        if (!file.Execute(QStringLiteral("BEGIN")) ||
            !file.Execute(QStringLiteral("ALTER TABLE preguntas RENAME TO preddatos")) ||
            !file.Execute(QStringLiteral("ALTER TABLE respuestas RENAME TO resddatos")) ||
            !file.Execute(QStringLiteral("ALTER TABLE matriz RENAME TO predmatriznombre")) ||
            !file.Execute(Tablas().first()) ||
            !file.Execute(QStringLiteral(
                "INSERT INTO verdcontrol(verid, descripcion, valor) VALUES(NULL, 'estructura', 1018)")) ||
            !file.Commit()) {
            return Estructura::Danada;
        }
    }
    // Zero stands for a file that names no structure. It remains when there is no row, and it is
    // set again when IntegerIn turns the value down, so text such as abc or a negative number ends
    // up here as well.
    int estructura = 0;
    auto row = file.Select(QStringLiteral("SELECT valor FROM verdcontrol WHERE descripcion = 'estructura'"));
    if (!row) {
        return Estructura::Danada;
    }
    if (!row->EndOfFile() && !QuestionFileRows::IntegerIn(row->Column(0), 0, INT_MAX, estructura)) {
        estructura = 0;
    }
    // The query is closed before the transaction and the ALTER TABLE statements below, so no read
    // is still open on the file while its tables change.
    row.reset();
    if (estructura == 0) {
        // A file that names no structure (no row, 0 or no number) is read as the current layout, by
        // column name: every table, column and value is checked as for any file, so what passes is
        // safe to import. The user is told what was found; a file that does not pass is refused as
        // damaged, without this notice.
        mensajes.append(
            {kAvisoArchivoPreguntasSinEstructura().arg(kEstructura), titulo, ModMensajes::kCautionIcon});
        return Estructura::Lista;
    }
    if (estructura == kEstructura) {
        return Estructura::Lista;
    }
    // With kEstructura at 1020, a file marked 1021 stops here and the message names 1021 first and
    // 1020 second, in the order of the two arg calls.
    if (estructura > kEstructura) {
        mensajes.append({kErrorArchivoPreguntasPosterior().arg(estructura).arg(kEstructura), titulo,
                         ModMensajes::kStopIcon});
        return Estructura::Refusada;
    }
    // What is left here is below 1020 and not 0. Only 1018 and 1019 have an upgrade path, so 1017
    // is refused with its number in the message.
    if (estructura != 1018 && estructura != 1019) {
        mensajes.append({kErrorArchivoPreguntasDesconocido().arg(estructura).arg(kEstructura), titulo,
                         ModMensajes::kStopIcon});
        return Estructura::Refusada;
    }
    if (!file.Execute(QStringLiteral("BEGIN"))) {
        return Estructura::Danada;
    }
    // The column list decides, not the structure number: estilo is added only where it is lacking,
    // so 1018 and 1019 can share this loop. A table that is missing is passed over here and
    // refused later by TieneTablas. Rows that were already there get a NULL estilo.
    for (const char* tabla : {"preddatos", "predmatriznombre"}) {
        if (TieneTabla(file, QString::fromLatin1(tabla)) &&
            !QuestionFileRows::ColumnNames(file, QString::fromLatin1(tabla))
                 .contains(QStringLiteral("estilo")) &&
            !file.Execute(QStringLiteral("ALTER TABLE ") + QString::fromLatin1(tabla) +
                          QStringLiteral(" ADD estilo text"))) {
            file.Rollback();
            return Estructura::Danada;
        }
    }
    // The new number is committed together with the added columns, so a copy marked 1020 has had
    // both tables looked at.
    if (!file.Execute(QStringLiteral("UPDATE verdcontrol SET valor = ? WHERE descripcion = 'estructura'"),
                      {QString::number(kEstructura)}) ||
        !file.Commit()) {
        return Estructura::Danada;
    }
    return Estructura::Lista;
}

// The three tables, the answers' with its one column; false when one is missing.
bool TieneTablas(Database& file) {
    for (const char* tabla : {"preddatos", "resddatos", "predmatriznombre"}) {
        if (!TieneTabla(file, QString::fromLatin1(tabla))) {
            return false;
        }
    }
    // The answers' column is checked here because LeerRespuestas selects it by name. The columns
    // of predmatriznombre wait for LeerGrupo, since they matter only when the file holds a group.
    return QuestionFileRows::ColumnNames(file, QStringLiteral("resddatos"))
        .contains(QStringLiteral("etiqueta"));
}

// The answer labels, which every question of the file shares.
bool LeerRespuestas(Database& file, QList<RespuestaListaMenuDiseno>& respuestas) {
    auto rows = file.Select(QStringLiteral("SELECT etiqueta FROM resddatos ORDER BY rowid"));
    for (; rows && !rows->EndOfFile(); rows->MoveNext()) {
        // The check comes before the append, so 10000 labels are accepted and one more refuses the
        // whole file instead of cutting the list short.
        if (respuestas.size() >= kMaximoFilas) {
            return false;
        }
        respuestas.append({rows->Column(0).StringValue(), 0});
    }
    // Only a failed query gives null here. A table without labels is valid and leaves the list
    // empty, as for a question that has no answers.
    return rows != nullptr;
}

// Every question row, each with the file's answers; false for none or a bad one.
bool LeerPreguntas(Database& file, const QList<RespuestaListaMenuDiseno>& respuestas,
                   QList<PreguntaListaMenuDiseno>& preguntas) {
    QList<QuestionFileRows::Row> filas;
    if (!QuestionFileRows::Read(file, kMaximoFilas, filas)) {
        return false;
    }
    for (const QuestionFileRows::Row& fila : std::as_const(filas)) {
        PreguntaListaMenuDiseno pregunta;
        pregunta.registro = fila.registro;
        pregunta.ValidacionID = fila.validacion.codigo;
        pregunta.Valor1Validacion = fila.validacion.valor1;
        pregunta.Valor2Validacion = fila.validacion.valor2;
        // The reverse of the writing side, where the scale is stored once: each question gets the
        // same list back. Qt shares the list data until one of them is changed, so the copies cost
        // little.
        pregunta.Respuestas = respuestas;
        preguntas.append(pregunta);
    }
    return true;
}

// A group's name, title and style, its rows being the questions.
bool LeerGrupo(Database& file, const QList<PreguntaListaMenuDiseno>& preguntas, Contenido& contenido) {
    // A group has one header row, so only the first is read. Selecting every column and asking by
    // name afterwards lets a missing column be noticed without the query itself failing.
    auto rows = file.Select(QStringLiteral("SELECT * FROM predmatriznombre ORDER BY rowid LIMIT 1"));
    if (!rows || rows->EndOfFile() || !rows->HasField(QStringLiteral("nombre")) ||
        !rows->HasField(QStringLiteral("titulo"))) {
        return false;
    }
    contenido.matriz.Nombre = rows->Field(QStringLiteral("nombre")).StringValue();
    contenido.matriz.Titulo = rows->Field(QStringLiteral("titulo")).StringValue();
    // A file that names no structure skips the step that adds estilo, so the column may be absent
    // even at this point. The style is then left empty and the group is still accepted.
    contenido.matriz.Estilo = rows->HasField(QStringLiteral("estilo"))
                                  ? rows->Field(QStringLiteral("estilo")).StringValue()
                                  : QString();
    contenido.matriz.ArregloPreguntas = preguntas;
    return true;
}

// The rows of the current layout as records; false for anything missing or out of range.
bool LeerTablas(Database& file, Contenido& contenido) {
    QList<RespuestaListaMenuDiseno> respuestas;
    QList<PreguntaListaMenuDiseno> preguntas;
    // The order is needed: the tables are confirmed before they are queried, and the labels are
    // read before the questions because each question receives a copy of them.
    if (!TieneTablas(file) || !LeerRespuestas(file, respuestas) ||
        !LeerPreguntas(file, respuestas, preguntas)) {
        return false;
    }
    // The first row's type decides what the file is, and the loop holds the others to it. Calling
    // first() relies on LeerPreguntas returning false when there are no rows.
    contenido.grupo = QuestionTypes::EsGrupo(preguntas.first().registro.tipid);
    for (const PreguntaListaMenuDiseno& pregunta : std::as_const(preguntas)) {
        // A group's rows are all of a group's type, a single question's never.
        if (QuestionTypes::EsGrupo(pregunta.registro.tipid) != contenido.grupo) {
            return false;
        }
    }
    if (!contenido.grupo) {
        // Several rows belong together only as a group, so two ordinary questions in one file are
        // refused and not cut down to the first.
        if (preguntas.size() != 1) {
            return false;
        }
        contenido.pregunta = preguntas.first();
        return true;
    }
    return LeerGrupo(file, preguntas, contenido);
}

// The SQLite header is 16 bytes: the 15 characters of the text and a closing zero byte, which the
// explicit length takes in. A shorter file fails the comparison. This matters for an empty file,
// which SQLite would otherwise open as a new, empty database.
bool EsSqlite(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

}  // namespace

// This text is also a folder name: CarpetaPropuesta creates a folder with it under the user's
// documents. A changed or translated text therefore leads to a different folder.
QString kCarpetaExport() {
    return LocalText("ModAccionesEsquema.kCarpetaExport", "Common Questions");
}
QString kImportarPreguntaEnArchivoOVE() {
    return LocalText("ModAccionesEsquema.kImportarPreguntaEnArchivoOVE", "Import Question");
}
QString kNombreArchivoPreguntaImportar() {
    return LocalText("ModAccionesEsquema.kNombreArchivoPreguntaImportar", "Untitled");
}
QString kExportarPreguntaEnArchivoOVE() {
    return LocalText("ModAccionesEsquema.kExportarPreguntaEnArchivoOVE", "Export Question");
}
QString kErrorArchivoPreguntasPosterior() {
    return LocalText("ModAccionesEsquema.kErrorArchivoPreguntasPosterior",
                     "Error: This question was exported by a newer version of Orvenda Survey (file structure "
                     "%1; this version reads structures up to %2). Nothing was imported: update Orvenda "
                     "Survey to import it.");
}
QString kErrorArchivoPreguntasDesconocido() {
    return LocalText("ModAccionesEsquema.kErrorArchivoPreguntasDesconocido",
                     "Error: This exported-questions file has structure %1, which this version of Orvenda "
                     "Survey cannot read (it reads structures 1018 to %2). Nothing was imported.");
}
QString kAvisoArchivoPreguntasSinEstructura() {
    return LocalText("ModAccionesEsquema.kAvisoArchivoPreguntasSinEstructura",
                     "Warning: This exported-questions file does not say which structure it has. It was read "
                     "as structure %1, by the names of its columns, and passed every check: its question is "
                     "imported. Please check the imported question.");
}
QString kErrorImportarPregunta() {
    return LocalText("ccDiseno.kErrorImportarPregunta", "Error: Select a page to import");
}
QString kErrorExportarPregunta() {
    return LocalText("ccDiseno.kErrorExportarPregunta", "Error: Select a question to export");
}
QString kErrorArchivoPreguntasDanado() {
    return LocalText("ModAccionesEsquema.kErrorArchivoPreguntasDanado",
                     "Error: The file is damaged or is not an exported-questions file.");
}
QString kErrorEscribiendoArchivoPreguntas() {
    return LocalText("ModAccionesEsquema.kErrorEscribiendoArchivoPreguntas",
                     "Error: The exported-questions file could not be written.");
}

Outcome LeerDeEncuesta(Database* db, int preid, Contenido& contenido) {
    // Turns a table status into the result for the caller. Whatever does not count as written
    // becomes Failed with the stop message, whose title is left empty here.
    const auto estado = [](int status) {
        Outcome leido = OutcomeOfStatus(status);
        if (!leido.Written()) {
            leido.state = Outcome::State::Failed;
            leido.messages.append({kErrorExportarPregunta(), {}, ModMensajes::kStopIcon});
        }
        return leido;
    };
    if (preid < 1) {
        return estado(0);
    }
    Preguntas preguntas(db);
    // The question's type, or the table's negative code.
    const int codigo = preguntas.ObtenerTipID(preid);
    if (codigo < 0) {
        return estado(codigo);
    }
    const int tipid = codigo;
    Contenido leido;
    leido.grupo = QuestionTypes::EsGrupo(tipid);
    int status = 0;
    if (leido.grupo) {
        // The preid names only one row, so its group is looked up and read whole. When there is no
        // group id, the lookup's own 0 or negative code becomes the status; a lookup that gives -7
        // is reported as -7.
        const int matid = preguntas.ObtenerMatrizID(preid);
        status = matid > 0 ? ElementosDiseno::LeerMatriz(db, matid, leido.matriz) : matid;
    } else {
        status = ElementosDiseno::LeerPregunta(db, preid, leido.pregunta);
    }
    // The result is built in a local record and handed over only on success, so a failed read
    // leaves the caller's contenido as it was.
    if (status >= 1) {
        contenido = leido;
    }
    return estado(status);
}

QString NombrePropuesto(const Contenido& contenido) {
    const QString nombre = contenido.grupo ? contenido.matriz.Nombre : contenido.pregunta.registro.nombre;
    return ModFuncionesGenerales::ConvertirNombreArchivo(nombre) + QStringLiteral(".ove");
}

namespace {

// A file is worked on in a private temporary folder: where that cannot be made, or the file not
// written there, the words say where and why.
QString CarpetaTemporal(const QString& why) {
    return kCarpetaTemporalSinArchivo().arg(QDir::toNativeSeparators(QDir::tempPath()), why);
}

// For failures while the private file is being made or read back, before destino has been touched.
// The message joins the general error to the temporary folder and the reason.
Outcome NoSeArmo(const QString& why) {
    return WithMessage(Outcome::State::Failed,
                       kErrorEscribiendoArchivoPreguntas() + QLatin1Char('\n') + CarpetaTemporal(why),
                       ModMensajes::kStopIcon);
}

}  // namespace

QString kErrorLeyendoArchivoPreguntas() {
    return LocalText("ModAccionesEsquema.kErrorLeyendoArchivoPreguntas",
                     "Error: The exported-questions file could not be read.");
}

QString kCarpetaTemporalSinArchivo() {
    return LocalText("ModAccionesEsquema.kCarpetaTemporalSinArchivo",
                     "Orvenda Survey works on it in the temporary folder \"%1\", and that folder takes no "
                     "file: %2. Start Orvenda Survey with TMPDIR naming a folder of yours that takes files, "
                     "or ask the system's administrator to mend the temporary folder.");
}

Outcome Escribir(const Contenido& contenido, const QString& destino) {
    QTemporaryDir privada;
    if (!privada.isValid()) {
        return NoSeArmo(privada.errorString());
    }
    const QString armado = privada.filePath(QStringLiteral("export.ove"));
    {
        // The inner block closes the connection before the file is opened again below, so the
        // bytes read back are those of a committed and closed database.
        Database file;
        if (!file.Connect(armado, Database::OpenMode::Create) || !file.Execute(QStringLiteral("BEGIN")) ||
            !EscribirTablas(file, contenido) || !file.Commit()) {
            return NoSeArmo(file.ErrorMessage());
        }
    }
    QFile hecho(armado);
    if (!hecho.open(QIODevice::ReadOnly)) {
        return NoSeArmo(hecho.errorString());
    }
    // The returned text is both the verdict and the message: empty means the export is in place,
    // anything else is shown as it stands.
    const QString error = WriteWholeExportTold(destino, hecho.readAll(), QFileInfo(destino).fileName(),
                                               kErrorEscribiendoArchivoPreguntas() + QLatin1Char('\n'));
    return error.isEmpty() ? Done() : WithMessage(Outcome::State::Failed, error, ModMensajes::kStopIcon);
}

// The result starts with ok false, and each refusal returns early with a message. The steps go
// from cheap to costly: kind of file, copy, signature, integrity, structure, then contents.
Lectura Leer(const QString& archivo, const QString& titulo) {
    Lectura lectura;
    QTemporaryDir privada;
    const QString copia = privada.filePath(QStringLiteral("import.ove"));
    const QFileInfo info(archivo);
    if (const QString notAFile = ReadableFile::NotAFile(archivo); !notAFile.isEmpty()) {
        lectura.mensajes = Parar(notAFile, titulo);
        return lectura;
    }
    // The chosen file is only ever read: every change an old layout needs is made to this copy.
    if (!privada.isValid()) {
        lectura.mensajes = Parar(
            kErrorLeyendoArchivoPreguntas() + QLatin1Char('\n') + CarpetaTemporal(privada.errorString()),
            titulo);
        return lectura;
    }
    // The signature is tested on the copy, so the bytes that were checked are the bytes opened
    // next. The conditions run from left to right, and the copy must exist before EsSqlite can
    // read it.
    if (!info.isFile() || !QFile::copy(archivo, copia) || !EsSqlite(copia)) {
        lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
        return lectura;
    }
    // QFile::copy carries the permissions over, so a read-only original would give a copy that
    // cannot be upgraded.
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        // Declared inside the try block, so the connection is closed before privada goes out of
        // scope and deletes the folder with the copy.
        Database file;
        if (!file.Connect(copia, Database::OpenMode::ReadWrite)) {
            lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
            return lectura;
        }
        // quick_check returns the single row ok for a sound database and descriptions of the
        // problems otherwise. It runs before any table is changed or read, and its result is
        // released before the upgrade.
        auto check = file.Select(QStringLiteral("PRAGMA quick_check"));
        const bool sano =
            check && !check->EndOfFile() && check->Column(0).StringValue() == QLatin1String("ok");
        check.reset();
        if (!sano) {
            lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
            return lectura;
        }
        switch (Actualizar(file, titulo, lectura.mensajes)) {
            case Estructura::Refusada:
                return lectura;
            case Estructura::Danada:
                lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
                return lectura;
            case Estructura::Lista:
                break;
        }
        if (!LeerTablas(file, lectura.contenido)) {
            // LeerTablas fills the record as it goes: grupo may already be true when a later row
            // turns out to be of another kind. Clearing it keeps half-read data from the caller.
            lectura.contenido = {};
            // The assignment also drops the warning that Actualizar may have added, so a refused
            // file shows only the refusal.
            lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
            return lectura;
        }
    } catch (const RuntimeException&) {
        // Errors raised as RuntimeException while the copy is worked on end as the same refusal as
        // a damaged file, with the partly read record cleared.
        lectura.contenido = {};
        lectura.mensajes = Parar(kErrorArchivoPreguntasDanado(), titulo);
        return lectura;
    }
    lectura.ok = true;
    return lectura;
}

OutcomeWith<ElementosDiseno::FilaNueva> Importar(const PeticionImportar& peticion,
                                                 const Contenido& contenido) {
    OutcomeWith<ElementosDiseno::FilaNueva> resultado;
    Database* db = peticion.db;
    // The target: an existing page row, never a question's or a group's.
    const ModAccionesEsquema::Elemento elemento = ModAccionesEsquema::ElementoDeFila(peticion.tag);
    Paginas paginas(db);
    // An order below 1 means the page has no usable row, so a tag that has the form of a page is
    // refused when the page itself is not there.
    if (elemento.clase != ModAccionesEsquema::Elemento::Clase::Pagina ||
        paginas.ObtenerOrden(elemento.id) < 1) {
        resultado.state = Outcome::State::Refused;
        resultado.messages = Parar(kErrorImportarPregunta(), peticion.titulo);
        return resultado;
    }
    const int pagid = elemento.id;
    if (paginas.EsFinal(pagid)) {
        resultado.state = Outcome::State::Refused;
        resultado.messages = Parar(ModAccionesEsquema::kErrorImportarPreguntaPaginaFinal(), peticion.titulo);
        return resultado;
    }
    // The test is for a null name, as in a record that was never filled in. An empty name that is
    // not null passes. This return carries no message, since there is nothing to import.
    if (contenido.grupo ? contenido.matriz.ArregloPreguntas.isEmpty()
                        : contenido.pregunta.registro.nombre.isNull()) {
        return resultado;
    }
    // Asked once and kept, because the answer is needed three times: for the question, for the
    // deletion and for the announcement. After Borrar the survey could no longer give it.
    const bool conResultados = ModFuncionesOV::HayResultados(db);
    // A declined question returns before the savepoint, with nothing changed. When no
    // confirmarResultados is set, nobody is asked and the import goes on.
    if (conResultados && peticion.confirmarResultados && !peticion.confirmarResultados()) {
        return resultado;
    }
    Savepoint savepoint(db);
    // The results are deleted inside the savepoint, so an import that fails afterwards brings them
    // back through Undo.
    if (conResultados) {
        Resultados(db).Borrar();
    }
    int id = 0;
    if (contenido.grupo) {
        // Every name is made unique, the rows' among the survey's questions (rows of groups aside).
        MatrizListaMenuDiseno matriz = contenido.matriz;
        for (PreguntaListaMenuDiseno& fila : matriz.ArregloPreguntas) {
            fila.registro.nombre =
                ElementosDiseno::NombresIguales(db, fila.registro.nombre, ClaseNombre::Pregunta);
        }
        id = ElementosDiseno::EscribirMatriz(
            db, pagid, matriz, ElementosDiseno::NombresIguales(db, matriz.Nombre, ClaseNombre::Pregunta),
            peticion.grafico);
        // The outline tag of a group is the word and the id, such as matriz12. A question's tag
        // also carries its page: question 45 on page 3 gives 45-3.
        resultado.value.tag = QStringLiteral("matriz") + QString::number(id);
    } else {
        id = ElementosDiseno::EscribirPregunta(
            db, pagid, contenido.pregunta,
            ElementosDiseno::NombresIguales(db, contenido.pregunta.registro.nombre, ClaseNombre::Pregunta),
            peticion.grafico);
        resultado.value.tag = QString::number(id) + QLatin1Char('-') + QString::number(pagid);
    }
    if (id < 1) {
        savepoint.Undo();
        // A fresh result is returned because resultado already holds a tag built from the invalid
        // id.
        OutcomeWith<ElementosDiseno::FilaNueva> fallo;
        fallo.state = Outcome::State::Failed;
        fallo.messages = Parar(kErrorArchivoPreguntasDanado(), peticion.titulo);
        return fallo;
    }
    // The renumbering is done before Release, so the new row and the order of the page are kept
    // together.
    ModAccionesEsquema::ReorganizarIndicesPreguntas(db, pagid);
    savepoint.Release();
    resultado.state = Outcome::State::Done;
    resultado.value.pagid = pagid;
    // Announced only after Release, so whoever reacts to the change finds the finished rows. The
    // last argument tells them that the results were deleted as well.
    DocumentChange::Announce(db, OutlineIndex::Cambio(DocumentChange::Added, resultado.value.tag),
                             conResultados);
    return resultado;
}

QString CarpetaPropuesta() {
    const QString documentos = Platform::Paths().DocumentsFolder();
    if (documentos.isEmpty()) {
        return {};
    }
    const QString carpeta = QDir(documentos).filePath(kCarpetaExport());
    // mkpath also succeeds when the folder already exists, so repeated exports get the same folder
    // back.
    return QDir().mkpath(carpeta) ? carpeta : QString();
}

}  // namespace PreguntasExportadas
