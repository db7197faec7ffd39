/*
 * Turns a front end choice into a running web server, or into a text that names it.
 */
#include "support/peers/WebFrontEnd.h"

#include "support/peers/NginxFpmServer.h"
#include "support/peers/PhpServer.h"

std::unique_ptr<WebServer> StartWebServer(WebFrontEnd frontEnd, const QString& documentRoot,
                                          const QStringList& extraSettings, int workers,
                                          const QStringList& environment) {
    // Both servers take the same arguments, so a test can switch between them unchanged.
    if (frontEnd == WebFrontEnd::NginxFpm) {
        return std::make_unique<NginxFpmServer>(documentRoot, extraSettings, workers, environment);
    }
    return std::make_unique<PhpServer>(documentRoot, extraSettings, workers, environment);
}

const char* WebFrontEndName(WebFrontEnd frontEnd) {
    return frontEnd == WebFrontEnd::NginxFpm ? "nginx + php-fpm" : "php -S";
}

// Letters only, so it also fits where spaces and signs are refused, as in GoogleTest parameter
// names.
const char* WebFrontEndWord(WebFrontEnd frontEnd) {
    return frontEnd == WebFrontEnd::NginxFpm ? "NginxFpm" : "PhpS";
}
