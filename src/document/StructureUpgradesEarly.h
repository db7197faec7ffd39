// What the topic files of clsVersiones on the early layouts (structures 1013 to 1017) share: the
// conversion of the legacy tables to the 1021 layout, which every early path ends with under call-site
// codes of its own, and the list of tables an early document must hold before its conversion may
// begin. The operations that the upgrade driver calls stay members of clsVersiones.
#pragma once

#include <QString>
#include <QStringList>

class Database;

namespace EarlyLayouts {

// Renames the legacy tables to their 1021 names, turns the filters, cross-tabulations, page
// conditions and chart settings into their 1021 tables, writes the 1021 default rows and gives the
// tables the exact 1021 layout. structure (1013 to 1017) chooses the call-site codes and whether the
// font sizes '0' become '+0' (only documents of 1016 and 1017 get that).
void ConvertTo1021(Database* db, int structure);

// The tables that the conversion of a document of that early structure needs and the document
// lacks; empty when it may be converted. A pair written "a|b" is satisfied by either table.
QStringList MissingTables(Database* db, int structure);

// True when the document has a table of that name (letter case ignored, as SQLite does).
bool HasTable(Database* db, const QString& name);

}  // namespace EarlyLayouts
