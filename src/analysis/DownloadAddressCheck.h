// DownloadAddressCheck: the Update Database window's question before its download sends the
// survey's access key to a results address the author has not agreed to (AgreedDestinations).
// An address typed into the window is the author's own once it is stored, unless it is the
// address the document already holds: storing that changes nothing, so it must be confirmed
// here, or the download would refuse it. A copy of a survey (File > Save As) holds the first
// survey's results address: where the copy has an address of its own (the Connection Setting the
// author entered), the question says whose address this is and names the copy's own.
#pragma once

#include <QString>

class Database;
class MessageBoxService;
class QObject;

namespace DownloadAddressCheck {

// Before OK stores the address `typed` and downloads from it: true when the download may go
// there, the author having agreed to it before, typed another address than the stored one, or
// agreed now to the question (a caution box titled `survey`, the survey's name, Cancel its
// default); the answer is recorded. `opened` is the address the window opened with, which came
// from the document too. False, and nothing recorded, when the author declines.
bool Confirm(Database* db, const QString& typed, const QString& opened, MessageBoxService& boxes,
             QObject* parent, const QString& survey);

// The words of the question for the address (as the download reads it) when it is the stored
// results address, not agreed to, and the survey has an address of its own the author agreed to
// or that took its key (the copy's Connection Setting, AgreedDestinations::OwnBeside); empty
// otherwise. `survey` is the survey's name.
QString CopiedSurveyWords(Database* db, const QString& address, const QString& survey);

// %1 the survey's name, %2 the address as AgreedDestinations::AddressShown gives it, %3 the
// survey's own address: a copy with an access key of its own (published anew), and one without
// (not published since it was saved).
QString kPreguntaCopiaPublicada();
QString kPreguntaCopiaSinPublicar();

}  // namespace DownloadAddressCheck
