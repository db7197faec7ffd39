#include "common/net/ScriptStatusLines.h"

#include <QMutex>
#include <QStringList>
#include <cmath>

#include "common/net/RequestChecks.h"
#include "common/platform/PlatformServices.h"

namespace ModFuncionesOV {

namespace {

// Readers may run wherever the download and invitation work runs; the last valid line wins.
QMutex& VersionLock() {
    static QMutex lock;
    return lock;
}

QString& VersionValue() {
    static QString version;
    return version;
}

// Plain decimal numbers: an optional sign, digits, and an optional point with more digits; at
// least one digit, nothing else (no blanks, no exponent).
bool ReadNumber(QStringView text, double* value) {
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (!digits) {
        return false;
    }
    bool ok = false;
    *value = text.toString().toDouble(&ok);
    return ok;
}

// How the two readers differ.
struct ReaderRules {
    const char* versionPrefix;
    bool trimValues;
    bool countMustBePositive;
    int failure;
};

// A field that begins with the prefix (any letter case) and whose value reads as a number.
bool NumericField(const QString& field, const char* prefix, const ReaderRules& rules, double* value) {
    const QLatin1String p(prefix);
    if (!field.startsWith(p, Qt::CaseInsensitive)) {
        return false;
    }
    QString text = field.mid(p.size());
    if (rules.trimValues) {
        text = text.trimmed();
    }
    return ReadNumber(text, value);
}

// Steps 1 to 4 of both readers: exactly four fields, the prefix and the nine-digit version (13
// characters in all, kept as the script's version: in *version when the caller keeps it, else as
// the last script heard from), and a numeric status. False otherwise.
bool ReadVersionAndStatus(const QStringList& fields, const ReaderRules& rules, double* status,
                          QString* version = nullptr) {
    if (fields.size() != 4) {
        return false;
    }
    const QString& first = fields.at(0);
    double number = 0;
    if (!first.startsWith(QLatin1String(rules.versionPrefix), Qt::CaseInsensitive) || first.size() != 13 ||
        !ReadNumber(QStringView(first).mid(4), &number)) {
        return false;
    }
    if (version != nullptr) {
        *version = first.mid(4);
    } else {
        SetVersionArchivoPHP(first.mid(4));
    }
    return NumericField(fields.at(1), "S=", rules, status);
}

const ReaderRules kInvitationRules{"OVI=", true, false, kStatusParametros};
const ReaderRules kDownloadRules{"OVA=", false, true, kStatusNoValido};

int ParseStatusLine(const QString& line, const ReaderRules& rules, int success, QString* version = nullptr) {
    const QStringList fields = line.split(QLatin1Char(';'));
    double status = 0;
    if (!ReadVersionAndStatus(fields, rules, &status, version)) {
        return rules.failure;
    }
    // 5. A failure the script reports, or a status it cannot send.
    if (status == kStatusQueryMalo || status == kStatusSinConexion || status == kStatusParametros ||
        status == kStatusEstructura) {
        return static_cast<int>(status);
    }
    if (status != 0) {
        return rules.failure;
    }
    // 6. R must be numeric, then L.
    double unused = 0;
    double count = 0;
    if (!NumericField(fields.at(3), "R=", rules, &unused) ||
        !NumericField(fields.at(2), "L=", rules, &count)) {
        return rules.failure;
    }
    if (!rules.countMustBePositive) {
        return success;
    }
    // A count beyond a 32-bit integer is not a count the script can send.
    if (count < 0 || count >= 2147483648.0) {
        return rules.failure;
    }
    return static_cast<int>(count);
}

}  // namespace

QString VersionArchivoPHP() {
    QMutexLocker locker(&VersionLock());
    return VersionValue();
}

void SetVersionArchivoPHP(const QString& version) {
    QMutexLocker locker(&VersionLock());
    VersionValue() = version;
}

int VerificarStatusArchivo(const QString& line) {
    return ParseStatusLine(line, kDownloadRules, 0);
}

int VerificarStatusArchivo(const QString& line, QString* version) {
    return ParseStatusLine(line, kDownloadRules, 0, version);
}

namespace {

// R of a download's status line whose status is `wanted` ("S=0" a reply, "S=-2" a failed
// connection: what the script tells of the database's trouble); 0 for any other line.
double NumberOf(const QString& line, double wanted) {
    const QStringList fields = line.split(QLatin1Char(';'));
    QString version;
    double status = 0;
    double count = 0;
    double number = 0;
    if (ReadVersionAndStatus(fields, kDownloadRules, &status, &version) && status == wanted &&
        NumericField(fields.at(2), "L=", kDownloadRules, &count) &&
        NumericField(fields.at(3), "R=", kDownloadRules, &number)) {
        return number;
    }
    return 0;
}

}  // namespace

bool SendsTextsInUtf8(const QString& line) {
    return NumberOf(line, 0) == 1;
}

bool ReportsPassingTrouble(const QString& line) {
    return NumberOf(line, kStatusSinConexion) == 1;
}

bool ReportsServerFull(const QString& line) {
    return NumberOf(line, kStatusSinConexion) == 2;
}

QString TextoDelServidor(const QString& text) {
    constexpr qsizetype kMostCharacters = 200;
    // Enough of the text for the line whatever blanks it holds; the rest is never shown.
    constexpr qsizetype kRead = 4 * kMostCharacters;
    // Line breaks and tabs read as the blanks they stand for; the quote writes out the rest.
    QString shown = RequestChecks::Cited(text.left(kRead).simplified(), kMostCharacters);
    if (text.size() > kRead && !shown.endsWith(QChar(0x2026))) {
        shown += QChar(0x2026);
    }
    return shown;
}

int VerificarStatusArchivoInvitation(const QString& reply) {
    return ParseStatusLine(reply, kInvitationRules, 1);
}

bool LeerStatusInvitation(const QString& line, int* status, bool* serverFull) {
    const QStringList fields = line.split(QLatin1Char(';'));
    double value = 0;
    double unused = 0;
    double number = 0;
    if (!ReadVersionAndStatus(fields, kInvitationRules, &value) ||
        !NumericField(fields.at(2), "L=", kInvitationRules, &unused) ||
        !NumericField(fields.at(3), "R=", kInvitationRules, &number) || value < -2147483648.0 ||
        value > 2147483647.0 || value != std::floor(value)) {
        return false;
    }
    *status = static_cast<int>(value);
    if (serverFull != nullptr) {
        *serverFull = *status != 0 && number == 2;
    }
    return true;
}

StatusCodeCheck CodigoStatusValido(int code) {
    StatusCodeCheck check;
    check.code = code;
    check.valid = code >= 0;
    switch (code) {
        case kStatusQueryMalo:
            check.message = kErrorQueryMalo();
            break;
        case kStatusSinConexion:
            check.message = kErrorSinConexion();
            break;
        case kStatusParametros:
            check.message = kErrorParametros();
            break;
        case kStatusEstructura:
            check.message = QStringLiteral(
                "Error: Invalid database structure. Try recreating the survey and running install.php "
                "again.");
            break;
        default:
            if (!check.valid) {
                check.message = kErrorNoEsScript();
            }
            break;
    }
    return check;
}

QString kErrorNoEsScript() {
    return LocalText("ModFuncionesOV.kErrorNoEsScript", "Error: Invalid URL or connection failed");
}
QString kErrorParametros() {
    return LocalText("ModFuncionesOV.kErrorParametros", "URL Error: Survey file not found.");
}
QString kErrorQueryMalo() {
    return LocalText("ModFuncionesOV.kErrorQueryMalo", "Error: Data could not be processed.");
}
QString kErrorSinConexion() {
    return LocalText("ModFuncionesOV.kErrorSinConexion", "Error: Connection failed");
}

}  // namespace ModFuncionesOV
