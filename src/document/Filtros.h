// Filtros: the named respondent filters of the Analysis section (filddatos, fildcondicion) and
// their materialisation. A filter is a list of conditions that hold together; each condition row
// has a kind (FilterKinds: the first digit of fitid; for kinds 6 and 7 the digits after it are
// the tested question's id), an operator and a value. LlenarResumenRespuesta rebuilds the filter's own
// tables (FilterTables: its respondents' answer rows and their counts per answer option) from the
// local results, so that every query under the filter reads ready rows. Discarded respondents
// never enter them.
// Status codes: -501 no such filter, -502 empty name, -503 filter id not positive.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "document/FilterKinds.h"
#include "document/SuperiorMetodosBD.h"

class Filtros : public SuperiorMetodosBD {
  public:
    // Condition kinds, the first digit of fitid (catalogue filctipos), named as Filtros::kRespuesta.
    using Tipo = FilterKinds::Tipo;
    using enum FilterKinds::Tipo;

    explicit Filtros(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kNoExiste = -501;     // no filter has the id
    static constexpr int kNombreVacio = -502;  // the name is empty: nothing is written
    static constexpr int kIdNoValido = -503;   // the id is 0 or less: nothing is read

    // Deletes the filter with its conditions and its tables. 1; -501.
    int Borrar(int filid);
    // Stores a filter, one condition per kind (operators and values index-aligned); a position
    // value is stored in the form its operator reads back. The new filter id; -502.
    int Insertar(const QString& nombre, const QList<int>& tipos, const QStringList& condiciones,
                 const QStringList& valores);
    // The filter's name and conditions in their stored order; a position comes back as the first
    // number of its limit. 1; -501, -503.
    int ObtenerDatos(int filid, QString& nombre, QList<int>& tipos, QStringList& condiciones,
                     QStringList& valores);
    // Every filter, by name (upper-case letters before lower-case ones). 1.
    int ObtenerTodos(QList<int>& filids, QStringList& nombres);
    // Rebuilds the filter's answer rows and answer counts from the local results, as one change.
    // An id without conditions keeps every respondent with answers. 0; -503. A condition whose
    // operator its kind does not take raises ZuzidarIvedudException and changes nothing.
    int LlenarResumenRespuesta(int filid);
    // A filter with a chosen-answer condition on the question, or -1.
    int ObtenerID(int preid);

    static QString kErrorOperador();

  private:
    // Empties the filter's answers table of the run before.
    void EmptyCopiedAnswers(const QString& answers);
    struct Seleccion;
    // The statement that selects the filter's respondents once each, ascending, with its values.
    QString SeleccionUsuarios(int filid, SqlParams& params);
    // Adds one stored condition row to the selection of the filter's respondents.
    void TraducirCondicion(Seleccion& seleccion, qint64 fitid, const QString& operador, const QString& valor);
    void CrearCondicionUsuariosID(Seleccion& seleccion, const QString& operador, const QString& lista);
    void CrearCondicionUsuariosPuntos(Seleccion& seleccion, const QString& operador, int puntos);
    QString FechaConFormato(int preid, const QString& valor);
};
