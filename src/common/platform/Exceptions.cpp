/*
 * Failures record their message and raw return addresses when constructed; the addresses become
 * readable text only when Stack is called. The database failure keeps its parts separately, so
 * that different wordings can be built from them.
 */
#include "common/platform/Exceptions.h"

#include <execinfo.h>

#include "common/platform/PlatformServices.h"
#include "common/sql/ModExecutesQuerysSQLite.h"

#include <cstdlib>

namespace {
constexpr int kMaxFrames = 64;
}

RuntimeException::RuntimeException(QString message) : message_(std::move(message)) {
    // what() returns a pointer into these bytes, so they change together with message_, and
    // SetMessage invalidates a pointer taken earlier.
    what_ = message_.toUtf8();
    frames_.resize(kMaxFrames);
    const int depth = backtrace(frames_.data(), kMaxFrames);
    // Cut to the frames really captured; a stack deeper than kMaxFrames loses its outermost
    // callers.
    frames_.resize(depth > 0 ? static_cast<size_t>(depth) : 0);
}

void RuntimeException::SetMessage(const QString& message) {
    message_ = message;
    what_ = message_.toUtf8();
}

QStringList RuntimeException::Stack() const {
    QStringList lines;
    if (frames_.empty()) {
        return lines;
    }
    char** symbols = backtrace_symbols(frames_.data(), static_cast<int>(frames_.size()));
    if (symbols == nullptr) {
        return lines;
    }
    for (size_t i = 0; i < frames_.size(); ++i) {
        lines << QString::fromLocal8Bit(symbols[i]);
    }
    // backtrace_symbols allocates one block holding both the array and its strings, so a single
    // free releases everything.
    std::free(symbols);
    return lines;
}

DBStructureException::DBStructureException(QString message, QString code, QString databaseMessage,
                                           QString sql)
    : RuntimeException(std::move(message)),
      code_(std::move(code)),
      databaseMessage_(std::move(databaseMessage)),
      sql_(std::move(sql)) {}

// Set after construction; until then the code reads 0 and the transaction counts as kept.
void DBStructureException::SetDatabaseState(int sqliteCode, bool transactionLost) {
    sqliteCode_ = sqliteCode;
    transactionLost_ = transactionLost;
}

// With a code but no database message, the general sentence is returned even if Message() has
// text.
QString DBStructureException::Reason() const {
    if (!databaseMessage_.isEmpty()) {
        return databaseMessage_;
    }
    // A message of its own, unless it is a code: a statement's, or "DBNE2" for no database.
    if (code_.isEmpty() && !Message().isEmpty() && Message() != QLatin1String("DBNE2")) {
        return Message();
    }
    return LocalText("DBStructureException.kSinBaseDatos", "the survey's database could not be reached");
}

QString DBStructureException::RedactedMessage() const {
    if (code_.isEmpty()) {
        return Message();
    }
    // Rebuilt from the stored parts, leaving Message() and Sql() unchanged.
    return ModExecutesQuerysSQLite::FailureText(code_, databaseMessage_,
                                                ModExecutesQuerysSQLite::StripStringLiterals(sql_));
}
