// MakerSite: the maker's web addresses that the program asks or opens: the update check of the
// MakerSite: the maker's web addresses that the program asks or opens: the update check of the
// start window and the Preferences window, the documentation page and the support forum of the
// Help menu, the product page and the download that the new-version notice opens, and the receiver
// of crash reports. Their scheme and host are build settings (ORVENDA_UPDATE_ADDRESS,
// ORVENDA_WEB_ADDRESS, ORVENDA_SUPPORT_ADDRESS, ORVENDA_CRASH_REPORT_ADDRESS); only the paths are
// fixed. An empty setting switches that use off.
#pragma once

#include <QString>
#include <QUrl>

namespace MakerSite {

// The build's update address (scheme and host), or the empty text.
QString UpdateAddress();
// The request of the version check at that address: path "/upd/", query "p=zuzidarivedud"; an
// invalid address for an empty one.
QUrl UpdateCheckUrl(const QString& address);

// The build's crash report address (scheme and host): empty unless it is an https address, since
// a report describes the user's work and leaves the machine.
QString CrashReportAddress();
// The receiver of crash reports at an address: path "/support/crashreport.php"; an invalid
// address for an empty one.
QUrl CrashReportUrl(const QString& address);
// The maker's name, as the error window's Report button names where the report goes.
QString kNombreSitio();

// App.kURLDocumentacion: the documentation page, "/documentation/zuzidarivedud/" on the web
// address; the empty text when the build has no web address.
QString kURLDocumentacion();
// App.kURLForoSoporte: the support forum, "/forum/" on the support address; empty likewise.
QString kURLForoSoporte();
// The product page, "/zuzidarivedud/" on the web address, and the download of the program,
// "/download/zuzidarivedud/"; empty likewise.
QString kURLPaginaProducto();
QString kURLDescarga();

}  // namespace MakerSite
