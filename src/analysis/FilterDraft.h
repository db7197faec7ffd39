// FilterDraft: what the filter editor holds (a name and its condition rows) and everything the
// editor decides without a window: the types it offers for a survey and the operators each type
// takes, the answers of a question, the checks of OK with their messages in order, the stored form
// of each row, the rows of a stored filter as the editor shows them, and the save itself.
//
// A row's type key is text (FilterKinds::Clave): "-1" Records, "-2" Date, "-4" User ID, "-5" Point
// Values, "-8" Invitation Data, "-6<preid>" an open question, "-7<preid>" a date question,
// "<preid>" a question whose answers are offered; "" or "0" no type yet. The texts are winFiltro's.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/platform/Outcome.h"

class Database;

struct FilterConditionRow {
    // The Type cell: the label shown and the type key.
    QString tipo;
    QString clave;
    // The Condition cell: the operator.
    QString condicion;
    // The Value cell: the text shown and, for a question whose answers are offered, the chosen
    // answer's id.
    QString valor;
    QString respuesta;
};

// One entry of the Type menu or of a question's answer menu: the text as the menu shows it
// (every "&" doubled) and its value.
struct FilterMenuEntry {
    QString texto;
    QString valor;
};

class FilterDraft {
  public:
    QString nombre;
    QList<FilterConditionRow> filas;
    // The stored filter that the draft edits; 0 for a new one.
    int IDFiltro = 0;

    // ---- The editor's menus ----
    // The Type menu for the survey: Point Values (surveys with point values), Invitation Data
    // (surveys by invitation), User ID, Date, Records, then, when a page holds a question, the
    // separator "-" (value "0") and each question of each page in display order, labelled with its
    // page's name (cut to 20 characters and "...") " --> " and its name (cut to 30 and "...").
    static QList<FilterMenuEntry> MenuTipos(Database* db);
    // The operators the type key takes, in menu order; none without a type.
    static QStringList Operadores(const QString& clave);
    // The question's answers in ascending id order, labels trimmed and cut to 30 characters and
    // "...", each valued by its id.
    static QList<FilterMenuEntry> MenuRespuestas(Database* db, int preid);
    // The kind of Value cell the type key makes.
    enum class ValueCell { Nada, Texto, Fecha, Respuestas };
    static ValueCell CeldaValor(const QString& clave);

    // ---- OK ----
    // Every message of the checks, in the order they are told: the name against the stored
    // filters (names as stored, ids index-aligned; the draft's own filter may keep its name),
    // present, not starting with "+", at least one row, then each row until the first that fails,
    // then User ID and Records at most once. Empty when the draft may be saved.
    QStringList Comprobar(const QStringList& nombresGuardados, const QList<int>& idsGuardados) const;
    // The stored form of the rows: type codes, operators and values, index-aligned.
    void Convertir(QList<int>& tipos, QStringList& condiciones, QStringList& valores) const;
    // Stores the draft as a new filter, builds its tables and, for an edited filter, deletes the
    // old version, all as one change: after a failure the document is as it was. progress is
    // told the step (1 before the build, 2 after it) of 2. The new filter's id (value), or the
    // message, one stop box, that tells why nothing changed.
    OutcomeWith<int> Guardar(Database* db,
                             const std::function<void(int step, int steps)>& progress = {}) const;

    // The draft of a stored filter as the editor opens it: its name, its id and one row per
    // stored condition, in stored order. An id that no filter has gives an empty draft with that
    // id.
    static FilterDraft Cargar(Database* db, int filid);

    // ---- The checks of a value ----
    // A number from 0 to 9999999, as typed.
    static bool ComprobarNumeros(const QString& text);
    // Ten characters whose month (characters 6 and 7) is 1 to 12 and day (9 and 10) 1 to 31.
    static bool ComprobarFecha(const QString& text);
    // Numbers and ranges separated by commas ("1,3,5-9"), blanks around each number allowed.
    static bool ComprobarNumerosConRango(const QString& text);
    // The stored type code of a row: 8, 5, 4, 1 or 2 by the fixed labels, 6<preid> or 7<preid>
    // for open and date questions, else 3.
    static int BuscarTipoFiltro(const FilterConditionRow& row);

    // ---- Texts ----
    static QString kFiltro();
    static QString kNombreFiltro();
    static QString kBorrar();
    static QString kBorrarFiltro();
    static QString kTipo();
    static QString kCondicion();
    static QString kValor();
    static QString kRegistros();
    static QString kFecha();
    static QString kIDUsuario();
    static QString kPuntaje();
    static QString kInvitationData();
    static QString kErrorNombreFiltroExistente();
    static QString kErrorNombreFiltroVacio();
    static QString kErrorNombreTieneMAS();
    static QString kErrorSinCondicionFiltro();
    static QString kErrorDatosEnBlanco();
    static QString kErrorFormatoFecha();
    static QString kErrorFormatoNumerico();
    static QString kErrorFormatoNumericoConRango();
    static QString kErrorSoloUnaPreguntaIDUsuarios();
    static QString kErrorSoloUnaPreguntaRegistros();
    static QString kErrorGuardar();

  private:
    // The message for one row; empty when it passes.
    static QString ComprobarFila(const FilterConditionRow& row);
};
