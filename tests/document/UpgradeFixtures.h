// Survey documents of older structures for the upgrade tests, written in plain SQL in the layouts
// that those structures had, and readers that compare a document's schema with a new one's.
#pragma once

#include <QString>
#include <QStringList>

class Database;

// A structure-1021 document: early results tables (bkusers, bkanswers with two filters' copies,
// bkextras, bkinvitations), the legacy server-connection tables, rules, validations and
// templates that the steps rewrite, and a few indices of its own.
QString Layout1021Sql();
// A structure-1031 document: results already in the ov tables, no legacy connection marked last,
// only two script settings, and a fingerprint row.
QString Layout1031Sql();
// Writes the statements into a new file at path (fails the test when SQLite refuses one).
void MakeDocument(const QString& path, const QString& sql);

// Each table's columns (PRAGMA table_info) and the index list in creation order, leaving out the
// per-filter results tables and their indices and the figures beside the counts, which no new
// document has.
QStringList SchemaSignature(Database& db);
// The per-filter tables and indices that SchemaSignature leaves out.
QStringList FilterObjects(Database& db);
