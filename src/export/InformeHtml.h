// InformeHtml: the HTML reports of results and of respondents' details. A report is built in
// memory as lines (the index, then the blocks of the questions or the respondents' sections) and
// its pictures as encoded bytes; nothing touches the disk until Escribir, which writes the
// pictures folder and then the report file whole, so a cancel or a failure leaves no partial
// report. Every text a respondent typed (open answers, group names, typed texts beside an option)
// is HTML-escaped; the designer's own texts (question texts, labels, the heading) go in as stored,
// since they may hold markup on purpose.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

class InformeHtml {
  public:
    struct Opciones {
        int filtro = 0;
        QString archivo;                            // the report file
        QString extension = QStringLiteral("png");  // "png" or "jpeg"
        QString encabezado;                         // the heading; may be empty
        int decimales = 0;                          // decimal places of the percentages
        // Draws a question's results chart (question id, width, height) from its chart settings.
        std::function<QImage(int, int, int)> chart;
    };

    InformeHtml(Database* db, Opciones opciones);

    // ---- The one-file results report ----
    // Icons, heading; counts the pages.
    // `variasPaginas`: the index file with one file per question and block in "_Pages".
    void EmpezarResultados(bool variasPaginas = false);
    // The next page's index entries and blocks. False once every page is done.
    bool SiguientePagina();

    // ---- The several-files report with a question list ----
    // As the several-files report, with an index of nested lists: a list per page, the rows of a
    // matrix or ranking in a list of their own under its title. No export kind selects it yet.
    void EmpezarLista();

    // ---- The one-file details report ----
    // `variasPaginas`: one file per respondent ("17.html") inside the chosen folder.
    void EmpezarDetalle(const QList<int>& susids, bool variasPaginas = false);
    // The next respondent's link and section. False once every respondent is done.
    bool SiguienteRespondente();

    int Hechos() const { return hechos_; }
    int Total() const { return total_; }

    // Writes the pictures folder and its pictures, then the report file, each whole and renamed
    // into place. The empty text, or why it failed (a folder this run created is removed again).
    QString Escribir();
    // The report as it would be written.
    QByteArray Documento() const;

    // ---- The blocks; `unArchivo` picks the one-file form ----
    void CrearCuerpoPreguntaHTML(int preid, const QString& titulo, QStringList& lineas, int ancho, int alto,
                                 bool unArchivo);
    void CrearCuerpoPreguntaAbiertaHTML(int preid, const QString& titulo, QStringList& lineas,
                                        bool unArchivo);
    void CrearCuerpoPreguntaMatrizHTML(int matid, const QString& titulo, QStringList& lineas, int ancho,
                                       int alto, bool unArchivo);
    // The matrix's stacked bar chart and the numbers it shows: one row per row question, one column
    // per answer of the first row question, read in answer order; a count a row lacks reads 0.
    QImage CrearChartPreguntaMatriz(int matid, int ancho, int alto, QStringList& filas, QStringList& columnas,
                                    QList<QList<double>>& valores, bool& porcentaje);
    // A question's results chart, drawn by the export job's chart picture; without one (a block
    // used on its own) no picture, and the block leaves the picture line out.
    QImage CrearChartPregunta(int preid, int ancho, int alto);
    // The header rows of one respondent's section, as the details view's preferences and the
    // survey's settings choose; the first holds the respondent's anchor.
    QStringList EncabezadoDetalle(int susid);
    // One respondent's section of the details.
    void CrearCuerpoDetalleHTML(QStringList& lineas, int susid);

    // ---- Pure rules ----
    // The frame around the lines: HTML, HEAD, TITLE, BODY, the style block, the lines, the ends.
    static QStringList Marco(const QString& titulo, const QStringList& lineas);
    // The language the frame declares: the user's.
    static QString Idioma();
    // The results report's pictures folder name: the file name before its first ".", "_Images".
    static QString CarpetaResultados(const QString& archivo);
    // The several-files report's pages folder name: as the pictures folder, with "_Pages".
    static QString CarpetaPaginas(const QString& archivo);
    // The details' pictures folder name: the whole file name and "_Images".
    static QString CarpetaDetalle(const QString& archivo);
    // Text a respondent typed, as HTML text.
    static QString Escapar(const QString& texto);
    // A value rounded to the decimal places as a number, written with a point and without a
    // trailing ".0" for whole numbers; 0 for a value that is no number.
    static QString Numero(double valor, int decimales);
    // A percentage with exactly the decimal places (as the results tables show them).
    static QString Porcentaje(double valor, int decimales);
    // One file-name component of a survey text: no folder separators, no "." or "..".
    static QString ComponenteArchivo(const QString& nombre);
    // The name of a question type's icon; empty for a type without one.
    static QString IconoDeTipo(int tipid);
    // "Back" with its first "á" written as the entity.
    static QString TextoAtras();
    // The decimal places of a FormatoDecimales pattern ("#", "#.00").
    static int DecimalesDeFormato(const QString& formato);

  private:
    QString LineaIcono(const QString& icono) const;
    QString CarpetaEnUrl() const;
    void AgregarImagen(const QString& nombre, const QImage& imagen);
    void GuardarIconos();
    void VinculoAtras(QStringList& lineas, bool unArchivo) const;
    void PreguntaSimple(int preid);
    void PaginaLista(int pagid);
    QString Vinculo(QChar clase, int id, const QString& texto) const;
    void AgregarArchivo(const QString& carpeta, const QString& nombre, const QByteArray& bytes);
    // In the several-files form: the block's lines become a page of their own.
    void CerrarPagina(QChar clase, int id, const QString& titulo, QStringList& lineas);
    static QByteArray Bytes(const QStringList& lineas);
    int Matriz(int preid, int tipid);

    Database* db_;
    Opciones opciones_;
    QString carpeta_;  // the pictures folder's name
    QString titulo_;   // the report file's name
    QStringList indice_;
    QStringList cuerpo_;
    struct Archivo {
        QString carpeta;  // relative to base_; empty for base_ itself
        QString nombre;
        QByteArray bytes;
    };
    QList<Archivo> archivos_;
    QString carpetaPaginas_;
    QString base_;  // the folder everything is written into
    QString encabezadoDetalle_;
    bool variasPaginas_ = false;
    bool principal_ = true;  // whether the report file itself is written
    bool lista_ = false;
    int ultimoGrupo_ = 0;  // the matrix whose list the index opened last
    QList<int> paginas_;
    QList<int> susids_;
    int hechos_ = 0;
    int total_ = 0;
};
