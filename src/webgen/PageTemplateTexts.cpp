/*
 * Fills the placeholders of an HTML page in one pass, escaping each value for the spot where it
 * lands. Fill turns the options into a lower-case lookup table and hands it to a Reader, whose
 * loop tries a placeholder at each position and otherwise copies page text and moves a small HTML
 * state machine on. PlaceOf turns the machine's state into the Place that Escaped needs, so a
 * wrong state means wrong escaping. Filled values go straight to the output and are not read
 * again: a value holding "%%name%%" fills nothing, and its characters cannot change the state.
 */
#include "webgen/PageTemplateTexts.h"

#include <QHash>

namespace PageTemplateTexts {

namespace {

bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool IsAsciiLetterOrDigit(char32_t c) {
    return IsAsciiLetter(c) || (c >= U'0' && c <= U'9');
}

// A no-break space is deliberately not among these: HTML ends neither a tag's name nor an unquoted
// value at one.
bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

// Writes the code point in hexadecimal: "%" is 0x25 and becomes "&#x25;".
QString Reference(char32_t c) {
    return QStringLiteral("&#x%1;").arg(QString::number(static_cast<uint>(c), 16).toUpper());
}

// The value's characters, each kept or written by `write`.
template <typename Write>
QString Each(const QString& value, Write write) {
    QString out;
    out.reserve(value.size());
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF reaches write as one code point
    // and gives one reference; references to its two halves would not be read as that character.
    for (const char32_t c : value.toUcs4()) {
        write(c, out);
    }
    return out;
}

// The states of the reading that matter for where a placeholder stands.
enum class State {
    Data,
    Rcdata,   // title, textarea: text until the element's end tag
    RawText,  // script, style: nothing but the element's end tag means anything
    Comment,
    Bogus,  // <!DOCTYPE ...>, <? ... >
    TagName,
    InTag,
    BeforeValue,
    DoubleQuoted,
    SingleQuoted,
    Unquoted,
};

Place PlaceOf(State state) {
    switch (state) {
        case State::Data:
        case State::Rcdata:
            return Place::Text;
        case State::RawText:
            return Place::ScriptOrStyle;
        case State::Comment:
            return Place::Comment;
        case State::DoubleQuoted:
        case State::SingleQuoted:
            return Place::QuotedAttribute;
        case State::BeforeValue:
        case State::Unquoted:
            return Place::UnquotedAttribute;
        case State::Bogus:
        case State::TagName:
        case State::InTag:
            // HTML reads no references in these three states, so they share the place with the
            // narrowest set of kept characters.
            break;
    }
    return Place::Tag;
}

// Reads one page once: i_ is never set back. It holds the page and the table by reference, so both
// must outlive it.
class Reader {
  public:
    Reader(const QString& page, const QHash<QString, QString>& texts) : page_(page), texts_(texts) {}

    QString Filled() {
        out_.reserve(page_.size());
        // Ends because each turn moves i_ on by at least one character; a new path through Step
        // must do so too.
        while (i_ < page_.size()) {
            if (!TakePlaceholder()) {
                Step();
            }
        }
        return out_;
    }

  private:
    bool At(QStringView text) const {
        return QStringView(page_).mid(i_).startsWith(text, Qt::CaseInsensitive);
    }

    // A placeholder of one of the options at the reading position: its value in its place.
    bool TakePlaceholder() {
        if (!At(u"%%")) {
            return false;
        }
        // The search starts behind the opening "%%", so that pair is not taken for its own end.
        // "%%%%" gives an empty name, which Fill never puts in the table.
        const qsizetype end = page_.indexOf(QLatin1String("%%"), i_ + 2);
        if (end < 0) {
            return false;
        }
        const auto value = texts_.constFind(page_.mid(i_ + 2, end - i_ - 2).toLower());
        if (value == texts_.constEnd()) {
            // Step now copies a single "%", so the "%%" found as the end can still open a
            // placeholder. With only "lang" known, "%%foo%%lang%%" keeps "%%foo" and fills
            // "%%lang%%".
            return false;
        }
        out_ += Escaped(*value, PlaceOf(state_));
        // In lang=%%code%% the placeholder itself begins the value, so a quote right after it
        // belongs to the value and must not open a quoted one.
        if (state_ == State::BeforeValue) {
            state_ = State::Unquoted;
        }
        i_ = end + 2;
        return true;
    }

    // Copies one character (or a comment's opening or closing) and follows it.
    void Step() {
        const QChar c = page_.at(i_);
        switch (state_) {
            case State::Data:
                // Tested before the "<!" below, or a comment would be read as Bogus and end at its
                // first ">".
                if (At(u"<!--")) {
                    Copy(4, State::Comment);
                    return;
                }
                if (c == QLatin1Char('<')) {
                    const QChar next = i_ + 1 < page_.size() ? page_.at(i_ + 1) : QChar();
                    if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
                        Copy(1, State::Bogus);
                        return;
                    }
                    // Without a letter behind it, as in "1 < 2", the "<" is plain text and is
                    // copied as such.
                    if (StartsTag(i_ + 1)) {
                        return;
                    }
                }
                break;
            case State::Rcdata:
            case State::RawText:
                // Only the element's own end tag leaves its content. EndsName keeps "</scripts>"
                // from ending a script, as the name runs on.
                if (c == QLatin1Char('<') && At(QStringLiteral("</") + element_) &&
                    EndsName(i_ + 2 + element_.size()) && StartsTag(i_ + 1)) {
                    return;
                }
                break;
            case State::Comment:
                if (At(u"-->")) {
                    Copy(3, State::Data);
                    return;
                }
                break;
            case State::Bogus:
                if (c == QLatin1Char('>')) {
                    Copy(1, State::Data);
                    return;
                }
                break;
            case State::TagName:
                if (c == QLatin1Char('>')) {
                    EndTag();
                    return;
                }
                if (IsBlank(c) || c == QLatin1Char('/')) {
                    state_ = State::InTag;
                } else {
                    // Lower case, since EndTag compares with lower-case names: "<SCRIPT>" must
                    // also start RawText.
                    tagName_ += c.toLower();
                }
                break;
            case State::InTag:
                if (c == QLatin1Char('>')) {
                    EndTag();
                    return;
                }
                if (c == QLatin1Char('=')) {
                    state_ = State::BeforeValue;
                }
                break;
            case State::BeforeValue:
                if (c == QLatin1Char('>')) {
                    EndTag();
                    return;
                }
                // Blanks after the "=" keep this state, so the quote in title = "x" still opens
                // the value.
                if (c == QLatin1Char('"')) {
                    state_ = State::DoubleQuoted;
                } else if (c == QLatin1Char('\'')) {
                    state_ = State::SingleQuoted;
                } else if (!IsBlank(c)) {
                    state_ = State::Unquoted;
                }
                break;
            case State::DoubleQuoted:
                // A ">" in here is part of the value: in title="a>b" only the quote leads back to
                // InTag.
                if (c == QLatin1Char('"')) {
                    state_ = State::InTag;
                }
                break;
            case State::SingleQuoted:
                if (c == QLatin1Char('\'')) {
                    state_ = State::InTag;
                }
                break;
            case State::Unquoted:
                if (c == QLatin1Char('>')) {
                    EndTag();
                    return;
                }
                if (IsBlank(c)) {
                    state_ = State::InTag;
                }
                break;
        }
        // state_ may have changed just above: a quote, "=" or blank is copied together with the
        // step to the state it starts.
        Copy(1, state_);
    }

    void Copy(qsizetype count, State next) {
        out_ += QStringView(page_).mid(i_, count);
        i_ += count;
        state_ = next;
    }

    // A start tag ("<a") or an end tag ("</a") at `from` (just after the "<"): the "<" is copied
    // and the tag's name read from here on. False when no tag starts there.
    bool StartsTag(qsizetype from) {
        endTag_ = from < page_.size() && page_.at(from) == QLatin1Char('/');
        const qsizetype name = endTag_ ? from + 1 : from;
        if (name >= page_.size() || !IsAsciiLetter(page_.at(name).unicode())) {
            return false;
        }
        tagName_.clear();
        // i_ still stands on the "<", so this copies one character for "<a" and two for "</a";
        // callers must pass i_ + 1.
        Copy(name - i_, State::TagName);
        return true;
    }

    bool EndsName(qsizetype at) const {
        return at >= page_.size() || IsBlank(page_.at(at)) || page_.at(at) == QLatin1Char('/') ||
               page_.at(at) == QLatin1Char('>');
    }

    // The ">" of a tag: what follows a script, style, title or text area start tag is that
    // element's content.
    void EndTag() {
        // An end tag leads back to Data whatever its name, or "</script>" would start script
        // content again.
        State next = State::Data;
        if (!endTag_ && (tagName_ == QLatin1String("script") || tagName_ == QLatin1String("style"))) {
            next = State::RawText;
        } else if (!endTag_ &&
                   (tagName_ == QLatin1String("title") || tagName_ == QLatin1String("textarea"))) {
            next = State::Rcdata;
        }
        if (next != State::Data) {
            element_ = tagName_;
        }
        Copy(1, next);
    }

    const QString& page_;
    const QHash<QString, QString>& texts_;
    QString out_;
    // The next character to read; everything before it is already in out_, copied or filled.
    qsizetype i_ = 0;
    State state_ = State::Data;
    QString tagName_;
    bool endTag_ = false;
    QString element_;  // the element whose end tag ends Rcdata or RawText
};

}  // namespace

QString Escaped(const QString& value, Place place) {
    switch (place) {
        case Place::Text:
        case Place::QuotedAttribute:
        case Place::Comment:
            // A character written as a reference returns at once; break leads to the plain copy at
            // the end.
            return Each(value, [place](char32_t c, QString& out) {
                switch (c) {
                    case U'&':
                        out += QLatin1String("&amp;");
                        return;
                    case U'<':
                        out += QLatin1String("&lt;");
                        return;
                    case U'>':
                        out += QLatin1String("&gt;");
                        return;
                    case U'"':
                        out += QLatin1String("&quot;");
                        return;
                    case U'\'':
                    case U'%':
                    case U'#':
                        out += Reference(c);
                        return;
                    case U'-':
                        // "--" would end a comment early.
                        if (place == Place::Comment) {
                            out += Reference(c);
                            return;
                        }
                        break;
                    default:
                        break;
                }
                out += QString::fromUcs4(&c, 1);
            });
        case Place::UnquotedAttribute:
            return Each(value, [](char32_t c, QString& out) {
                if (IsAsciiLetterOrDigit(c) || c == U'-' || c == U'.' || c == U'_') {
                    // Only ASCII gets here, so the narrowing to 16 bits loses nothing.
                    out += QChar(static_cast<char16_t>(c));
                } else {
                    out += Reference(c);
                }
            });
        case Place::Tag:
        case Place::ScriptOrStyle:
            break;
    }
    const bool inTag = place == Place::Tag;
    // Characters not kept are dropped without a substitute. In a tag, x="1" becomes x1; in a
    // script, "It's" becomes "Its". Letters of any alphabet pass in a script, but only ASCII ones
    // in a tag.
    return Each(value, [inTag](char32_t c, QString& out) {
        const bool kept = inTag ? IsAsciiLetterOrDigit(c) || c == U'-' || c == U'_'
                                : QChar::isLetterOrNumber(c) || c == U' ' || c == U'.' || c == U',' ||
                                      c == U'-' || c == U'_';
        if (kept) {
            out += QString::fromUcs4(&c, 1);
        }
    });
}

QString Fill(const QString& page, const QList<std::pair<QString, QString>>& texts) {
    // Keys are lower case because TakePlaceholder looks names up in lower case; the Reader only
    // refers to this table.
    QHash<QString, QString> byName;
    for (const auto& [name, value] : texts) {
        // The first of two options of one name counts, as the replacements in order had it.
        if (!name.isEmpty() && !byName.contains(name.toLower())) {
            byName.insert(name.toLower(), value);
        }
    }
    return Reader(page, byName).Filled();
}

}  // namespace PageTemplateTexts
