// The program's failure classes. Every failure derives from RuntimeException, which carries a
// message and the call stack at the moment it was raised (the crash report sends both).
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <vector>

class RuntimeException : public std::exception {
  public:
    explicit RuntimeException(QString message = {});
    ~RuntimeException() override = default;

    // The whole message, for the log and the crash report.
    const QString& Message() const { return message_; }
    // What a user may read of it: the message, less whatever codes a failure class adds to it.
    virtual QString Reason() const { return message_; }
    void SetMessage(const QString& message);
    // Symbolised frames of the stack captured when the failure was created.
    QStringList Stack() const;
    const char* what() const noexcept override { return what_.constData(); }

  private:
    QString message_;
    QByteArray what_;
    std::vector<void*> frames_;
};

// A statement refused by the database, or no database where one was needed.
class DBStructureException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
    DBStructureException(QString message, QString code, QString databaseMessage, QString sql);

    const QString& Code() const { return code_; }
    // The database's own reason, without the code and the statement.
    const QString& DatabaseMessage() const { return databaseMessage_; }
    const QString& Sql() const { return sql_; }
    // The database's reason in its own words, without the call-site code and the statement.
    QString Reason() const override;
    // The same failure text with every SQL string literal replaced by '?', for copies that leave
    // the machine (a statement may carry a password in a literal).
    QString RedactedMessage() const;
    // The database's primary result code (SQLITE_FULL, SQLITE_IOERR, ...), 0 when not known.
    int SqliteCode() const { return sqliteCode_; }
    // The failure ended the connection's open transaction: SQLite rolled back every unsaved change
    // with it.
    bool TransactionLost() const { return transactionLost_; }
    void SetDatabaseState(int sqliteCode, bool transactionLost);

  private:
    QString code_;
    QString databaseMessage_;
    QString sql_;
    int sqliteCode_ = 0;
    bool transactionLost_ = false;
};

// A file the program writes could not be written in full (a full disk, an I/O error); its words
// for the user are the message. Nothing of it was left behind.
class FileWriteException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// The program's own checks.
class ZuzidarIvedudException : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};

// Stand-ins for the failure classes of the platform the program was first written for; the
// display names of ErrorName cover them.
#define ORVENDA_RUNTIME_FAILURE(Name, Base) \
    class Name : public Base {              \
      public:                               \
        using Base::Base;                   \
    };
ORVENDA_RUNTIME_FAILURE(IllegalCastException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(InvalidParentException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(KeyChainException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(KeyNotFoundException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(NilObjectException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(OLEException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(OutOfBoundsException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(OutOfMemoryException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(RegistryAccessErrorException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(RegExException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(RegExSearchPatternException, RegExException)
ORVENDA_RUNTIME_FAILURE(ShellNotRunningException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(SOAPException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(StackOverflowException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(TypeMismatchException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(UnsupportedFormatException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(XmlDomException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(XmlException, RuntimeException)
ORVENDA_RUNTIME_FAILURE(XmlReaderException, RuntimeException)
#undef ORVENDA_RUNTIME_FAILURE
