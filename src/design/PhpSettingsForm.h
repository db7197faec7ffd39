// PhpSettingsForm: what the "PHP Settings" window edits, apart from the window: the PHP version the
// generated script is meant for and the line ends of the generated PHP files, read from and written
// to the document's script settings (htmdatributos). The window only moves values between its two
// popups and this form.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/platform/Outcome.h"

class Database;

struct PhpSettingsForm {
    // One row of the version popup: the caption shown and the version's phpid.
    struct Version {
        QString caption;
        int id = 0;
    };

    QList<Version> versions;
    // The rows of the end-of-line popup, each shown and stored as it stands.
    QStringList endsOfLine;
    // The selected rows; -1 for none.
    int version = -1;
    int endOfLine = -1;

    // The catalogue and the stored values. A stored value that matches no row selects the first
    // row; without any stored setting the version popup has no selection and the line ends show
    // "Windows".
    static PhpSettingsForm Load(Database* db);
    // OK stores nothing meaningful without a version to store.
    bool CanAccept() const;
    // Writes both values in the document's open transaction. Done once stored, otherwise the
    // stop box saying why not.
    Outcome Save(Database* db) const;

    static QString kTituloPHPParametros();
    static QString kstPHPVersion();
    static QString kstPHPFinDeLinea();
    static QString kPHPVersion410();
    static QString kErrorGuardarPHP();
};
