#include "document/SurveySettings.h"

#include <QDateTime>

#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/ParametrosDataBase.h"

namespace {

QString TextOf(const QVariant& stored) {
    return stored.isValid() && !stored.isNull() ? stored.toString() : QString();
}

QString InvitationUrlOf(const Diccionario& invitations) {
    return SurveySettings::ReadAddress(invitations.value(QStringLiteral("url")));
}

}  // namespace

const QStringList& SurveySettings::FlagKeys() {
    static const QStringList keys{QStringLiteral("filtroip"),          QStringLiteral("filtrocookie"),
                                  QStringLiteral("filtrofecha"),       QStringLiteral("progreso"),
                                  QStringLiteral("usarencoding"),      QStringLiteral("invitacion"),
                                  QStringLiteral("cuestionario"),      QStringLiteral("preguntasenumeradas"),
                                  QStringLiteral("continuarencuesta"), QStringLiteral("botonback")};
    return keys;
}

bool& SurveySettings::Flag(const QString& key) {
    bool* const fields[] = {&filtroIp,          &filtroCookie, &filtroFecha,  &progreso,
                            &usarEncoding,      &invitacion,   &cuestionario, &preguntasEnumeradas,
                            &continuarEncuesta, &botonBack};
    const qsizetype at = FlagKeys().indexOf(key);
    Q_ASSERT(at >= 0);
    return *fields[at < 0 ? 0 : at];
}

bool SurveySettings::Flag(const QString& key) const {
    return const_cast<SurveySettings*>(this)->Flag(key);
}

bool SurveySettings::ReadFlag(const QVariant& stored) {
    return TextOf(stored).trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

const ServerKinds::Kind* SurveySettings::ReadKind(const QVariant& stored) {
    const QString text = TextOf(stored);
    bool number = false;
    const ServerKinds::Kind* kind = ServerKinds::Find(text.toInt(&number));
    // Only the number as the program writes it: a sign, blanks, leading zeros, a fraction, an
    // exponent or letters after it name no kind.
    return number && kind != nullptr && text == QString::number(kind->number) ? kind : nullptr;
}

bool SurveySettings::IsProgramFlag(const QString& stored) {
    return stored.isEmpty() || stored.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           stored.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
}

QString SurveySettings::ReadDate(const QVariant& stored) {
    const QString text = TextOf(stored).trimmed();
    return DateOf(text).isValid() ? text : QString();
}

QDateTime SurveySettings::DateOf(const QString& limit) {
    QDateTime date = QDateTime::fromString(limit, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!date.isValid()) {
        date = QDateTime::fromString(limit, QStringLiteral("yyyy-MM-dd"));
    }
    return date;
}

QString SurveySettings::ReadAddress(const QVariant& stored) {
    return TextOf(stored).trimmed();
}

QString SurveySettings::ServerValue(const char* ending) const {
    if (serverKind == nullptr) {
        return {};
    }
    return TextOf(serverValues.value(ServerKinds::SettingKey(*serverKind, ending)));
}

ServerKinds::Family SurveySettings::ServerFamily() const {
    return serverKind == nullptr ? ServerKinds::Family::None : serverKind->family;
}

SurveySettings SurveySettings::Read(Database* db) {
    SurveySettings settings;
    Diccionario survey;
    Encuestas(db).ObtenerParametrosEncuesta(&survey);
    for (const QString& key : FlagKeys()) {
        settings.Flag(key) = ReadFlag(survey.value(key));
    }
    settings.fechaDesde = ReadDate(survey.value(QStringLiteral("fechadesde")));
    settings.fechaHasta = ReadDate(survey.value(QStringLiteral("fechahasta")));

    settings.serverKind = ReadServer(db, &settings.serverValues);
    settings.resultsUrl = ReadResultsUrl(db);
    ParametrosDataBase server(db);
    settings.resultsUser = server.ObtenerUsernameHTTP();
    settings.resultsPassword = server.ObtenerPasswordHTTP();

    Diccionario invitations;
    InvitacionesParametros(db).ObtenerURLovinvitations(&invitations);
    settings.invitationUrl = InvitationUrlOf(invitations);
    settings.invitationUser = TextOf(invitations.value(QStringLiteral("urluser")));
    settings.invitationPassword = TextOf(invitations.value(QStringLiteral("urlpass")));
    return settings;
}

const ServerKinds::Kind* SurveySettings::ReadServer(Database* db, Diccionario* values) {
    values->clear();
    if (ParametrosDataBase(db).ObtenerDatosConexionOriginal(values) > 0) {
        return ReadKind(values->value(QStringLiteral("databasetype")));
    }
    return nullptr;
}

QString SurveySettings::ReadResultsUrl(Database* db) {
    return ReadAddress(ParametrosDataBase(db).ObtenerURLHTTP());
}

QString SurveySettings::ReadInvitationUrl(Database* db) {
    Diccionario invitations;
    InvitacionesParametros(db).ObtenerURLovinvitations(&invitations);
    return InvitationUrlOf(invitations);
}

int SurveySettings::Normalize(Database* db) {
    return Encuestas(db).NormalizarAjustes() + ParametrosDataBase(db).NormalizarTipo();
}
