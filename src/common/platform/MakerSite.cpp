/*
 * Builds web addresses by joining a host from the build settings to a fixed path. Host normalises
 * each setting first, and an empty one passes through as empty text or an invalid QUrl, which
 * callers can test. The pages for the user also go through the text lookup under their own key;
 * the update and crash report addresses do not.
 */
#include "common/platform/MakerSite.h"

#include <QUrlQuery>

#include "BuildVersion.h"
#include "common/platform/PlatformServices.h"

namespace MakerSite {

namespace {

// The address without a closing "/", so that the fixed paths join it once.
QString Host(const QString& address) {
    // Spaces go first, or they would hide a closing slash. A setting of nothing but slashes ends
    // up empty and counts as unset.
    QString text = address.trimmed();
    while (text.endsWith(QLatin1Char('/'))) {
        text.chop(1);
    }
    return text;
}

QString PageOn(const char* key, const char* address, const char* path) {
    const QString host = Host(QString::fromUtf8(address));
    // Returns before the lookup, so a text under the key cannot bring back a page whose host is
    // unset.
    if (host.isEmpty()) {
        return {};
    }
    return Platform::Texts().Lookup(QString::fromLatin1(key), host + QString::fromLatin1(path));
}

}  // namespace

QString UpdateAddress() {
    return Host(QString::fromUtf8(ORVENDA_UPDATE_ADDRESS));
}

QUrl UpdateCheckUrl(const QString& address) {
    // Normalised again, since a caller may pass an address that did not come from UpdateAddress.
    const QString host = Host(address);
    if (host.isEmpty()) {
        return {};
    }
    QUrl url(host + QStringLiteral("/upd/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("p"), QStringLiteral("zuzidarivedud"));
    url.setQuery(query);
    return url;
}

QString CrashReportAddress() {
    const QString host = Host(QString::fromUtf8(ORVENDA_CRASH_REPORT_ADDRESS));
    // The scheme is compared without regard to case; with any other scheme the result is empty.
    return host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive) ? host : QString();
}

QUrl CrashReportUrl(const QString& address) {
    const QString host = Host(address);
    if (host.isEmpty()) {
        return {};
    }
    return QUrl(host + QStringLiteral("/support/crashreport.php"));
}

QString kNombreSitio() {
    return QStringLiteral("Caldrane");
}

QString kURLDocumentacion() {
    return PageOn("App.kURLDocumentacion", ORVENDA_WEB_ADDRESS, "/documentation/zuzidarivedud/");
}

QString kURLForoSoporte() {
    return PageOn("App.kURLForoSoporte", ORVENDA_SUPPORT_ADDRESS, "/forum/");
}

QString kURLPaginaProducto() {
    return PageOn("winNuevaVersion.kURLPaginaProducto", ORVENDA_WEB_ADDRESS, "/zuzidarivedud/");
}

QString kURLDescarga() {
    return PageOn("winNuevaVersion.kURLDescarga", ORVENDA_WEB_ADDRESS, "/download/zuzidarivedud/");
}

}  // namespace MakerSite
