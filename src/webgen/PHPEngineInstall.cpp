// PHPEngine, the install script: "install.php" creates the server tables of the survey's kind of
// server once and records the digest of the survey's access key in the control table.
#include <QRegularExpression>

#include "webgen/PHPEngine.h"

#include "document/SurveyAccessKey.h"

QString PHPEngine::CrearPHPInstall() {
    QString text = PiezaDelTipo("php_mysql_install", "php_postgre_install", "php_sqlite_install");
    const bool invitaciones = Encuesta.FiltroInvitaciones();
    Fill(text, "%%ZUZIDARIVEDUD_VERSION%%", Tag_ZUZIDARIVEDUD_VERSION());
    Fill(text, "%%SURVEY_FILENAME%%", Tag_SURVEY_FILENAME());
    Fill(text, "%%ZUZIDARIVEDUD_CLASS_FILE%%", Tag_ZUZIDARIVEDUD_CLASS_FILE());
    Fill(text, "%%MYSQL_HOSTNAME%%", Tag_MYSQL_HOSTNAME());
    Fill(text, "%%MYSQL_PORTNUMBER%%", Tag_MYSQL_PORTNUMBER());
    Fill(text, "%%MYSQL_USERNAME%%", Tag_MYSQL_USERNAME());
    Fill(text, "%%MYSQL_PASSWORD%%", Tag_MYSQL_PASSWORD());
    Fill(text, "%%MYSQL_DATABASE%%", Tag_MYSQL_DATABASE());
    Fill(text, "%%POSTGRESQL_HOSTNAME%%", Tag_POSTGRESQL_HOSTNAME());
    Fill(text, "%%POSTGRESQL_PORTNUMBER%%", Tag_POSTGRESQL_PORTNUMBER());
    Fill(text, "%%POSTGRESQL_USERNAME%%", Tag_POSTGRESQL_USERNAME());
    Fill(text, "%%POSTGRESQL_PASSWORD%%", Tag_POSTGRESQL_PASSWORD());
    Fill(text, "%%POSTGRESQL_DATABASE%%", Tag_POSTGRESQL_DATABASE());
    Fill(text, "%%SURVEY_HASH%%", Tag_SURVEY_HASH());
    // What install.php records: the digest of the survey's access key, by which the tables are
    // known as this survey's however often it is published again.
    const QString key = Tag_SURVEY_KEY();
    Fill(text, "%%SURVEY_KEY%%", key);
    // The author's own upload after New Key proves the key the tables answer to, which only the
    // document holds; the tables keep the check of the new key's proof for the next one.
    Fill(text, "%%SURVEY_EARLIER_KEY%%", SurveyAccessKey::HandoverProof(SurveyAccessKey::Former(DBSQLite)));
    Fill(text, "%%SURVEY_KEY_HANDOVER%%", Tag_SURVEY_KEY_HANDOVER());
    const cEncuesta::FilasControl filas = {{QStringLiteral("surveyhash"), key},
                                           {QStringLiteral("keyhandover"), Tag_SURVEY_KEY_HANDOVER()}};

    // The statements go into single-quoted literals like every other value.
    Fill(text, "%%MYSQL_CONTROL_TABLE%%", Encuesta.MySQLTableControl());
    Fill(text, "%%MYSQL_INSERTHASH_CONTROL%%", PhpLiteral(Encuesta.MySQLInsertHashControl(filas)));
    Fill(text, "%%MYSQL_USERS_TABLE%%", Encuesta.MySQLTableUsers());
    Fill(text, "%%MYSQL_ANSWERS_TABLE%%", Encuesta.MySQLTableAnswers());
    Fill(text, "%%MYSQL_EXTRAS_TABLE%%", Encuesta.MySQLTableExtras());
    Fill(text, "%%MYSQL_INVITATIONS_ANSWERSTMP%%", Encuesta.MySQLTableAnswersTmp());
    Fill(text, "%%MYSQL_INVITATIONS_EXTRAANSWERSTMP%%", Encuesta.MySQLTableExtrasTmp());
    Fill(text, "%%POSTGRESQL_CONTROL_TABLE%%", Encuesta.PostgreSQLTableControl());
    Fill(text, "%%POSTGRESQL_INSERTHASH_CONTROL%%", PhpLiteral(Encuesta.PostgreSQLInsertHashControl(filas)));
    Fill(text, "%%POSTGRESQL_USERS_TABLE%%", Encuesta.PostgreSQLTableUsers());
    Fill(text, "%%POSTGRESQL_ANSWERS_TABLE%%", Encuesta.PostgreSQLTableAnswers());
    Fill(text, "%%POSTGRESQL_EXTRAS_TABLE%%", Encuesta.PostgreSQLTableExtras());
    Fill(text, "%%MYSQL_CREATETABLE_CONTROL%%", PhpLiteral(Encuesta.MySQLCreateTableControl()));
    Fill(text, "%%MYSQL_CREATETABLE_USERS%%", PhpLiteral(Encuesta.MySQLCreateTableUsers()));
    Fill(text, "%%MYSQL_CREATETABLE_ANSWERS%%", PhpLiteral(Encuesta.MySQLCreateTableAnswers()));
    Fill(text, "%%MYSQL_CREATETABLE_EXTRAS%%", PhpLiteral(Encuesta.MySQLCreateTableExtras()));
    Fill(text, "%%POSTGRESQL_CREATETABLE_CONTROL%%", PhpLiteral(Encuesta.PostgreSQLCreateTableControl()));
    Fill(text, "%%POSTGRESQL_CREATETABLE_USERS%%", PhpLiteral(Encuesta.PostgreSQLCreateTableUsers()));
    Fill(text, "%%POSTGRESQL_CREATETABLE_ANSWERS%%", PhpLiteral(Encuesta.PostgreSQLCreateTableAnswers()));
    Fill(text, "%%POSTGRESQL_CREATETABLE_EXTRAS%%", PhpLiteral(Encuesta.PostgreSQLCreateTableExtras()));
    Fill(text, "%%SQLITE_DATABASE%%", Tag_SQLITE_DATABASE());

    if (invitaciones) {
        Fill(text, "%%MYSQL_CREATETABLE_INVITATIONS%%", PhpLiteral(Encuesta.MySQLCreateTableInvitations()));
        Fill(text, "%%MYSQL_CREATETABLE_INVITATIONS_ANSWERSTMP%%",
             PhpLiteral(Encuesta.MySQLCreateTableAnswersTmp()));
        Fill(text, "%%MYSQL_CREATETABLE_INVITATIONS_EXTRAANSWERSTMP%%",
             PhpLiteral(Encuesta.MySQLCreateTableExtraAnswersTmp()));
        Fill(text, "%%MYSQL_INVITATIONS_TABLE%%", Encuesta.MySQLTableInvitations());
        // The statements above may have brought these names in.
        Fill(text, "%%MYSQL_INVITATIONS_ANSWERSTMP%%", Encuesta.MySQLTableAnswersTmp());
        Fill(text, "%%MYSQL_INVITATIONS_EXTRAANSWERSTMP%%", Encuesta.MySQLTableExtrasTmp());
        Fill(text, "%%POSTGRESQL_CREATETABLE_INVITATIONS%%",
             PhpLiteral(Encuesta.PostgreSQLCreateTableInvitations()));
        Fill(text, "%%POSTGRESQL_INVITATIONS_TABLE%%", Encuesta.PostgreSQLTableInvitations());
        KeepInvitationBlocks(text);
    } else {
        text = Drop_Bloque_Invitaciones(text);
    }
    return Terminar(text);
}

// The marker lines go; the text between them stays.
void PHPEngine::KeepInvitationBlocks(QString& text) {
    FillLine(text, "%%BLOCK_INVITATIONS%%", QString());
    FillLine(text, "%%/BLOCK_INVITATIONS%%", QString());
}

// Every block from an opening marker to the nearest closing marker after it (at least one
// character apart), markers included, one block at a time from the front.
QString PHPEngine::Drop_Bloque_Invitaciones(QString text) {
    static const QRegularExpression block(
        QStringLiteral("%%BLOCK_INVITATIONS%%.+?%%/BLOCK_INVITATIONS%%"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatch match = block.match(text); match.hasMatch(); match = block.match(text)) {
        text.remove(match.capturedStart(), match.capturedLength());
    }
    return text;
}
