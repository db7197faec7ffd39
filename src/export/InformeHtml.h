// InformeHtml: the HTML reports of results and of respondents' details. A report's index (the
// survey's pages and questions, or the links to the respondents) is known before any result is
// read, so the report is written as it is produced: the frame and the index when it starts, then
// the blocks of a survey page or the section of a respondent per slice. Every file goes first to a
// temporary file in the staging folder beside the folder the author named (the report, its
// pictures, the pages of the several-files forms) and Escribir puts them all in place at the end,
// so a cancel or a failure leaves no partial report and the earlier files as they were.
//
// Every text of the document goes in as text: question texts and names, labels, page names,
// matrix titles, the heading, the answers; only the program's own tags are markup. The figures
// are those of the results view: ResultadosPregunta's counts, percentages of the respondents,
// value order, groups and skipped row, and the matrix table of MatrixResults.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "analysis/ResultadosPregunta.h"

class Database;
class DetailsReader;
class RespuestasAbiertasIndice;

class InformeHtml {
  public:
    struct Opciones {
        int filtro = 0;
        QString archivo;                            // the report file
        QString extension = QStringLiteral("png");  // "png" or "jpeg"
        QString encabezado;                         // the heading; may be empty
        int decimales = 0;                          // decimal places of the percentages
        // Draws a question's results chart (its table, width, height); without one no chart.
        std::function<QImage(ResultadosPregunta::Tabla&, int, int)> chart;
    };

    InformeHtml(Database* db, Opciones opciones);
    ~InformeHtml();
    InformeHtml(const InformeHtml&) = delete;
    InformeHtml& operator=(const InformeHtml&) = delete;

    // ---- The results reports ----
    // Icons, heading and the whole index; counts the pages.
    // `variasPaginas`: the index file with one file per question and block in "_Pages".
    void EmpezarResultados(bool variasPaginas = false);
    // The next page's blocks. False once every page is done (or writing failed).
    bool SiguientePagina();

    // ---- The several-files report with a question list ----
    // As the several-files report, with an index of nested lists: a list per page, the rows of a
    // matrix or ranking in a list of their own under its title. No export kind selects it yet.
    void EmpezarLista();

    // ---- The details reports ----
    // `variasPaginas`: one file per respondent ("17.html") inside the chosen folder.
    void EmpezarDetalle(const QList<int>& susids, bool variasPaginas = false);
    // The next respondent's section. False once every respondent is done (or writing failed).
    bool SiguienteRespondente();

    int Hechos() const { return hechos_; }
    int Total() const { return total_; }

    // Ends the report file and renames every file of the report into place. The empty text, or
    // why it failed (then nothing of this run is left: the files and folders it made are gone).
    QString Escribir();

    // ---- The blocks; `unArchivo` picks the one-file form ----
    // `tituloHtml` is the block's heading as HTML: the caller escapes the texts in it.
    void CrearCuerpoPreguntaHTML(int preid, const QString& tituloHtml, QStringList& lineas, int ancho,
                                 int alto, bool unArchivo);
    void CrearCuerpoPreguntaAbiertaHTML(int preid, const QString& tituloHtml, QStringList& lineas,
                                        bool unArchivo);
    void CrearCuerpoPreguntaMatrizHTML(int matid, const QString& tituloHtml, QStringList& lineas, int ancho,
                                       int alto, bool unArchivo);
    // The matrix's stacked bar chart as the results view draws it, and the numbers it shows: one
    // row per row question, one column per answer of the first row question, read in answer
    // order; a count a row lacks reads 0.
    QImage CrearChartPreguntaMatriz(int matid, int ancho, int alto, QStringList& filas, QStringList& columnas,
                                    QList<QList<double>>& valores, bool& porcentaje);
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
    // A text of the document or of a respondent, as HTML text.
    static QString Escapar(const QString& texto);
    // A value rounded to the decimal places as a number, written with a point and without a
    // trailing ".0" for whole numbers; 0 for a value that is no number.
    static QString Numero(double valor, int decimales);
    // A percentage with exactly the decimal places.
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
    struct Salida;
    enum class Paso { Indice, Cuerpo };

    static QStringList Cabeza(const QString& titulo);
    static QStringList Pie();
    QString LineaIcono(const QString& icono) const;
    QString CarpetaEnUrl() const;
    void AgregarImagen(const QString& nombre, const QImage& imagen);
    // Writes the oldest picture asked for, once it is encoded.
    void GuardarImagen();
    void GuardarIconos();
    void VinculoAtras(QStringList& lineas, bool unArchivo) const;
    void Pagina(int pagid, Paso paso);
    void PaginaLista(int pagid, Paso paso);
    void PreguntaSimple(int preid, Paso paso);
    int Matriz(int preid, int tipid, Paso paso);
    QString Vinculo(QChar clase, int id, const QString& texto) const;
    // In the several-files form the block's lines become a page of their own; in the one-file
    // form they go on into the report file.
    void CerrarPagina(QChar clase, int id, const QString& titulo, QStringList& lineas);
    // Starts the report file with the frame and the given lines.
    void AbrirPrincipal(const QStringList& lineas);
    // The body lines so far go into the report file (the one-file forms).
    void Vaciar();
    static QByteArray Bytes(const QStringList& lineas);
    const ResultadosPregunta::Contexto& Contexto();
    RespuestasAbiertasIndice& Abiertas();
    QString FormatoDecimales() const;

    Database* db_;
    Opciones opciones_;
    QString carpeta_;  // the pictures folder's name
    QString titulo_;   // the report file's name
    QStringList indice_;
    QStringList cuerpo_;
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
    struct Imagen {
        QString destino;
        std::future<QByteArray> bytes;
    };
    std::deque<Imagen> imagenes_;
    std::unique_ptr<Salida> salida_;
    std::optional<ResultadosPregunta::Contexto> contexto_;
    std::unique_ptr<RespuestasAbiertasIndice> abiertas_;
    std::unique_ptr<DetailsReader> lector_;
};
