// SuperiorMetodosBD: the base of every table-access class. A table object holds a reference to
// the document's open connection (it never opens, commits or closes it), keeps no rows between
// calls, and sends every statement through the SQL runners with the statement's call-site code.
#pragma once

#include <QString>
#include <memory>
#include <type_traits>

#include "common/Database.h"
#include "common/Exceptions.h"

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

protected:
    // Store the statement in Query and run it with the class's call-site code. Without a
    // connection they raise NilObjectException before anything runs.
    void Ejecutar(const QString& sql, const QString& code, const SqlParams& params = {});
    std::unique_ptr<RecordSet> Seleccionar(const QString& sql, const QString& code,
                                           const SqlParams& params = {});
    // The first column of the first row as an integer (0 without rows or for NULL).
    qint64 EnteroDe(const QString& sql, const QString& code, const SqlParams& params = {});
    // "SELECT max(column) as n FROM table" + 1; 1 for an empty table.
    int Autonumerico(const QString& table, const QString& column, const QString& code);

    // Makes the statements of one operation a unit inside the document's open transaction: unless
    // Release() is reached, leaving the scope (a refused statement) rolls them all back, so an
    // operation never leaves half of its rows behind and the user's other unsaved work stays.
    class OperationSavepoint {
      public:
        explicit OperationSavepoint(SuperiorMetodosBD& owner);
        ~OperationSavepoint();
        OperationSavepoint(const OperationSavepoint&) = delete;
        OperationSavepoint& operator=(const OperationSavepoint&) = delete;
        void Release();

      private:
        SuperiorMetodosBD& owner_;
        bool open_ = true;
    };

    // Runs the writes of one operation as a unit (see OperationSavepoint). Work may return a
    // status: a negative one undoes the writes too, and is passed on.
    template <class Work>
    auto AsOneChange(Work&& work) {
        OperationSavepoint savepoint(*this);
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
    QString Query;
    bool ConstructorSucceeded = false;
    std::unique_ptr<RecordSet> rs;
};
