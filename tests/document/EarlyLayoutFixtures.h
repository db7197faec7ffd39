// Survey documents of the early structures 1013 to 1017 for the upgrade tests, written in plain SQL
// in the layout each structure had: the legacy table names, page conditions with their answers,
// filters and cross-tabulations as condition texts, chart settings, the legacy server connections
// (the MySQL table of 1013, the connection tables from 1014 on) and results under the ov names
// (1013, 1014) or the bk names (1015 on).
//
// Every fixture holds the same survey: pages 1, 3, 5, 8 and the end page 2; a question of every
// type of those layouts (text, radio column and row, popup, check boxes in a column and a row,
// list, and two evaluation rows of matrix 1); page conditions on pages 3 (answers 7 and 9), 5 (no
// answers) and 8 (answer 11); filters 3, 4 and 6, whose condition rows are stored interleaved,
// cross-tabulation 7 (questions 5 and 6) and filter 9 of an unknown kind; respondents 1 to 3 with
// answers and an open text, filter 3's copy of the answers and answer counts. The 1013 document
// lists respondents 1 and 4 only, so that its respondents are made again from the answers.
#pragma once

#include <QString>

// The statements of a complete document of the structure (1013 to 1017).
QString EarlyLayoutSql(int structure);

// The fingerprint stored in every fixture but the 1014 one, which has an empty one.
inline const QString kEarlyFingerprint = QStringLiteral("A1B2C3D4E5");
