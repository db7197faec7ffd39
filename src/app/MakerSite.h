// MakerSite: the maker's web addresses that the program asks or opens: the update check of the
// start window and the Preferences window, the documentation page and the support forum of the
// Help menu, the product page and the download that the new-version notice opens. Their scheme and
// host are build settings (ORVENDA_UPDATE_ADDRESS, ORVENDA_WEB_ADDRESS, ORVENDA_SUPPORT_ADDRESS);
// only the paths are fixed. An empty setting switches that use off.
#pragma once

#include <QString>
#include <QUrl>

namespace MakerSite {

// The build's update address (scheme and host), or the empty text.
QString UpdateAddress();
// The request of the version check at that address: path "/upd/", query "p=zuzidarivedud"; an
// invalid address for an empty one.
QUrl UpdateCheckUrl(const QString& address);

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
