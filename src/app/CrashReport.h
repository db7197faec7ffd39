// CrashReport: what the unhandled-error window (winException) tells the user and what its report
// sends, without the window: the readable account of the failure, the one-line technical report,
// the form that goes to the maker and the text the user reads before it goes. A failed
// statement's text and the values written into it never enter the report: a statement may carry
// a password or a respondent's answers, and the report leaves the machine. Texts are those of
// winException ("winException." and the constant's name).
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <exception>

namespace CrashReport {

// The platform named in the report.
inline constexpr char kSistema[] = "Linux";
// The program's identifier at the maker's site.
inline constexpr char kPrograma[] = "zuzidarivedud";

// The failure's message as the window shows it on this machine: whole.
QString MensajeDe(const std::exception& failure);
// The failure's message as the report carries it: a failed statement's code and the database's
// reason, every quoted text in that reason replaced by '?'; any other message without the
// statement blocks ("{" Base64 "}") that failure texts may carry.
QString MensajeParaReporte(const std::exception& failure);
// The frames of the failure's recorded stack, each without the folders of its program or library
// (they may name the user); empty for failures that record none.
QStringList PilaParaReporte(const std::exception& failure);
// Every quoted text ('...' with '' inside, or "...") replaced by the quote marks around '?'.
QString SinLiterales(const QString& text);

// stBug's text: the unhandled-error sentence with the display name in double quotes and the
// message in parentheses, a line end, then the request to report the error.
QString MensajeMostrado(const QString& errorName, const QString& message);
// The report line: "Orvenda Survey / Linux / " version " / " kEncontroErrorReporte " " name " "
// message "/ Stack:" and the frames joined by "-".
QString LineaReporte(const QString& version, const QString& errorName, const QString& message,
                     const QStringList& stack);
// The line with the user's steps: " Steps=[" steps "] " appended, the steps unchanged.
QString ConPasos(const QString& line, const QString& steps);

using Campos = QList<QPair<QString, QString>>;
// The form's fields in order: crashreport, program, version, os.
Campos CamposReporte(const QString& lineWithSteps, const QString& version);
// The POST body: "key=value" joined by "&", each value percent-encoded (so "+", "&" and "=" in
// the user's text arrive as typed).
QByteArray CuerpoFormulario(const Campos& fields);
// What the user reads before the report goes: each field on its own "key: value" paragraph, the
// values exactly as the server will decode them.
QString TextoVisible(const Campos& fields);

QString kErrorInterno();
QString kBugInformation();
QString kDescribeSteps();
QString kDescribeText();
QString kAccionButton();
QString kAlternateButton();
QString kCancelButton();
QString kMensajeParte1();
QString kMensajeParte2();
QString kMensajeParte3();
QString kEncontroErrorReporte();
QString kMensajeFinal();
// The window's words while and after the report travels, and why Report may be off.
QString kEnviando();
QString kNoEnviado();
QString kTextoAEnviar();
QString kEnviar();
QString kReporteDesactivado();

}  // namespace CrashReport
