/*
 * Stores settings as key and value rows, converts values to the form they are bound in, and queues
 * a message when a dictionary is missing.
 */
#include "document/SettingsTable.h"

#include <QFileInfo>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"

namespace {

using ModMensajes::kStopIcon;

}  // namespace

// Only the value is bound; table, column and key become part of the SQL text, so the key must hold
// no apostrophe.
void SettingsTable::WriteKey(const QString& table, const QString& keyColumn, const QString& key,
                             const QVariant& value, const QString& code) {
    Ejecutar(QStringLiteral("UPDATE %1 SET valor = ? WHERE %2 = '%3'").arg(table, keyColumn, key), code,
             {value});
    // Read straight after the UPDATE, before another statement changes the count; zero means no
    // row had the key.
    if (DBLite->Changes() > 0) {
        return;
    }
    Ejecutar(QStringLiteral("INSERT INTO %1 (%2, valor) VALUES ('%3', ?)").arg(table, keyColumn, key),
             code + QStringLiteral("-insert"), {value});
}

QVariant SettingsTable::Flag(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QVariant SettingsTable::Text(const QString& text) {
    // A null QString would bind as NULL, so it becomes an empty string.
    QString bound = text.isNull() ? QString(QLatin1String("")) : text;
    bound.remove(QChar(0));
    return bound;
}

QVariant SettingsTable::TextOrNull(const FieldValue& field) {
    return field.IsNull() ? QVariant() : QVariant(field.StringValue());
}

void SettingsTable::TellMissingDictionary(const QString& text) {
    const QString title = DBLite != nullptr && !DBLite->FilePath().isEmpty()
                              ? QFileInfo(DBLite->FilePath()).fileName()
                              : Platform::ProductName();
    messages_.append({text, title, kStopIcon});
}
