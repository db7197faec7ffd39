// SuperiorMetodosBD: the base of every table-access class. A table object holds a reference to
// the document's open connection (it never opens, commits or closes it), keeps no rows and no
// statement between calls, and sends every statement through the SQL runners with the
// statement's call-site code. Writes on a read-only document are refused before any SQL.
#pragma once

#include <QString>
#include <memory>
#include <type_traits>

#include "common/platform/Exceptions.h"
#include "common/sql/Database.h"
#include "common/sql/Savepoint.h"

// The table classes' own failure class; no operation raises it, but callers may name it.
class SQLiteErrorException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

class SuperiorMetodosBD {
  public:
    SuperiorMetodosBD() = default;
    explicit SuperiorMetodosBD(Database* db) : DBLite(db), ConstructorSucceeded(db != nullptr) {}
    virtual ~SuperiorMetodosBD() = default;

    // For text placed between single quotes in SQL: quotes doubled, NUL characters removed.
    static QString AddSlashesLite(const QString& text);
    // Texts are UTF-8 throughout; kept so callers read as the table classes always have.
    static QString EncodingTexto(const QString& text) { return text; }

    bool Succeeded() const { return ConstructorSucceeded; }

    // The program's refusal of a write on a read-only document.
    static QString kErrorArchivoSoloLectura();

  protected:
    // Run the statement with the class's call-site code. Without a connection they raise
    // NilObjectException before anything runs; Ejecutar on a read-only document raises
    // ZuzidarIvedudException with the program's read-only message.
    void Ejecutar(const QString& sql, const QString& code, const SqlParams& params = {});
    std::unique_ptr<RecordSet> Seleccionar(const QString& sql, const QString& code,
                                           const SqlParams& params = {});
    // "SELECT max(column) as n FROM table" + 1; 1 for an empty table.
    int Autonumerico(const QString& table, const QString& column, const QString& code);
    // The next id after the largest one: 1 for none, held below the integer limit.
    static int NextId(qint64 largest);

    // The savepoint of one operation's writes (see common/sql/Savepoint.h), after the read-only check:
    // unless released, leaving the scope undoes them.
    Savepoint BeginChange();
    // Runs the writes of one operation as a unit inside the document's open transaction: a refused statement
    // undoes all of them and nothing else. Work may return a status: a negative one undoes the writes too,
    // and is passed on.
    template <class Work>
    auto AsOneChange(Work&& work) {
        Savepoint savepoint = BeginChange();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            savepoint.Release();
        } else {
            auto status = work();
            if (status >= 0) {
                savepoint.Release();
            }
            return status;
        }
    }

    Database* DBLite = nullptr;
    bool ConstructorSucceeded = false;

  private:
    // The connection must exist; a read-only one refuses writes with the program's message.
    void RefuseReadOnly() const;
};
