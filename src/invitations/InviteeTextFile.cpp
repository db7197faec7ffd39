#include "invitations/InviteeTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "common/platform/PlatformServices.h"

namespace InviteeTextFile {

namespace {

constexpr QChar kQuote = QLatin1Char('"');
constexpr QChar kFeed = QLatin1Char('\n');

// Walks the text record by record; a record ends at a line feed outside quotes.
class Reader {
  public:
    Reader(const QString& text, QChar separator) : text_(text), separator_(separator) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    int Line() const { return line_; }

    // The next record's fields; its raw text in *raw. False, with the line of the opening quote,
    // when a quoted field runs to the end of the text.
    bool Next(QStringList* fields, QString* raw, int* openQuoteLine) {
        fields->clear();
        const qsizetype start = pos_;
        while (true) {
            QString field;
            if (!Field(&field, openQuoteLine)) {
                return false;
            }
            *fields << field;
            if (pos_ < text_.size() && text_.at(pos_) == separator_) {
                ++pos_;
                continue;
            }
            *raw = text_.mid(start, pos_ - start);
            if (pos_ < text_.size()) {
                ++pos_;  // the line feed
                ++line_;
            }
            return true;
        }
    }

  private:
    // One field, up to the separator or the end of the record (both left unread).
    bool Field(QString* field, int* openQuoteLine) {
        const qsizetype start = pos_;
        qsizetype i = pos_;
        while (i < text_.size() && text_.at(i) == QLatin1Char(' ')) {
            ++i;
        }
        if (i >= text_.size() || text_.at(i) != kQuote) {
            pos_ = Stop(start);
            *field = text_.mid(start, pos_ - start).trimmed();
            return true;
        }
        // A quoted field runs to its closing quote, line feeds included; what follows it up to
        // the separator is kept.
        *openQuoteLine = line_;
        for (++i;; ++i) {
            if (i >= text_.size()) {
                return false;
            }
            const QChar c = text_.at(i);
            if (c == kQuote) {
                if (i + 1 < text_.size() && text_.at(i + 1) == kQuote) {
                    field->append(kQuote);
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            if (c == kFeed) {
                ++line_;
            }
            field->append(c);
        }
        pos_ = Stop(i);
        field->append(text_.mid(i, pos_ - i).trimmed());
        return true;
    }

    // The position of the separator or line feed at or after i, or the end.
    qsizetype Stop(qsizetype i) const {
        while (i < text_.size() && text_.at(i) != separator_ && text_.at(i) != kFeed) {
            ++i;
        }
        return i;
    }

    const QString& text_;
    const QChar separator_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

// The first character that no text file holds (a control character other than TAB and the line
// ends), with its line; false when there is none.
bool FindControlCharacter(const QString& text, int* line, int* code) {
    *line = 1;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u'\n') {
            ++*line;
        } else if ((unit < 0x20 && unit != u'\t' && unit != u'\r') || unit == 0x7f) {
            *code = unit;
            return true;
        }
    }
    return false;
}

// The line (from 1) on which the bytes first fail to decode; 0 when no line fails on its own.
int UndecodableLine(const QByteArray& bytes, const TextEncoding& encoding) {
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!encoding.DecodeStrictly(lines.at(i))) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// A heading holds the columns' names: its first field names the address column and holds no
// address. Any other first line is a person, even one whose address is no address (the run
// refuses that one and says so), never a line left out unseen.
bool NamesTheAddressColumn(const QString& field) {
    return !field.contains(QLatin1Char('@')) &&
           (field.contains(QLatin1String("mail"), Qt::CaseInsensitive) ||
            field.contains(QLatin1String("address"), Qt::CaseInsensitive));
}

}  // namespace

bool Parse(const QString& text, List* list, QString* failure) {
    return Parse(text, Format(), list, failure);
}

bool Parse(const QString& original, const Format& format, List* list, QString* failure) {
    *list = List();
    QString text = original;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), kFeed);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    int line = 0;
    int code = 0;
    if (FindControlCharacter(text, &line, &code)) {
        *failure = kErrorBinario().arg(line).arg(code);
        return false;
    }
    QChar separator = format.separator.isNull() ? QLatin1Char(',') : format.separator;
    for (const QStringView candidate : QStringView(text).split(kFeed)) {
        if (format.separator.isNull() && !candidate.trimmed().isEmpty()) {
            separator = candidate.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(',');
            break;
        }
    }
    Reader reader(text, separator);
    QList<int> overlong;
    bool first = true;
    QStringList fields;
    QString raw;
    while (!reader.AtEnd()) {
        int openQuoteLine = 0;
        const int line = reader.Line();
        if (!reader.Next(&fields, &raw, &openQuoteLine)) {
            *list = List();
            *failure = kErrorComillasSinCerrar().arg(openQuoteLine);
            return false;
        }
        if (first && format.heading == Format::Heading::FirstLine) {
            first = false;
            list->heading = raw.trimmed();
            continue;
        }
        if (raw.trimmed().isEmpty()) {
            continue;
        }
        if (first && format.heading == Format::Heading::Detect && NamesTheAddressColumn(fields.first())) {
            first = false;
            list->heading = raw.trimmed();
            continue;
        }
        first = false;
        if (fields.size() > 3) {
            overlong << line;
        }
        const Invitee person{fields.value(1), fields.value(0), fields.value(2)};
        if (format.refuseForbidden &&
            InviteeChecks::Check(person, true) == InviteeChecks::Refusal::ForbiddenCharacters) {
            *list = List();
            *failure = kErrorCaracteresEnLinea().arg(line);
            return false;
        }
        list->invitees.append(person);
    }
    if (!overlong.isEmpty()) {
        constexpr qsizetype kNamed = 20;
        QStringList lines;
        for (const int number : overlong.mid(0, kNamed)) {
            lines << QString::number(number);
        }
        QString named = lines.join(QStringLiteral(", "));
        if (overlong.size() > kNamed) {
            named += QStringLiteral(", …");
        }
        list->notes << kNotaCamposDeMas().arg(named).arg(overlong.size());
    }
    return true;
}

bool ParseBytes(const QByteArray& bytes, const TextEncoding& encoding, List* list, QString* failure,
                const Format& format) {
    *list = List();
    const std::optional<QString> text = encoding.DecodeStrictly(bytes);
    if (!text) {
        // Bytes that no text holds say more than the encoding does: the file is not text at all.
        int line = 0;
        int code = 0;
        if (FindControlCharacter(QString::fromLatin1(bytes), &line, &code)) {
            *failure = kErrorBinario().arg(line).arg(code);
            return false;
        }
        line = UndecodableLine(bytes, encoding);
        *failure =
            kErrorNoDecodifica().arg(line > 0 ? QString::number(line) : QStringLiteral("?"), encoding.Name());
        return false;
    }
    return Parse(*text, format, list, failure);
}

bool Read(const QString& path, List* list, QString* failure, const TextEncoding& encoding,
          const Format& format) {
    *list = List();
    // Opened without waiting (a pipe would block the open until someone writes into it), then
    // looked at through the same descriptor, so that what is read is what was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *failure = kErrorNoEsArchivo();
        return false;
    }
    if (status.st_size > kMostBytes) {
        ::close(fd);
        *failure = kErrorDemasiadoGrande().arg(kMostBytes / (1024 * 1024));
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *failure = file.errorString();
        return false;
    }
    // The file may grow while it is read: no more than the limit is taken.
    const QByteArray bytes = file.read(kMostBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *failure = file.errorString();
        return false;
    }
    if (bytes.size() > kMostBytes) {
        *failure = kErrorDemasiadoGrande().arg(kMostBytes / (1024 * 1024));
        return false;
    }
    return ParseBytes(bytes, encoding, list, failure, format);
}

QString kErrorNoEsArchivo() {
    return LocalText("InviteeTextFile.kErrorNoEsArchivo",
                     "Error: This is not a file but a folder, a pipe or a device; an invitee list is read "
                     "only from a file.");
}

QString kErrorDemasiadoGrande() {
    return LocalText("InviteeTextFile.kErrorDemasiadoGrande",
                     "Error: The file is larger than %1 MB, more than a list of invitees can be; it was not "
                     "read.");
}

QString kErrorNoDecodifica() {
    return LocalText("InviteeTextFile.kErrorNoDecodifica",
                     "Error: Line %1 of the invitee list is not text in the encoding %2. Choose the file's "
                     "encoding and read it again.");
}

QString kErrorBinario() {
    return LocalText("InviteeTextFile.kErrorBinario",
                     "Error: Line %1 of the invitee list holds a control character (code %2): the file is "
                     "not a text file.");
}

QString kErrorComillasSinCerrar() {
    return LocalText("InviteeTextFile.kErrorComillasSinCerrar",
                     "Error: The quoted field that begins on line %1 of the invitee list never ends.");
}

QString kErrorCaracteresEnLinea() {
    return LocalText("InviteeTextFile.kErrorCaracteresEnLinea",
                     "Error: Line %1 of the invitee list holds \"|\" or a line break in a name, an e-mail "
                     "address or extra data, which an invitation cannot carry.");
}

QString kNotaCamposDeMas() {
    return LocalText("InviteeTextFile.kNotaCamposDeMas",
                     "Fields past the third were left out (line of the file: %1; %2 in all): a list holds "
                     "only the e-mail address, the name and the extra data of each person.");
}

}  // namespace InviteeTextFile
