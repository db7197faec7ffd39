// ModFuncionesOV, script status lines: the line with which the generated web survey answers each
// request ("OVA=<version>;S=<status>;L=<count>;R=<number>" for the results download, "OVI=..." for
// the invitation engine), parsed into a result code; the version of the last script heard from;
// and the download's failure messages, returned for the caller to show.
#pragma once

#include <QString>

namespace ModFuncionesOV {

// The failures the script reports in a status line ("S=-1" to "S=-4"), and the readers' own
// code for a line that is no status line.
inline constexpr int kStatusQueryMalo = -1;    // the script could not process the data
inline constexpr int kStatusSinConexion = -2;  // the script could not connect to its database
inline constexpr int kStatusParametros = -3;   // the survey file was not found (the key refused)
inline constexpr int kStatusEstructura = -4;   // the script's database structure is not valid
inline constexpr int kStatusNoValido = -5;     // the line is no valid status line

// The nine-digit version of the last status line whose first field was valid; empty until then.
QString VersionArchivoPHP();
void SetVersionArchivoPHP(const QString& version);

// Results download: the count L (0 or more) when the script reports success, -1 to -4 as the
// script reports them, -5 for a line that is not a valid status line.
int VerificarStatusArchivo(const QString& line);
// The same for a caller that keeps the script's version itself (a download run): the version goes
// to *version (left as it was when the first field is not valid), not to VersionArchivoPHP.
int VerificarStatusArchivo(const QString& line, QString* version);
// Results download: whether the line is the status line of a failed command whose database
// failed for a while only ("S=-2" with "R=1": a lock held too long, a lost connection, a server
// gone), after which asking again later helps. It heads a reply, or ends one whose records
// stopped coming. The reader above takes such a line for -2, as programs that do not know it do.
bool ReportsPassingTrouble(const QString& line);
// Results download: whether the line is such a line with "R=2": the database's server has no
// room left (its disk is full), which asking again does not mend.
bool ReportsServerFull(const QString& line);
// Results download: whether the line is a success's status line with "R=1", by which a reply
// of typed texts says that they come in UTF-8; older scripts sent "R=0" and the texts in the
// pages' encoding.
bool SendsTextsInUtf8(const QString& line);
// A text the server sent, as a user may read it: its line breaks and tabs as blanks, every other
// hidden character written out, and no longer than a few lines (a server may send anything, a
// hundred megabytes in one line among others): RequestChecks::Cited, at 200 characters.
QString TextoDelServidor(const QString& text);
// Invitation engine (the whole reply): 1 for success, -1 to -4 as the script reports them; -3 also
// for a reply that is not a valid status line.
int VerificarStatusArchivoInvitation(const QString& reply);
// Invitation engine, any command: true, with the status whatever it is, when the line is a
// well-formed status line ("OVI=" and the version, then S, L and R each with a whole number for
// S); false for anything else (a web server's error page, a login form). *serverFull (when
// given): a failure whose line says with "R=2" that the database's server has no room left.
bool LeerStatusInvitation(const QString& line, int* status, bool* serverFull = nullptr);
// What a result code of the readers means for the user. Nothing is shown here (the download runs
// in network-reply handlers): the caller shows the message, with the stop icon and the title
// "Orvenda Survey", when the code is not valid.
struct StatusCodeCheck {
    int code = 0;
    bool valid = false;  // a code of 0 or more
    QString message;     // the code's error message; empty for a valid code
};
StatusCodeCheck CodigoStatusValido(int code);

QString kErrorNoEsScript();
QString kErrorParametros();
QString kErrorQueryMalo();
QString kErrorSinConexion();

}  // namespace ModFuncionesOV
