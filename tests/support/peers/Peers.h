// Real peers for tests: servers and a browser that a test starts on loopback, each in a private
// temporary folder at a free port, and that stop by themselves (when the test object goes, or at
// the end of the test program for the shared database servers; a crashed test program takes
// them with it). A peer that cannot start reports why, with the end of its own log, instead of
// hanging: every wait has a time limit.
//
//   MariaDbServer::Shared()      MariaDB, one per test program     (MariaDbServer.h)
//   PostgreSqlServer::Shared()   PostgreSQL, one per test program  (PostgreSqlServer.h)
//   PgBouncerServer pooler(port) pgbouncer in transaction pooling mode in front of one, for one
//                                test                              (PgBouncerServer.h)
//   PhpServer php(folder)        php -S for one test: E_ALL, a log checked for warnings and
//                                notices, mail() captured          (PhpServer.h, WebServer.h)
//   NginxFpmServer web(folder)   nginx in front of php-fpm, the same for PHP (NginxFpmServer.h);
//                                StartWebServer(frontEnd, folder) either of the two (WebFrontEnd.h)
//   ChromiumBrowser::Run(js)     headless Chromium through playwright-core (ChromiumBrowser.h)
//   HtmlValidator::Check(pages)  html-validate's standard and accessibility rules (HtmlValidator.h)
//   LoopbackProxy proxy(port)    a relay in front of a server that loses one request or its reply
//                                when told to (LoopbackProxy.h)
//   ChildProcess, Peers::...     the building blocks               (ChildProcess.h, PeerSupport.h,
//                                DatabaseServer.h)
//
// Link a test program with the library orvenda_peers and give it the label peer. A program that
// uses the shared database servers is registered with ONE_PROCESS, so that its tests run in one
// process and share one server start:
//
//   orvenda_add_test(NAME test_install_peer LABEL peer ONE_PROCESS SOURCES ... LIBS orvenda_peers)
//
// The packages come from `scripts/install-deps --test` (nginx and php-fpm among them);
// playwright-core and html-validate come from npm into <build>/peers on first use (pinned
// versions, offline afterwards).
#pragma once

#include "support/peers/ChildProcess.h"
#include "support/peers/ChromiumBrowser.h"
#include "support/peers/DatabaseServer.h"
#include "support/peers/HtmlValidator.h"
#include "support/peers/LoopbackProxy.h"
#include "support/peers/MariaDbServer.h"
#include "support/peers/NginxFpmServer.h"
#include "support/peers/PeerSupport.h"
#include "support/peers/PgBouncerServer.h"
#include "support/peers/PhpServer.h"
#include "support/peers/PostgreSqlServer.h"
#include "support/peers/WebFrontEnd.h"
#include "support/peers/WebServer.h"
