/*
 * Keeps the program's settings in memory, mostly as the very texts the XML file stores, and moves
 * them between that file and the callers. Loading goes from LoadFile through the Read methods,
 * which find a section by name, take most values by position and fall back on ValoresPorDefecto.
 * The getters and setters then work on the members, and writing goes from WriteFile through
 * BuildDocument and the Write methods. Because reading is positional, the order in which the Write
 * methods emit values must match the Read methods. Writing is refused until a load has run.
 */
#include "preferences/clsPreferencias.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/platform/ArrayHelpers.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModFuncionesOV.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/sql/RecordSet.h"
#include "common/text/FolderFileNames.h"
#include "common/text/HexCodecs.h"
#include "preferences/PreferenceRanges.h"
#include "preferences/PreferencesDraft.h"
#include "preferences/PreferencesXml.h"

using ModFuncionesGenerales::ColorToString;
using ModFuncionesGenerales::DescomponerColor;
using ModFuncionesGenerales::LlenarUnArrayConOtro;
using PreferencesXml::ChildValues;
using PreferencesXml::Entries;

namespace {

// The file stores switches as these two words and IsTrue compares exactly, so true in lower case,
// an empty text or 1 all count as off.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kDefaultFamily = QStringLiteral("Arial, Helvetica, sans-serif");
const QString kDefaultSize = QStringLiteral("+0");
// Written in place of a folder when none is set. N is no hexadecimal digit, so it cannot be
// mistaken for an encoded path.
const QString kNoFolder = QStringLiteral("NIL");

QString FlagText(bool on) {
    return on ? kTrue : kFalse;
}
bool IsTrue(const QString& text) {
    return text == kTrue;
}

// One built-in toolbar layout, with the layout version that the loader accepts for that bar.
struct DefaultLayout {
    // The section key that ValoresPorDefecto and CargarXMLToolbar use. Only for the main bar is it
    // also the element name in the file; the other bars are found by nombre.
    const char* section;
    const char* nombre;
    int modo;
    // Raising it makes CargarXMLToolbar discard layouts stored under the old number, which is
    // needed when the ids of a bar change their meaning.
    int version;
    QList<int> ids;
};

const QList<DefaultLayout>& DefaultLayouts() {
    static const QList<DefaultLayout> layouts = {
        {"toolbarprincipal", "principal", 0, 1, {1, 2, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11}},
        {"toolbardiseno", "diseno", 2, 3, {1, -1, 2, 3, 4, 5, 9, 10, -1, 6, -1, 7, 8}},
        {"toolbaranalisis", "analisis", 2, 1, {1, 2, -1, 3, 4, -1, 5, 6, 7}},
        {"toolbarinvitacion", "invitacion", 2, 1, {1, 2, -1, 3, 4, 5, 6, 7}},
    };
    return layouts;
}

const DefaultLayout& DefaultLayoutOf(const char* section) {
    // The search has no answer for an unknown name: Q_UNREACHABLE makes reaching the end undefined
    // behaviour, so a caller may pass only a section listed in DefaultLayouts.
    for (const DefaultLayout& layout : DefaultLayouts()) {
        if (qstrcmp(layout.section, section) == 0) {
            return layout;
        }
    }
    Q_UNREACHABLE();
}

// Sets name, mode, hidden flag and version, and appends the items, every one shown.
void ApplyLayout(ToolbarPreferencias& record, const DefaultLayout& layout) {
    record.Modo = layout.modo;
    record.Nombre = QString::fromLatin1(layout.nombre);
    record.Oculto = false;
    record.Version = layout.version;
    // Ids are appended to what the record holds, so it must arrive with empty lists;
    // ApplyAllDefaults and CargarXMLToolbar emplace a new record first. A second call on the same
    // record would double the bar: toolbarprincipal would go from 13 items to 26.
    for (const int id : layout.ids) {
        record.BotonesID.append(id);
        record.OcultoBotones.append(false);
    }
}

// The record's items become copies of the given ones; an id without a flag of its own is shown.
void ReplaceItems(ToolbarPreferencias& record, const QList<int>& botones, const QList<bool>& ocultos) {
    // The lists are cleared before the arguments are read, so botones and ocultos must not refer
    // to the record's own lists. Flags are taken by index and surplus ones ignored: ids 1, -1, 2
    // with the single flag true give true, false, false, which keeps both lists equally long.
    record.BotonesID.clear();
    record.OcultoBotones.clear();
    for (qsizetype i = 0; i < botones.size(); ++i) {
        record.BotonesID.append(botones.at(i));
        record.OcultoBotones.append(ocultos.value(i, false));
    }
}

void CopyItemsOut(const ToolbarPreferencias& record, QList<int>& botones, QList<bool>& ocultos) {
    LlenarUnArrayConOtro(record.BotonesID, botones);
    LlenarUnArrayConOtro(record.OcultoBotones, ocultos);
}

// Copies the entries that the section holds into the properties, position by position; a
// property without an entry keeps its value.
void TakePositions(const Entries& entries, std::initializer_list<QString*> properties) {
    // Two entries for four properties set the first two and leave the other two alone, which is
    // how defaults applied beforehand survive in a short section. An entry that exists but is
    // empty still overwrites its property, and entries beyond the last property are ignored.
    int position = 0;
    for (QString* property : properties) {
        if (position < entries.Count()) {
            *property = entries.Value(position);
        }
        ++position;
    }
}

// A number read from the file, brought into its range; a text that is no number gives way to the
// value held before it was read.
void Bound(QString& value, const QString& before, const PreferenceRange& range) {
    bool number = false;
    const double read = value.trimmed().toDouble(&number);
    if (!number || std::isnan(read)) {
        value = before;
        return;
    }
    // The text is rewritten even when it was in range, so "+3" becomes "3"; ReadFonts has to put
    // the sign back for this reason.
    value = QString::number(range.Clamp(read));
}

// A colour read from the file as the program uses it: each of its three numbers brought into 0 to
// 255, a part that is no number read as 0, so that what is written back is the colour shown.
void BoundColour(std::initializer_list<QString*> colours) {
    for (QString* colour : colours) {
        *colour = ColorToString(DescomponerColor(*colour));
    }
}

// A leaf element holding one text. A text of blanks alone goes out as CDATA, the one form in
// which a parser hands it back.
void WriteValue(QXmlStreamWriter& xml, const QString& name, const QString& text) {
    const QString clean = PreferencesXml::WritableText(text);
    // The element is written even for an empty text. The loader counts positions, so leaving one
    // out would shift each later value of the section onto the wrong property.
    xml.writeStartElement(name);
    if (!clean.isEmpty() && clean.trimmed().isEmpty()) {
        xml.writeCDATA(clean);
    } else if (!clean.isEmpty()) {
        xml.writeCharacters(clean);
    }
    xml.writeEndElement();
}

// One value element per (element name, value), in order.
using SectionValues = std::initializer_list<std::pair<const char*, const QString*>>;

void WriteSection(QXmlStreamWriter& xml, const QString& section, SectionValues values) {
    xml.writeStartElement(section);
    // TakePositions on the loading side goes by this order and does not look at the element names,
    // so pairs may not be reordered or dropped without changing the matching Read method.
    for (const auto& [name, value] : values) {
        WriteValue(xml, QString::fromLatin1(name), *value);
    }
    xml.writeEndElement();
}

void WriteToolbar(QXmlStreamWriter& xml, const QString& element, const ToolbarPreferencias& record) {
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("nombre"), PreferencesXml::WritableText(record.Nombre));
    xml.writeAttribute(QStringLiteral("modo"), QString::number(record.Modo));
    xml.writeAttribute(QStringLiteral("oculto"), FlagText(record.Oculto));
    xml.writeAttribute(QStringLiteral("version"), QString::number(record.Version));
    // The ids go out in display order, each with its own hidden flag. A missing flag is written as
    // False because the loader hides a button whose oculto is anything else.
    for (qsizetype i = 0; i < record.BotonesID.size(); ++i) {
        xml.writeStartElement(QStringLiteral("boton"));
        xml.writeAttribute(QStringLiteral("oculto"), FlagText(record.OcultoBotones.value(i, false)));
        xml.writeCharacters(QString::number(record.BotonesID.at(i)));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// The folder that the file names, when it still exists; else none.
QString FolderFromHex(const QString& hex) {
    // Only whole pairs of hexadecimal digits pass, at least one of them; an odd number of digits
    // or any other character means no folder.
    static const QRegularExpression kHexPairs(QStringLiteral("^(?:[0-9A-Fa-f]{2})+$"));
    if (!kHexPairs.match(hex).hasMatch()) {
        return {};
    }
    // 2F746D70 gives /tmp. The result counts only if it is absolute and names an existing folder;
    // otherwise the setting becomes empty, so a folder deleted since the last run is forgotten at
    // the next load.
    const QString path = QString::fromUtf8(gRutinasGlobales::HexToString(hex));
    const QFileInfo info(path);
    if (!QDir::isAbsolutePath(path) || !info.isDir()) {
        return {};
    }
    return QDir::cleanPath(info.absoluteFilePath());
}

}  // namespace

clsPreferencias::clsPreferencias() {
    Constructor();
}

void clsPreferencias::Constructor() {
    // Version 2.1 gives " 2_1 ", spaces included. FilePath builds the file name with it, so each
    // pair of major and minor version has a preferences file of its own.
    const AppInfo& application = Platform::Application();
    kVersionOV = QStringLiteral(" %1_%2 ").arg(application.MajorVersion()).arg(application.MinorVersion());
}

QString clsPreferencias::FilePath() const {
    const QString base = Platform::Paths().PreferencesFolder();
    // Without a base folder there is no path at all, rather than a relative one.
    // CargarPreferencias then ends up with the defaults and CrearXML throws.
    if (base.isEmpty()) {
        return {};
    }
    return base + QLatin1Char('/') + gFoldersFilesNames::kFolderName_Preferences() + QLatin1Char('/') +
           gFoldersFilesNames::kFileNamePreferencesInitial() + kVersionOV +
           gFoldersFilesNames::kFileNamePreferencesFinal();
}

// ---- Window, font, colour and chart preferences ----

void clsPreferencias::AsignarValoresVentana(const QString& ventana, int left, int top, int width, int height,
                                            bool maximizado) {
    const QString name = ventana.toLower();
    if (name == u"winprincipal") {
        // A normal main window is brought into the allowed ranges here; the numbers that come with
        // a maximised one are stored as given and are bounded only when the file is read again.
        // The same goes for windiagrama, where maximizado is ignored.
        if (!maximizado) {
            left = PreferenceRanges::kIzquierdaPrincipal.Clamp(left);
            top = PreferenceRanges::kTopePrincipal.Clamp(top);
            width = PreferenceRanges::kAnchoPrincipal.Clamp(width);
            height = PreferenceRanges::kAltoPrincipal.Clamp(height);
        }
        winPrincipalMaximizado = FlagText(maximizado);
        winPrincipalTop = QString::number(top);
        winPrincipalLeft = QString::number(left);
        winPrincipalHeight = QString::number(height);
        winPrincipalWidth = QString::number(width);
    } else if (name == u"windiagrama") {
        winDiagramaTop = QString::number(top);
        winDiagramaLeft = QString::number(left);
        winDiagramaHeight = QString::number(height);
        winDiagramaWidth = QString::number(width);
    } else {
        ModFuncionesOV::RaiseErr(QStringLiteral("Error PREF1"));
    }
}

void clsPreferencias::ConsultarValoresVentanas(const QString& ventana, Diccionario& valores) const {
    const QString name = ventana.toLower();
    if (name == u"winprincipal") {
        valores.insert(QStringLiteral("maximizado"), winPrincipalMaximizado);
        valores.insert(QStringLiteral("tope"), winPrincipalTop);
        valores.insert(QStringLiteral("izquierda"), winPrincipalLeft);
        valores.insert(QStringLiteral("alto"), winPrincipalHeight);
        valores.insert(QStringLiteral("ancho"), winPrincipalWidth);
        valores.insert(QStringLiteral("statusbar"), winPrincipalStatusBar);
    } else if (name == u"windiagrama") {
        valores.insert(QStringLiteral("tope"), winDiagramaTop);
        valores.insert(QStringLiteral("izquierda"), winDiagramaLeft);
        valores.insert(QStringLiteral("alto"), winDiagramaHeight);
        valores.insert(QStringLiteral("ancho"), winDiagramaWidth);
    } else {
        // A window the preferences do not know is a fault of the caller, as when storing one.
        ModFuncionesOV::RaiseErr(
            LocalText("clsPreferencias.kVentanaInexistente", "Consultar un valor de ventana que no existe"));
    }
}

void clsPreferencias::AsignarValoresVistaVentana(const QString& statusBar) {
    winPrincipalStatusBar = statusBar;
}

void clsPreferencias::AsignarPreferenciasGraficas(const QString& color, const QString& tipo,
                                                  const QString& colorInicio, const QString& colorFin,
                                                  const QString& colorMarco) {
    // Nothing is checked or bounded here. ReadChart brings the type into its range and normalises
    // the colours, but only when the file is next loaded, so until then the getters work on
    // exactly what was passed.
    GraficoColor = color;
    GraficoTipo = tipo;
    StartColor = colorInicio;
    EndColor = colorFin;
    FrameColor = colorMarco;
}

void clsPreferencias::ConsultarPreferenciasGraficas(Diccionario& valores) const {
    valores.insert(QStringLiteral("color"), GraficoColor);
    valores.insert(QStringLiteral("tipo"), GraficoTipo);
    valores.insert(QStringLiteral("colorinicio"), StartColor);
    valores.insert(QStringLiteral("colorfin"), EndColor);
    valores.insert(QStringLiteral("colormarco"), FrameColor);
}

int clsPreferencias::ConsultarTipoGraficoPreferencia() const {
    return LeadingInt(GraficoTipo);
}

QString clsPreferencias::ConsultarColorGraficoPreferencia() const {
    return GraficoColor;
}

void clsPreferencias::AsignarFuentesFamilias(const QStringList& familias, const QString& predefinida) {
    FuentesFamilias = familias;
    FuentePredefinida = predefinida;
}

void clsPreferencias::ConsultarFuentesFamilias(QStringList& familias, QString& predefinida) const {
    LlenarUnArrayConOtro(FuentesFamilias, familias);
    predefinida = FuentePredefinida;
}

QString clsPreferencias::ConsultarFuentePredefinida() const {
    return FuentePredefinida;
}

void clsPreferencias::AsignarTamano(const QString& tamano) {
    FuenteTamano = tamano;
}

void clsPreferencias::ConsultarFuenteTamano(QString& tamano) const {
    tamano = FuenteTamano;
}

void clsPreferencias::AsignarColores(const QColor& pagina, const QColor& pregunta, const QColor& respuesta) {
    // Colours are held as "red,green,blue" text, the form that goes into the file, and are turned
    // back into a QColor at each query through ComponerColor.
    ColorPagina = ColorToString(pagina);
    ColorPregunta = ColorToString(pregunta);
    ColorRespuesta = ColorToString(respuesta);
}

void clsPreferencias::ConsultarColoresPagina(QColor& color) const {
    color = ComponerColor(ColorPagina);
}

void clsPreferencias::ConsultarColoresPregunta(QColor& color) const {
    color = ComponerColor(ColorPregunta);
}

void clsPreferencias::ConsultarColoresRespuesta(QColor& color) const {
    color = ComponerColor(ColorRespuesta);
}

QColor clsPreferencias::ComponerColor(const QString& texto) {
    return DescomponerColor(texto);
}

void clsPreferencias::AsignarColoresDefectoGrafico(const QList<QColor>& colores) {
    LlenarUnArrayConOtro(colores, ArregloColoresDefectoGrafico);
}

void clsPreferencias::ConsultarColoresDefectoGrafico(QList<QColor>& colores) const {
    LlenarUnArrayConOtro(ArregloColoresDefectoGrafico, colores);
}

QList<QColor> clsPreferencias::ColoresDefectoGraficoIniciales() {
    static const QRgb kPalette[] = {0x79BCFF, 0x0080FF, 0x0062C4, 0xFFFF88, 0xE8E800, 0x828200,
                                    0xFFAAAA, 0xFF0000, 0xB30000, 0x8CFF8C, 0x00F400, 0x008200,
                                    0xCB97FF, 0xAE5EFF, 0x7600EC, 0xFBBE88, 0xF27C09, 0x9D4F00};
    QList<QColor> colores;
    for (const QRgb rgb : kPalette) {
        // QColor built from a QRgb ignores the alpha bits and is opaque, so the table can leave
        // them at zero. 0x79BCFF becomes 121,188,255, the same colour as the default GraficoColor.
        colores.append(QColor(rgb));
    }
    return colores;
}

// ---- Other preference accessors ----

clsPreferencias::TextSlot clsPreferencias::WizardFlag(const QString& ventana) {
    // Maps the lower-case editor name to the member that holds its flag. A pointer to member is
    // returned instead of a reference, so the setter and the const getter can share one table and
    // an unknown name shows as null.
    static const std::pair<const char16_t*, TextSlot> kEditors[] = {
        {u"winwizardseleccionsimple", &clsPreferencias::winWizardSimpleMostrarInicio},
        {u"winwizardseleccionmultiple", &clsPreferencias::winWizardMultipleMostrarInicio},
        {u"winwizardtexto", &clsPreferencias::winWizardTextoMostrarInicio},
        {u"winwizardfecha", &clsPreferencias::winWizardFechaMostrarInicio},
        {u"winwizardevaluacion", &clsPreferencias::winWizardEvaluacionMostrarInicio},
        {u"winwizardclasificacion", &clsPreferencias::winWizardClasificacionMostrarInicio},
    };
    const QString name = ventana.toLower();
    for (const auto& [editor, flag] : kEditors) {
        if (name == QStringView(editor)) {
            return flag;
        }
    }
    return nullptr;
}

void clsPreferencias::AsignarInicioAsistente(const QString& ventana, bool mostrar) {
    const TextSlot flag = WizardFlag(ventana);
    if (flag == nullptr) {
        // WizardFlag's callers depend on RaiseErr not returning here: the next statement goes
        // through flag, and using a null member pointer is undefined behaviour.
        ModFuncionesOV::RaiseErr(QStringLiteral("Error PREF3"));
    }
    this->*flag = FlagText(mostrar);
}

QVariant clsPreferencias::ConsultarInicioAsistente(const QString& ventana) const {
    const TextSlot flag = WizardFlag(ventana);
    if (flag == nullptr) {
        ModFuncionesOV::RaiseErr(QStringLiteral("Error PREF4"));
    }
    return QVariant(this->*flag);
}

void clsPreferencias::ConsultarVersionPrograma(Diccionario& valores) const {
    valores.insert(QStringLiteral("actualizarversion"), ActualizarVersionAutomatico);
    valores.insert(QStringLiteral("versionprograma"), VersionPrograma);
}

void clsPreferencias::AsignarVersionPrograma(const QString& version, bool automatico) {
    // WriteFile replaces VersionPrograma with the running version, so the value set here lasts
    // only until the next write.
    VersionPrograma = version;
    ActualizarVersionAutomatico = FlagText(automatico);
}

void clsPreferencias::AsignarMostrarSkipped(bool mostrar) {
    MostrarSkipped = FlagText(mostrar);
}

QVariant clsPreferencias::ConsultarMostrarSkipped() const {
    return QVariant(MostrarSkipped);
}

int clsPreferencias::ConsultarEspaciosDecimales() const {
    return LeadingInt(EspaciosDecimalesAnalyzer);
}

void clsPreferencias::AsignarEspaciosDecimales(int espacios) {
    EspaciosDecimalesAnalyzer = QString::number(espacios);
}

void clsPreferencias::AsignarValorMostrarTips(bool mostrar) {
    MostrarTips = FlagText(mostrar);
}

bool clsPreferencias::ConsultarValorMostrarTips() const {
    return IsTrue(MostrarTips);
}

void clsPreferencias::AsignarValorCrearScriptAutomatico(bool automatico) {
    CrearScriptAutomatico = FlagText(automatico);
}

bool clsPreferencias::ConsultarValorCrearScriptAutomatico() const {
    return IsTrue(CrearScriptAutomatico);
}

void clsPreferencias::AsignarValorMostrarValidacionDibujarPagina(bool mostrar) {
    MostrarValidacionCanvas = FlagText(mostrar);
}

bool clsPreferencias::ConsultarValorMostrarValidacionDibujarPagina() const {
    return IsTrue(MostrarValidacionCanvas);
}

void clsPreferencias::ConsultarValoresVistaDetalles(Diccionario& valores) const {
    valores.insert(QStringLiteral("idusuario"), IsTrue(DetallesIdUsuario));
    valores.insert(QStringLiteral("direccionip"), IsTrue(DetallesDireccionIP));
    valores.insert(QStringLiteral("fecha"), IsTrue(DetallesFecha));
    valores.insert(QStringLiteral("puntos"), IsTrue(DetallesPuntaje));
    valores.insert(QStringLiteral("nombre"), IsTrue(DetallesNombre));
    valores.insert(QStringLiteral("email"), IsTrue(DetallesEmail));
    valores.insert(QStringLiteral("extra"), IsTrue(DetallesExtra));
}

void clsPreferencias::AsignarValorVistaDetalleIDUsuario(bool mostrar) {
    DetallesIdUsuario = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetalleDireccionIP(bool mostrar) {
    DetallesDireccionIP = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetalleFecha(bool mostrar) {
    DetallesFecha = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetallePuntos(bool mostrar) {
    DetallesPuntaje = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetalleNombre(bool mostrar) {
    DetallesNombre = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetalleEmail(bool mostrar) {
    DetallesEmail = FlagText(mostrar);
}
void clsPreferencias::AsignarValorVistaDetalleExtra(bool mostrar) {
    DetallesExtra = FlagText(mostrar);
}

void clsPreferencias::AsignarValorMostrarListaDetalle(const QString& valor) {
    MostrarListaDetalle = valor;
}

QString clsPreferencias::ConsultarValorMostrarListaDetalle() const {
    return MostrarListaDetalle;
}

// The setting it stood for no longer exists; both ends stay for the callers that still name it.
bool clsPreferencias::ConsultarValorMostrarConexionAnalyzerDeprecated() const {
    return false;
}

void clsPreferencias::AsignarValorMostrarConexionAnalyzerDeprecated(bool /*mostrar*/) {}

void clsPreferencias::AsignarCarpetaGuardarScript(const QString& carpeta) {
    // A relative folder is made absolute against the current directory now, because FolderFromHex
    // refuses relative paths on loading and the current directory may differ by then. An empty
    // text is kept empty and means that no folder is set.
    ArchivoGuardarScript =
        carpeta.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(carpeta).absoluteFilePath());
}

QString clsPreferencias::ConsultarCarpetaGuardarScript() const {
    return ArchivoGuardarScript;
}

// ---- Toolbar layouts ----

ToolbarPreferencias& clsPreferencias::Layout(std::optional<ToolbarPreferencias>& slot) {
    // The four slots stay empty until CargarXMLToolbar or ApplyAllDefaults fills them.
    // Dereferencing an empty optional is undefined behaviour, so the other methods reach a layout
    // through here and get an exception instead.
    if (!slot) {
        throw NilObjectException(QStringLiteral("toolbar layout used before the preferences were loaded"));
    }
    return *slot;
}

const ToolbarPreferencias& clsPreferencias::Layout(const std::optional<ToolbarPreferencias>& slot) {
    if (!slot) {
        throw NilObjectException(QStringLiteral("toolbar layout used before the preferences were loaded"));
    }
    return *slot;
}

clsPreferencias::LayoutSlot clsPreferencias::SecondarySlot(const QString& nombre) {
    // The comparison is exact, unlike the window names above, which are lower-cased first. Null
    // covers the main bar as well as unknown names, and the callers then return quietly or give -1
    // instead of raising an error.
    if (nombre == u"diseno") {
        return &clsPreferencias::ToolbarDiseno;
    }
    if (nombre == u"analisis") {
        return &clsPreferencias::ToolbarAnalisis;
    }
    if (nombre == u"invitacion") {
        return &clsPreferencias::ToolbarInvitacion;
    }
    return nullptr;
}

void clsPreferencias::ConsultarValoresToolbarPrincipal(QString& nombre, int& modo, bool& oculto,
                                                       QList<int>& botones, QList<bool>& ocultos) const {
    const ToolbarPreferencias& record = Layout(ToolbarPrincipal);
    nombre = record.Nombre;
    modo = record.Modo;
    oculto = record.Oculto;
    CopyItemsOut(record, botones, ocultos);
}

void clsPreferencias::ConsultarValoresToolbarSecundario(const QString& nombre, int& modo, bool& oculto,
                                                        QList<int>& botones, QList<bool>& ocultos) const {
    const LayoutSlot slot = SecondarySlot(nombre);
    // An unknown name leaves modo, oculto and both lists as the caller set them, so they need
    // sensible values beforehand.
    if (slot == nullptr) {
        return;
    }
    const ToolbarPreferencias& record = Layout(this->*slot);
    modo = record.Modo;
    oculto = record.Oculto;
    CopyItemsOut(record, botones, ocultos);
}

void clsPreferencias::AsignarValoresToolbarPrincipal(const QString& nombre, int modo, bool oculto,
                                                     const QList<int>& botones, const QList<bool>& ocultos) {
    ToolbarPreferencias& record = Layout(ToolbarPrincipal);
    // Version is left alone: it belongs to the button set and not to the user's arrangement, and
    // CargarXMLToolbar rejects a layout whose version does not match.
    record.Nombre = nombre;
    record.Modo = modo;
    record.Oculto = oculto;
    ReplaceItems(record, botones, ocultos);
}

void clsPreferencias::AsignarValoresToolbarSecundario(const QString& nombre, int modo, bool oculto,
                                                      const QList<int>& botones, const QList<bool>& ocultos) {
    // The display mode is shared by the three secondary bars, so it is set on all of them, and
    // before the name is looked at; an unknown name therefore still changes the mode. Name, hidden
    // flag and items are stored for the named bar alone.
    AsignarModoToolbarSecundario(modo);
    const LayoutSlot slot = SecondarySlot(nombre);
    if (slot == nullptr) {
        return;
    }
    ToolbarPreferencias& record = Layout(this->*slot);
    record.Nombre = nombre;
    record.Oculto = oculto;
    ReplaceItems(record, botones, ocultos);
}

void clsPreferencias::AsignarModoToolbarPrincipal(int modo) {
    Layout(ToolbarPrincipal).Modo = modo;
}

void clsPreferencias::AsignarModoToolbarSecundario(int modo) {
    Layout(ToolbarDiseno).Modo = modo;
    Layout(ToolbarAnalisis).Modo = modo;
    Layout(ToolbarInvitacion).Modo = modo;
}

void clsPreferencias::AsignarOcultoToolbarPrincipal(bool oculto) {
    Layout(ToolbarPrincipal).Oculto = oculto;
}

void clsPreferencias::AsignarOcultoToolbarSecundario(bool oculto) {
    Layout(ToolbarDiseno).Oculto = oculto;
    Layout(ToolbarAnalisis).Oculto = oculto;
    Layout(ToolbarInvitacion).Oculto = oculto;
}

void clsPreferencias::ConsultarToolbarsVisibles(bool& principalMostrado, bool& secundarioMostrado) const {
    principalMostrado = !Layout(ToolbarPrincipal).Oculto;
    // ToolbarDiseno speaks for the three secondary bars here and in
    // ConsultarOcultoToolbarSecundario; AsignarOcultoToolbarSecundario gives the three the same
    // flag.
    secundarioMostrado = !Layout(ToolbarDiseno).Oculto;
}

int clsPreferencias::ConsultarModoToolbarSecundario(const QString& nombre) const {
    const LayoutSlot slot = SecondarySlot(nombre);
    // -1 lies outside the modes 0 to 4, so a caller can tell an unknown name from a real mode.
    return slot == nullptr ? -1 : Layout(this->*slot).Modo;
}

bool clsPreferencias::ConsultarOcultoToolbarPrincipal() const {
    return Layout(ToolbarPrincipal).Oculto;
}

bool clsPreferencias::ConsultarOcultoToolbarSecundario() const {
    return Layout(ToolbarDiseno).Oculto;
}

// ---- Defaults ----

void clsPreferencias::ValoresPorDefecto(const QString& seccion) {
    if (seccion == u"todos") {
        ApplyAllDefaults();
        return;
    }
    using Setter = void (*)(clsPreferencias&);
    // Each entry resets only the members of its own section, which lets the loader fill one
    // missing section without touching the others. The lambdas capture nothing, so they convert to
    // plain function pointers, and as part of a member function they may reach private members.
    static const std::pair<const char*, Setter> kSections[] = {
        {"fuentes",
         [](clsPreferencias& p) {
             // Appended to the list, not assigned, so this section expects FuentesFamilias to be
             // empty.
             p.FuentesFamilias << kDefaultFamily << QStringLiteral("Times New Roman, Times, serif")
                               << QStringLiteral("Courier New, Courier, mono")
                               << QStringLiteral("Georgia, Times New Roman, Times, serial")
                               << QStringLiteral("Verdana, Arial, Helvetica, sans-serif");
             p.FuentePredefinida = kDefaultFamily;
             p.FuenteTamano = kDefaultSize;
         }},
        {"graficos",
         [](clsPreferencias& p) {
             p.GraficoColor = QStringLiteral("121,188,255");
             p.GraficoTipo = QStringLiteral("1");
         }},
        {"coloresfondografico",
         [](clsPreferencias& p) {
             p.StartColor = QStringLiteral("255,255,255");
             p.EndColor = QStringLiteral("255,255,255");
             p.FrameColor = ColorToString(QColor(QRgb(0xC3C3C3)));
         }},
        {"coloresdefectografico",
         [](clsPreferencias& p) { p.ArregloColoresDefectoGrafico = ColoresDefectoGraficoIniciales(); }},
        {"vista",
         [](clsPreferencias& p) {
             p.winPrincipalMaximizado = kTrue;
             p.winPrincipalStatusBar = kTrue;
         }},
        {"colores",
         [](clsPreferencias& p) {
             p.ColorPagina = QStringLiteral("0,0,0");
             p.ColorPregunta = QStringLiteral("0,0,0");
             p.ColorRespuesta = QStringLiteral("0,0,0");
         }},
        {"mostrarinicio",
         [](clsPreferencias& p) {
             for (QString* flag : {&p.winWizardTextoMostrarInicio, &p.winWizardSimpleMostrarInicio,
                                   &p.winWizardMultipleMostrarInicio, &p.winWizardEvaluacionMostrarInicio,
                                   &p.winWizardClasificacionMostrarInicio, &p.winWizardFechaMostrarInicio}) {
                 *flag = kTrue;
             }
         }},
        {"version",
         [](clsPreferencias& p) {
             p.VersionPrograma = Platform::Application().VersionText();
             p.ActualizarVersionAutomatico = kFalse;
         }},
        {"skipped", [](clsPreferencias& p) { p.MostrarSkipped = kTrue; }},
        {"maximizado", [](clsPreferencias& p) { p.winPrincipalMaximizado = kTrue; }},
        {"espaciosdecimales", [](clsPreferencias& p) { p.EspaciosDecimalesAnalyzer = QStringLiteral("2"); }},
        {"toolbarprincipal",
         [](clsPreferencias& p) {
             ApplyLayout(Layout(p.ToolbarPrincipal), DefaultLayoutOf("toolbarprincipal"));
         }},
        {"toolbardiseno",
         [](clsPreferencias& p) { ApplyLayout(Layout(p.ToolbarDiseno), DefaultLayoutOf("toolbardiseno")); }},
        {"toolbaranalisis",
         [](clsPreferencias& p) {
             ApplyLayout(Layout(p.ToolbarAnalisis), DefaultLayoutOf("toolbaranalisis"));
         }},
        {"toolbarinvitacion",
         [](clsPreferencias& p) {
             ApplyLayout(Layout(p.ToolbarInvitacion), DefaultLayoutOf("toolbarinvitacion"));
         }},
        {"script", [](clsPreferencias& p) { p.CrearScriptAutomatico = kFalse; }},
        {"tips", [](clsPreferencias& p) { p.MostrarTips = kTrue; }},
        {"dibujarpagina", [](clsPreferencias& p) { p.MostrarValidacionCanvas = kTrue; }},
        {"vistadetalle",
         [](clsPreferencias& p) {
             for (QString* flag :
                  {&p.DetallesIdUsuario, &p.DetallesDireccionIP, &p.DetallesFecha, &p.DetallesPuntaje,
                   &p.DetallesNombre, &p.DetallesEmail, &p.DetallesExtra}) {
                 *flag = kTrue;
             }
             p.MostrarListaDetalle = QStringLiteral("susid");
         }},
    };
    for (const auto& [name, setter] : kSections) {
        if (seccion == QLatin1String(name)) {
            setter(*this);
            return;
        }
    }
    // Reached only when no name matched, for a match returns from the loop. A wrong section name
    // is raised as an error and not ignored.
    ModFuncionesOV::RaiseErr(QStringLiteral("Error PREF2"));
}

void clsPreferencias::ApplyAllDefaults() {
    // The toolbar sections carry their slot so that an empty record is in place before ApplyLayout
    // appends to it. The maximizado section is not listed because vista already sets that flag. No
    // section sets window positions or sizes or the script folder, so those keep the values they
    // had.
    static const std::pair<const char*, LayoutSlot> kOrder[] = {
        {"fuentes", nullptr},
        {"graficos", nullptr},
        {"coloresfondografico", nullptr},
        {"coloresdefectografico", nullptr},
        {"vista", nullptr},
        {"colores", nullptr},
        {"mostrarinicio", nullptr},
        {"version", nullptr},
        {"skipped", nullptr},
        {"espaciosdecimales", nullptr},
        {"toolbarprincipal", &clsPreferencias::ToolbarPrincipal},
        {"toolbardiseno", &clsPreferencias::ToolbarDiseno},
        {"toolbaranalisis", &clsPreferencias::ToolbarAnalisis},
        {"toolbarinvitacion", &clsPreferencias::ToolbarInvitacion},
        {"tips", nullptr},
        {"script", nullptr},
        {"dibujarpagina", nullptr},
        {"vistadetalle", nullptr},
    };
    for (const auto& [section, toolbar] : kOrder) {
        if (toolbar != nullptr) {
            (this->*toolbar).emplace();
        }
        ValoresPorDefecto(QString::fromLatin1(section));
    }
}

// ---- Loading ----

int clsPreferencias::CargarPreferencias() {
    const QString path = FilePath();
    if (!path.isEmpty()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    return LoadFile(path);
}

int clsPreferencias::LoadFile(const QString& path) {
    // Forgets a damaged file noted by an earlier load, so that a later write does not move aside a
    // file that this load found whole or missing.
    damagedFileToKeep_.clear();
    const QFileInfo info(path);
    // A missing file is the normal first start and not a fault. The return value is 1 on each way
    // out; what happened is told by loadSource_.
    if (path.isEmpty() || !info.exists()) {
        ValoresPorDefecto(QStringLiteral("todos"));
        loadSource_ = LoadSource::Defaults;
        return 1;
    }
    // A FIFO or a device would hold the start up for ever; a folder is no file. None is read, and
    // the writer will not replace it.
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        ValoresPorDefecto(QStringLiteral("todos"));
        loadSource_ = LoadSource::DamagedFile;
        return 1;
    }
    // One byte more than the limit is asked for. A file of 2097152 bytes or less arrives whole,
    // while a larger one arrives as 2097153 bytes, which ReadDocument refuses; reading just up to
    // the limit would make a larger file look like a cut one.
    QDomDocument document;
    const PreferencesXml::ReadOutcome outcome =
        PreferencesXml::ReadDocument(file.read(PreferencesXml::kMaxFileBytes + 1), document);
    if (outcome == PreferencesXml::ReadOutcome::Refused) {
        // A refused file left nothing in the document, so the defaults are set directly. For a
        // damaged one the sections before the damage are read, and the lost ones are treated like
        // sections that were missing from the start.
        ValoresPorDefecto(QStringLiteral("todos"));
    } else {
        ReadDocument(document);
    }
    if (outcome == PreferencesXml::ReadOutcome::Whole) {
        loadSource_ = LoadSource::File;
    } else {
        // What was read before the damage stays; the file itself is kept before it is replaced.
        loadSource_ = LoadSource::DamagedFile;
        // Remembered for KeepDamagedFile, which renames the file at the first write to this path.
        damagedFileToKeep_ = path;
    }
    return 1;
}

// Each section is found by its name and read by position. A section that is missing, or whose
// first value is empty where that matters, takes its defaults; a short section keeps what it holds
// and takes the defaults for the rest.
void clsPreferencias::ReadDocument(const QDomDocument& document) {
    // ReadFonts and ReadChart append to FuentesFamilias and ArregloColoresDefectoGrafico, so the
    // object should hold neither families nor palette colours when a load starts. Apart from that
    // each step fills members of its own, so one broken section does not disturb the next.
    ReadWindows(document);
    ReadWizards(document);
    ReadChart(document);
    ReadFonts(document);
    ReadColoursAndVersion(document);
    ReadAnalyser(document);
    CargarXMLToolbar(document);
    ReadSwitches(document);
    ReadDetails(document);
    ReadScriptFolder(document);
}

void clsPreferencias::ReadWindows(const QDomDocument& document) {
    const Entries principal = ChildValues(document, QStringLiteral("winprincipal"));
    if (principal.IsEmpty()) {
        ValoresPorDefecto(QStringLiteral("vista"));
    } else {
        // Kept because TakePositions overwrites the members with raw text and Bound needs the
        // former value when that text is no number.
        const QStringList before{winPrincipalTop, winPrincipalLeft, winPrincipalHeight, winPrincipalWidth};
        TakePositions(principal,
                      {&winPrincipalTop, &winPrincipalLeft, &winPrincipalHeight, &winPrincipalWidth});
        Bound(winPrincipalTop, before.at(0), PreferenceRanges::kTopePrincipal);
        Bound(winPrincipalLeft, before.at(1), PreferenceRanges::kIzquierdaPrincipal);
        Bound(winPrincipalHeight, before.at(2), PreferenceRanges::kAltoPrincipal);
        Bound(winPrincipalWidth, before.at(3), PreferenceRanges::kAnchoPrincipal);
        // The fifth entry is the status bar. A section of four entries sets both window flags to
        // True through vista; the search for maximizado comes afterwards so that a stored value
        // wins over that default.
        if (principal.Count() >= 5) {
            winPrincipalStatusBar = principal.Value(4);
        } else {
            ValoresPorDefecto(QStringLiteral("vista"));
        }
        const int maximizado = principal.IndexOfName(QStringLiteral("maximizado"));
        if (maximizado >= 0) {
            winPrincipalMaximizado = principal.Value(maximizado);
        }
    }
    const Entries diagrama = ChildValues(document, QStringLiteral("windiagrama"));
    const QStringList before{winDiagramaTop, winDiagramaLeft, winDiagramaHeight, winDiagramaWidth};
    // There is no default section for this window. When its section is missing, the members keep
    // their values and Bound only goes over those again.
    TakePositions(diagrama, {&winDiagramaTop, &winDiagramaLeft, &winDiagramaHeight, &winDiagramaWidth});
    Bound(winDiagramaTop, before.at(0), PreferenceRanges::kPosicionVentana);
    Bound(winDiagramaLeft, before.at(1), PreferenceRanges::kPosicionVentana);
    Bound(winDiagramaHeight, before.at(2), PreferenceRanges::kTamanoVentana);
    Bound(winDiagramaWidth, before.at(3), PreferenceRanges::kTamanoVentana);
}

void clsPreferencias::ReadWizards(const QDomDocument& document) {
    const Entries texto = ChildValues(document, QStringLiteral("wizardtexto"));
    if (texto.IsEmpty()) {
        // The section mostrarinicio sets all six flags, so it has to run before the loop below
        // replaces the other five with what the file holds.
        ValoresPorDefecto(QStringLiteral("mostrarinicio"));
    } else {
        winWizardTextoMostrarInicio = texto.Value(0);
    }
    const std::pair<const char*, QString*> kOthers[] = {
        {"wizardsimple", &winWizardSimpleMostrarInicio},
        {"wizardmultiple", &winWizardMultipleMostrarInicio},
        {"wizardevaluacion", &winWizardEvaluacionMostrarInicio},
        {"wizardclasificacion", &winWizardClasificacionMostrarInicio},
        {"wizardfecha", &winWizardFechaMostrarInicio},
    };
    for (const auto& [section, flag] : kOthers) {
        const Entries entries = ChildValues(document, QString::fromLatin1(section));
        *flag = entries.IsEmpty() ? kTrue : entries.Value(0);
    }
}

void clsPreferencias::ReadChart(const QDomDocument& document) {
    const Entries grafico = ChildValues(document, QStringLiteral("grafico"));
    // Value(0) is empty both for a missing section and for an empty first colour; either way the
    // whole chart section falls back, background colours included.
    if (grafico.Value(0).isEmpty()) {
        ValoresPorDefecto(QStringLiteral("graficos"));
        ValoresPorDefecto(QStringLiteral("coloresfondografico"));
    } else {
        // With a single entry "10,20,30" the defaults give colour and type first, then
        // TakePositions replaces only the colour, and the type stays 1.
        if (grafico.Count() < 2) {
            ValoresPorDefecto(QStringLiteral("graficos"));
        }
        const QString tipo = GraficoTipo;
        // The background and frame colours are taken only when there are exactly five entries.
        // With any other count the section is read as colour and type alone and the three take
        // their defaults.
        if (grafico.Count() == 5) {
            TakePositions(grafico, {&GraficoColor, &GraficoTipo, &StartColor, &EndColor, &FrameColor});
        } else {
            TakePositions(grafico, {&GraficoColor, &GraficoTipo});
            ValoresPorDefecto(QStringLiteral("coloresfondografico"));
        }
        BoundColour({&GraficoColor, &StartColor, &EndColor, &FrameColor});
        // The type held before the positions were taken is the fallback; should that be empty, 1
        // is used, so that the member does not end up without a number.
        Bound(GraficoTipo, tipo.isEmpty() ? QStringLiteral("1") : tipo, PreferenceRanges::kTipoGrafico);
    }
    const Entries palette = ChildValues(document, QStringLiteral("coloresdefectografico"));
    if (palette.IsEmpty()) {
        ValoresPorDefecto(QStringLiteral("coloresdefectografico"));
    } else {
        // One colour per swatch of the Chart page; more would never be shown.
        for (const QString& colour : palette.values.mid(0, PreferenceRanges::kColoresPaleta)) {
            ArregloColoresDefectoGrafico.append(DescomponerColor(colour));
        }
    }
}

void clsPreferencias::ReadFonts(const QDomDocument& document) {
    const Entries familias = ChildValues(document, QStringLiteral("familias"));
    if (familias.IsEmpty()) {
        ValoresPorDefecto(QStringLiteral("fuentes"));
        return;
    }
    FuentesFamilias.append(familias.values);
    // A list of one family shows up among the section's values; it is not one of them.
    const Entries fuentes = ChildValues(document, QStringLiteral("fuentes"));
    // With the single family "Arial" and the default "Georgia", fuentes yields Arial, Georgia and
    // the size; without the filter Arial would be taken as the default family and Georgia as the
    // size. With several families the familias element gives no entry at all.
    QStringList rest;
    for (int i = 0; i < fuentes.Count(); ++i) {
        if (fuentes.names.at(i) != u"familias") {
            rest.append(fuentes.values.at(i));
        }
    }
    FuentePredefinida = rest.value(0, kDefaultFamily);
    FuenteTamano = rest.value(1, kDefaultSize);
    // Written as its row shows it.
    Bound(FuenteTamano, kDefaultSize, PreferenceRanges::kTamanoFuente);
    // Bound turns "+2" into "2" and "+0" into "0", so TextoTamanoFuente restores the sign. Text
    // that is no number has already become "+0" and needs nothing more.
    if (FuenteTamano != kDefaultSize) {
        FuenteTamano = PreferencesDraft::TextoTamanoFuente(FuenteTamano.toInt());
    }
}

void clsPreferencias::ReadColoursAndVersion(const QDomDocument& document) {
    const Entries colores = ChildValues(document, QStringLiteral("colores"));
    // Defaults go in first and the stored values over them: a section of two colours keeps both,
    // and ColorRespuesta stays 0,0,0. An empty first colour discards the whole section.
    if (colores.Value(0).isEmpty() || colores.Count() < 3) {
        ValoresPorDefecto(QStringLiteral("colores"));
    }
    if (!colores.Value(0).isEmpty()) {
        TakePositions(colores, {&ColorPagina, &ColorPregunta, &ColorRespuesta});
        BoundColour({&ColorPagina, &ColorPregunta, &ColorRespuesta});
    }
    const Entries version = ChildValues(document, QStringLiteral("version"));
    if (version.Value(0).isEmpty() || version.Count() < 2) {
        // A section without a version number brings in the running program's version, so the text
        // colour rule below does not take the file for an old one.
        ValoresPorDefecto(QStringLiteral("version"));
    }
    if (!version.Value(0).isEmpty()) {
        TakePositions(version, {&ActualizarVersionAutomatico, &VersionPrograma});
    }
    // Versions before 1.1.0 stored black page text as white.
    QString digits = VersionPrograma;
    // Without dots the version compares as one number: 1.0.9 gives 109 and is below 110, while
    // 1.1.0 gives 110 and is not. ColorPagina has to be read and normalised before this, since it
    // is compared as exact text.
    digits.remove(QLatin1Char('.'));
    if (LeadingInt(digits) < 110 && ColorPagina == u"255,255,255") {
        ColorPagina = QStringLiteral("0,0,0");
    }
}

void clsPreferencias::ReadAnalyser(const QDomDocument& document) {
    const Entries analizer = ChildValues(document, QStringLiteral("analizer"));
    if (analizer.Value(0).isEmpty()) {
        ValoresPorDefecto(QStringLiteral("skipped"));
    } else {
        MostrarSkipped = analizer.Value(0);
    }
    // The default is set first and then serves as the fallback, so a missing number leaves 2 and
    // an unreadable one gives 2 as well.
    ValoresPorDefecto(QStringLiteral("espaciosdecimales"));
    if (analizer.Count() >= 2 && !analizer.Value(1).isEmpty()) {
        const QString before = EspaciosDecimalesAnalyzer;
        EspaciosDecimalesAnalyzer = analizer.Value(1);
        Bound(EspaciosDecimalesAnalyzer, before, PreferenceRanges::kEspaciosDecimales);
    }
}

void clsPreferencias::ReadSwitches(const QDomDocument& document) {
    const std::pair<const char*, QString*> kSwitches[] = {
        {"tips", &MostrarTips},
        {"script", &CrearScriptAutomatico},
        {"dibujarpagina", &MostrarValidacionCanvas},
    };
    // The section names are also keys of ValoresPorDefecto, so a name added here needs an entry
    // there too, or a file without that section would raise an error.
    for (const auto& [section, property] : kSwitches) {
        const QString name = QString::fromLatin1(section);
        const Entries entries = ChildValues(document, name);
        if (entries.IsEmpty()) {
            ValoresPorDefecto(name);
        } else {
            *property = entries.Value(0);
        }
    }
}

void clsPreferencias::ReadDetails(const QDomDocument& document) {
    const Entries detalle = ChildValues(document, QStringLiteral("vistadetalle"));
    // Eight entries make the section complete: seven columns and the list choice. A shorter one
    // gets the defaults first, and TakePositions then lays the stored entries over them, so a
    // section of three keeps its three and shows the other four columns.
    if (detalle.Count() < 8) {
        ValoresPorDefecto(QStringLiteral("vistadetalle"));
    }
    TakePositions(detalle, {&DetallesIdUsuario, &DetallesDireccionIP, &DetallesFecha, &DetallesPuntaje,
                            &DetallesNombre, &DetallesEmail, &DetallesExtra, &MostrarListaDetalle});
}

void clsPreferencias::ReadScriptFolder(const QDomDocument& document) {
    // This element holds its text directly, with no value elements inside, so it is looked up with
    // ElementValues and not ChildValues.
    const Entries carpeta = PreferencesXml::ElementValues(document, QStringLiteral("carpetaguardarscript"));
    const QString text = carpeta.Value(0).trimmed();
    ArchivoGuardarScript = carpeta.IsEmpty() || text == kNoFolder ? QString() : FolderFromHex(text);
}

void clsPreferencias::CargarXMLToolbar(const QDomDocument& document) {
    static const std::pair<const char*, LayoutSlot> kBars[] = {
        {"toolbarprincipal", &clsPreferencias::ToolbarPrincipal},
        {"toolbardiseno", &clsPreferencias::ToolbarDiseno},
        {"toolbaranalisis", &clsPreferencias::ToolbarAnalisis},
        {"toolbarinvitacion", &clsPreferencias::ToolbarInvitacion},
    };
    for (const auto& [section, slot] : kBars) {
        const DefaultLayout& layout = DefaultLayoutOf(section);
        // The main bar has an element of its own. The other three share the element
        // toolbarsecundario and are told apart by the nombre attribute.
        const QList<QDomElement> elements =
            slot == &clsPreferencias::ToolbarPrincipal
                ? PreferencesXml::ElementsNamed(document, QStringLiteral("toolbarprincipal"))
                : PreferencesXml::ElementsNamed(document, QStringLiteral("toolbarsecundario"),
                                                QStringLiteral("nombre"), QString::fromLatin1(layout.nombre));
        // A new record is put in place first, whatever the slot held: the defaults append to it,
        // and Layout would throw if the slot were still empty.
        ToolbarPreferencias& record = (this->*slot).emplace();
        if (elements.isEmpty()) {
            ValoresPorDefecto(QString::fromLatin1(section));
            continue;
        }
        const QDomElement& bar = elements.first();
        record.Nombre = bar.attribute(QStringLiteral("nombre"));
        record.Modo = LeadingInt(bar.attribute(QStringLiteral("modo")));
        record.Version = LeadingInt(bar.attribute(QStringLiteral("version")));
        record.Oculto = bar.attribute(QStringLiteral("oculto")) == kTrue;
        // A layout stored for another button set would name the wrong buttons; a mode that no
        // toolbar has says the layout is not one the program wrote.
        if (record.Version != layout.version ||
            record.Modo != PreferenceRanges::kModoToolbar.Clamp(record.Modo)) {
            // The record still has no items at this point, so ApplyLayout can append the default
            // ones; it also overwrites the name, mode, hidden flag and version read above.
            ValoresPorDefecto(QString::fromLatin1(section));
            continue;
        }
        for (const QDomElement& item : PreferencesXml::ChildElements(elements)) {
            const QList<QDomNode> content = PreferencesXml::ContentChildren(item);
            // An empty boton has no id and is skipped before either list grows, so flags and ids
            // stay at the same index.
            if (content.isEmpty()) {
                continue;
            }
            // A button is shown only if its flag reads exactly False, so a missing or unknown flag
            // hides it. The flag of the bar itself works the other way: only True hides the bar.
            record.OcultoBotones.append(item.attribute(QStringLiteral("oculto")) != kFalse);
            record.BotonesID.append(LeadingInt(PreferencesXml::NodeText(content.first())));
        }
    }
}

// ---- Writing ----

int clsPreferencias::CrearXML() {
    const QString path = FilePath();
    if (path.isEmpty()) {
        throw RuntimeException(LocalText("clsPreferencias.kSinCarpeta",
                                         "Error: the system gives no folder for the preferences."));
    }
    return WriteFile(path);
}

int clsPreferencias::WriteFile(const QString& path) {
    // Writing an object that was never loaded would replace the user's file with empty values.
    if (loadSource_ == LoadSource::NotLoaded) {
        throw NilObjectException(QStringLiteral("preferences written before they were loaded"));
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // This must come before the file is written, or the new content would replace the only copy of
    // what could not be read. If the move fails it throws, and nothing is written.
    KeepDamagedFile(path);
    // The file carries the version of the program that writes it, not the one it was loaded with.
    // It is set before BuildDocument, which reads this member.
    VersionPrograma = Platform::Application().VersionText();
    // The whole document is made in memory first, so an exception from BuildDocument leaves before
    // WriteWholeFile is called.
    const QByteArray bytes = BuildDocument();
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    const QString failure = WriteWholeFile(path, bytes, &fallo);
    if (fallo != StorageFault::Tipo::Ninguno) {
        throw FileWriteException(StorageFault::TextoArchivo(fallo, QDir::toNativeSeparators(path)));
    }
    if (!failure.isEmpty()) {
        throw RuntimeException(LocalText("clsPreferencias.kErrorEscritura",
                                         "Error: the preferences could not be written to \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(path), failure));
    }
    return 1;
}

QString clsPreferencias::DamagedCopyPath(const QString& path) {
    return path + QStringLiteral(".damaged");
}

void clsPreferencias::KeepDamagedFile(const QString& path) {
    // Nothing is moved unless the last load marked a file, this write goes to that very file and
    // it still exists as a regular file. Absolute paths are compared so that a relative and an
    // absolute spelling of one path match. Writing elsewhere leaves the mark in place for a later
    // write.
    if (damagedFileToKeep_.isEmpty() ||
        QFileInfo(damagedFileToKeep_).absoluteFilePath() != QFileInfo(path).absoluteFilePath() ||
        !QFileInfo(path).isFile()) {
        return;
    }
    // Moved aside whole (any older copy makes way), so the user can still recover what the
    // program could not read.
    const QString copy = DamagedCopyPath(path);
    // On POSIX systems std::rename replaces an existing target, while QFile::rename refuses to, so
    // an older copy does not block the save.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(copy).constData()) != 0) {
        throw RuntimeException(
            LocalText("clsPreferencias.kErrorEscritura",
                      "Error: the preferences could not be written to \"%1\": %2")
                .arg(QDir::toNativeSeparators(copy), QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Without this a second save would move the good file just written over the damaged copy.
    damagedFileToKeep_.clear();
}

QByteArray clsPreferencias::BuildDocument() const {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    // The line breaks and indentation added here are blanks between elements, which the loader
    // drops, so they do not turn into values.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("preferencias"));
    WriteWindows(xml);
    WriteChartsFontsColours(xml);
    WriteVersionAnalyser(xml);
    WriteToolbars(xml);
    WriteSwitchesDetailsFolder(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        throw RuntimeException(QStringLiteral("the preferences document could not be built"));
    }
    return bytes;
}

void clsPreferencias::WriteWindows(QXmlStreamWriter& xml) const {
    xml.writeStartElement(QStringLiteral("ventana"));
    // statusbar has to stay fifth, since ReadWindows takes it as Value(4); maximizado is found by
    // name and may follow it.
    WriteSection(xml, QStringLiteral("winprincipal"),
                 {{"tope", &winPrincipalTop},
                  {"izquierda", &winPrincipalLeft},
                  {"alto", &winPrincipalHeight},
                  {"ancho", &winPrincipalWidth},
                  {"statusbar", &winPrincipalStatusBar},
                  {"maximizado", &winPrincipalMaximizado}});
    WriteSection(xml, QStringLiteral("windiagrama"),
                 {{"tope", &winDiagramaTop},
                  {"izquierda", &winDiagramaLeft},
                  {"alto", &winDiagramaHeight},
                  {"ancho", &winDiagramaWidth}});
    const std::pair<const char*, const QString*> kWizards[] = {
        {"wizardtexto", &winWizardTextoMostrarInicio},
        {"wizardsimple", &winWizardSimpleMostrarInicio},
        {"wizardmultiple", &winWizardMultipleMostrarInicio},
        {"wizardevaluacion", &winWizardEvaluacionMostrarInicio},
        {"wizardclasificacion", &winWizardClasificacionMostrarInicio},
        {"wizardfecha", &winWizardFechaMostrarInicio},
    };
    for (const auto& [section, flag] : kWizards) {
        WriteSection(xml, QString::fromLatin1(section), {{"mostrarinicio", flag}});
    }
    xml.writeEndElement();
}

void clsPreferencias::WriteChartsFontsColours(QXmlStreamWriter& xml) const {
    // ReadChart takes the last three colours only from a section of exactly five entries, so a
    // sixth added here would send them back to their defaults.
    WriteSection(xml, QStringLiteral("grafico"),
                 {{"color", &GraficoColor},
                  {"tipo", &GraficoTipo},
                  {"fondoinicio", &StartColor},
                  {"fondofin", &EndColor},
                  {"colormarco", &FrameColor}});
    xml.writeStartElement(QStringLiteral("coloresdefectografico"));
    for (qsizetype i = 0; i < ArregloColoresDefectoGrafico.size(); ++i) {
        // The number in the element name only keeps the names apart; the loader goes by document
        // order.
        WriteValue(xml, QStringLiteral("colordefectografico%1").arg(i),
                   ColorToString(ArregloColoresDefectoGrafico.at(i)));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("fuentes"));
    xml.writeStartElement(QStringLiteral("familias"));
    for (qsizetype i = 0; i < FuentesFamilias.size(); ++i) {
        WriteValue(xml, QStringLiteral("familia%1").arg(i), FuentesFamilias.at(i));
    }
    xml.writeEndElement();
    // predefinida must come before tamano: ReadFonts takes the first remaining entry as the
    // default family and the second as the size.
    WriteValue(xml, QStringLiteral("predefinida"), FuentePredefinida);
    WriteValue(xml, QStringLiteral("tamano"), FuenteTamano);
    xml.writeEndElement();
    WriteSection(xml, QStringLiteral("colores"),
                 {{"pagina", &ColorPagina}, {"pregunta", &ColorPregunta}, {"respuesta", &ColorRespuesta}});
}

void clsPreferencias::WriteVersionAnalyser(QXmlStreamWriter& xml) const {
    // The inner element has the same name as its section, so a search for version finds both. The
    // inner one has no element children and adds nothing, which leaves the two entries automatico
    // and version in this order.
    WriteSection(xml, QStringLiteral("version"),
                 {{"automatico", &ActualizarVersionAutomatico}, {"version", &VersionPrograma}});
    WriteSection(xml, QStringLiteral("analizer"),
                 {{"skipped", &MostrarSkipped}, {"espaciosdecimales", &EspaciosDecimalesAnalyzer}});
}

void clsPreferencias::WriteToolbars(QXmlStreamWriter& xml) const {
    xml.writeStartElement(QStringLiteral("toolbars"));
    WriteToolbar(xml, QStringLiteral("toolbarprincipal"), Layout(ToolbarPrincipal));
    // The nombre attribute that WriteToolbar adds is what tells these three apart on loading, so
    // each record's Nombre must stay diseno, analisis or invitacion.
    for (const auto* bar : {&ToolbarDiseno, &ToolbarAnalisis, &ToolbarInvitacion}) {
        WriteToolbar(xml, QStringLiteral("toolbarsecundario"), Layout(*bar));
    }
    xml.writeEndElement();
}

void clsPreferencias::WriteSwitchesDetailsFolder(QXmlStreamWriter& xml) const {
    WriteSection(xml, QStringLiteral("tips"), {{"mostrartips", &MostrarTips}});
    WriteSection(xml, QStringLiteral("script"), {{"crearautomatico", &CrearScriptAutomatico}});
    WriteSection(xml, QStringLiteral("dibujarpagina"), {{"mostrarvalidacion", &MostrarValidacionCanvas}});
    // ReadDetails wants all eight entries in this order; the last one, listadetalle, is a text and
    // not a switch.
    WriteSection(xml, QStringLiteral("vistadetalle"),
                 {{"idususario", &DetallesIdUsuario},
                  {"direccionip", &DetallesDireccionIP},
                  {"fecha", &DetallesFecha},
                  {"puntaje", &DetallesPuntaje},
                  {"nombre", &DetallesNombre},
                  {"email", &DetallesEmail},
                  {"extra", &DetallesExtra},
                  {"listadetalle", &MostrarListaDetalle}});
    // The folder goes out as the hexadecimal of its path's UTF-8 bytes, so that any name survives.
    WriteValue(xml, QStringLiteral("carpetaguardarscript"),
               ArchivoGuardarScript.isEmpty()
                   ? kNoFolder
                   : gRutinasGlobales::StringtoHex2(ArchivoGuardarScript.toUtf8()));
}

int clsPreferencias::RoundTripFile(const QString& path) {
    // A separate object does the work, so the program's shared preferences stay untouched. With no
    // file at path the result is a new file of defaults, and a damaged file is first moved to its
    // .damaged copy.
    clsPreferencias preferences;
    preferences.LoadFile(path);
    return preferences.WriteFile(path);
}
