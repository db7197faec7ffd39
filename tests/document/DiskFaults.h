// Helpers of the tests of a full disk (support/SmallDisk.h) and of killed runs: a survey with
// answers that every writing command of ovstool can take, and the checks of what a user is told.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "support/SmallDisk.h"

// Makes a survey at path that passes the survey check, publishes into a folder and has answers of
// `respondents` respondents to a choice question and an open one; saved and closed.
void MakeSurveyWithAnswers(const QString& path, int respondents);

// Every name under folder (hidden ones included), with the paths of sub-folders, sorted.
QStringList TreeEntries(const QString& folder);
// Names under folder that are staging folders the program can prove its own.
QStringList OwnTemporaries(const QString& folder);
// What a failure line may not hold: a call-site code, an SQL text in base64, the database's words.
void ExpectToldInWords(const QString& told);
