/*
 * Looks the hit's kind and then its place up in a fixed two-level table; an unknown kind yields an
 * empty inner table, so it ends at None just as an unknown place does.
 */
#include "analysis/AnalysisFields.h"

#include <QHash>

AnalysisField AnalysisFieldOf(const QString& kind, const QString& place) {
    using F = AnalysisField;
    static const QHash<QString, QHash<QString, AnalysisField>> fields{
        {"kBuscarParametrosDataBaseAnalisis",
         {{"url", F::DownloadUrl}, {"username", F::DownloadUser}, {"password", F::DownloadPassword}}},
        {"kBuscarPreguntasCruzadas", {{"nombre", F::CrossTabulationName}}},
        {"kBuscarUsuariosDescartados", {{"nota", F::DiscardNote}}},
    };
    return fields.value(kind).value(place, F::None);
}
