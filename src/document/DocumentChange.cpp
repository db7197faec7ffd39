#include "document/DocumentChange.h"

#include "document/SurveyDocument.h"

namespace DocumentChange {

void Announce(Database* db, const Change& change) {
    if (SurveyDocument* document = SurveyDocument::Of(db)) {
        document->Announce(change);
    }
}

void Announce(Database* db, const Change& change, bool results) {
    if (SurveyDocument* document = SurveyDocument::Of(db)) {
        const SurveyDocument::Batch batch(document);
        document->Announce(change);
        if (results) {
            document->AnnounceResults();
        }
    }
}

void AnnounceResults(Database* db) {
    if (SurveyDocument* document = SurveyDocument::Of(db)) {
        document->AnnounceResults();
    }
}

void AnnounceFilters(Database* db) {
    if (SurveyDocument* document = SurveyDocument::Of(db)) {
        document->AnnounceFilters();
    }
}

}  // namespace DocumentChange
