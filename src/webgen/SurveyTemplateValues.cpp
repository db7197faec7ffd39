/*
 * Keeps one opener for the whole program in a function's static variable, built on first use, so
 * it can be installed even during static initialization.
 */
#include "webgen/SurveyTemplateValues.h"

namespace {

SurveyTemplateValues::Opener& TheOpener() {
    static SurveyTemplateValues::Opener opener;
    return opener;
}

}  // namespace

std::unique_ptr<SurveyTemplateValues> SurveyTemplateValues::Open(Database* db, UserMessages* messages) {
    return TheOpener() ? TheOpener()(db, messages) : nullptr;
}

void SurveyTemplateValues::SetOpener(Opener opener) {
    TheOpener() = std::move(opener);
}
