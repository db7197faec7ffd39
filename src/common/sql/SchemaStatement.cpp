#include "common/sql/SchemaStatement.h"

#include <QSet>

namespace SchemaStatement {

QString AsciiLower(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return text;
}

namespace {

struct Token {
    enum Kind { Word, Name, Literal, Symbol };
    Kind kind = Symbol;
    QString text;  // canonical: a bare word or a quoted name in lower case, anything else as written
    qsizetype begin = 0;
    qsizetype end = 0;
    bool Is(const char* word) const { return kind == Word && text == QLatin1String(word); }
};

// White space as SQLite's tokenizer takes it: these five alone. Any other character, a NO-BREAK
// SPACE among them, is part of a word for SQLite (every character beyond ASCII is), so that
// "integer\u00a0primary key" declares a column of type "integer\u00a0primary" that is no row id.
bool IsSqliteSpace(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

bool IsWordStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool IsWordPart(QChar c) {
    return IsWordStart(c) || c.isDigit() || c == QLatin1Char('$');
}

// The end of a quoted run that starts at `at` with `open` and ends with `close`, a doubled close
// standing for itself; the text's end for an unclosed one.
qsizetype QuotedEnd(const QString& sql, qsizetype at, QChar close, QString* inside) {
    qsizetype i = at + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            if (close != QLatin1Char(']') && i + 1 < sql.size() && sql.at(i + 1) == close) {
                *inside += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        *inside += sql.at(i++);
    }
    return i;
}

QList<Token> Tokens(const QString& sql) {
    static const QStringList kPairs = {QStringLiteral("||"), QStringLiteral("<="), QStringLiteral(">="),
                                       QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("=="),
                                       QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("->")};
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (IsSqliteSpace(c)) {
            ++i;
            continue;
        }
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype feed = sql.indexOf(QLatin1Char('\n'), i);
            i = feed < 0 ? n : feed + 1;
            continue;
        }
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            continue;
        }
        Token token;
        token.begin = i;
        QString inside;
        if (c == QLatin1Char('\'') || ((c == QLatin1Char('x') || c == QLatin1Char('X')) && i + 1 < n &&
                                       sql.at(i + 1) == QLatin1Char('\''))) {
            const qsizetype quote = c == QLatin1Char('\'') ? i : i + 1;
            i = QuotedEnd(sql, quote, QLatin1Char('\''), &inside);
            token.kind = Token::Literal;
            token.text = sql.mid(token.begin, i - token.begin);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            i = QuotedEnd(sql, i, close, &inside);
            token.kind = Token::Name;
            token.text = AsciiLower(inside);
        } else if (IsWordStart(c)) {
            while (i < n && IsWordPart(sql.at(i))) {
                ++i;
            }
            token.kind = Token::Word;
            token.text = AsciiLower(sql.mid(token.begin, i - token.begin));
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.') ||
                             ((sql.at(i) == QLatin1Char('+') || sql.at(i) == QLatin1Char('-')) &&
                              (sql.at(i - 1) == QLatin1Char('e') || sql.at(i - 1) == QLatin1Char('E'))))) {
                ++i;
            }
            token.kind = Token::Literal;
            token.text = sql.mid(token.begin, i - token.begin);
        } else {
            const qsizetype width = kPairs.contains(sql.mid(i, 2)) ? 2 : 1;
            i += width;
            token.text = sql.mid(token.begin, width);
        }
        token.end = i;
        tokens << token;
    }
    return tokens;
}

// A name written bare or quoted: its name; anything else stands for no name.
QString NameOf(const Token& token) {
    return token.kind == Token::Word || token.kind == Token::Name ? token.text : QString();
}

// A quoted name stays apart from a bare word of the same letters: "check" in quotes is a name.
QString Canonical(const QList<Token>& tokens, qsizetype first, qsizetype last) {
    QStringList texts;
    for (qsizetype i = first; i < last; ++i) {
        const Token& token = tokens.at(i);
        texts << (token.kind == Token::Name ? QLatin1Char('"') + token.text + QLatin1Char('"') : token.text);
    }
    return texts.join(QLatin1Char(' '));
}

// A run of SQLite's white space made one blank; a character that looks blank but is part of a
// word for SQLite spelled out by its code ("<U+00A0>"), so that a message names what differs.
QString ShownWritten(const QString& text) {
    QString shown;
    bool blank = false;
    for (const QChar c : text) {
        if (IsSqliteSpace(c)) {
            blank = true;
            continue;
        }
        if (blank && !shown.isEmpty()) {
            shown += QLatin1Char(' ');
        }
        blank = false;
        if (c.isSpace() || c.category() == QChar::Other_Format) {
            shown += QStringLiteral("<U+%1>").arg(
                QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        } else {
            shown += c;
        }
    }
    return shown;
}

QString Written(const QString& sql, const QList<Token>& tokens, qsizetype first, qsizetype last) {
    if (first >= last) {
        return {};
    }
    return ShownWritten(sql.mid(tokens.at(first).begin, tokens.at(last - 1).end - tokens.at(first).begin));
}

// Where the statement goes on after "CREATE [word] kind", a word of `words` before the kind
// setting *said; -1 for a statement of another kind.
qsizetype AfterKind(const QList<Token>& tokens, const char* kind, std::initializer_list<const char*> words,
                    bool* said) {
    qsizetype at = 0;
    if (at < tokens.size() && tokens.at(at).Is("create")) {
        ++at;
    }
    for (const char* word : words) {
        if (at < tokens.size() && tokens.at(at).Is(word)) {
            *said = true;
            ++at;
            break;
        }
    }
    return at < tokens.size() && tokens.at(at).Is(kind) ? at + 1 : -1;
}

// Where a statement's name stands after its keywords: the object's name, a schema's name before a
// dot left out. -1 when there is none.
qsizetype SkipToName(const QList<Token>& tokens, qsizetype at, QString* name) {
    if (at + 2 < tokens.size() && tokens.at(at).Is("if") && tokens.at(at + 1).Is("not") &&
        tokens.at(at + 2).Is("exists")) {
        at += 3;
    }
    if (at + 2 < tokens.size() && tokens.at(at + 1).text == QLatin1String(".")) {
        at += 2;
    }
    if (at >= tokens.size() || NameOf(tokens.at(at)).isEmpty()) {
        return -1;
    }
    *name = NameOf(tokens.at(at));
    return at + 1;
}

// The index of the parenthesis that closes the one at `open`, or -1.
qsizetype Closing(const QList<Token>& tokens, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens.at(i).text == QLatin1String("(") && tokens.at(i).kind == Token::Symbol) {
            ++depth;
        } else if (tokens.at(i).text == QLatin1String(")") && tokens.at(i).kind == Token::Symbol) {
            if (--depth == 0) {
                return i;
            }
        }
    }
    return -1;
}

bool IsTableConstraint(const Token& token) {
    return token.Is("constraint") || token.Is("primary") || token.Is("unique") || token.Is("check") ||
           token.Is("foreign");
}

// Where a column definition's constraints begin after its type.
bool StartsColumnConstraint(const Token& token) {
    static const QSet<QString> kStarts = {
        QStringLiteral("constraint"), QStringLiteral("primary"), QStringLiteral("not"),
        QStringLiteral("null"),       QStringLiteral("unique"),  QStringLiteral("check"),
        QStringLiteral("default"),    QStringLiteral("collate"), QStringLiteral("references"),
        QStringLiteral("generated"),  QStringLiteral("as"),
    };
    return token.kind == Token::Word && kStarts.contains(token.text);
}

// The bare words of tokens[first, last) outside parentheses.
void WordsOutsideParentheses(const QList<Token>& tokens, qsizetype first, qsizetype last,
                             QStringList* words) {
    int depth = 0;
    for (qsizetype i = first; i < last; ++i) {
        const Token& token = tokens.at(i);
        if (token.kind == Token::Symbol && token.text == QLatin1String("(")) {
            ++depth;
        } else if (token.kind == Token::Symbol && token.text == QLatin1String(")")) {
            --depth;
        } else if (depth == 0 && token.kind == Token::Word && !words->contains(token.text)) {
            *words << token.text;
        }
    }
}

}  // namespace

QString CanonicalText(const QString& sql) {
    const QList<Token> tokens = Tokens(sql);
    return Canonical(tokens, 0, tokens.size());
}

QStringList ConstraintWords(const Part& part) {
    QStringList words;
    const QList<Token> tokens = Tokens(part.written);
    qsizetype first = 0;
    if (!part.column.isEmpty()) {
        // The name, then the type's words up to the first constraint.
        first = 1;
        while (first < tokens.size() && !StartsColumnConstraint(tokens.at(first))) {
            ++first;
        }
    }
    WordsOutsideParentheses(tokens, first, tokens.size(), &words);
    return words;
}

Table ReadTable(const QString& sql) {
    Table table;
    const QList<Token> tokens = Tokens(sql);
    bool temporary = false;
    qsizetype at = AfterKind(tokens, "table", {"temp", "temporary"}, &temporary);
    if (at < 0) {
        return table;
    }
    at = SkipToName(tokens, at, &table.name);
    if (at < 0 || at >= tokens.size() || tokens.at(at).text != QLatin1String("(")) {
        return table;
    }
    const qsizetype close = Closing(tokens, at);
    if (close < 0) {
        return table;
    }
    // The definitions between the parentheses, split at the commas outside any inner ones.
    qsizetype start = at + 1;
    int depth = 0;
    for (qsizetype i = at + 1; i <= close; ++i) {
        const Token& token = tokens.at(i);
        if (token.kind == Token::Symbol && token.text == QLatin1String("(")) {
            ++depth;
        } else if (token.kind == Token::Symbol && token.text == QLatin1String(")") && i < close) {
            --depth;
        } else if (depth == 0 && (i == close || token.text == QLatin1String(","))) {
            if (start == i) {
                return table;
            }
            Part part;
            part.written = Written(sql, tokens, start, i);
            if (IsTableConstraint(tokens.at(start))) {
                part.canonical = Canonical(tokens, start, i);
                table.constraints << part;
            } else {
                part.column = NameOf(tokens.at(start));
                if (part.column.isEmpty()) {
                    return table;
                }
                const QString rest = Canonical(tokens, start + 1, i);
                part.canonical = rest.isEmpty() ? part.column : part.column + QLatin1Char(' ') + rest;
                table.columns << part;
            }
            start = i + 1;
        }
    }
    table.options = Canonical(tokens, close + 1, tokens.size());
    table.read = !table.columns.isEmpty();
    return table;
}

Index ReadIndex(const QString& sql) {
    Index index;
    const QList<Token> tokens = Tokens(sql);
    qsizetype at = AfterKind(tokens, "index", {"unique"}, &index.unique);
    if (at < 0) {
        return index;
    }
    at = SkipToName(tokens, at, &index.name);
    if (at < 0 || at + 1 >= tokens.size() || !tokens.at(at).Is("on") || NameOf(tokens.at(at + 1)).isEmpty()) {
        return index;
    }
    index.table = NameOf(tokens.at(at + 1));
    index.columns = Canonical(tokens, at + 2, tokens.size());
    index.written = Written(sql, tokens, 0, tokens.size());
    index.read = !index.columns.isEmpty();
    return index;
}

}  // namespace SchemaStatement
