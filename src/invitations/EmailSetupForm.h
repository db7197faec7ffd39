// EmailSetupForm: what the "E-mail Set Up" window edits, apart from the window: the sender, the
// subject and the body of the invitation e-mail, read from and written to the document's
// invitation settings, and the placeholders the survey script fills in for each invitee. The
// sender is stored without blanks around it; subject and body exactly as typed.
#pragma once

#include <QString>
#include <QStringList>

#include "common/platform/Outcome.h"

class Database;

struct EmailSetupForm {
    QString from;
    QString subject;
    QString body;

    // The stored values; a row the document lacks reads as the empty text.
    static EmailSetupForm Load(Database* db);
    // Why OK cannot store the form, as a stop box (Refused), no message when it may be stored:
    // an empty field first (blanks count as content), then a sender that is no e-mail address
    // once trimmed.
    Outcome Check() const;
    // Checks, then writes the trimmed sender, the subject and the body in the document's open
    // transaction, inserting a row the document lacks; all or nothing. Done once stored,
    // otherwise the stop box saying why not.
    Outcome Save(Database* db) const;

    // The text after the placeholder of the menu item (one of Placeholders()) is put in at the
    // caret, before any selected text; caret: where the insertion point goes. An unknown item
    // changes nothing.
    struct Insertion {
        QString text;
        int caret = 0;
    };
    static Insertion InsertPlaceholder(const QString& text, int caret, const QString& item);
    // The context menu's items, in menu order, and what each puts in.
    static QStringList PlaceholderItems();
    static QStringList Placeholders();

    static QString kConfiguracionEmail();
    static QString kstFrom();
    static QString kstSubject();
    static QString kstBody();
    static QString kRightClickOptions();
    static QString kcmCampoNombre();
    static QString kcmCampoEmail();
    static QString kcmCampoExtra();
    static QString kcmCampoCodigo();
    static QString kErrorLlenarTodosLosDatos();
    static QString kErrorElCampoFromNoEsUnEmailValido();
    static QString kErrorActualizandoDatosCorreo();
};
