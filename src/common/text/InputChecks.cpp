/*
 * Filters keys typed into number cells, checks and cleans names and addresses, and turns a drop
 * into lines of text. The key filters return true to refuse a key, whereas ValidarTextoEmail and
 * the checks whose names begin with Is return true to accept. ValidarSoloCuatroNumerosLista builds
 * on ValidarSoloNumeros, and IsScriptFileName on IsSingleFileNameComponent. DropEnLista reads
 * dropped files through FileLines and asks TextOnlyNamesFiles whether the text beside them counts.
 */
#include "common/text/InputChecks.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>

#include "common/platform/SystemBeep.h"

namespace ModFuncionesGenerales {

namespace {

// Looks at the first code point only; an empty key gives 0, which ValidarSoloNumeros refuses with
// a beep.
uint KeyCode(const QString& key) {
    if (key.isEmpty()) {
        return 0;
    }
    return QStringView(key).toUcs4().value(0);
}

bool IsDigitCode(uint code) {
    return code >= 48 && code <= 57;
}

// Counts code points rather than UTF-16 units, so a character stored as a surrogate pair counts
// once.
int CharacterCount(const QString& text) {
    return static_cast<int>(QStringView(text).toUcs4().size());
}

bool IsLineEnd(QChar c) {
    return c == QChar(10) || c == QChar(13);
}

// A text file's lines without their line ends (LF, CR LF or CR); an empty file is one empty line.
QStringList FileLines(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes.at(i);
        if (c == '\n' || c == '\r') {
            lines.append(QString::fromLocal8Bit(bytes.mid(start, i - start)));
            // A CR LF pair is stepped over as one line end; otherwise "a\r\nb" would give an empty
            // line in the middle.
            i += (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Text after the last line end is a line too, but a final line end adds none: "a\n" gives just
    // "a".
    if (start < bytes.size() || lines.isEmpty()) {
        lines.append(QString::fromLocal8Bit(bytes.mid(start)));
    }
    return lines;
}

// File managers put the dropped files' names or addresses beside them as plain text; that text is
// the files again, not text the user meant to drop.
bool TextOnlyNamesFiles(const QString& text, const QList<QUrl>& fileUrls) {
    if (fileUrls.isEmpty()) {
        return false;
    }
    QSet<QString> names;
    for (const QUrl& url : fileUrls) {
        // Three spellings per file, because the text may carry a plain path, a readable address or
        // a percent-encoded one.
        names.insert(url.toLocalFile());
        names.insert(url.toString());
        names.insert(QString::fromLatin1(url.toEncoded()));
    }
    // Stays false when the text holds nothing but blank lines; such text names no file and is
    // treated as dropped text.
    bool any = false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (name.isEmpty()) {
            continue;
        }
        if (!names.contains(name)) {
            return false;
        }
        any = true;
    }
    return any;
}

}  // namespace

bool ValidarSoloNumeros(const QString& key) {
    const uint code = KeyCode(key);
    if (IsDigitCode(code) || code == 8 || code == 9 || code == 28 || code == 29 || code == 127) {
        return false;
    }
    Platform::Beeper().Beep();
    return true;
}

bool ValidarSoloCuatroNumerosLista(const EditableCellList& list, int row, int column, const QString& key) {
    const bool refused = ValidarSoloNumeros(key);
    // The limit applies to digits only, so tab and backspace still work in a full cell. A
    // selection lets the digit through, since typing replaces the selected text.
    if (!refused && IsDigitCode(KeyCode(key)) && CharacterCount(list.CellText(row, column)) == 4 &&
        !list.CellEditorHasSelection()) {
        return true;
    }
    return refused;
}

bool ValidarTextoEmail(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() <= 32) {
            return false;
        }
    }
    // Compiled once; matching on a const expression is safe from any thread.
    static const QRegularExpression pattern(
        QStringLiteral("([a-zA-Z0-9_\\-\\.]+)@([a-zA-Z0-9_\\-\\.]+)\\.([a-zA-Z]{2,5})"));
    return pattern.match(text).hasMatch();
}

bool IsPlainIdentifier(const QString& text) {
    if (text.isEmpty() || text.size() > 32) {
        return false;
    }
    // The ranges are spelled out because QChar::isLetter would also accept letters outside ASCII,
    // such as "ñ".
    const auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    };
    if (!isLetter(text.front())) {
        return false;
    }
    for (const QChar c : text) {
        if (!isLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_')) {
            return false;
        }
    }
    return true;
}

bool IsSingleFileNameComponent(const QString& name) {
    // Length is measured in UTF-8 bytes, so a name of 128 "ñ" (256 bytes) is refused.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > 255) {
        return false;
    }
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127) {
            return false;
        }
    }
    return true;
}

bool IsScriptFileName(const QString& name) {
    const QLatin1String extension(".php");
    // endsWith respects letter case here, so "survey.PHP" is refused.
    if (!IsSingleFileNameComponent(name) || !name.endsWith(extension) || name.size() <= extension.size()) {
        return false;
    }
    for (const QChar c : name) {
        if (c.isSpace() || QStringView(u"\"#%<>?`^{|}").contains(c)) {
            return false;
        }
    }
    return true;
}

bool RunsOnWebServer(const QString& name) {
    static const QRegularExpression programs(
        QStringLiteral("^(php[0-9]*|pht|phtml|phar|phps|cgi|fcgi|pl|py|rb|sh|asp|aspx|jsp|shtml|shtm|stm)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList parts = name.split(QLatin1Char('.'));
    // The first part is the stem and is skipped; split gives at least one part, so begin() + 1 is
    // valid even for a name without a point. "logo.php.png" is tested as "php", then "png", and
    // matches at the first.
    return std::any_of(parts.begin() + 1, parts.end(),
                       [](const QString& extension) { return programs.match(extension).hasMatch(); });
}

QString SuperTrim(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsLineEnd(text.at(start))) {
        ++start;
    }
    // The bound end > start matters for a text made only of line ends: the first loop has then
    // consumed everything, and the result is empty.
    while (end > start && IsLineEnd(text.at(end - 1))) {
        --end;
    }
    return text.mid(start, end - start);
}

// Different names can give one stem ("a/b" and "ab"), and a name made only of removed signs gives
// an empty one, so the result is neither unique nor sure to be usable by itself.
QString ConvertirNombreArchivo(const QString& text) {
    QString stem = text;
    for (const char* sign : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"}) {
        stem.remove(QLatin1String(sign));
    }
    // The extension goes before the points, so a name ending in ".ovs" loses all of it.
    stem.remove(QStringLiteral(".ovs"), Qt::CaseInsensitive);
    stem.remove(QLatin1Char('.'));
    return stem;
}

QString ColocarAmpersand(const QString& text) {
    QString result = text;
    return result.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Reverses ColocarAmpersand. Pairs are taken from the left and a single "&" stays, so "&&&" gives
// "&&".
QString QuitarAmpersand(const QString& text) {
    QString result = text;
    return result.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QStringList DropEnLista(const QMimeData* data) {
    QStringList lines;
    if (data == nullptr) {
        return lines;
    }
    QList<QUrl> fileUrls;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            fileUrls.append(url);
            lines.append(FileLines(url.toLocalFile()));
        }
    }
    // Only text that came as text: QMimeData would also offer the addresses of the urls as text.
    if (data->hasFormat(QStringLiteral("text/plain")) && !TextOnlyNamesFiles(data->text(), fileUrls)) {
        // Splits at every line feed, so text ending in one gives a last empty line, which
        // FileLines would not.
        lines = data->text().split(QLatin1Char('\n'));
    }
    return lines;
}

}  // namespace ModFuncionesGenerales
