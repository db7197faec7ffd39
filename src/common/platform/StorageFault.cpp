/*
 * Sorts failures into a full disk, a disk error or neither, and picks the words the user reads for
 * each. SQLite codes and errno values are first reduced to a Tipo, with the folder's free room as
 * a second source for failed writes. The text functions then turn that Tipo, or an exception that
 * carries a code, into a message about a survey change or about a file. No state is kept between
 * calls.
 */
#include "common/platform/StorageFault.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"

namespace StorageFault {

namespace {

// Below this much free room a folder's file system counts as full: a write that failed there ran
// out of it (the room a failed temporary file held is freed only when it is removed).
constexpr qint64 kRoomOfAFullDisk = 64 * 1024;

QString SinEspacioCambio() {
    return LocalText("StorageFault.kSinEspacioCambio",
                     "Error: There is not enough room on the disk to write this change into the survey. "
                     "Nothing was lost: the survey is as it was before the change, with all your unsaved "
                     "changes. Free some space and try again, or save the survey elsewhere with Save As.");
}

QString ErrorDiscoCambio() {
    return LocalText("StorageFault.kErrorDiscoCambio",
                     "Error: The disk failed while this change was being written into the survey. Nothing "
                     "was lost: the survey is as it was before the change, with all your unsaved changes. "
                     "Check the disk, then try again or save the survey elsewhere with Save As.");
}

// For a change that took the unsaved work with it; TextoCambio picks it by its lost flag, so the
// two wordings must not be swapped.
QString SinEspacioCambioPerdido() {
    return LocalText("StorageFault.kSinEspacioCambioPerdido",
                     "Error: There is not enough room on the disk to write this change into the survey. "
                     "The changes made since the survey was last saved were lost with it; the file holds "
                     "the survey as it was last saved. Free some space before you go on.");
}

QString ErrorDiscoCambioPerdido() {
    return LocalText("StorageFault.kErrorDiscoCambioPerdido",
                     "Error: The disk failed while this change was being written into the survey. The "
                     "changes made since the survey was last saved were lost with it; the file holds the "
                     "survey as it was last saved. Check the disk before you go on.");
}

// The text must keep its %1, where TextoArchivo puts the file's name.
QString SinEspacioArchivo() {
    return LocalText("StorageFault.kSinEspacioArchivo",
                     "Error: There is not enough room on the disk to write \"%1\". Nothing was lost: the "
                     "survey and whatever was at that place are as they were, and no part of the new file "
                     "was left behind. Free some space and try again, or choose another place.");
}

QString ErrorDiscoArchivo() {
    return LocalText("StorageFault.kErrorDiscoArchivo",
                     "Error: The disk failed while \"%1\" was being written. Nothing was lost: the survey "
                     "and whatever was at that place are as they were, and no part of the new file was "
                     "left behind. Check the disk, then try again or choose another place.");
}

}  // namespace

Tipo DeSqlite(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return Tipo::SinEspacio;
        case SQLITE_IOERR:
            return Tipo::ErrorDisco;
        default:
            return Tipo::Ninguno;
    }
}

Tipo DeErrno(int code) {
    switch (code) {
        case ENOSPC:
        // A used-up quota or a file over the size limit can occur while the disk itself has room;
        // both are still told as lack of space.
        case EDQUOT:
        case EFBIG:
            return Tipo::SinEspacio;
        case EIO:
            return Tipo::ErrorDisco;
        default:
            return Tipo::Ninguno;
    }
}

// The errno wins where it is clear. A short write may leave it at 0, and then the folder decides:
// 10 free blocks of 4096 bytes are 40960, under the 65536 limit, so the result is SinEspacio.
Tipo DeEscritura(int code, const QString& folder) {
    if (const Tipo tipo = DeErrno(code); tipo != Tipo::Ninguno) {
        return tipo;
    }
    return SinLugar(folder) ? Tipo::SinEspacio : Tipo::Ninguno;
}

// Counts the blocks open to ordinary users (f_bavail), not those kept for root. With blocks of
// 4096 bytes, 15 free ones (61440) count as full and 16 (65536) do not. A folder that cannot be
// queried counts as having room, so no full disk is claimed without evidence.
bool SinLugar(const QString& folder) {
    struct statvfs disk {};
    if (folder.isEmpty() || statvfs(QFile::encodeName(folder).constData(), &disk) != 0) {
        return false;
    }
    // A file system that counts no files at all (f_files 0) has no limit on them.
    return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize) < kRoomOfAFullDisk ||
           (disk.f_files > 0 && disk.f_favail == 0);
}

// An exception of another type gives Ninguno, a FileWriteException included, which TextoSiEsFallo
// handles by itself.
Tipo De(const std::exception& failure) {
    const auto* sql = dynamic_cast<const DBStructureException*>(&failure);
    return sql != nullptr ? DeSqlite(sql->SqliteCode()) : Tipo::Ninguno;
}

// Everything but ErrorDisco gets the words for lack of space, Ninguno too, so a caller must rule
// out Ninguno first, as TextoSiEsFallo does.
QString TextoCambio(Tipo tipo, bool lost) {
    if (tipo == Tipo::ErrorDisco) {
        return lost ? ErrorDiscoCambioPerdido() : ErrorDiscoCambio();
    }
    return lost ? SinEspacioCambioPerdido() : SinEspacioCambio();
}

QString TextoArchivo(Tipo tipo, const QString& nombre) {
    return (tipo == Tipo::ErrorDisco ? ErrorDiscoArchivo() : SinEspacioArchivo()).arg(nombre);
}

QString TextoArchivoO(const QString& reason, Tipo tipo, const QString& nombre, const QString& prefijo) {
    // An empty reason means success and is tested before tipo, so a written file never yields an
    // error text.
    if (reason.isEmpty()) {
        return {};
    }
    return tipo != Tipo::Ninguno ? TextoArchivo(tipo, nombre) : prefijo + reason;
}

QString TextoSiEsFallo(const std::exception& failure) {
    // This exception brings a finished message, which is passed on without looking at any code.
    if (const auto* file = dynamic_cast<const FileWriteException*>(&failure)) {
        return file->Message();
    }
    const auto* sql = dynamic_cast<const DBStructureException*>(&failure);
    if (sql == nullptr || DeSqlite(sql->SqliteCode()) == Tipo::Ninguno) {
        return {};
    }
    // TransactionLost decides whether the user is told that the unsaved changes are kept or gone.
    return TextoCambio(DeSqlite(sql->SqliteCode()), sql->TransactionLost());
}

QString TextoO(const std::exception& failure, const QString& otherwise) {
    const QString told = TextoSiEsFallo(failure);
    return told.isEmpty() ? otherwise : told;
}

// Goes from the most specific words to the least: the disk's, then a RuntimeException's reason,
// and what() only for other exceptions.
QString TextoParaUsuario(const std::exception& failure) {
    if (QString text = TextoSiEsFallo(failure); !text.isEmpty()) {
        return text;
    }
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&failure)) {
        return runtime->Reason();
    }
    return QString::fromLocal8Bit(failure.what());
}

}  // namespace StorageFault
