// ExportarVista: the comma-separated text of what an Analysis view shows, in its four layouts (a
// question's answer table with its groups and ungrouped open texts, a page of open answers, a
// matrix table, a cross-tabulation table), and the file name proposed for it. The fields are
// written by the program's one field writer (DelimitedField::Csv): every field between double
// quotes, a double quote inside it doubled and line breaks kept inside the quotes, so that answers
// holding quotes, commas or line breaks keep the file's columns; every text (the author's labels,
// group names and matrix rows as well as typed answers) is guarded against spreadsheet formulas,
// its numbers kept; every line ends with CR LF. The bytes are in the system's text
// encoding.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "analysis/VistaAnalisis.h"

class Database;
struct OpenAnswersPage;
class clsDatosMatriz;
class clsDatosRespuesta;

namespace ExportarVista {

// The headings of the layouts, as the section's texts give them. A heading that brings its own
// enclosing quotes is written with them once.
struct Textos {
    QString respuestas;  // the answers column
    QString porcentaje;
    QString cantidad;
    QString grupo;      // put before a group's name
    QString respuesta;  // put before an ungrouped open text
    QString susid;      // the open answers' respondent column
};

// One field between quotes, a quote inside it doubled.
QString Campo(const QString& text);
// The fields joined by commas, then CR LF.
QString Linea(const QStringList& fields);

// A percentage as the view writes it (the number pattern, then "%").
QString Porcentaje(double value, const QString& formatoDecimales);

// Layout 1: the heading, then each answer, each group ("[G]" before its name) and each open text
// in no group ("[A]" before it, its count 1).
QString Respuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales, const Textos& textos);
// Layout 2: the heading, then each row of the list (number, respondent, answer as the list shows
// it); the list's line-break marks are taken out again. The answers are typed texts, guarded, but
// the plain numbers of a question that asks for a number (`pideNumero`) are written as they are.
QString Abiertas(const QList<QStringList>& filas, const Textos& textos, bool pideNumero = false);
// The same of a page of open answers as the view lists it.
QString Abiertas(const OpenAnswersPage& pagina, const Textos& textos, bool pideNumero = false);
// Layout 3: the labels over the row questions, each cell the percentage when the matrix shows
// percentages ("porcentaje") and the count otherwise.
QString Matriz(const clsDatosMatriz& matriz, const QString& formatoDecimales);
// Layout 4: the headings, then every row but the last (the grand total).
QString Cruzada(const QStringList& encabezados, const QList<QStringList>& filas);

// The name proposed in the save dialog: the item's name as a file-name stem, or the survey's when
// nothing of the item's is left, or "Export" when nothing of either is; then ".csv".
QString NombrePropuesto(const QString& nombre, const QString& encuesta);

// What Export Item writes of the view on show: the save dialog's title (the menu's caption of its
// export, without its ellipsis), the item's name (NombrePropuesto makes the file's of it) and the
// text in the view's layout: a question's answers (also the matrix page's row question), a page of
// open answers (the plain numbers of a question that asks for one as they are, read from the
// document), a matrix table, a cross-tabulation (named as the navigator lists it).
struct Archivo {
    QString titulo;
    QString nombre;
    QString texto;
};
// None for a view without a record: nothing is written.
std::optional<Archivo> DeVista(const VistaAnalisis::Mostrada& vista, Database* db,
                               const QString& formatoDecimales, const Textos& textos);
// The text in the system's encoding.
QByteArray Codificar(const QString& text);

}  // namespace ExportarVista
