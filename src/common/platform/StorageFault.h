// StorageFault: a full disk or an I/O error, wherever the program met it (a statement of the
// survey document, a file it writes), and the words that tell the user what failed, what was
// kept or lost, and what to do. The database's codes and texts stay out of those words (the
// failure's own message keeps them for the log and the crash report).
#pragma once

#include <QString>
#include <exception>

namespace StorageFault {

enum class Tipo { Ninguno, SinEspacio, ErrorDisco };

// SQLITE_FULL and SQLITE_IOERR (primary or extended codes).
Tipo DeSqlite(int code);
// The errno of a failed write: ENOSPC, EDQUOT and EFBIG leave no room, EIO is the disk's failure.
Tipo DeErrno(int code);
// A write into folder failed with errno code: what the errno tells, else whether the folder's
// file system has run out of room.
Tipo DeEscritura(int code, const QString& folder);
// Whether the file system of folder has no room left: no free bytes to speak of, or no free
// file (a system out of inodes refuses every new file while bytes are still free).
bool SinLugar(const QString& folder);
// A failure of the database layer (a DBStructureException with its code).
Tipo De(const std::exception& failure);

// The words for a change to the survey that could not be written; lost: SQLite rolled back every
// unsaved change with it.
QString TextoCambio(Tipo tipo, bool lost);
// The words for a file the program could not write (named as the user knows it); nothing of it
// was left behind.
QString TextoArchivo(Tipo tipo, const QString& nombre);
// Why a file the user knows as `nombre` was not written: the empty text when `reason` is empty,
// else the words of a full disk or an I/O error, or else `prefijo` (may be empty) and the reason.
QString TextoArchivoO(const QString& reason, Tipo tipo, const QString& nombre, const QString& prefijo);

// What the user reads of a failure that escaped a command: the words of a full disk or an I/O
// error, else the failure's own reason (never a call-site code or an encoded statement).
QString TextoParaUsuario(const std::exception& failure);
// The same for a failure that is a full disk or an I/O error; the empty text for any other.
QString TextoSiEsFallo(const std::exception& failure);
// The words of a full disk or an I/O error, else `otherwise` (an operation's own message).
QString TextoO(const std::exception& failure, const QString& otherwise);

}  // namespace StorageFault
