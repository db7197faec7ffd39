// ChartSettingsDraft: what the Chart Settings window of a question (winPropiedadesChart) holds
// and decides without a window: the settings as its controls show them, the changed mark of each
// setting, the rows of its lists with their stored codes, the enabling that the chart kind and the
// four switches give, the limits OK checks, the connector marker pictures and the save, which
// writes only the changed settings to the question's chart or to every chart of the survey.
// The window moves the controls' values into the draft and shows what the draft decides. The
// Matrix Chart Settings window (winPropiedadesChartMatriz) uses the same draft for a matrix group's
// stacked chart, which has no kind, chart colour, order or connector of its own to set.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "common/platform/Outcome.h"

struct DatosGrupo;
struct clsDatosPregunta;
class Database;

class ChartSettingsDraft {
  public:
    // The settings in the order in which OK writes them.
    enum Ajuste {
        TipoGrafico,
        ColorGrafico,
        MostrarBorde,
        Mostrar3d,
        MostrarEtiqueta,
        ColorEtiqueta,
        AreaEtiqueta,
        MostrarValores,
        ColorValores,
        FormatoValores,
        OrdenValores,
        MostrarEjeX,
        CantidadEjeX,
        ColorEjeX,
        MostrarEjeY,
        CantidadEjeY,
        ColorEjeY,
        TamanoConexion,
        TipoConexion,
        kAjustes
    };

    // The rows of the chart kind list: Bar, Column, Line, Pie.
    enum FilaTipo { kBarra = 0, kColumna = 1, kLinea = 2, kTorta = 3 };

    // The stored codes of each list, in row order.
    static const QStringList& CodigosTipo();
    static const QStringList& CodigosFormato();
    static const QStringList& CodigosOrden();
    static const QStringList& CodigosConexion();
    // The row of a stored code: an unknown kind or order is row 0, an unknown format "Quantity",
    // an unknown marker row 0 (no marker).
    static int FilaDeTipo(const QString& codigo);
    static int FilaDeFormato(const QString& codigo);
    static int FilaDeOrden(const QString& codigo);
    static int FilaDeConexion(const QString& codigo);

    // A matrix group's settings: its stacked chart's label colour follows the labels switch
    // alone, OK checks no connector size and writes the group's chart row.
    bool matriz = false;

    // ---- The settings, as the controls show them ----
    QString tipo = CodigosTipo().first();
    QColor colorGrafico{0, 0, 0};
    bool mostrarBorde = true;
    bool mostrar3d = true;
    bool mostrarEtiqueta = true;
    QString areaEtiqueta;
    QColor colorEtiqueta{0, 0, 0};
    bool mostrarValores = true;
    QColor colorValores{0, 0, 0};
    QString formatoValores = CodigosFormato().first();
    QString ordenValores = CodigosOrden().first();
    bool mostrarEjeX = true;
    QString cantidadEjeX;
    QColor colorEjeX{0, 0, 0};
    bool mostrarEjeY = true;
    QString cantidadEjeY;
    QColor colorEjeY{0, 0, 0};
    QString tamanoConexion;
    // The code of the marker row selected now; empty while no row is selected.
    QString tipoConexion;
    // The marker the question held when the window opened: a rebuilt marker list selects it.
    QString tipoConexionInicial;

    // The question's settings as the window opens on them: the codes on the rows that show them,
    // the numbers in decimal, the kind's rule applied (a pie shows values and axes off) and
    // nothing marked changed.
    static ChartSettingsDraft Desde(const clsDatosPregunta& pregunta);
    // The same for a matrix group.
    static ChartSettingsDraft DesdeMatriz(const DatosGrupo& grupo);

    // ---- Changed marks ----
    bool Cambio(Ajuste ajuste) const { return cambios_.at(ajuste); }
    void Marcar(Ajuste ajuste) { cambios_.at(ajuste) = true; }
    // Either apply choice: every setting but the label and value colours counts as changed.
    void MarcarTodos();
    // After filling: nothing but the label and value colours counts as changed.
    void LimpiarCambios();
    bool AlgunCambio() const;

    // ---- What the user does ----
    // The kind row chosen; marks the kind changed. A pie turns values and both axes off, marking
    // each one that was on. False for a row outside the list (nothing else changes).
    bool ElegirTipo(int fila);
    // A new chart colour: the marker list is rebuilt and keeps the row the user has selected (the
    // one loaded on opening while none is).
    void ElegirColorGrafico(const QColor& color);
    // An empty number field left: it reads "0" and counts as changed.
    static QString CampoNumeroAlSalir(const QString& texto);

    // ---- Enabling ----
    struct Habilitacion {
        bool colorGrafico = true;
        bool efectos = true;  // "Show borders", "Show 3D"
        bool areaEtiqueta = true;
        bool colorEtiqueta = true;
        bool mostrarValores = true;
        bool detallesValores = true;  // format and value colour
        bool orden = true;
        bool mostrarEjeX = true;
        bool ejeX = true;  // lines, colour and range of the X axis
        bool mostrarEjeY = true;
        bool ejeY = true;
        bool conexion = true;  // marker list and size
        bool operator==(const Habilitacion&) const = default;
    };
    Habilitacion Habilitar() const;

    // ---- OK ----
    // The number a field's text reads as: its leading decimal digits, 0 when it has none.
    static int LeerNumero(const QString& texto);
    // The message of the first number above its limit (label area 75, X lines 50, Y lines 50,
    // connector size 20), or the empty text.
    QString Comprobar() const;
    // The questions OK writes to: the one question, or every question of every page in display
    // order for all charts.
    static QList<int> Destinos(Database* db, int preid, bool todos);
    // The groups OK writes to: the one group, or every matrix group once, in the order of its
    // first row question.
    static QList<int> DestinosMatriz(Database* db, int matid, bool todos);
    // Writes the changed settings to each target's chart row (made bare first when missing), all
    // in one savepoint. Done when written; otherwise the stop box, and nothing written.
    // For a matrix draft the id is the group's, and a group without a chart row gets one with the
    // default settings first, so that what OK writes takes effect.
    Outcome Guardar(Database* db, int preid, bool todos) const;

    // ---- The connector marker list ----
    // The picture of a marker row (10 by 10 pixels in the colour); null for row 0 and any other.
    static QImage DibujoConexion(int fila, const QColor& color);

    // ---- Texts ----
    static QString kErrorAreaEtiqueta();
    static QString kErrorCantidadX();
    static QString kErrorCantidadY();
    static QString kErrorTamanoConeccion();

  private:
    void EscribirMatriz(Database* db, int matid) const;

    std::array<bool, kAjustes> cambios_{};
};
