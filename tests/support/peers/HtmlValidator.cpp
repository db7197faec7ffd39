/*
 * Checks HTML documents by writing them with a configuration into a temporary folder, running
 * html-validate over them and turning its JSON report into lines of text. Each document's name
 * serves as its file name, which is how a problem finds its way back to the document.
 */
#include "support/peers/HtmlValidator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "support/peers/PeerSupport.h"

// An empty list is returned both for documents without problems and when the check fails, so
// callers must look at failure to tell the two apart.
QStringList HtmlValidator::Check(const QMap<QString, QString>& documents, QString* failure,
                                 const QStringList& rulesOff) {
    const QString modules = Peers::EnsureNpmPackage(
        QStringLiteral("html-validate"), QStringLiteral("html-validate"), QLatin1String(kVersion), failure);
    if (modules.isEmpty()) {
        return {};
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orvenda-html-XXXXXX"));
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        // A short write counts as a failure too, so a document cut off in the middle is not
        // checked.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QStringList arguments{QStringLiteral("--config"), folder.filePath(QStringLiteral("config.json")),
                          QStringLiteral("--formatter"), QStringLiteral("json")};
    QJsonObject rules;
    // Each named rule is set to "off", which overrides what the two extended rule sets say about
    // it.
    for (const QString& rule : rulesOff) {
        rules.insert(rule, QStringLiteral("off"));
    }
    const QJsonObject config{{QStringLiteral("extends"), QJsonArray{QStringLiteral("html-validate:standard"),
                                                                    QStringLiteral("html-validate:a11y")}},
                             {QStringLiteral("rules"), rules}};
    if (!write(QStringLiteral("config.json"), QJsonDocument(config).toJson())) {
        *failure = QStringLiteral("cannot write the checker's configuration");
        return {};
    }
    for (auto it = documents.constBegin(); it != documents.constEnd(); ++it) {
        if (!write(it.key(), it.value().toUtf8())) {
            *failure = QStringLiteral("cannot write %1").arg(it.key());
            return {};
        }
        arguments << folder.filePath(it.key());
    }
    const CommandResult run =
        Peers::RunCommand(modules + QStringLiteral("/.bin/html-validate"), arguments, {}, 120000);
    QJsonParseError error;
    const QJsonDocument report = QJsonDocument::fromJson(run.output.toUtf8(), &error);
    // Exit code 1 is accepted beside 0, because the checker uses it when it has found errors; the
    // report must still parse as JSON.
    if (run.exitCode < 0 || run.exitCode > 1 || error.error != QJsonParseError::NoError) {
        *failure = QStringLiteral("html-validate failed:\n") + run.output;
        return {};
    }
    QStringList problems;
    for (const QJsonValue& file : report.array()) {
        // The report gives full paths; the file name alone is the caller's document name again.
        const QString name = QFileInfo(file[QStringLiteral("filePath")].toString()).fileName();
        for (const QJsonValue& message : file[QStringLiteral("messages")].toArray()) {
            // For example "page1.html:12:5 some-rule Some message". Rule and message go into one
            // arg call, so a "%5" within the rule is not taken for a place to fill.
            problems << QStringLiteral("%1:%2:%3 %4 %5")
                            .arg(name)
                            .arg(message[QStringLiteral("line")].toInt())
                            .arg(message[QStringLiteral("column")].toInt())
                            .arg(message[QStringLiteral("ruleId")].toString(),
                                 message[QStringLiteral("message")].toString());
        }
    }
    return problems;
}
