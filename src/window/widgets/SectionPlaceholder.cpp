/*
 * Fills a section with one EmptyStatePanel, whose picture, title and explanation are picked in the
 * constructor from the section number and do not change afterwards. Toolbar commands and printing
 * are left to SectionContainer.
 */
#include "window/widgets/SectionPlaceholder.h"

#include <QVBoxLayout>

#include "common/pictures/BundlePictures.h"
#include "common/platform/PlatformServices.h"
#include "controls/DWPictureExt.h"
#include "window/widgets/EmptyStatePanel.h"
#include "window/widgets/winPrincipal.h"

SectionPlaceholder::SectionPlaceholder(winPrincipal& window, int section)
    : SectionContainer(window, section) {
    // Every number other than kAnalisis takes the Invitations picture and words, so a further
    // section would need its own case here.
    const bool analysis = section == DocumentWindowRules::kAnalisis;
    auto* layout = new QVBoxLayout(this);
    // No margins here, since the panel brings its own of 20 and 24 pixels and both would add up.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new EmptyStatePanel(
        DWPictureExt::CompositePictureAndMaskImage(analysis ? Pictures::Analyze32nsmb()
                                                            : Pictures::Invitations32nsmb()),
        analysis ? kTituloAnalisis() : kTituloInvitaciones(),
        analysis ? kTextoAnalisis() : kTextoInvitaciones(), this));
}

void SectionPlaceholder::Mostrarme() {
    // Hands over an empty message, as the section has none to announce; its TextoEstado is the
    // text for when no other is shown.
    Window().MensajeStatusBar({});
}

QString SectionPlaceholder::kTituloAnalisis() {
    return LocalText("SectionPlaceholder.kTituloAnalisis", "Results");
}
QString SectionPlaceholder::kTextoAnalisis() {
    return LocalText("SectionPlaceholder.kTextoAnalisis",
                     "The answers downloaded from the web survey will appear here: the results of each "
                     "question with its chart, each respondent's answers, cross-tabulations and filters.");
}
QString SectionPlaceholder::kTituloInvitaciones() {
    return LocalText("SectionPlaceholder.kTituloInvitaciones", "Invited people");
}
QString SectionPlaceholder::kTextoInvitaciones() {
    return LocalText("SectionPlaceholder.kTextoInvitaciones",
                     "The people invited by e-mail to answer this survey will appear here, each with the "
                     "state of the invitation and whether the person has answered.");
}
