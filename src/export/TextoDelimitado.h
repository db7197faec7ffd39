// TextoDelimitado: the delimited-text form of the survey's results. It reads the columns (every
// question in page and question order) once, then the respondents of a filter a slice at a time,
// each slice with a handful of statements prepared once for the whole slice and read in key
// order, never one query per cell; the rows it builds are handed on as UTF-8 slice by slice
// (Tomar), so that nothing is held per respondent beyond the slice.
// Every cell goes through the program's one field writer (DelimitedField): with the qualifier a
// quote inside is doubled, without one (the TAB format) a separator inside becomes a blank; line
// breaks become VT in both, so a row is one line ended by CR LF; every text is guarded against
// spreadsheet formulas: an open answer, the IP address and the date (texts the server sent)
// always, the answer to a numeric question, the question names and the option labels unless they
// are a number.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <vector>

#include "common/text/DelimitedField.h"
#include "export/OpcionesExportar.h"

class Database;

class TextoDelimitado {
  public:
    // Reads the filter, the separators and the heading's question field of the export's choices.
    TextoDelimitado(Database* db, OpcionesExportar opciones);
    ~TextoDelimitado();

    // Reads the columns and builds the heading row; counts the respondents of the filter (none
    // when the filter has no answers table).
    void Empezar();
    // The next slice of at most `cuantos` respondents, ascending by id. False once every
    // respondent is done.
    bool SiguienteTanda(int cuantos);
    int Hechos() const { return hechos_; }
    int Total() const { return total_; }
    // The text built since the last call, as UTF-8: the heading row first, then the rows of the
    // slices since. After the last slice, a text whose heading and rows are all blank is the
    // fallback heading of question names instead (given by the call after the last slice).
    QByteArray Tomar();

    // ---- The text rules ----

    // The stored answer date as "yyyy-MM-dd HH:mm:ss"; the stored text when it reads as no date.
    static QString FechaSQL(const QString& stored);
    // The value of one cell from the labels of the chosen options (in table order), the first
    // text typed beside a chosen option, and the first text typed for the question at all.
    // Leading and trailing line breaks are dropped; the field writer does the rest.
    static QString ValorRespuesta(const QStringList& etiquetas, const QString& textoOpcion,
                                  const QString& textoAbierto);
    // The questions that check their typed answer as a number (a numeric range), and whether one
    // question does.
    static QSet<qint64> PreguntasNumericas(Database* db);
    static bool PideNumero(Database* db, qint64 preid);

  private:
    struct Fila;
    struct Columna;
    using Tanda = QList<Fila>;
    using Indice = QHash<qint64, qsizetype>;

    DelimitedField::Format Formato() const;
    QString FallbackSinFilas() const;
    // The questions' columns, in page and question order.
    void AgregarPreguntas();
    // A question column's cell: the answer's text, the program's when a chosen label begins it.
    static QString Respuesta(const Fila& fila, qsizetype celda, DelimitedField::Origin& origen);
    // The steps of a slice: its respondents by key, then what each statement reads of them, then
    // the rows through the column list.
    bool LeerRespondentes(int cuantos, Tanda& tanda, Indice& indice) const;
    void LeerUsuarios(Tanda& tanda, const Indice& indice) const;
    void LeerOpciones(Tanda& tanda, const Indice& indice) const;
    void LeerTextos(Tanda& tanda, const Indice& indice) const;
    void EscribirFilas(const Tanda& tanda);

    Database* db_;
    OpcionesExportar opciones_;
    // Every column of the text in order: the heading and each row are built from this one list.
    std::vector<Columna> columnas_;
    qsizetype preguntas_ = 0;           // the question cells of a row
    QHash<qint64, qsizetype> celdaDe_;  // a question's cell (its first column)
    QSet<qint64> sinCajaExtra_;         // the choices without an extra box: no text beside an option
    QHash<qint64, QString> etiquetas_;  // every option's label, read once
    QString encabezado_;
    QByteArray filas_;
    // Whether anything but blanks was handed on (the fallback replaces an all-blank text).
    bool conTexto_ = false;
    bool encabezadoDado_ = false;
    QString tabla_;
    bool hayTabla_ = false;
    int total_ = 0;
    int hechos_ = 0;
    qint64 ultimo_ = 0;
};
