/*
 * Keeps the pieces in one process-wide hash under case-folded names and serves them as bytes or as
 * filtered text. Replace hands its pieces to ReplaceInStoreOrder, the one place that changes the
 * hash. Pieces are fetched through Lookup; FilterMasterComment then decodes, picks a section and
 * strips comments, and the table queries search its result line by line. Nothing is locked, so
 * filling must be finished before other threads read.
 */
#include "common/text/NamedTextPieces.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/platform/ModFuncionesOV.h"

namespace NamedTextPieces {

namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// source files initialise.
Dictionary& FileDict() {
    static Dictionary pieces;
    return pieces;
}

QString KeyOf(const QString& name) {
    return name.toCaseFolded();
}

// The reference points into the hash and is valid only until the next replacement.
const QByteArray& Lookup(const QString& name) {
    const auto it = FileDict().constFind(KeyOf(name));
    if (it == FileDict().constEnd()) {
        // This call has to throw: if it returned, the end iterator would be dereferenced below.
        ModFuncionesOV::RaiseErr(QStringLiteral("Framework Fatal Error - ") + name +
                                 QStringLiteral(" not found"));
    }
    return it.value();
}

}  // namespace

void Replace(const Dictionary& pieces) {
    QList<Piece> list;
    list.reserve(pieces.size());
    for (auto it = pieces.constBegin(); it != pieces.constEnd(); ++it) {
        list.append({it.key(), it.value()});
    }
    ReplaceInStoreOrder(list);
}

void ReplaceInStoreOrder(const QList<Piece>& pieces) {
    Dictionary folded;
    folded.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        // insert overwrites an equal key, which is what lets the later piece win.
        folded.insert(KeyOf(piece.first), piece.second);
    }
    FileDict() = std::move(folded);
}

bool Contains(const QString& name) {
    return FileDict().contains(KeyOf(name));
}

qsizetype Count() {
    return FileDict().size();
}

QString RemoveInternalComments(const QString& text) {
    const QString marker = QStringLiteral("#>");
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(marker, from);
        const qsizetype lineFeed = start < 0 ? -1 : text.indexOf(QLatin1Char('\n'), start + marker.size());
        if (lineFeed < 0) {
            break;
        }
        result += QStringView(text).mid(from, start - from);
        // The line feed goes with the comment, so what follows joins the text before it: "a #>
        // x\nb" becomes "a b".
        from = lineFeed + 1;
    }
    if (from == 0) {
        return text;
    }
    result += QStringView(text).mid(from);
    return result;
}

}  // namespace NamedTextPieces

namespace ModFuncionesOV {

QString FilterMasterComment(const QString& name, const QString& section) {
    QString text = QString::fromUtf8(NamedTextPieces::Lookup(name));
    if (!section.isEmpty()) {
        // Escaping keeps signs such as "." or "(" in a section name from acting as pattern
        // operators.
        const QString escaped = QRegularExpression::escape(section);
        const QRegularExpression block(QStringLiteral("\\[%1\\]\n(.*)\n\\[/%1\\]").arg(escaped),
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = block.match(text);
        if (match.hasMatch()) {
            text = match.captured(1);
        }
    }
    return NamedTextPieces::RemoveInternalComments(text);
}

QByteArray PieceBytes(const QString& name) {
    return NamedTextPieces::Lookup(name);
}

}  // namespace ModFuncionesOV

namespace gRutinasGlobales {

namespace {

QString CreateTableQuery(const QString& pieceName, const QString& key) {
    const QString piece = ModFuncionesOV::FilterMasterComment(pieceName);
    for (const QString& line : piece.split(QLatin1Char('\n'))) {
        // Only the first "=" splits the line, so a statement keeps its own, as in "ovusers =
        // CREATE TABLE ... CHARSET=utf8".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? line : line.left(equals)).trimmed();
        if (name.compare(key, Qt::CaseInsensitive) == 0) {
            return (equals < 0 ? line : line.mid(equals + 1)).trimmed();
        }
    }
    return {};
}

}  // namespace

QString MySQLCreateTableQuery(const QString& key) {
    return CreateTableQuery(QStringLiteral("MySQLCreateTable"), key);
}

QString PostgreSQLCreateTableQuery(const QString& key) {
    return CreateTableQuery(QStringLiteral("PostgreSQLCreateTable"), key);
}

}  // namespace gRutinasGlobales
