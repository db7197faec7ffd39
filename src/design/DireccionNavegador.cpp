/*
 * Parses a stored address strictly and yields it only as an http or https URL with a host; blank,
 * malformed or other input yields nothing.
 */
#include "design/DireccionNavegador.h"

namespace ModFuncionesOV {

std::optional<QUrl> DireccionNavegable(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

}  // namespace ModFuncionesOV
