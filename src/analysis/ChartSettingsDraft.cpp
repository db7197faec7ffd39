/*
 * Holds an editable copy of the chart settings stored for one question or one matrix group and
 * writes back what was changed. Desde and DesdeMatriz fill the draft and clear change marks; the
 * Elegir methods alter it and mark settings, and Habilitar tells which controls apply in its
 * present state. Guardar checks the numbers with Comprobar, works out the target ids, writes the
 * marked settings between a Savepoint and its Release and then announces the change. The flag
 * matriz, set by DesdeMatriz, decides which group of settings is enabled, checked and written.
 */
#include "analysis/ChartSettingsDraft.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "common/platform/Exceptions.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Database.h"
#include "common/sql/QueryHelpers.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "document/DatosGrupo.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/clsDatosPregunta.h"

namespace {

// Turns a stored code into its row; a code that is not in the list, an empty one included, gives
// the row otra. The match is exact, letter case included.
int FilaDe(const QStringList& codigos, const QString& codigo, int otra) {
    const qsizetype fila = codigos.indexOf(codigo);
    return fila < 0 ? otra : static_cast<int>(fila);
}

constexpr int kLado = 10;

}  // namespace

// A code's position is its row number, which is compared with kLinea and kTorta, so codes cannot
// be reordered here alone. The list is built once, on the first call, and later calls return the
// same one.
const QStringList& ChartSettingsDraft::CodigosTipo() {
    static const QStringList codigos = {QStringLiteral("barrahorizontal"), QStringLiteral("barravertical"),
                                        QStringLiteral("lineavertical"), QStringLiteral("torta")};
    return codigos;
}

const QStringList& ChartSettingsDraft::CodigosFormato() {
    static const QStringList codigos = {QStringLiteral("porcentaje"), QStringLiteral("cantidad")};
    return codigos;
}

const QStringList& ChartSettingsDraft::CodigosOrden() {
    static const QStringList codigos = {QStringLiteral("original"), QStringLiteral("ascendente"),
                                        QStringLiteral("descendente")};
    return codigos;
}

// The rows also choose the shape in DibujoConexion, where row 1 is the square and row 6 falls to
// the default case, so a new code needs a shape at the same row.
const QStringList& ChartSettingsDraft::CodigosConexion() {
    static const QStringList codigos = {QStringLiteral("sinconexion"), QStringLiteral("cuadrado"),
                                        QStringLiteral("circulo"),     QStringLiteral("diamante"),
                                        QStringLiteral("triangulo"),   QStringLiteral("cruz"),
                                        QStringLiteral("equis")};
    return codigos;
}

int ChartSettingsDraft::FilaDeTipo(const QString& codigo) {
    return FilaDe(CodigosTipo(), codigo, kBarra);
}

// Unlike the other lookups, anything but the exact first code, even an empty text, counts as row
// 1, cantidad.
int ChartSettingsDraft::FilaDeFormato(const QString& codigo) {
    return codigo == CodigosFormato().first() ? 0 : 1;
}

int ChartSettingsDraft::FilaDeOrden(const QString& codigo) {
    return FilaDe(CodigosOrden(), codigo, 0);
}

int ChartSettingsDraft::FilaDeConexion(const QString& codigo) {
    return FilaDe(CodigosConexion(), codigo, 0);
}

namespace {

// What a question's chart and a matrix group's stacked chart both show from their stored settings.
void TomarComunes(ChartSettingsDraft& draft, const StoredChartSettings& s) {
    draft.mostrarBorde = s.MostrarBorde;
    draft.mostrar3d = s.Mostrar3D;
    draft.mostrarEtiqueta = s.MostrarEtiqueta;
    draft.areaEtiqueta = QString::number(s.AreaEtiqueta);
    draft.colorEtiqueta = s.ColorEtiqueta;
    draft.mostrarValores = s.MostrarValores;
    // Going from code to row and back replaces an unknown stored code with a listed one, so the
    // format taken here has a row to show: an empty text becomes cantidad.
    draft.formatoValores =
        ChartSettingsDraft::CodigosFormato().at(ChartSettingsDraft::FilaDeFormato(s.FormatoValores));
    draft.colorValores = s.ColorValores;
    draft.mostrarEjeX = s.MostrarEjeX;
    draft.cantidadEjeX = QString::number(s.CantidadEjeX);
    draft.colorEjeX = s.ColorEjeX;
    draft.mostrarEjeY = s.MostrarEjeY;
    draft.cantidadEjeY = QString::number(s.CantidadEjeY);
    draft.colorEjeY = s.ColorEjeY;
}

}  // namespace

ChartSettingsDraft ChartSettingsDraft::Desde(const clsDatosPregunta& d) {
    ChartSettingsDraft draft;
    TomarComunes(draft, d);
    draft.colorGrafico = d.ColorGrafico;
    draft.ordenValores = CodigosOrden().at(FilaDeOrden(d.OrdenValores));
    // Kept exactly as stored, while the next line replaces an unknown code with a listed one;
    // ElegirColorGrafico goes back to this value.
    draft.tipoConexionInicial = d.TipoConexion;
    draft.tipoConexion = CodigosConexion().at(FilaDeConexion(d.TipoConexion));
    draft.tamanoConexion = QString::number(d.TamanoConexion);
    // Must come after the shared settings are taken, because for a pie it turns off the value and
    // axis switches just loaded; the marks this makes are cleared below.
    draft.ElegirTipo(FilaDeTipo(d.TipoGrafico));
    // What opening showed counts as unchanged, the pie's switches included: OK right away keeps
    // the stored settings.
    draft.LimpiarCambios();
    return draft;
}

// A group's draft leaves the chart type, graph colour, value order and marker at their defaults:
// EscribirMatriz writes none of them to an existing row and Comprobar skips the marker size.
ChartSettingsDraft ChartSettingsDraft::DesdeMatriz(const DatosGrupo& m) {
    ChartSettingsDraft draft;
    draft.matriz = true;
    TomarComunes(draft, m);
    draft.LimpiarCambios();
    return draft;
}

// Marks the settings so that Guardar writes them even where nothing was edited. The two text
// colours are passed over and keep the mark they had, so they are written only after a mark of
// their own.
void ChartSettingsDraft::MarcarTodos() {
    for (int ajuste = 0; ajuste < kAjustes; ++ajuste) {
        if (ajuste != ColorEtiqueta && ajuste != ColorValores) {
            cambios_.at(ajuste) = true;
        }
    }
}

// The counterpart of MarcarTodos with the same two exceptions: a mark on either text colour
// outlives this call, and AlgunCambio goes on reporting it.
void ChartSettingsDraft::LimpiarCambios() {
    for (int ajuste = 0; ajuste < kAjustes; ++ajuste) {
        if (ajuste != ColorEtiqueta && ajuste != ColorValores) {
            cambios_.at(ajuste) = false;
        }
    }
}

bool ChartSettingsDraft::AlgunCambio() const {
    for (const bool cambio : cambios_) {
        if (cambio) {
            return true;
        }
    }
    return false;
}

bool ChartSettingsDraft::ElegirTipo(int fila) {
    Marcar(TipoGrafico);
    if (fila < 0 || fila >= CodigosTipo().size()) {
        return false;
    }
    tipo = CodigosTipo().at(fila);
    if (fila == kTorta) {
        // Unchecking a switch is a change of it like a click.
        const auto apagar = [this](bool& valor, Ajuste ajuste) {
            // A switch that was already off gets no mark here. Going from the pie to another type
            // later does not turn the switches on again.
            if (valor) {
                valor = false;
                Marcar(ajuste);
            }
        };
        apagar(mostrarValores, MostrarValores);
        apagar(mostrarEjeX, MostrarEjeX);
        apagar(mostrarEjeY, MostrarEjeY);
    }
    return true;
}

void ChartSettingsDraft::ElegirColorGrafico(const QColor& color) {
    Marcar(ColorGrafico);
    colorGrafico = color;
    // The rebuilt list selects a row again, which is a change of the marker.
    if (tipoConexion.isEmpty()) {
        tipoConexion = CodigosConexion().at(FilaDeConexion(tipoConexionInicial));
    }
    Marcar(TipoConexion);
}

// Blank input, spaces alone included, becomes 0; other text comes back as typed, untrimmed.
QString ChartSettingsDraft::CampoNumeroAlSalir(const QString& texto) {
    return texto.trimmed().isEmpty() ? QStringLiteral("0") : texto;
}

ChartSettingsDraft::Habilitacion ChartSettingsDraft::Habilitar() const {
    const int fila = FilaDeTipo(tipo);
    Habilitacion h;
    // A group's draft takes no chart type from storage, so its switches alone decide, and the
    // members not set here keep the defaults of Habilitacion.
    if (matriz) {
        h.areaEtiqueta = mostrarEtiqueta;
        h.colorEtiqueta = mostrarEtiqueta;
        h.detallesValores = mostrarValores;
        h.ejeX = mostrarEjeX;
        h.ejeY = mostrarEjeY;
        return h;
    }
    const bool torta = fila == kTorta;
    h.colorGrafico = !torta;
    h.efectos = fila != kLinea;
    h.areaEtiqueta = mostrarEtiqueta;
    h.colorEtiqueta = mostrarEtiqueta && !torta;
    h.mostrarValores = !torta;
    h.detallesValores = mostrarValores && !torta;
    h.orden = !torta;
    h.mostrarEjeX = !torta;
    // The pie is not tested here: ElegirTipo turns the axis switches off when it is chosen.
    h.ejeX = mostrarEjeX;
    h.mostrarEjeY = !torta;
    h.ejeY = mostrarEjeY;
    h.conexion = fila == kLinea;
    return h;
}

// Reads the leading digits and stops at the first other character: 12a gives 12, and an empty text
// or -5 gives 0, so the result is never negative.
int ChartSettingsDraft::LeerNumero(const QString& texto) {
    int valor = 0;
    for (const QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            break;
        }
        // The fields hold two digits; a longer text from elsewhere stops growing far above every
        // limit, and never overflows.
        valor = std::min(valor * 10 + (c.unicode() - '0'), 1000000);
    }
    return valor;
}

// Gives the message of the first limit exceeded, or an empty text when none is. The limits
// themselves are allowed: a label area of 75 passes and 76 is refused. There is no lower test,
// since LeerNumero gives nothing below 0.
QString ChartSettingsDraft::Comprobar() const {
    if (LeerNumero(areaEtiqueta) > 75) {
        return kErrorAreaEtiqueta();
    }
    if (LeerNumero(cantidadEjeX) > 50) {
        return kErrorCantidadX();
    }
    if (LeerNumero(cantidadEjeY) > 50) {
        return kErrorCantidadY();
    }
    if (!matriz && LeerNumero(tamanoConexion) > 20) {
        return kErrorTamanoConeccion();
    }
    return {};
}

QList<int> ChartSettingsDraft::Destinos(Database* db, int preid, bool todos) {
    if (!todos) {
        return {preid};
    }
    QList<int> destinos;
    QList<int> paginas;
    Paginas(db).ObtenerPaginasID(paginas);
    Preguntas preguntas(db);
    for (const int pagid : paginas) {
        QList<int> ids;
        preguntas.ObtenerPreguntaID(pagid, ids);
        destinos << ids;
    }
    return destinos;
}

QList<int> ChartSettingsDraft::DestinosMatriz(Database* db, int matid, bool todos) {
    if (!todos) {
        return {matid};
    }
    QList<int> grupos;
    Preguntas preguntas(db);
    for (const int preid : Destinos(db, 0, true)) {
        const int grupo = preguntas.ObtenerMatrizID(preid);
        // Several questions can give the same group, so it is taken once; with 0 or less the
        // question adds none. Questions that give 4, 4, 0 and 7 lead to the groups 4 and 7.
        if (grupo > 0 && !grupos.contains(grupo)) {
            grupos << grupo;
        }
    }
    return grupos;
}

// Must run inside the caller's Savepoint: it throws when the insert fails, possibly after other
// groups have been written.
void ChartSettingsDraft::EscribirMatriz(Database* db, int id) const {
    const QString count = QStringLiteral("SELECT count(*) FROM predgraficomatriz WHERE matid = %1").arg(id);
    if (QueryHelpers::Int64Of(db, count, QStringLiteral("cs1")) == 0) {
        // The default row of a new group, so that the settings below have a row to land in.
        const QString insert =
            QStringLiteral(
                "INSERT INTO predgraficomatriz(matid, tipo, ordenvalores, formatovalores, colorgrafico, "
                "mostrarborde, mostrar3d, mostraretiqueta, areaetiqueta, mostrarvalores, mostrarejex, "
                "cantidadejex, colorejex, mostrarejey, cantidadejey, colorejey, tipoconexion, "
                "tamanoconexion, "
                "coloretiqueta, colorvalores) VALUES(%1, 'pilahorizontal', 'original', 'porcentaje', "
                "'255,0,0', "
                "1, 1, 1, 25, 1, 0, 5, '0,0,0', 0, 5, '0,0,0', 'cuadrado', 10, '0,0,0', '0,0,0')")
                .arg(id);
        if (!db->Execute(insert)) {
            throw DBStructureException(QStringLiteral("cs2: ") + db->ErrorMessage(), QStringLiteral("cs2"),
                                       db->ErrorMessage(), insert);
        }
    }
    Preguntas p(db);
    const auto color = [](const QColor& c) { return ModFuncionesGenerales::ColorToString(c); };
    // Unmarked settings are left as each group has them, so saving to all groups spreads just what
    // was marked instead of making their charts alike.
    if (Cambio(MostrarBorde))
        p.ActualizarMostrarBordeGraficoMatriz(id, mostrarBorde);
    if (Cambio(Mostrar3d))
        p.ActualizarMostrar3DGraficoMatriz(id, mostrar3d);
    if (Cambio(MostrarEtiqueta))
        p.ActualizarMostrarEtiquetaGraficoMatriz(id, mostrarEtiqueta);
    if (Cambio(ColorEtiqueta))
        p.ActualizarColorEtiquetaMatriz(id, color(colorEtiqueta));
    if (Cambio(AreaEtiqueta))
        p.ActualizarAreaEtiquetaGraficoMatriz(id, LeerNumero(areaEtiqueta));
    if (Cambio(MostrarValores))
        p.ActualizarMostrarValoresGraficoMatriz(id, mostrarValores);
    if (Cambio(ColorValores))
        p.ActualizarColorValoresMatriz(id, color(colorValores));
    if (Cambio(FormatoValores))
        p.ActualizarFormatoValoresGraficoMatriz(id, formatoValores);
    if (Cambio(MostrarEjeX))
        p.ActualizarMostrarEjeXGraficoMatriz(id, mostrarEjeX);
    if (Cambio(CantidadEjeX))
        p.ActualizarCantidadEjeXGraficoMatriz(id, LeerNumero(cantidadEjeX));
    if (Cambio(ColorEjeX))
        p.ActualizarColorEjeXGraficoMatriz(id, color(colorEjeX));
    if (Cambio(MostrarEjeY))
        p.ActualizarMostrarEjeYGraficoMatriz(id, mostrarEjeY);
    if (Cambio(CantidadEjeY))
        p.ActualizarCantidadEjeYGraficoMatriz(id, LeerNumero(cantidadEjeY));
    if (Cambio(ColorEjeY))
        p.ActualizarColorEjeYGraficoMatriz(id, color(colorEjeY));
}

namespace {

// How the analysis draws a question is its display setting, nothing the survey's outline, flowchart
// or respondent details show: announced as such, so that they are not built anew for it.
void AnunciarAjustes(Database* db, int id) {
    DocumentChange::Announce(db, DocumentChange::Changed, DocumentChange::Element::Settings, id);
}

}  // namespace

Outcome ChartSettingsDraft::Guardar(Database* db, int preid, bool todos) const {
    if (const QString refusal = Comprobar(); !refusal.isEmpty()) {
        return WithMessage(Outcome::State::Refused, refusal, ModMensajes::kStopIcon);
    }
    if (matriz) {
        try {
            Savepoint unit(db);
            // For a matrix draft the parameter preid holds the group's id, not a question's.
            for (const int matid : DestinosMatriz(db, preid, todos)) {
                EscribirMatriz(db, matid);
            }
            // Reached only when all targets are written; an exception from one of them skips it
            // and leaves the savepoint's scope without a Release.
            unit.Release();
        } catch (const DBStructureException& failure) {
            return WithMessage(Outcome::State::Failed,
                               StorageFault::TextoO(failure, failure.DatabaseMessage()),
                               ModMensajes::kStopIcon);
        }
        // Sent after the release and outside the try, so a failed save announces nothing. It is
        // sent once, with the id passed in, however many targets were written.
        AnunciarAjustes(db, preid);
        return Done();
    }
    try {
        Savepoint unit(db);
        Preguntas p(db);
        for (const int id : Destinos(db, preid, todos)) {
            p.ExisteDatoGrafico(id);
            if (Cambio(TipoGrafico))
                p.ActualizarTipoGrafico(id, tipo);
            if (Cambio(ColorGrafico))
                p.ActualizarColorGrafico(id, ModFuncionesGenerales::ColorToString(colorGrafico));
            if (Cambio(MostrarBorde))
                p.ActualizarMostrarBordeGrafico(id, mostrarBorde);
            if (Cambio(Mostrar3d))
                p.ActualizarMostrar3DGrafico(id, mostrar3d);
            if (Cambio(MostrarEtiqueta))
                p.ActualizarMostrarEtiquetaGrafico(id, mostrarEtiqueta);
            if (Cambio(ColorEtiqueta))
                p.ActualizarColorEtiqueta(id, ModFuncionesGenerales::ColorToString(colorEtiqueta));
            if (Cambio(AreaEtiqueta))
                p.ActualizarAreaEtiquetaGrafico(id, LeerNumero(areaEtiqueta));
            if (Cambio(MostrarValores))
                p.ActualizarMostrarValoresGrafico(id, mostrarValores);
            if (Cambio(ColorValores))
                p.ActualizarColorValores(id, ModFuncionesGenerales::ColorToString(colorValores));
            if (Cambio(FormatoValores))
                p.ActualizarFormatoValoresGrafico(id, formatoValores);
            if (Cambio(OrdenValores))
                p.ActualizarOrdenValoresGrafico(id, ordenValores);
            if (Cambio(MostrarEjeX))
                p.ActualizarMostrarEjeXGrafico(id, mostrarEjeX);
            if (Cambio(CantidadEjeX))
                p.ActualizarCantidadEjeXGrafico(id, LeerNumero(cantidadEjeX));
            if (Cambio(ColorEjeX))
                p.ActualizarColorEjeXGrafico(id, ModFuncionesGenerales::ColorToString(colorEjeX));
            if (Cambio(MostrarEjeY))
                p.ActualizarMostrarEjeYGrafico(id, mostrarEjeY);
            if (Cambio(CantidadEjeY))
                p.ActualizarCantidadEjeYGrafico(id, LeerNumero(cantidadEjeY));
            if (Cambio(ColorEjeY))
                p.ActualizarColorEjeYGrafico(id, ModFuncionesGenerales::ColorToString(colorEjeY));
            if (Cambio(TamanoConexion))
                p.ActualizarTamanoConexionGrafico(id, LeerNumero(tamanoConexion));
            // With no marker row selected the stored marker stays.
            if (Cambio(TipoConexion) && !tipoConexion.isEmpty())
                p.ActualizarTipoConexionGrafico(id, tipoConexion);
        }
        unit.Release();
    } catch (const DBStructureException& failure) {
        return WithMessage(Outcome::State::Failed, StorageFault::TextoO(failure, failure.DatabaseMessage()),
                           ModMensajes::kStopIcon);
    }
    AnunciarAjustes(db, preid);
    return Done();
}

QImage ChartSettingsDraft::DibujoConexion(int fila, const QColor& color) {
    // Row 0, the code for no marker, has no picture, so it gives a null image just as a row out of
    // range does.
    if (fila < 1 || fila >= CodigosConexion().size()) {
        return {};
    }
    constexpr int s = kLado;
    constexpr int h = kLado / 2;
    QImage picture(s, s, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 0));
    painter.setBrush(color);
    switch (fila) {
        case 1:
            painter.fillRect(0, 0, s, s, color);
            break;
        case 2:
            // One less than the side, because the pen's outline adds a pixel to the right and
            // below: 9 by 9 fills the 10 by 10 picture.
            painter.drawEllipse(0, 0, s - 1, s - 1);
            break;
        case 3:
            painter.drawPolygon(QPolygon({QPoint(h, 0), QPoint(s, h), QPoint(h, s), QPoint(0, h)}));
            break;
        case 4:
            painter.drawPolygon(QPolygon({QPoint(h, 0), QPoint(s, s), QPoint(0, s)}));
            break;
        case 5:
            // The first pass draws the middle lines, the second those on either side: with h at 5
            // the upright bar covers columns 4 to 6.
            for (int i = 0; i < 2; ++i) {
                painter.drawLine(h + i, 0, h + i, s);
                painter.drawLine(h - i, 0, h - i, s);
                painter.drawLine(0, h + i, s, h + i);
                painter.drawLine(0, h - i, s, h - i);
            }
            break;
        default:
            // Each diagonal is five lines side by side: the first pass draws its middle line
            // twice, and the next two add one on either side of it.
            for (int i = 0; i < 3; ++i) {
                painter.drawLine(i, 0, s, s - i);
                painter.drawLine(0, i, s - i, s);
                painter.drawLine(0, s - i, s - i, 0);
                painter.drawLine(i, s, s, i);
            }
            break;
    }
    return picture;
}

// The limits named in this message and the three below are the ones Comprobar tests, so texts and
// tests must change together.
QString ChartSettingsDraft::kErrorAreaEtiqueta() {
    return LocalText("winPropiedadesChart.kErrorAreaEtiqueta",
                     "Error: Labels area value must be between 0 and 75");
}

QString ChartSettingsDraft::kErrorCantidadX() {
    return LocalText("winPropiedadesChart.kErrorCantidadX",
                     "Error: The Lines value on X axis must be between 0 and 50.");
}

QString ChartSettingsDraft::kErrorCantidadY() {
    return LocalText("winPropiedadesChart.kErrorCantidadY",
                     "Error: The Lines value on Y axis must be between 0 and 50.");
}

QString ChartSettingsDraft::kErrorTamanoConeccion() {
    return LocalText("winPropiedadesChart.kErrorTamanoConeccion",
                     "Error: Connector size value must be between 0 and 20.");
}
