// A new survey opened the way a document window holds it (through SurveyDocument), for the tests of the
// settings tables, and small readers of what they stored.
#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <memory>

#include "document/DocumentFixtures.h"
#include "document/SurveySettings.h"

// Readable failure output for dictionary entries.
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << (value.isNull() ? std::string("<null>") : '"' + value.toString().toStdString() + '"');
}

// The survey's settings record as each setting's stored key names it (the results' row by its
// columns), with what the record reads: flags as "true" or "false", texts as they are, the
// encodings as numbers and the kind as its number (0 for none). The answer server's values under
// every kind's keys.
inline QMap<QString, QString> SettingsByKey(const SurveySettings& s) {
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QMap<QString, QString> byKey;
    for (const QString& key : SurveySettings::FlagKeys()) {
        byKey.insert(key, flag(s.Flag(key)));
    }
    const QList<std::pair<const char*, QString>> texts = {
        {"fechadesde", s.fechaDesde},
        {"fechahasta", s.fechaHasta},
        {"filtroerrorfecha", s.filtroErrorFecha},
        {"filtroerrorcookieip", s.filtroErrorCookieIp},
        {"filtromensajeantescampo", s.filtroMensajeAntesCampo},
        {"filtromensajeparainvitar", s.filtroMensajeParaInvitar},
        {"filtroerrorlogininvitacion", s.filtroErrorLoginInvitacion},
        {"filtroerrorcontestoinvitacion", s.filtroErrorContestoInvitacion},
        {"filtrocontinuesurveydespues", s.filtroContinueSurveyDespues},
        {"nombrearchivo", s.nombreArchivo},
        {"endid", QString::number(s.endid)},
        {"phpversion", s.phpVersion},
        {"phpendofline", s.phpEndOfLine},
        {"databasetype", QString::number(s.serverKind == nullptr ? 0 : s.serverKind->number)},
        {"prefix", s.tablePrefix},
        {"http.url", s.resultsUrl},
        {"http.username", s.resultsUser},
        {"http.password", s.resultsPassword},
        {"http.endid", QString::number(s.resultsEndid)},
        {"url", s.invitationUrl},
        {"urluser", s.invitationUser},
        {"urlpass", s.invitationPassword},
        {"emailfrom", s.emailFrom},
        {"emailsubject", s.emailSubject},
        {"emailbody", s.emailBody},
    };
    for (const auto& [key, value] : texts) {
        byKey.insert(QLatin1String(key), value);
    }
    for (const ServerKinds::Kind& kind : ServerKinds::All()) {
        const SurveySettings::Server values = s.StoredServer(kind.number);
        for (const auto& [key, field] : SurveySettings::ServerFields(kind)) {
            byKey.insert(key, values.*field);
        }
    }
    return byKey;
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.file("Survey.ovs");
        MakeSurvey(path);
        window = std::make_unique<FakeWindow>(path);
    }

    Database* db() { return &window->db; }
    // The stored value of a key/value row ("NULL", or "NO ROW" when the key has none).
    QString Setting(const QString& table, const QString& key, const QString& keyColumn = "descripcion") {
        return Scalar(*db(),
                      QStringLiteral("SELECT valor FROM %1 WHERE %2 = '%3'").arg(table, keyColumn, key));
    }
    int CountRows(const QString& table, const QString& where = "1") {
        return Scalar(*db(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInt();
    }
    void Run(const QString& sql) {
        ASSERT_TRUE(db()->Execute(sql)) << sql.toStdString() << ": " << db()->ErrorMessage().toStdString();
    }

    DocumentScope scope;
    TempFolder folder;
    QString path;
    std::unique_ptr<FakeWindow> window;
};
