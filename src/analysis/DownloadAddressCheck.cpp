/*
 * Decides whether a download may go to the address in the window, asking the author where needed.
 * Confirm lets through an address that is newly typed or already agreed to. For one that came with
 * the document it asks either the copied survey's question, worded by CopiedSurveyWords, or the
 * general one of AgreedDestinations::ConfirmIfNeeded. Both functions read the survey's settings
 * afresh on each call.
 */
#include "analysis/DownloadAddressCheck.h"

#include "common/net/RequestChecks.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "document/AgreedDestinations.h"
#include "document/SurveyAccessKey.h"
#include "document/SurveySettings.h"

namespace DownloadAddressCheck {

namespace {

using AgreedDestinations::Destination;

// The question in a caution box whose safe answer, Cancel, is the default.
bool Asked(const QString& text, MessageBoxService& boxes, QObject* parent, const QString& survey) {
    // The request comes with the text, icon and title; the buttons are then set here, with the
    // alternate one cleared so that only download and cancel carry words.
    MessageBoxRequest request = ModMensajes::BuildRequest(text, ModMensajes::kCautionIcon, survey);
    request.parent = parent;
    request.action = {AgreedDestinations::kpbDescargar(), true, false};
    request.alternate = {};
    request.cancel = {ModMensajes::kMsgBox2Cancel(), true, true};
    // Any outcome other than the action button counts as a refusal.
    return boxes.Show(request) == MessageBoxOutcome::Action;
}

}  // namespace

bool Confirm(Database* db, const QString& typed, const QString& opened, MessageBoxService& boxes,
             QObject* parent, const QString& survey) {
    // Read as the download reads the stored address.
    const QString address = typed.trimmed();
    // Compared with both the address the window opened with and the one stored now, as the two can
    // differ. Typing the same address again, with or without spaces around it, does not make it
    // the author's own.
    const bool fromDocument = address == opened.trimmed() || address == SurveySettings::Read(db).resultsUrl;
    // A new address passes without a question, and no agreement is recorded for it here.
    if (!fromDocument || AgreedDestinations::IsAgreed(db, Destination::Results, address)) {
        return true;
    }
    // Empty words mean that this is not a copied survey's case, for instance when the address
    // matches only the one the window opened with; the general question then applies.
    const QString words = CopiedSurveyWords(db, address, survey);
    if (words.isEmpty()) {
        return AgreedDestinations::ConfirmIfNeeded(db, Destination::Results, address, boxes, parent, survey);
    }
    if (!Asked(words, boxes, parent, survey)) {
        return false;
    }
    // Recorded only after a yes, so that the next call with this address returns at the IsAgreed
    // test above.
    AgreedDestinations::Agree(db, Destination::Results, address);
    return true;
}

QString CopiedSurveyWords(Database* db, const QString& address, const QString& survey) {
    const SurveySettings settings = SurveySettings::Read(db);
    // The copy's own address: its Connection Setting, agreed to or served for its key, shown on
    // one line as its requests send it.
    const QString own = AgreedDestinations::OwnBesideRequested(db, Destination::Results);
    // Agreement is tested here as well as in Confirm, because this function can be called on its
    // own.
    if (address.isEmpty() || address != settings.resultsUrl || own.isEmpty() ||
        AgreedDestinations::IsAgreed(db, Destination::Results, address)) {
        return {};
    }
    // An empty stored key selects the words for a copy not yet published.
    const QString text =
        SurveyAccessKey::Stored(db).isEmpty() ? kPreguntaCopiaSinPublicar() : kPreguntaCopiaPublicada();
    // One arg() call fills all three places in a single pass, so a "%2" inside the survey's name
    // stays as it is; chained calls would replace it.
    return text.arg(survey, AgreedDestinations::AddressShown(address), own);
}

QString kPreguntaCopiaPublicada() {
    // A changed or translated text must keep %1, %2 and %3, which CopiedSurveyWords fills in that
    // order.
    return LocalText("DownloadAddressCheck.kPreguntaCopiaPublicada",
                     "Download the results of \"%1\" from this address?\n\n%2\n\nThis is where the survey "
                     "this file was copied from is published: the address came with the file, and has not "
                     "been entered or confirmed on this computer for this survey's access key. This survey's "
                     "own address is %3 (Invitations > Connection Setting).\n\nEvery download sends the "
                     "survey's access key to the address, and what it answers becomes the survey's results. "
                     "Download from it only if it really is your own survey's address; otherwise choose "
                     "Cancel and enter your survey's address here.");
}

QString kPreguntaCopiaSinPublicar() {
    return LocalText("DownloadAddressCheck.kPreguntaCopiaSinPublicar",
                     "Download the results of \"%1\" from this address?\n\n%2\n\nThis is where the survey "
                     "this file was copied from is published: the address came with the file, and has not "
                     "been entered or confirmed on this computer. This file holds no access key yet: a copy "
                     "saved without its results and invitees is a survey of its own, which that survey does "
                     "not answer, until Create Script publishes it at its own address, %3 (Invitations > "
                     "Connection Setting).\n\nDownload from this address only if it really is your own "
                     "survey's address; otherwise choose Cancel.");
}

}  // namespace DownloadAddressCheck
