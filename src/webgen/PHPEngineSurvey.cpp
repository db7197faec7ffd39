// PHPEngine, the survey script: the file respondents open and the desktop program's requests
// reach, with the files it checks, the invitation filter and the final pages.
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include "common/platform/PlatformServices.h"
#include "common/text/FolderFileNames.h"
#include "common/text/WebText.h"
#include "webgen/PHPEngine.h"

QString PHPEngine::CrearPHPSurvey() {
    QString text = Pieza("php_survey");
    Fill(text, "%%CHECK_SURVEY_FILES%%", Tag_CHECK_SURVEY_FILES());
    Fill(text, "%%ZUZIDARIVEDUD_CLASS_FILE%%", Tag_ZUZIDARIVEDUD_CLASS_FILE());
    Fill(text, "%%ZUZIDARIVEDUD_VERSION%%", Tag_ZUZIDARIVEDUD_VERSION());
    Fill(text, "%%ZUZIDARIVEDUD_STATUS_VERSION%%", Tag_ZUZIDARIVEDUD_STATUS_VERSION());
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    Fill(text, "%%PAGE_CHARSET%%", Tag_PAGE_CHARSET());
    Fill(text, "%%CONNECT_ANALYZER%%", Tag_CONNECT_ANALYZER());
    Fill(text, "%%CONNECT_INVITATIONS%%", Tag_CONNECT_INVITATIONS());
    FillLine(text, "%%FILTER_BY_INVITATION%%", Tag_FILTER_BY_INVITATION());
    FillLine(text, "%%SAVE_AND_CONTINUE_BUTTON%%", Tag_SAVE_AND_CONTINUE_BUTTON());
    FillLine(text, "%%ARRAY_FINAL_PAGE_LOGIC%%", Tag_ARRAY_FINAL_PAGE_LOGIC());
    return Terminar(text);
}

bool PHPEngine::PaginaConFecha(int pagid) {
    return Paginas.TieneFecha(pagid);
}

QString PHPEngine::Tag_CHECK_SURVEY_FILES() {
    const QString folder = gFoldersFilesNames::kFolderName_Resources() + QLatin1Char('/');
    QStringList files = {kClassFileName(), gFoldersFilesNames::kFileName_HTMLFormsPHP(),
                         gFoldersFilesNames::kFileName_HTMLTemplateHTML(), QStringLiteral("index.html")};
    const int pages = Paginas.Total();
    if (Paginas.AnyPage(&cPaginas::NeedsCheckScript)) {
        files << gFoldersFilesNames::kFileName_SurveyValidationsJS();
    }
    for (int orden = 1; orden <= pages; ++orden) {
        if (PaginaConFecha(Paginas.PagId(orden))) {
            files << QStringLiteral("agenda.js") << QStringLiteral("normal.js")
                  << QStringLiteral("plugins.js") << QStringLiteral("normalcss.css")
                  << QStringLiteral("ipopeng.html") << QStringLiteral("calbtn.png");
            break;
        }
    }
    if (Encuesta.BarraProgreso()) {
        files << QStringLiteral("empty.gif") << QStringLiteral("gray.gif");
    }
    QStringList quoted;
    for (const QString& file : files) {
        quoted << QLatin1Char('\'') + PhpLiteral(folder + file) + QLatin1Char('\'');
    }
    return quoted.join(QStringLiteral(", "));
}

QString PHPEngine::Tag_FILTER_BY_INVITATION() {
    return Encuesta.FiltroInvitaciones() ? Pieza("php_survey_filter_by_invitations") : QString();
}

QString PHPEngine::Tag_ARRAY_FINAL_PAGE_LOGIC() {
    const int pages = Paginas.Total();
    QString text;
    for (int orden = 1; orden <= pages; ++orden) {
        if (Paginas.Final(Paginas.PagId(orden))) {
            text += QStringLiteral("$IsFinalPage[%1] = 1;\n").arg(orden);
        }
    }
    text += QLatin1Char('\n');
    for (int orden = 1; orden <= pages; ++orden) {
        QString url;
        if (Paginas.FinalURL(Paginas.PagId(orden), url)) {
            text +=
                QStringLiteral("$FinalPageURL[%1] = '").arg(orden) + PhpLiteral(url) + QStringLiteral("';\n");
        }
    }
    return text;
}

QString PHPEngine::Tag_PAGE_CHARSET() {
    return PhpLiteral(gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding()).Name());
}

// The pages' encoding as browsers read it, for the class file to read bytes of it: forms written
// before the forms posted UTF-8, visits begun then, an SQLite file's texts. An encoding of one
// byte a character goes as the program's own table (PAGE_HIGH_HALF); the others by the name PHP's
// iconv knows the browsers' form of them by (to a browser a page in Shift_JIS is in Windows-31J,
// one in GB2312 in GBK, and so on). Empty for pages in UTF-8.
QString PHPEngine::Tag_PAGE_CONVERTER() {
    const TextEncoding page = gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding());
    if (page.IsUtf8() || page.Table() != nullptr) {
        return {};
    }
    static const struct {
        const char* page;
        const char* converter;
    } kBrowsersOwn[] = {
        {"Shift_JIS", "CP932"}, {"EUC-JP", "EUC-JP-MS"}, {"GB2312", "CP936"},
        {"EUC-KR", "CP949"},    {"Big5", "CP950"},       {"ISO-2022-JP", "ISO-2022-JP"},
    };
    const QString name = page.Name();
    for (const auto& own : kBrowsersOwn) {
        if (name.compare(QLatin1String(own.page), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(own.converter);
        }
    }
    return PhpLiteral(name.toUpper());
}

// The characters of the bytes 0x80 to 0xFF of the pages' single-byte encoding, as PHP literals in
// byte order ('' for a byte the encoding leaves undefined); nothing for any other encoding.
QString PHPEngine::Tag_PAGE_HIGH_HALF() {
    const TextEncoding page = gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding());
    const SingleByteTable* table = page.IsUtf8() ? nullptr : page.Table();
    if (table == nullptr) {
        return {};
    }
    QStringList entries;
    for (int b = 0; b < 128; ++b) {
        QString entry;
        for (int unit = 0; unit < 3 && table->high[b][unit] != 0; ++unit) {
            entry += QStringLiteral("\\u{%1}").arg(QString::number(table->high[b][unit], 16).toUpper());
        }
        entries << (entry.isEmpty() ? QStringLiteral("''") : QLatin1Char('"') + entry + QLatin1Char('"'));
    }
    return entries.join(QStringLiteral(", "));
}

// Whether the survey's tables keep typed texts in the pages' bytes: an SQLite file does, for
// pages in another encoding than UTF-8, as earlier scripts stored them there; MariaDB's and
// PostgreSQL's tables hold UTF-8.
QString PHPEngine::Tag_STORED_IN_PAGE_BYTES() {
    const TextEncoding page = gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding());
    const ServerKinds::Family family = Encuesta.ServerFamily();
    const bool utf8Tables = family == ServerKinds::Family::MySql || family == ServerKinds::Family::PostgreSql;
    return !page.IsUtf8() && !utf8Tables ? QStringLiteral("true") : QStringLiteral("false");
}

// The file of the document whose connection the engine reads: the document window's survey file.
QString PHPEngine::Tag_SURVEY_FILENAME() {
    return PhpLiteral(QFileInfo(DBSQLite->FilePath()).fileName());
}

// The zone of the author's clock. PHP knows zones by their tz database names; a zone the clock
// gives only as an offset becomes the Etc zone of that offset in whole hours (whose sign is the
// opposite of the offset's), or UTC.
QString PHPEngine::Tag_AUTHOR_TIME_ZONE() {
    const QDateTime now = Platform::SystemClock().Now();
    const QString id = QString::fromUtf8(now.timeZone().id());
    static const QRegularExpression named(QStringLiteral("^[A-Za-z][A-Za-z0-9_+\\-]*(/[A-Za-z0-9_+\\-]+)*$"));
    if (named.match(id).hasMatch() && QTimeZone::isTimeZoneIdAvailable(id.toUtf8()) &&
        !id.startsWith(QLatin1String("UTC+")) && !id.startsWith(QLatin1String("UTC-"))) {
        return PhpLiteral(id);
    }
    const int offset = now.offsetFromUtc();
    if (offset == 0 || offset % 3600 != 0) {
        return QStringLiteral("UTC");
    }
    return QStringLiteral("Etc/GMT%1%2").arg(offset > 0 ? '-' : '+').arg(std::abs(offset) / 3600);
}
