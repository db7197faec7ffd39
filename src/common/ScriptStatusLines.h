// ModFuncionesOV, script status lines: the line with which the generated web survey answers each
// request ("OVA=<version>;S=<status>;L=<count>;R=<number>" for the results download, "OVI=..." for
// the invitation engine), parsed into a result code; the version of the last script heard from;
// and the download's failure messages.
#pragma once

#include <QString>

namespace ModFuncionesOV {

// The nine-digit version of the last status line whose first field was valid; empty until then.
QString VersionArchivoPHP();
void SetVersionArchivoPHP(const QString& version);

// Results download: the count L (0 or more) when the script reports success, -1 to -4 as the
// script reports them, -5 for a line that is not a valid status line.
int VerificarStatusArchivo(const QString& line);
// Invitation engine (the whole reply): 1 for success, -1 to -4 as the script reports them; -3 also
// for a reply that is not a valid status line.
int VerificarStatusArchivoInvitation(const QString& reply);
// Invitation engine, any command: true, with the status whatever it is, when the line is a
// well-formed status line ("OVI=" and the version, then S, L and R each with a whole number for
// S); false for anything else (a web server's error page, a login form).
bool LeerStatusInvitation(const QString& line, int* status);
// True for a code of 0 or more; otherwise shows the code's error message and gives false.
bool CodigoStatusValido(int code);

QString kErrorNoEsScript();
QString kErrorParametros();
QString kErrorQueryMalo();
QString kErrorSinConexion();

}  // namespace ModFuncionesOV
