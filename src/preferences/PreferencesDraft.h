// PreferencesDraft: the working copy that the Preferences window edits. It is read whole from the
// preferences object when the window opens, changed only in memory while the window is open, and
// written back whole by OK after the font families passed their check; Cancel simply drops it. The
// rules that decide what a control shows (the font size, chart type and decimal rows, the default
// family among the families, the palette swatches) live here too, so that what the window shows
// and what OK stores are one and the same value. The toolbar page is not part of it: that page acts
// at once on the preferences and the survey windows.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "preferences/PreferenceRanges.h"

class clsPreferencias;

// A message for the user (text, classic message-box flags, title), handed to the window to show.
struct PreferencesRefusal {
    QString text;
    int flags = 0;
    QString title;
};

struct PreferencesDraft {
    // General page. The script box reads "Show the script compiler window": it is ticked when the
    // script is not created automatically.
    bool mostrarTips = true;
    bool mostrarCompiladorScript = true;
    // Updates page.
    bool actualizarVersionAutomatico = false;
    // Fonts page: the families in list order; HTML page: the family chosen as the default (it may
    // no longer be in the list: see FamiliaPredefinida), the font size row and the text colours.
    QStringList familias;
    QString familiaSeleccionada;
    QString tamanoFuente = QStringLiteral("+0");
    QColor colorPagina{0, 0, 0};
    QColor colorPregunta{0, 0, 0};
    QColor colorRespuesta{0, 0, 0};
    // Chart page: the chart type row (0 Bar, 1 Column, 2 Line, 3 Pie), the colours, the decimal
    // places row (0 to 5), skipped questions and the default chart colours, one per swatch.
    int tipoGrafico = 1;
    QColor colorGrafico{121, 188, 255};
    QColor colorFondoInicio{255, 255, 255};
    QColor colorFondoFin{255, 255, 255};
    QColor colorMarco{195, 195, 195};
    int decimales = 2;
    bool mostrarSkipped = true;
    QList<QColor> coloresDefecto;
    // Details page, in row order: user id, IP address, date, point values, name, e-mail, extra.
    std::array<bool, 7> detalles{true, true, true, true, true, true, true};

    // Every value as the preferences hold it, put into the rows the window offers: a font size
    // that no row shows becomes "-2", a chart type or number of decimals outside the rows the
    // nearest row, and a palette of fewer than 18 colours is completed from the built-in one.
    static PreferencesDraft Cargar(const clsPreferencias& preferences);

    // The check OK makes before anything is stored: a family that is empty or only blanks is
    // refused with the message to show. Nothing else is checked (duplicates are allowed).
    std::optional<PreferencesRefusal> Rechazo() const;

    // OK: writes every value into the preferences in the order the window has always written
    // them, the running program's version ("2.1.0") with the update flag. The caller has made
    // sure Rechazo() is empty. The toolbar's values are not touched.
    void Guardar(clsPreferencias& preferences, const QString& runningVersion) const;

    // The family the HTML page shows as the default, and the one OK stores: the last family equal
    // to the chosen one, else the first family; the chosen text itself when the list is empty.
    QString FamiliaPredefinida() const;
    // Its row in the list (the last equal one, else 0); -1 for an empty list.
    static int FilaFamiliaPredefinida(const QStringList& familias, const QString& seleccionada);

    // A colour picked for palette swatch i: pure white is kept off the palette (the charts draw on
    // white), so it becomes 255,255,254. Indexes outside the palette change nothing.
    void ElegirColorDefecto(int index, const QColor& picked);
    // Restore: the 18 built-in chart colours.
    void RestaurarColoresDefecto();

    // The rows of the popups, in order, from the ranges of PreferenceRanges.
    static QStringList FilasTamanoFuente();  // -2, -1, +0 ... +7
    static QStringList FilasDecimales();     // 0 ... 5
    // A font size as its row shows it ("+2", "-1").
    static QString TextoTamanoFuente(int size);
    static constexpr int kColoresPaleta = PreferenceRanges::kColoresPaleta;
    static constexpr int kTiposGrafico = PreferenceRanges::kTipoGrafico.Count();

    static QString kErrorFamiliaDeFuentesNoPuedeSerVacio();
};
