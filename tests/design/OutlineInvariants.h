// What every structural edit of a survey must leave true (pages and each page's questions numbered
// without gaps, nothing hanging from a missing question or group, a group's rows consecutive on one
// page), and a fingerprint of the tables such an edit may touch, for "nothing changed".
#pragma once

#include <QString>
#include <QStringList>

class Database;

// The queries, each listing what breaks its rule.
QStringList InvariantQueries();
// One entry per broken rule; empty when the survey is sound.
QStringList BrokenInvariants(Database& db);
QString OutlineSnapshot(Database& db);
// The survey's pages in order, each with its questions' names in order, a group's rows in brackets
// after the group's name: "Grid(G3[Q4,Q5,Q6],Q7) End()".
QString OutlineLayout(Database& db);
