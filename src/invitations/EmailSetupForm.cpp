/*
 * Fills the form from the document's settings, judges it, writes it back and puts placeholders
 * into a text, all without touching a widget. Save runs Check itself, so a refused form never
 * reaches the database, and it announces the change only once the write has succeeded. The menu
 * items and their placeholders are two parallel lists, joined by position alone.
 */
#include "invitations/EmailSetupForm.h"
#include "document/DocumentChange.h"

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/InvitacionesParametros.h"
#include "document/SurveySettings.h"

EmailSetupForm EmailSetupForm::Load(Database* db) {
    const SurveySettings settings = SurveySettings::Read(db);
    return {settings.emailFrom, settings.emailSubject, settings.emailBody};
}

Outcome EmailSetupForm::Check() const {
    // Tested as typed, so a body of one space passes; a sender of blanks passes too and reaches
    // the address check as an empty text.
    if (from.isEmpty() || subject.isEmpty() || body.isEmpty()) {
        return WithMessage(Outcome::State::Refused, kErrorLlenarTodosLosDatos(), ModMensajes::kStopIcon);
    }
    // Trimmed just as Save trims it, so the address judged is the one stored.
    if (!ModFuncionesGenerales::ValidarTextoEmail(from.trimmed())) {
        return WithMessage(Outcome::State::Refused, kErrorElCampoFromNoEsUnEmailValido(),
                           ModMensajes::kStopIcon);
    }
    return {};
}

Outcome EmailSetupForm::Save(Database* db) const {
    if (Outcome refusal = Check(); refusal.state == Outcome::State::Refused) {
        return refusal;
    }
    try {
        // A result below 1 counts as a failure even though nothing was thrown. An exception
        // unrelated to DBStructureException goes on to the caller.
        if (InvitacionesParametros(db).ActualizarParametrosCorreo(from.trimmed(), subject, body) < 1) {
            return WithMessage(Outcome::State::Failed, kErrorActualizandoDatosCorreo(),
                               ModMensajes::kStopIcon);
        }
    } catch (const DBStructureException& failure) {
        // The database's reason alone: the statement's text is no concern of the user's.
        return WithMessage(Outcome::State::Failed,
                           StorageFault::TextoO(failure, kErrorActualizandoDatosCorreo() + QLatin1Char('\n') +
                                                             failure.DatabaseMessage()),
                           ModMensajes::kStopIcon);
    }
    // Announced after the write, so that whoever reads the settings again on hearing it finds the
    // new values.
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    return Done();
}

EmailSetupForm::Insertion EmailSetupForm::InsertPlaceholder(const QString& text, int caret,
                                                            const QString& item) {
    // A caret outside the text is pulled to its nearest end: in a text of 5 characters, -1 becomes
    // 0 and 9 becomes 5. The unknown item below returns this corrected caret too.
    const int at = qBound(0, caret, static_cast<int>(text.size()));
    // Matched by the displayed label, so the caller must pass the text exactly as
    // PlaceholderItems() gives it in the current language.
    const int index = PlaceholderItems().indexOf(item);
    if (index < 0) {
        return {text, at};
    }
    const QString placeholder = Placeholders().at(index);
    // With "Dear !", caret 5 and "<<ic>>", the text becomes "Dear <<ic>>!" and the caret 5 + 6 =
    // 11, just behind the placeholder.
    return {text.left(at) + placeholder + text.mid(at), at + static_cast<int>(placeholder.size())};
}

QStringList EmailSetupForm::PlaceholderItems() {
    return {kcmCampoNombre(), kcmCampoEmail(), kcmCampoExtra(), kcmCampoCodigo()};
}

// Keep the order and length of PlaceholderItems(): a shifted entry would insert another field's
// placeholder, a missing one would put at() out of range. These are literal marks, not translated.
QStringList EmailSetupForm::Placeholders() {
    return {QStringLiteral("<<username>>"), QStringLiteral("<<email>>"), QStringLiteral("<<extradata>>"),
            QStringLiteral("<<ic>>")};
}

QString EmailSetupForm::kConfiguracionEmail() {
    return LocalText("WinConfiguraEmail.kConfiguracionEmail", "E-mail Set Up");
}
QString EmailSetupForm::kstFrom() {
    return LocalText("WinConfiguraEmail.kstFrom", "From:");
}
QString EmailSetupForm::kstSubject() {
    return LocalText("WinConfiguraEmail.kstSubject", "Subject:");
}
QString EmailSetupForm::kstBody() {
    return LocalText("WinConfiguraEmail.kstBody", "Body:");
}
QString EmailSetupForm::kRightClickOptions() {
    return LocalText(
        "WinConfiguraEmail.kRightClickOptions",
        "Right-Click (Win) or Command-Click (Mac) inside \"Subject\" or \"Body\" fields for more "
        "options");
}
QString EmailSetupForm::kcmCampoNombre() {
    return LocalText("WinConfiguraEmail.kcmCampoNombre", "Add \"User Name\" field");
}
QString EmailSetupForm::kcmCampoEmail() {
    return LocalText("WinConfiguraEmail.kcmCampoEmail", "Add \"User E-mail\" field");
}
QString EmailSetupForm::kcmCampoExtra() {
    return LocalText("WinConfiguraEmail.kcmCampoExtra", "Add \"User Extra Data\" field");
}
QString EmailSetupForm::kcmCampoCodigo() {
    return LocalText("WinConfiguraEmail.kcmCampoCodigo", "Add \"Invitation Code\" field");
}
QString EmailSetupForm::kErrorLlenarTodosLosDatos() {
    return LocalText("WinConfiguraEmail.kErrorLlenarTodosLosDatos",
                     "Error: All the fields must be completed.");
}
QString EmailSetupForm::kErrorElCampoFromNoEsUnEmailValido() {
    return LocalText("WinConfiguraEmail.kErrorElCampoFromNoEsUnEmailValido",
                     "Error: Invalid e-mail address in the \"From\" field.");
}
QString EmailSetupForm::kErrorActualizandoDatosCorreo() {
    return LocalText("WinConfiguraEmail.kErrorActualizandoDatosCorreo",
                     "Error: Unable to update the e-mail contents.");
}
