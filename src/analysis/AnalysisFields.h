// The fields of the Analysis section's windows that a search hit can open at. Each window maps a
// field to its own widget.
#pragma once

#include <QString>

enum class AnalysisField {
    None,
    DownloadUrl,
    DownloadUser,
    DownloadPassword,
    CrossTabulationName,
    DiscardNote,
};

// The field that shows the value a hit of the kind names by its place; None for one no window shows.
AnalysisField AnalysisFieldOf(const QString& kind, const QString& place);
