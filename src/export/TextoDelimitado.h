// TextoDelimitado: the delimited-text form of the survey's results. It reads the columns (every
// question in page and question order) once, then the respondents of a filter a slice at a time,
// each slice with a handful of statements prepared once for the whole slice and read in key
// order, never one query per cell; the rows it builds are kept as UTF-8 until the file is written.
// The text rules (doubled quotes, line breaks as VT, every row ended by CR) live here as pure
// functions so they can be checked on their own.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class Database;

class TextoDelimitado {
  public:
    struct Opciones {
        int filtro = 0;                                    // 0: every respondent
        QString separadorCampo = QStringLiteral(",");      // SC
        QString separadorTexto = QStringLiteral("\"");     // Q, may be empty
        QString campoPregunta = QStringLiteral("nombre");  // or "preguntasinnumero"
    };

    TextoDelimitado(Database* db, Opciones opciones);

    // Reads the columns and builds the heading row; counts the respondents of the filter (none
    // when the filter has no answers table).
    void Empezar();
    // The next slice of at most `cuantos` respondents, ascending by id. False once every
    // respondent is done.
    bool SiguienteTanda(int cuantos);
    int Hechos() const { return hechos_; }
    int Total() const { return total_; }
    // The whole text as UTF-8: the heading row and every row built so far, or, when that is blank,
    // the fallback heading of question names.
    QByteArray Texto() const;

    // ---- The text rules ----

    // Every CR LF pair becomes VT when the text holds one; otherwise every CR and every LF does.
    static QString SaltosDeLinea(const QString& text);
    // The stored answer date as "yyyy-MM-dd HH:mm:ss"; the stored text when it reads as no date.
    static QString FechaSQL(const QString& stored);
    // The value of one cell from the labels of the chosen options (in table order), the first
    // text typed beside a chosen option, and the first text typed for the question at all.
    static QString ValorRespuesta(const QStringList& etiquetas, const QString& textoOpcion,
                                  const QString& textoAbierto);

  private:
    struct Fila;
    QString Celda(const QString& value) const;
    QString FallbackSinFilas() const;

    Database* db_;
    Opciones opciones_;
    QList<int> columnas_;
    QHash<qint64, int> columnaDe_;      // a question's first column
    QHash<qint64, QString> etiquetas_;  // every option's label, read once
    QString encabezado_;
    QByteArray filas_;
    QString tabla_;
    bool hayTabla_ = false;
    int total_ = 0;
    int hechos_ = 0;
    qint64 ultimo_ = 0;
};
