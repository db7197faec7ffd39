// CrashReportPreview: shows the user, before anything leaves the machine, the exact text of a
// crash report and where it goes; Send lets it go, Cancel keeps it.
#pragma once

#include <QString>

class QWidget;

namespace CrashReportPreview {

// True when the user chose Send.
bool Confirmar(const QString& text, const QString& receiver, QWidget* parent);

}  // namespace CrashReportPreview
