// clsPreferencias: every per-user preference of the program, held in memory for the whole run as
// the texts that the preferences file stores. Loaded once at start from that file (each section
// falling back to its built-in defaults), changed in memory by the Asignar operations, read by
// the Consultar operations, and written back whole at quit. Owns the four toolbar layouts and the
// folder of the last generated script.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "common/text/ColorHelpers.h"
#include "preferences/ToolbarPreferencias.h"

class QDomDocument;
class QXmlStreamWriter;

class clsPreferencias {
  public:
    // Where the values of the last load came from.
    enum class LoadSource { NotLoaded, Defaults, File, DamagedFile };

    // Sets the version tag of the file name (Constructor).
    clsPreferencias();

    // Writes the whole preferences file; 1 when written. Fails with RuntimeException and leaves
    // the previous file as it was.
    int CrearXML();
    // "winprincipal" or "windiagrama" in any letter case; another name raises "Error PREF1".
    void AsignarValoresVentana(const QString& ventana, int left, int top, int width, int height,
                               bool maximizado);
    void AsignarPreferenciasGraficas(const QString& color, const QString& tipo, const QString& colorInicio,
                                     const QString& colorFin, const QString& colorMarco);
    void ConsultarPreferenciasGraficas(Diccionario& valores) const;
    // The same names; another raises "Consultar un valor de ventana que no existe" and leaves
    // valores as it was.
    void ConsultarValoresVentanas(const QString& ventana, Diccionario& valores) const;
    void AsignarValoresVistaVentana(const QString& statusBar);
    // Loads the preferences file of this version, or the defaults when there is none or it cannot
    // be read; 1 in every case. Of a damaged file, every value before the damage is kept; a file
    // too large or too deep, or no regular file at all, gives the defaults.
    int CargarPreferencias();
    void AsignarFuentesFamilias(const QStringList& familias, const QString& predefinida);
    void ConsultarFuentesFamilias(QStringList& familias, QString& predefinida) const;
    void ConsultarColoresPagina(QColor& color) const;
    void AsignarColores(const QColor& pagina, const QColor& pregunta, const QColor& respuesta);
    void ConsultarFuenteTamano(QString& tamano) const;
    void ConsultarColoresPregunta(QColor& color) const;
    void ConsultarColoresRespuesta(QColor& color) const;
    void AsignarTamano(const QString& tamano);
    // The question editors' class names in any letter case; others raise "Error PREF3" / "PREF4".
    void AsignarInicioAsistente(const QString& ventana, bool mostrar);
    QVariant ConsultarInicioAsistente(const QString& ventana) const;
    void ConsultarVersionPrograma(Diccionario& valores) const;
    void AsignarVersionPrograma(const QString& version, bool automatico);
    void AsignarMostrarSkipped(bool mostrar);
    QVariant ConsultarMostrarSkipped() const;
    QString ConsultarFuentePredefinida() const;
    int ConsultarEspaciosDecimales() const;
    void AsignarEspaciosDecimales(int espacios);
    void ConsultarValoresToolbarPrincipal(QString& nombre, int& modo, bool& oculto, QList<int>& botones,
                                          QList<bool>& ocultos) const;
    // "diseno", "analisis" or "invitacion"; another name leaves every output as it was.
    void ConsultarValoresToolbarSecundario(const QString& nombre, int& modo, bool& oculto,
                                           QList<int>& botones, QList<bool>& ocultos) const;
    // A button without a flag of its own is shown.
    void AsignarValoresToolbarPrincipal(const QString& nombre, int modo, bool oculto,
                                        const QList<int>& botones, const QList<bool>& ocultos);
    // Sets the mode of all three section bars, then the rest of the named one.
    void AsignarValoresToolbarSecundario(const QString& nombre, int modo, bool oculto,
                                         const QList<int>& botones, const QList<bool>& ocultos);
    void AsignarModoToolbarPrincipal(int modo);
    void AsignarModoToolbarSecundario(int modo);
    void AsignarOcultoToolbarPrincipal(bool oculto);
    void AsignarOcultoToolbarSecundario(bool oculto);
    void ConsultarToolbarsVisibles(bool& principalMostrado, bool& secundarioMostrado) const;
    void AsignarValorMostrarTips(bool mostrar);
    bool ConsultarValorMostrarTips() const;
    void AsignarValorCrearScriptAutomatico(bool automatico);
    bool ConsultarValorCrearScriptAutomatico() const;
    void AsignarValorMostrarValidacionDibujarPagina(bool mostrar);
    bool ConsultarValorMostrarValidacionDibujarPagina() const;
    void ConsultarValoresVistaDetalles(Diccionario& valores) const;
    void AsignarValorVistaDetalleIDUsuario(bool mostrar);
    void AsignarValorVistaDetalleDireccionIP(bool mostrar);
    void AsignarValorVistaDetalleFecha(bool mostrar);
    void AsignarValorVistaDetallePuntos(bool mostrar);
    void AsignarValorVistaDetalleNombre(bool mostrar);
    void AsignarValorVistaDetalleEmail(bool mostrar);
    void AsignarValorVistaDetalleExtra(bool mostrar);
    // -1 for a name other than the three section bars.
    int ConsultarModoToolbarSecundario(const QString& nombre) const;
    void AsignarValorMostrarListaDetalle(const QString& valor);
    QString ConsultarValorMostrarListaDetalle() const;
    bool ConsultarOcultoToolbarPrincipal() const;
    bool ConsultarOcultoToolbarSecundario() const;
    bool ConsultarValorMostrarConexionAnalyzerDeprecated() const;
    void AsignarValorMostrarConexionAnalyzerDeprecated(bool mostrar);
    int ConsultarTipoGraficoPreferencia() const;
    QString ConsultarColorGraficoPreferencia() const;
    // A folder is its absolute path; the empty text stands for none.
    void AsignarCarpetaGuardarScript(const QString& carpeta);
    QString ConsultarCarpetaGuardarScript() const;
    void Constructor();
    void ConsultarColoresDefectoGrafico(QList<QColor>& colores) const;
    void AsignarColoresDefectoGrafico(const QList<QColor>& colores);
    // The 18 built-in default chart colours: the stored ones until the user stores others, and
    // what the Preferences window's Restore puts back.
    static QList<QColor> ColoresDefectoGraficoIniciales();

    // The preferences file of this version: the user's configuration folder, the maker's folder,
    // the versioned name. Empty when the system gives no configuration folder.
    QString FilePath() const;
    // CargarPreferencias and CrearXML on a file of the caller's choice. Writing over a damaged
    // file that was loaded first moves it aside to DamagedCopyPath; only a regular file is ever
    // replaced.
    int LoadFile(const QString& path);
    int WriteFile(const QString& path);
    // Where a damaged preferences file is kept: the same name ending in ".damaged".
    static QString DamagedCopyPath(const QString& path);
    LoadSource LastLoadSource() const { return loadSource_; }
    // Loads the file as the program does at start (the defaults when it is missing or damaged)
    // and writes the preferences back into it as the program does at quit; 1 when written.
    static int RoundTripFile(const QString& path);

  private:
    void ValoresPorDefecto(const QString& seccion);
    void ApplyAllDefaults();
    static QColor ComponerColor(const QString& texto);

    void ReadDocument(const QDomDocument& document);
    void ReadWindows(const QDomDocument& document);
    void ReadWizards(const QDomDocument& document);
    void ReadChart(const QDomDocument& document);
    void ReadFonts(const QDomDocument& document);
    void ReadColoursAndVersion(const QDomDocument& document);
    void ReadAnalyser(const QDomDocument& document);
    void ReadSwitches(const QDomDocument& document);
    void ReadDetails(const QDomDocument& document);
    void ReadScriptFolder(const QDomDocument& document);
    void CargarXMLToolbar(const QDomDocument& document);

    void KeepDamagedFile(const QString& path);
    QByteArray BuildDocument() const;
    void WriteWindows(QXmlStreamWriter& xml) const;
    void WriteChartsFontsColours(QXmlStreamWriter& xml) const;
    void WriteVersionAnalyser(QXmlStreamWriter& xml) const;
    void WriteToolbars(QXmlStreamWriter& xml) const;
    void WriteSwitchesDetailsFolder(QXmlStreamWriter& xml) const;

    using TextSlot = QString clsPreferencias::*;
    using LayoutSlot = std::optional<ToolbarPreferencias> clsPreferencias::*;
    // The four layouts exist once the preferences are loaded; before that, using one is a
    // NilObjectException.
    static ToolbarPreferencias& Layout(std::optional<ToolbarPreferencias>& slot);
    static const ToolbarPreferencias& Layout(const std::optional<ToolbarPreferencias>& slot);
    // The section bar of that name, or null.
    static LayoutSlot SecondarySlot(const QString& nombre);
    // The introduction flag of that editor (its class name in any letter case), or null.
    static TextSlot WizardFlag(const QString& ventana);

    QString winPrincipalTop, winPrincipalLeft, winPrincipalHeight, winPrincipalWidth;
    QString winPrincipalStatusBar, winPrincipalMaximizado;
    QString winDiagramaTop, winDiagramaLeft, winDiagramaHeight, winDiagramaWidth;
    QString winWizardTextoMostrarInicio, winWizardSimpleMostrarInicio, winWizardMultipleMostrarInicio;
    QString winWizardEvaluacionMostrarInicio, winWizardClasificacionMostrarInicio,
        winWizardFechaMostrarInicio;
    QString GraficoColor, GraficoTipo, StartColor, EndColor, FrameColor;
    QList<QColor> ArregloColoresDefectoGrafico;
    QStringList FuentesFamilias;
    QString FuentePredefinida, FuenteTamano;
    QString ColorPagina, ColorPregunta, ColorRespuesta;
    QString ActualizarVersionAutomatico, VersionPrograma;
    QString MostrarSkipped, EspaciosDecimalesAnalyzer;
    std::optional<ToolbarPreferencias> ToolbarPrincipal, ToolbarDiseno, ToolbarAnalisis, ToolbarInvitacion;
    QString MostrarTips, CrearScriptAutomatico, MostrarValidacionCanvas;
    QString DetallesIdUsuario, DetallesDireccionIP, DetallesFecha, DetallesPuntaje, DetallesNombre,
        DetallesEmail, DetallesExtra;
    QString MostrarListaDetalle;
    QString ArchivoGuardarScript;
    QString MostrarConexionAnalyzerDeprecated;
    QString kVersionOV;
    LoadSource loadSource_ = LoadSource::NotLoaded;
    QString damagedFileToKeep_;  // the damaged file of the last load, until it is moved aside
};
