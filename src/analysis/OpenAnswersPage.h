// OpenAnswersPage: one page of the open answers of an open-text or date question as the Analysis
// section lists them, 35 at a time in the order of their ids under the current filter: each row's
// running number, respondent and text (a line break marked by "..." in front, so that a row that
// shows its first line tells that the answer goes on), the number of answers in all, the summary
// "36 to 70 of 120", and whether a page before or after this one exists.
#pragma once

#include <QList>
#include <QString>

class Database;

struct OpenAnswersPage {
    static constexpr int kTamano = 35;

    struct Fila {
        int numero = 0;
        int susid = 0;
        QString texto;
    };
    // The offset of the page's first answer among all of them.
    int inicio = 0;
    QList<Fila> filas;
    // The question's non-empty open answers under the filter.
    int total = 0;

    bool HayAnterior() const { return inicio > 0; }
    bool HaySiguiente() const { return inicio + filas.size() < total; }
    // "first to last of total" in the texts of the section; empty for a page without rows.
    QString Resumen(const QString& a, const QString& de) const;

    // The page from that offset (negative: 0). An offset past the last answer gives the first page.
    // A filter whose tables are missing, or a question without open answers, gives no rows.
    static OpenAnswersPage Cargar(Database* db, int preid, int filid, int inicio);

    // The list's marks: "..." before every carriage return and line feed; and the answer again
    // as written.
    static QString Marcar(const QString& texto);
    static QString QuitarMarcas(const QString& texto);
};
