// Definitions that a hostile sender plants in a survey of the program's: indices and constraints
// on the results tables that make the program's own inserts keep fewer rows than a download sends,
// a CHECK that makes every check of the file slow, and planner statistics that steer every query.
// Each comes with what the program's refusal names.
#pragma once

#include <QString>
#include <vector>

struct PlantedDefinition {
    const char* name;
    QString plant;  // statements on a new survey
    QString found;  // the difference the refusal names; empty: the planner statistics of the file
};

std::vector<PlantedDefinition> PlantedInTheResults();
// Definitions that SQLite reads otherwise than they look: indices under SQLite's reserved prefix
// (planted with writable_schema, through PlantUnguarded) and a NO-BREAK SPACE in a column's type.
std::vector<PlantedDefinition> ReadOtherwiseBySqlite();
// Runs the statements on the file as another copy of SQLite may, with its reserved names allowed.
void PlantUnguarded(const QString& path, const QString& sql);

// Statements that make a table of the program's anew in another form, with its indices again.
QString Remade(const QString& table, const QString& definition);
// The planner statistics that the file holds, named as the refusal names them.
QString StatisticsFound(const QString& path);
// What the refusal names for the planted definition once planted in the file at path.
QString FoundIn(const PlantedDefinition& planted, const QString& path);
