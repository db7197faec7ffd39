/*
 * Translates the place of a search hit into the editor field that shows it. The lookup has two
 * steps, first the kind of hit and then the place within it, because the same place can mean
 * different fields.
 */
#include "design/EditorFields.h"

#include <QHash>

DesignField DesignFieldOf(const QString& kind, const QString& place) {
    using F = DesignField;
    // Built once, on the first call. Keys match by exact case. A page's "titulo" leads to
    // Description, while a group's "titulo" leads to StyledText, so the inner tables cannot be
    // merged.
    static const QHash<QString, QHash<QString, DesignField>> fields{
        {"kBuscarParametrosDataBaseDiseno",
         {{"mysql323host", F::DatabaseHost},     {"mysql41xhost", F::DatabaseHost},
          {"postgrehost", F::DatabaseHost},      {"mysql323user", F::DatabaseUser},
          {"mysql41xuser", F::DatabaseUser},     {"postgreuser", F::DatabaseUser},
          {"mysql323pass", F::DatabasePassword}, {"mysql41xpass", F::DatabasePassword},
          {"postgrepass", F::DatabasePassword},  {"mysql323port", F::DatabasePort},
          {"mysql41xport", F::DatabasePort},     {"postgreport", F::DatabasePort},
          {"mysql323db", F::DatabaseName},       {"mysql41xdb", F::DatabaseName},
          {"postgredb", F::DatabaseName},        {"accessdsn", F::AccessSource},
          {"accesspath", F::AccessSource},       {"accessdsnpass", F::AccessPassword},
          {"accesspathpass", F::AccessPassword}, {"mssqldsn", F::SqlServerSource},
          {"sqlitedb", F::SqliteFile},           {"prefix", F::TablePrefix}}},
        {"kBuscarParametrosEncuestaInvitacion",
         {{"filtromensajeparainvitar", F::InvitationMessage},
          {"filtromensajeantescampo", F::InvitationCodeLabel},
          {"filtroerrorlogininvitacion", F::InvitationLoginError},
          {"filtroerrorcontestoinvitacion", F::InvitationAlreadyAnswered}}},
        {"kBuscarPaginas", {{"nombre", F::Name}, {"titulo", F::Description}, {"mensaje", F::StyledText}}},
        {"kBuscarPreguntas",
         {{"nombre", F::Name}, {"pregunta", F::StyledText}, {"mensajevalidacion", F::ValidationMessage}}},
        {"kBuscarMatrizPregunta", {{"pregunta", F::RowQuestion}}},
        {"kBuscarMatriz", {{"nombre", F::Name}, {"titulo", F::StyledText}}},
        {"kBuscarRespuestas", {{"etiqueta", F::Answer}}},
    };
    // An unknown kind gives an empty inner table, in which no place is found, so both misses end
    // in None without a separate test.
    return fields.value(kind).value(place, F::None);
}
