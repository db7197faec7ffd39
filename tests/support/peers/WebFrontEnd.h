// WebFrontEnd: the web servers a test can run PHP behind, for tests that run the same requests
// behind each of them: php -S (PhpServer) and nginx in front of php-fpm (NginxFpmServer).
//
//   const std::unique_ptr<WebServer> web = StartWebServer(WebFrontEnd::NginxFpm, folder, {}, 4);
#pragma once

#include <memory>

#include "support/peers/WebServer.h"

enum class WebFrontEnd { PhpS, NginxFpm };

// Starts the front end serving documentRoot, as the server's own constructor does (workers: that
// many requests run PHP at the same time).
std::unique_ptr<WebServer> StartWebServer(WebFrontEnd frontEnd, const QString& documentRoot,
                                          const QStringList& extraSettings = {}, int workers = 1,
                                          const QStringList& environment = {});

// "php -S" or "nginx + php-fpm", for messages and figures; as one word of a test's name ("PhpS",
// "NginxFpm").
const char* WebFrontEndName(WebFrontEnd frontEnd);
const char* WebFrontEndWord(WebFrontEnd frontEnd);
