// SettingsTable: what the three settings table classes (Encuestas, InvitacionesParametros,
// ParametrosDataBase) share on top of the table-access base: writing one key of a key/value table
// so that a missing row is created rather than silently skipped, and the value forms the settings rows use.
#pragma once

#include <QString>
#include <QVariant>

#include "common/platform/UserMessage.h"
#include "common/text/ColorHelpers.h"
#include "document/SuperiorMetodosBD.h"

class SettingsTable : public SuperiorMetodosBD {
  public:
    using SuperiorMetodosBD::SuperiorMetodosBD;

    // What the calls of this object had to tell (a reader given no dictionary); the caller shows
    // it.
    const UserMessages& Messages() const { return messages_; }

  protected:
    // Sets valor of every row whose keyColumn holds key (a constant of the program, never data).
    // A document that lacks the row gets it, inserted with code + "-insert", so that a writer
    // never answers 1 for a value it did not store. The value is always bound: settings may hold
    // passwords, and a refused statement's text travels in the failure's message.
    void WriteKey(const QString& table, const QString& keyColumn, const QString& key, const QVariant& value,
                  const QString& code);

    // The stored form of a flag: "True" or "False".
    static QVariant Flag(bool value);
    // A text as it is bound: never NULL (a null QString is the empty text), NUL characters
    // dropped as they are from texts placed between quotes.
    static QVariant Text(const QString& text);
    // A field as the readers hand it on: its text, or a null value when the column is NULL.
    static QVariant TextOrNull(const FieldValue& field);

    // The message a reader keeps when a caller gave it no dictionary: stop icon, the survey's
    // file name as title.
    void TellMissingDictionary(const QString& text);

  private:
    UserMessages messages_;
};
