/*
 * Gives the survey window its print dialogs and other services through one replaceable object,
 * which Current hands out and Install swaps. The base versions open Qt's dialogs, show no tips and
 * answer a request for the survey settings with a note.
 */
#include "window/widgets/SurveyWindowServices.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "common/ModMensajes.h"
#include "common/PlatformServices.h"
#include "window/DocumentSession.h"
#include "window/widgets/winPrincipal.h"

namespace {

constexpr int kNoteIcon = 64;

std::shared_ptr<SurveyWindowServices>& Installed() {
    // Made on first use and filled with a default object, so Current has something to return even
    // before any Install.
    static std::shared_ptr<SurveyWindowServices> services = std::make_shared<SurveyWindowServices>();
    return services;
}

}  // namespace

bool SurveyWindowServices::PageSetup(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    // The dialog works on the caller's own printer object, so accepted choices are in it on
    // return.
    return dialog.exec() == QDialog::Accepted;
}

bool SurveyWindowServices::PrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SurveyWindowServices::MostrarTips(QWidget*) {}

void SurveyWindowServices::MostrarParametrosEncuesta(winPrincipal& window, int, const QString&,
                                                     const QString&) {
    ModMensajes::MsgBox2(kParametrosNoDisponibles(), kNoteIcon, window.Documento().NombreEncuesta(), &window);
}

SurveyWindowServices& SurveyWindowServices::Current() {
    return *Installed();
}

void SurveyWindowServices::Install(std::shared_ptr<SurveyWindowServices> services) {
    // Null puts a default object back, which keeps the pointer non-null for Current. The previous
    // object's share is dropped here, so a reference taken from Current must not be kept across
    // this call.
    Installed() = services ? std::move(services) : std::make_shared<SurveyWindowServices>();
}

QString SurveyWindowServices::kParametrosNoDisponibles() {
    return LocalText("winPrincipal.kParametrosNoDisponibles",
                     "The survey settings window is not part of this version of Orvenda Survey.");
}
