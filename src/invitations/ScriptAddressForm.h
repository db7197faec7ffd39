// ScriptAddressForm: what the "Survey File URL" window edits, apart from the window: the address of
// the survey script on the web server and the optional login that server may ask for, read from
// and written to the document's invitation settings. Texts are kept exactly as typed: blanks
// around the address are stored with it; an address of blanks alone is refused, as are an address
// holding a hidden character and a user name that cannot go out as the login (RequestChecks).
#pragma once

#include <QString>

#include "common/platform/Outcome.h"

class Database;

struct ScriptAddressForm {
    QString url;
    QString user;
    QString password;

    // The stored values as the settings record reads them (the address as the runs use it, blanks
    // around it cut); a row the document lacks reads as the empty text.
    static ScriptAddressForm Load(Database* db);
    // Why OK cannot store the form, as a stop box (Refused); no message when it may be stored.
    Outcome Check() const;
    // What OK tells before it stores a plain "http://" address (any letter case, blanks around
    // it): the survey's key and the login would cross the network in clear. Said once: not for
    // the address already stored (heard of when it was stored, blanks around it aside), nor for a
    // server on this computer (localhost, a loopback address); empty for any other address.
    // Never a refusal.
    QString ClearTextWarning(const QString& storedUrl) const;
    // Writes the three values in the document's open transaction, inserting a row the document
    // lacks; all or nothing. Done once stored, otherwise the stop box saying why not (the form's
    // refusal, or kErrorGuardarURL with the database's reason).
    Outcome Save(Database* db) const;

    static QString kConfigurarURLPHP();
    static QString kstURL();
    static QString kstLogin();
    static QString kstPassword();
    static QString kstLoginOpcional();
    static QString kErrorAsignarUnURL();
    static QString kErrorGuardarURL();
    static QString kAvisoDireccionSinCifrar();
};
