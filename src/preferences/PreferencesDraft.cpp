/*
 * Holds the preferences as an editable copy, apart from the store. Cargar reads the stored values
 * and brings those that no row or swatch could show to ones that can be shown; the copy is then
 * changed freely, and nothing reaches the store until Guardar writes it all back. Rechazo tells
 * whether the copy may be saved, and Guardar does not ask it, so the caller has to do so first.
 */
#include "preferences/PreferencesDraft.h"

#include <algorithm>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "preferences/clsPreferencias.h"

using ModFuncionesGenerales::ColorToString;
using ModFuncionesGenerales::DescomponerColor;
using ModFuncionesGenerales::ValorDiccionario;

namespace {

// The details choices in row order, as the preferences name them.
const char* const kDetalles[] = {"idusuario", "direccionip", "fecha", "puntos", "nombre", "email", "extra"};

// How the stored flags read: the text "True" (the store writes nothing else for true).
bool EsVerdadero(const QVariant& value) {
    // An invalid variant converts to an empty string and so reads as false.
    return value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Zero takes a plus sign as well: -2 gives "-2", 0 gives "+0" and 3 gives "+3". The same text is
// shown, stored and compared in Cargar, so another format here would stop stored sizes from being
// recognised.
QString PreferencesDraft::TextoTamanoFuente(int size) {
    return size >= 0 ? QStringLiteral("+%1").arg(size) : QString::number(size);
}

// Ten rows, from "-2" to "+7", in rising order. Cargar falls back on the first one, so the order
// also decides the default.
QStringList PreferencesDraft::FilasTamanoFuente() {
    QStringList rows;
    for (int n = PreferenceRanges::kTamanoFuente.lowest; n <= PreferenceRanges::kTamanoFuente.highest; ++n) {
        rows << TextoTamanoFuente(n);
    }
    return rows;
}

QStringList PreferencesDraft::FilasDecimales() {
    QStringList rows;
    for (int n = PreferenceRanges::kEspaciosDecimales.lowest;
         n <= PreferenceRanges::kEspaciosDecimales.highest; ++n) {
        rows << QString::number(n);
    }
    return rows;
}

PreferencesDraft PreferencesDraft::Cargar(const clsPreferencias& preferences) {
    PreferencesDraft draft;
    preferences.ConsultarFuentesFamilias(draft.familias, draft.familiaSeleccionada);
    // What the family popup selects when the window opens is the default from then on.
    draft.familiaSeleccionada = draft.FamiliaPredefinida();

    QString size;
    preferences.ConsultarFuenteTamano(size);
    // The match is on the exact text: "+3" is kept, while "3" or "+9" is no row and becomes "-2".
    draft.tamanoFuente = FilasTamanoFuente().contains(size) ? size : FilasTamanoFuente().constFirst();

    Diccionario values;
    preferences.ConsultarVersionPrograma(values);
    draft.actualizarVersionAutomatico =
        EsVerdadero(ValorDiccionario(values, QStringLiteral("actualizarversion")));

    preferences.ConsultarColoresPagina(draft.colorPagina);
    preferences.ConsultarColoresPregunta(draft.colorPregunta);
    preferences.ConsultarColoresRespuesta(draft.colorRespuesta);

    // The dictionary is used again for another group of values, so it is emptied first to keep the
    // earlier keys out of this one.
    values.clear();
    preferences.ConsultarPreferenciasGraficas(values);
    // An empty type reads as 0, Bar; a type no row shows takes the nearest row.
    draft.tipoGrafico = PreferenceRanges::kTipoGrafico.Clamp(
        LeadingInt(ValorDiccionario(values, QStringLiteral("tipo")).toString()));
    draft.colorGrafico = DescomponerColor(ValorDiccionario(values, QStringLiteral("color")).toString());
    draft.colorFondoInicio =
        DescomponerColor(ValorDiccionario(values, QStringLiteral("colorinicio")).toString());
    draft.colorFondoFin = DescomponerColor(ValorDiccionario(values, QStringLiteral("colorfin")).toString());
    draft.colorMarco = DescomponerColor(ValorDiccionario(values, QStringLiteral("colormarco")).toString());

    draft.mostrarSkipped = EsVerdadero(preferences.ConsultarMostrarSkipped());
    draft.decimales = PreferenceRanges::kEspaciosDecimales.Clamp(preferences.ConsultarEspaciosDecimales());
    draft.mostrarTips = preferences.ConsultarValorMostrarTips();
    // The draft holds the opposite of the stored flag: creating the script automatically means not
    // showing the compiler. Guardar turns it round again, and the two must change together.
    draft.mostrarCompiladorScript = !preferences.ConsultarValorCrearScriptAutomatico();

    values.clear();
    preferences.ConsultarValoresVistaDetalles(values);
    // Position in detalles follows kDetalles, and Guardar relies on the same order by index (0 is
    // idusuario, 6 is extra). A key that is not in the dictionary reads as false.
    for (size_t row = 0; row < draft.detalles.size(); ++row) {
        draft.detalles[row] = values.value(QString::fromLatin1(kDetalles[row])).toBool();
    }

    // Every swatch shows a colour: a shorter stored palette is completed from the built-in one.
    preferences.ConsultarColoresDefectoGrafico(draft.coloresDefecto);
    const QList<QColor> builtIn = clsPreferencias::ColoresDefectoGraficoIniciales();
    // With 5 stored colours and 18 swatches, built-in colours 5 to 17 are appended, each at its
    // own position. A longer stored palette is kept whole. The built-in list must hold at least
    // kColoresPaleta colours, as at() does not allow an index past the end.
    for (qsizetype i = draft.coloresDefecto.size(); i < kColoresPaleta; ++i) {
        draft.coloresDefecto.append(builtIn.at(i));
    }
    return draft;
}

// Stops at the first family that is empty or only spaces; no value means that nothing stands
// against saving. A list with no families at all passes.
std::optional<PreferencesRefusal> PreferencesDraft::Rechazo() const {
    for (const QString& family : familias) {
        if (family.trimmed().isEmpty()) {
            return PreferencesRefusal{kErrorFamiliaDeFuentesNoPuedeSerVacio(), ModMensajes::kStopIcon,
                                      Platform::ProductName()};
        }
    }
    return std::nullopt;
}

void PreferencesDraft::Guardar(clsPreferencias& preferences, const QString& runningVersion) const {
    preferences.AsignarColores(colorPagina, colorPregunta, colorRespuesta);
    // The default family is worked out again here, because the list may have changed since Cargar:
    // a selected family that is no longer in it gives way to the first.
    preferences.AsignarFuentesFamilias(familias, FamiliaPredefinida());
    preferences.AsignarTamano(tamanoFuente);
    preferences.AsignarPreferenciasGraficas(ColorToString(colorGrafico), QString::number(tipoGrafico),
                                            ColorToString(colorFondoInicio), ColorToString(colorFondoFin),
                                            ColorToString(colorMarco));
    preferences.AsignarVersionPrograma(runningVersion, actualizarVersionAutomatico);
    preferences.AsignarMostrarSkipped(mostrarSkipped);
    preferences.AsignarEspaciosDecimales(decimales);
    preferences.AsignarColoresDefectoGrafico(coloresDefecto);
    preferences.AsignarValorMostrarTips(mostrarTips);
    preferences.AsignarValorCrearScriptAutomatico(!mostrarCompiladorScript);
    preferences.AsignarValorVistaDetalleIDUsuario(detalles[0]);
    preferences.AsignarValorVistaDetalleDireccionIP(detalles[1]);
    preferences.AsignarValorVistaDetalleFecha(detalles[2]);
    preferences.AsignarValorVistaDetallePuntos(detalles[3]);
    preferences.AsignarValorVistaDetalleNombre(detalles[4]);
    preferences.AsignarValorVistaDetalleEmail(detalles[5]);
    preferences.AsignarValorVistaDetalleExtra(detalles[6]);
}

// Among duplicates the last one wins: for the list A, B, A with A selected the row is 2. A name
// that is not in the list gives row 0, and an empty list gives -1, which callers must test before
// using it as an index.
int PreferencesDraft::FilaFamiliaPredefinida(const QStringList& familias, const QString& seleccionada) {
    if (familias.isEmpty()) {
        return -1;
    }
    const qsizetype last = familias.lastIndexOf(seleccionada);
    return last >= 0 ? static_cast<int>(last) : 0;
}

QString PreferencesDraft::FamiliaPredefinida() const {
    const int row = FilaFamiliaPredefinida(familias, familiaSeleccionada);
    // With no families there is no row to take, so the selected name is returned unchanged.
    return row < 0 ? familiaSeleccionada : familias.at(row);
}

// An index outside the palette is ignored. Pure white is never stored by this method: picking 255,
// 255, 255 keeps 255, 255, 254, which looks the same but differs from white in a comparison. rgb()
// leaves transparency out, so a translucent white is replaced too.
void PreferencesDraft::ElegirColorDefecto(int index, const QColor& picked) {
    if (index < 0 || index >= coloresDefecto.size()) {
        return;
    }
    const QColor white(255, 255, 255);
    coloresDefecto[index] = picked.rgb() == white.rgb() ? QColor(255, 255, 254) : picked.toRgb();
}

void PreferencesDraft::RestaurarColoresDefecto() {
    coloresDefecto = clsPreferencias::ColoresDefectoGraficoIniciales();
}

QString PreferencesDraft::kErrorFamiliaDeFuentesNoPuedeSerVacio() {
    return LocalText("winPreferencias.kErrorFamiliaDeFuentesNoPuedeSerVacio",
                     "Error: One or more font values are empty.");
}
