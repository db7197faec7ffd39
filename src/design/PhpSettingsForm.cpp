/*
 * Fills the two lists from the version catalogue and the document's settings, selects the stored
 * rows, and writes the selection back as text. The selections are row numbers, so they mean
 * something only together with the lists that Load built. Save turns them into a version id and a
 * line-end name, and announces the change only once the write has succeeded.
 */
#include "design/PhpSettingsForm.h"

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/text/ColorHelpers.h"
#include "document/DocumentChange.h"
#include "document/Encuestas.h"
#include "document/SurveySettings.h"

namespace {

// The row whose value equals the stored text, else the first row; -1 for an empty list.
template <class List, class ValueOf>
int RowOf(const List& rows, const QString& stored, ValueOf valueOf) {
    // The match is exact and the first one wins: a stored "UNIX" gives row 1, while "unix" matches
    // nothing and falls back to row 0.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (valueOf(rows.at(i)) == stored) {
            return static_cast<int>(i);
        }
    }
    return rows.isEmpty() ? -1 : 0;
}

}  // namespace

PhpSettingsForm PhpSettingsForm::Load(Database* db) {
    Encuestas encuestas(db);
    PhpSettingsForm form;
    QList<int> ids;
    QStringList texts;
    encuestas.ObtenerVersionPHP(ids, texts);
    // The two lists run in parallel: texts must hold an entry for each id.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // Only "410" has a caption of its own; any later version shows as the catalogue names it.
        const QString caption = texts.at(i) == QLatin1String("410") ? kPHPVersion410() : texts.at(i);
        form.versions << Version{caption, ids.at(i)};
    }
    form.endsOfLine = {QStringLiteral("Windows"), QStringLiteral("UNIX")};
    const SurveySettings stored = SurveySettings::Read(db);
    // Without stored settings version stays -1, so CanAccept refuses until a row is chosen.
    if (stored.phpStored) {
        form.version =
            RowOf(form.versions, stored.phpVersion, [](const Version& v) { return QString::number(v.id); });
    }
    form.endOfLine = RowOf(form.endsOfLine, stored.phpEndOfLine, [](const QString& v) { return v; });
    return form;
}

// The row numbers are public fields, so both ends are checked here before Save uses them with
// at().
bool PhpSettingsForm::CanAccept() const {
    return version >= 0 && version < versions.size() && endOfLine >= 0 && endOfLine < endsOfLine.size();
}

Outcome PhpSettingsForm::Save(Database* db) const {
    if (!CanAccept()) {
        return WithMessage(Outcome::State::Refused, kErrorGuardarPHP(), ModMensajes::kStopIcon);
    }
    // A result of zero or less and a DBStructureException both become a Failed outcome; other
    // exceptions pass through to the caller.
    try {
        if (Encuestas(db).ActualizarParametrosPHP(QString::number(versions.at(version).id),
                                                  endsOfLine.at(endOfLine)) <= 0) {
            return WithMessage(Outcome::State::Failed, kErrorGuardarPHP(), ModMensajes::kStopIcon);
        }
    } catch (const DBStructureException& failure) {
        return WithMessage(
            Outcome::State::Failed,
            StorageFault::TextoO(failure, kErrorGuardarPHP() + QLatin1Char('\n') + failure.DatabaseMessage()),
            ModMensajes::kStopIcon);
    }
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings);
    return Done();
}

QString PhpSettingsForm::kTituloPHPParametros() {
    return LocalText("winParametrosPHP.kTituloPHPParametros", "PHP Settings");
}
QString PhpSettingsForm::kstPHPVersion() {
    return LocalText("winParametrosPHP.kstPHPVersion", "PHP version:");
}
QString PhpSettingsForm::kstPHPFinDeLinea() {
    return LocalText("winParametrosPHP.kstPHPFinDeLinea", "End of line:");
}
QString PhpSettingsForm::kPHPVersion410() {
    return LocalText("winParametrosPHP.kPHPVersion410", "4.1.0 or higher");
}
// Serves both the refusal for a missing selection and the failed write.
QString PhpSettingsForm::kErrorGuardarPHP() {
    return LocalText("winParametrosPHP.kErrorGuardarPHP",
                     "Error: Unable to save the PHP settings, please try again.");
}
