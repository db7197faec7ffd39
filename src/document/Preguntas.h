// Preguntas: the table-access class of everything a survey document stores about its questions:
// the question rows (preddatos), their order on a page, the matrix and ranking groups
// (predmatriznombre, predmatriz), the validations (predvalidacionatributo), the chart settings of
// questions and groups (predgrafico, predgraficomatriz), the running numbers and the date formats
// (forcfecha). It keeps no rows between calls; operations answer 1 (or an id or value) on success
// and a negative status of the -201..-222 range on refusal, and let DBStructureException pass.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/text/ColorHelpers.h"
#include "document/DatosGrupo.h"
#include "document/QuestionRecord.h"
#include "document/SuperiorMetodosBD.h"
#include "document/clsDatosPregunta.h"

class Preguntas : public SuperiorMetodosBD {
  public:
    explicit Preguntas(Database* db) : SuperiorMetodosBD(db) {}

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kPreguntaNoExiste = -201;  // no such question; no question on the page
    static constexpr int kSinOrden = -202;          // no order could be given, or one of 0 or less
    static constexpr int kPreguntaNoValida = -203;  // no such question (or an id of 0 or less), no new id,
                                                    // or a block without members
    static constexpr int kPaginaNoValida = -205;    // the page id is 0 or less or names no page
    static constexpr int kNombreVacio = -207;       // the name is empty
    static constexpr int kTipoNoValido = -208;      // the type is not one of 1, 3 to 11
    static constexpr int kNoInsertada = -209;       // the question could not be inserted
    static constexpr int kNoActualizada = -210;     // the question could not be updated
    static constexpr int kNoBorrada = -211;         // the question could not be deleted
    static constexpr int kAtributoVacio = -212;     // the settings text is empty
    static constexpr int kMatrizNoValida = -213;    // no such block (or an id of 0 or less), a block without
                                                    // members, or a question id of 0 or less
    static constexpr int kMatrizNoActualizada = -214;     // the block could not be updated
    static constexpr int kNombreBuscadoVacio = -215;      // the name to test is empty
    static constexpr int kSinMatriz = -216;               // the question is in no block
    static constexpr int kRequeridoNoActualizado = -217;  // the required flag could not be updated
    static constexpr int kOrientacionNoValida = -218;     // the orientation is 0 or less
    static constexpr int kValidacionNoValida = -219;      // a validation kind below 0 or not known
    static constexpr int kValidacionNoInsertada = -220;   // the validation could not be inserted
    static constexpr int kValidacionNoBorrada = -221;     // the validation could not be deleted
    static constexpr int kSinValidacion = -222;           // the question has no validation
    static constexpr int kMiembroNoInsertado = -2;        // a question could not be put into the block

    // Question rows, each written whole from its record.
    // The new question goes on the record's page, last there (the record's id and order are not
    // read), with its default chart row.
    int Insertar(const QuestionRecord& pregunta, int tipoGrafico, const QString& colorGrafico);
    // Every column of the question the record's id names, but its order.
    int Actualizar(const QuestionRecord& pregunta);
    // The stored row; none for an id of 0 or less or one no question has.
    std::optional<QuestionRecord> Registro(int preid);
    // The rows of the page's questions in display order (that of ObtenerPreguntaID), read in one
    // statement; none for a page without questions.
    QList<QuestionRecord> RegistrosDePagina(int pagid);
    // Deletes the question with its answer options, validations, chart row and group link.
    int Borrar(int preid);
    // 1 when no other question (matrix and ranking rows aside) and no group bears the name, letter
    // case aside; -1 when one does; -215 for the empty name. The question or group being edited is
    // given so that it never collides with itself.
    int ExistenNombresIguales(const QString& nombre, int preidEditada = 0, int matidEditada = 0);
    // Whether any question, the rows of groups too, bears the name, letter case aside.
    bool NombreDeAlgunaPregunta(const QString& nombre);
    int ActualizarRequerido(int preid, bool obligatorio);
    int ObtenerRequerido(int preid, bool& obligatorio);
    int ObtenerPagID(int preid);
    int ObtenerTipID(int preid);
    QString ObtenerNombre(int preid);
    bool EsObligatorio(int preid);
    QString ObtenerAtributo(int preid);
    // Puts the settings of every choice question in the form the editors write
    // (QuestionAttribute::NormalizedChoice); the number of questions rewritten.
    int NormalizarAtributosSeleccion();

    // Order of the questions on a page. These never shift other questions: callers renumber.
    int ObtenerPreguntaID(int pagid, QList<int>& preids);
    // The number of the page's questions; the question that holds the order there (0 when none
    // does), as the web survey's readers number a page.
    int CantidadEnPagina(int pagid);
    int PreguntaEnPosicion(int pagid, int orden);
    int ObtenerOrden(int preid);
    // Gives the question an order and a page; its answer options follow it to the page.
    int FijarOrden(int preid, int pagid, int orden);
    int MaximoOrden(int pagid);

    // Matrix and ranking groups.
    int InsertarMatriz(const QString& nombre, const QString& titulo, const QString& estilo);
    int InsertarPreguntaMatriz(int matid, const QList<int>& preids, int tipoGrafico);
    int ActualizarMatriz(int matid, const QString& nombre, const QString& titulo, const QString& estilo);
    int ObtenerMatrizID(int preid);
    // The group's members in grid order.
    int ObtenerPreguntaIDMatriz(int matid, QList<int>& preids);
    // Moves the whole group to the page and numbers its members from the order given.
    int FijarOrdenMatriz(int matid, int pagid, int orden);
    int BorrarPreguntaMatriz(int preid);
    int BorrarMatriz(int matid);
    int MinimoOrdenPreguntaMatriz(int matid);
    int MaximoOrdenPreguntaMatriz(int matid);

    // Validations.
    int InsertarValidacion(int preid, int valid, const QString& valor1, const QString& valor2);
    int BorrarValidacion(int preid);
    int ObtenerTiposValidacion(int tipid, QList<int>& tipos);
    // One row of four texts (valid, preid, valor1, valor2) per validation row.
    int ObtenerDatosValidacion(int preid, QList<QStringList>& filas);

    // Readers of one question or group whole, with numbering and chart settings; on a refusal
    // (a negative status, or 0 when the question's row cannot be read) the data are untouched.
    int ObtenerDatos(int preid, clsDatosPregunta& datos);
    int ObtenerDatosMatriz(int matid, DatosGrupo& datos, QList<int>& preids);

    // Running numbers and date formats.
    int ObtenerAutoNumero(int id, bool esPregunta);
    // The running number of each question of the page by id, as ObtenerAutoNumero gives it, in one
    // walk of the survey.
    QHash<int, int> AutoNumerosDePagina(int pagid);
    int ObtenerFormatoID(QList<int>& forids);
    QString ObtenerFormatoFecha(int forid);
    QString ObtenerNombreMatriz(int matid, bool conNumero);
    QString ObtenerPregunta(int preid, bool conNumero);
    static QString kFechammddyyyy();
    static QString kFechammddyy();
    static QString kFechaddmmyyyy();
    static QString kFechaddmmyy();
    static QString kFechayyyymmdd();
    static QString kFechayymmdd();
    static QString kFechayyyyddmm();
    static QString kFechayyddmm();

    // Chart settings of a question (by preid) or a group (by matid), one column per call.
    int ActualizarTipoGrafico(int preid, const QString& valor);
    int ActualizarColorGrafico(int preid, const QString& valor);
    int ActualizarOrdenValoresGrafico(int preid, const QString& valor);
    int ActualizarFormatoValoresGrafico(int preid, const QString& valor);
    int ActualizarMostrarBordeGrafico(int preid, bool valor);
    int ActualizarMostrar3DGrafico(int preid, bool valor);
    int ActualizarMostrarEtiquetaGrafico(int preid, bool valor);
    int ActualizarAreaEtiquetaGrafico(int preid, int valor);
    int ActualizarMostrarValoresGrafico(int preid, bool valor);
    int ActualizarMostrarEjeXGrafico(int preid, bool valor);
    int ActualizarCantidadEjeXGrafico(int preid, int valor);
    int ActualizarColorEjeXGrafico(int preid, const QString& valor);
    int AcrtualizarMostrarEjeYGrafico(int preid, bool valor);
    int ActualizarCantidadEjeYGrafico(int preid, int valor);
    int ActualizarColorEjeYGrafico(int preid, const QString& valor);
    int ActualizarTipoConexionGrafico(int preid, const QString& valor);
    int ActualizarTamanoConexionGrafico(int preid, int valor);
    int AcrtualizarMostrarEjeYGraficoMatriz(int matid, bool valor);
    int ActualizarAreaEtiquetaGraficoMatriz(int matid, int valor);
    int ActualizarCantidadEjeXGraficoMatriz(int matid, int valor);
    int ActualizarCantidadEjeYGraficoMatriz(int matid, int valor);
    int ActualizarColorEjeXGraficoMatriz(int matid, const QString& valor);
    int ActualizarColorEjeYGraficoMatriz(int matid, const QString& valor);
    int ActualizarColorGraficoMatriz(int matid, const QString& valor);
    int ActualizarFormatoValoresGraficoMatriz(int matid, const QString& valor);
    int ActualizarMostrar3DGraficoMatriz(int matid, bool valor);
    int ActualizarMostrarBordeGraficoMatriz(int matid, bool valor);
    int ActualizarMostrarEjeXGraficoMatriz(int matid, bool valor);
    int ActualizarMostrarEtiquetaGraficoMatriz(int matid, bool valor);
    int ActualizarMostrarValoresGraficoMatriz(int matid, bool valor);
    int ActualizarOrdenValoresGraficoMatriz(int matid, const QString& valor);
    int ActualizarTamanoConexionGraficoMatriz(int matid, int valor);
    int ActualizarTipoConexionGraficoMatriz(int matid, const QString& valor);
    int ActualizarTipoGraficoMatriz(int matid, const QString& valor);
    int ActualizarMostrarEjeYGrafico(int preid, bool valor);
    int ActualizarMostrarEjeYGraficoMatriz(int matid, bool valor);
    int ActualizarColorEtiqueta(int preid, const QString& valor);
    int ActualizarColorEtiquetaMatriz(int matid, const QString& valor);
    int ActualizarColorValores(int preid, const QString& valor);
    int ActualizarColorValoresMatriz(int matid, const QString& valor);
    // Makes sure the question has a chart row (a bare one when it had none).
    void ExisteDatoGrafico(int preid);

    // The chart kind text of a chart kind number: 0 horizontal bars, 1 columns, 2 line, 3 pie,
    // anything else horizontal bars.
    static QString TextoTipoGrafico(int tipoGrafico);

  private:
    // The largest value of the column plus one; orders count within the page.
    int Autonumerico(const QString& tabla, const QString& columna, int pagid);
    // The "cuenta" column of a count query; 0 when the query has no such column or no row.
    int Contar(const QString& sql, const QString& code);
    // Set when the connection reports a failure of the statement just run. The runners raise on
    // every failure, so this only guards against a runner that someday stops doing so.
    bool ErrorDeConexion() const;
    // Runs the writes of one operation inside a savepoint: a failure (or a negative status) undoes
    // them all, without touching the document's other unsaved changes.
    int EnUnPaso(const std::function<int()>& escrituras);
    // The smallest ("Min") or largest ("Max") order of the group's members; -213 without the
    // group, -202 when it has no member.
    int OrdenExtremoMatriz(int matid, const char* agregado, const char* codeGrupo, const char* codeOrden);
    // The member list of a group in grid order.
    std::unique_ptr<RecordSet> Miembros(int matid, const QString& code);
    // Visits the questions in survey order (pages, then questions, each by its order) with the
    // running number each has, a group's rows counted once, until the visit answers false.
    void RecorrerNumeracion(const std::function<bool(int pagid, int preid, int numero)>& visita);
    // Whether the survey numbers its questions, as the survey's settings record reads it.
    bool NumeracionActiva();
    // The text with the running number in front, when the number is a real one.
    static QString Numerado(int numero, const QString& texto);
    // The default chart row of a question, and the same values set on an existing row.
    static QString InsertGraficoPregunta(int preid, const QString& tipo, const QString& color);
    static QString UpdateGraficoPregunta(int preid, const QString& tipo, const QString& color);
    // A colour text made safe for SQL and the chart drawer: "r,g,b" with each part 0..255.
    static QString ColorNormalizado(const QString& color);
    int ActualizarGrafico(bool matriz, const char* columna, int id, const QString& valorSql,
                          const char* code);
    int ActualizarGraficoTexto(bool matriz, const char* columna, int id, const QString& valor,
                               const char* code);
    int ActualizarGraficoBooleano(bool matriz, const char* columna, int id, bool valor, const char* code);
    int ActualizarGraficoEntero(bool matriz, const char* columna, int id, int valor, const char* code);
};
