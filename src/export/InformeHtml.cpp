#include "export/InformeHtml.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QUrl>
#include <cmath>

#include "analysis/DibujarChart.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/sql/Database.h"
#include "common/text/ColorHelpers.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "export/clsExportar.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

const QString kQ = QStringLiteral("\"");

QString Respuestas_() {
    return LocalText("App.kRespuestas", "Answers");
}

double SinNaN(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

InformeHtml::InformeHtml(Database* db, Opciones opciones) : db_(db), opciones_(std::move(opciones)) {
    titulo_ = QFileInfo(opciones_.archivo).fileName();
    if (opciones_.extension != QLatin1String("png")) {
        opciones_.extension = QStringLiteral("jpeg");
    }
}

// ---- Pure rules ----

QString InformeHtml::Idioma() {
    const QString name = QLocale::system().bcp47Name();
    return name.isEmpty() || name == QLatin1String("C") ? QStringLiteral("en") : name;
}

QStringList InformeHtml::Marco(const QString& titulo, const QStringList& lineas) {
    QStringList out = {
        QStringLiteral("<!DOCTYPE html>"),
        // The report's own words are in the user's language.
        QStringLiteral("<html lang=\"") + Idioma() + QStringLiteral("\">"), QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<title>") + titulo + QStringLiteral("</title>"), QStringLiteral("<style>"),
        QStringLiteral("body, table {"), QStringLiteral("color: #000000;"),
        QStringLiteral("font-family: Verdana,Arial,Geneva,sans-serif;"), QStringLiteral("font-size: 13px;"),
        QStringLiteral("}"), QStringLiteral("table.r { border: 1px solid; width: 50%; }"),
        QStringLiteral("table.a { border: 1px solid; width: 100%; }"),
        QStringLiteral("table.r td, table.a td { border: 1px solid; }"),
        QStringLiteral("td.n { text-align: right; }"), QStringLiteral("td.t { vertical-align: top; }"),
        QStringLiteral("td.c50 { width: 50px; }"), QStringLiteral("td.c80 { width: 80px; }"),
        QStringLiteral("p.s { color: gray; font-size: larger; font-weight: bold; }"),
        QStringLiteral("</style>"), QStringLiteral("</head>"), QStringLiteral("<body>")};
    out += lineas;
    out << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

QString InformeHtml::CarpetaResultados(const QString& archivo) {
    const QString name = QFileInfo(archivo).fileName();
    return name.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_Images");
}

QString InformeHtml::CarpetaPaginas(const QString& archivo) {
    const QString name = QFileInfo(archivo).fileName();
    return name.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_Pages");
}

QString InformeHtml::CarpetaDetalle(const QString& archivo) {
    return QFileInfo(archivo).fileName() + QStringLiteral("_Images");
}

QString InformeHtml::Escapar(const QString& texto) {
    return texto.toHtmlEscaped();
}

QString InformeHtml::Numero(double valor, int decimales) {
    QString text = Porcentaje(valor, decimales);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

QString InformeHtml::Porcentaje(double valor, int decimales) {
    const int places = qBound(0, decimales, 9);
    const double scale = std::pow(10.0, places);
    double rounded = SinNaN(std::round(SinNaN(valor) * scale) / scale);
    if (rounded == 0.0) {
        rounded = 0.0;
    }
    return QString::number(rounded, 'f', places);
}

QString InformeHtml::ComponenteArchivo(const QString& nombre) {
    QString out = nombre;
    out.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    out.remove(QChar(0));
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) {
        out = QStringLiteral("_");
    }
    return out;
}

QString InformeHtml::TextoAtras() {
    QString text = clsExportar::kAtras();
    const qsizetype at = text.indexOf(QChar(0xE1));
    if (at >= 0) {
        text.replace(at, 1, QStringLiteral("&aacute;"));
    }
    return text;
}

int InformeHtml::DecimalesDeFormato(const QString& formato) {
    const qsizetype point = formato.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(formato.mid(point + 1).count(QLatin1Char('0')));
}

// ---- Pictures ----

void InformeHtml::AgregarImagen(const QString& nombre, const QImage& imagen) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, opciones_.extension == QLatin1String("png") ? "png" : "jpeg");
    if (opciones_.extension != QLatin1String("png")) {
        writer.setQuality(100);
    }
    if (imagen.isNull() || !writer.write(imagen)) {
        return;
    }
    AgregarArchivo(carpeta_, nombre, bytes);
}

void InformeHtml::GuardarIconos() {
    if (modImagenes::pEsqPagina.isNull()) {
        modImagenes::CrearEsquema();
    }
    const QList<QPair<const char*, const QImage*>> iconos = {
        {"pEsqCheck", &modImagenes::pEsqCheck},   {"pEsqLista", &modImagenes::pEsqLista},
        {"pEsqMatriz", &modImagenes::pEsqMatriz}, {"pEsqClasificacion", &modImagenes::pEsqClasificacion},
        {"pEsqPagina", &modImagenes::pEsqPagina}, {"pEsqPopUp", &modImagenes::pEsqPopUp},
        {"pEsqRadio", &modImagenes::pEsqRadio},   {"pEsqTexto", &modImagenes::pEsqTexto},
        {"pEsqFecha", &modImagenes::pEsqFecha},
    };
    for (const auto& [name, image] : iconos) {
        AgregarImagen(QString::fromLatin1(name) + QLatin1Char('.') + opciones_.extension, *image);
    }
}

QString InformeHtml::CarpetaEnUrl() const {
    // The folder is named after the file the user chose: a space or a "#" in it must not break
    // the address.
    return QString::fromLatin1(QUrl::toPercentEncoding(carpeta_));
}

QString InformeHtml::LineaIcono(const QString& icono) const {
    if (icono.isEmpty()) {
        return {};
    }
    return QStringLiteral("<img src=\"") + CarpetaEnUrl() + QLatin1Char('/') + icono + QLatin1Char('.') +
           opciones_.extension + QStringLiteral("\" alt=\"\">");
}

void InformeHtml::VinculoAtras(QStringList& lineas, bool unArchivo) const {
    if (unArchivo) {
        lineas << QStringLiteral("<br><a href=\"#ini\"><strong><small>") + TextoAtras() +
                      QStringLiteral("</small></strong></a>")
               << QStringLiteral("<hr>");
    } else {
        lineas << QStringLiteral("<br><a href=\"../") +
                      QString::fromLatin1(QUrl::toPercentEncoding(titulo_)) +
                      QStringLiteral("\"><small><strong>") + TextoAtras() +
                      QStringLiteral("</strong></small></a>");
    }
}

// ---- Blocks ----

QImage InformeHtml::CrearChartPregunta(int preid, int ancho, int alto) {
    return opciones_.chart ? opciones_.chart(preid, ancho, alto) : QImage();
}

void InformeHtml::CrearCuerpoPreguntaHTML(int preid, const QString& titulo, QStringList& lineas, int ancho,
                                          int alto, bool unArchivo) {
    Respuestas respuestas(db_);
    const QString id = QString::number(preid);
    const QString prefijo = unArchivo ? QString() : QStringLiteral("../");
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"p") + id + QStringLiteral("\">") + titulo +
                  QStringLiteral("</a><br><br>");
    const QImage chart = CrearChartPregunta(preid, ancho, alto);
    if (!chart.isNull()) {
        const QString nombre = QStringLiteral("pre_") + id + QLatin1Char('.') + opciones_.extension;
        lineas << QStringLiteral("<img src=\"") + prefijo + CarpetaEnUrl() + QLatin1Char('/') + nombre +
                      QStringLiteral("\" alt=\"\"><br>");
        AgregarImagen(nombre, chart);
    }
    QList<int> resids;
    QStringList etiquetas;
    QList<double> cantidades;
    respuestas.ObtenerResumenRespuesta(preid, resids, etiquetas, cantidades, opciones_.filtro);
    double total = 0;
    for (const double c : cantidades) {
        total += c;
    }
    const int dec = opciones_.decimales;
    lineas << QStringLiteral("<br>") << QStringLiteral("<table class=\"r\">");
    lineas << QStringLiteral("<tr>")
           << QStringLiteral("<td><strong>") + Respuestas_() + QStringLiteral("</strong></td>")
           << QStringLiteral("<td class=\"n\"><strong>%</strong></td>")
           << QStringLiteral("<td class=\"n\"><strong>#</strong></td>") << QStringLiteral("</tr>");
    for (qsizetype i = 0; i < resids.size(); ++i) {
        const double count = cantidades.value(i);
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td>") + etiquetas.value(i) + QStringLiteral("</td>")
               << QStringLiteral("<td class=\"n\">") + Porcentaje(count * 100.0 / total, dec) +
                      QStringLiteral("</td>")
               << QStringLiteral("<td class=\"n\">") + Numero(count, 0) + QStringLiteral("</td>")
               << QStringLiteral("</tr>");
    }
    QList<int> sraids;
    QStringList textos;
    QList<int> susids;
    respuestas.ObtenerRespuestasAbiertas(preid, sraids, textos, susids, -1, -1, opciones_.filtro, true);
    QList<int> gruids;
    QStringList grupos;
    QList<double> tamanos;
    respuestas.ObtenerGrupo(preid, gruids, grupos, tamanos, opciones_.filtro);
    for (qsizetype g = 0; g < gruids.size(); ++g) {
        const double size = tamanos.value(g);
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<strong><small>") +
                      Escapar(grupos.value(g)) + QStringLiteral("</small></strong></td>")
               << QStringLiteral("<td class=\"n\"><strong><small>") + Porcentaje(size * 100.0 / total, dec) +
                      QStringLiteral("</small></strong></td>")
               << QStringLiteral("<td class=\"n\"><strong><small>") + Numero(size, 0) +
                      QStringLiteral("</small></strong></td>")
               << QStringLiteral("</tr>");
        QList<int> miembros;
        QStringList scratch;
        respuestas.ObtenerRespuestasAbiertasGrupo(gruids.at(g), miembros, scratch, opciones_.filtro);
        for (const int sraid : miembros) {
            const qsizetype at = sraids.indexOf(sraid);
            if (at >= 0) {
                sraids.removeAt(at);
                textos.removeAt(at);
            }
        }
    }
    if (!textos.isEmpty()) {
        const QString una = Porcentaje(100.0 / total, dec);
        for (const QString& texto : textos) {
            lineas << QStringLiteral("<tr>")
                   << QStringLiteral("<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<small>") + Escapar(texto) +
                          QStringLiteral("</small></td>")
                   << QStringLiteral("<td class=\"n\"><small>") + una + QStringLiteral("</small></td>")
                   << QStringLiteral("<td class=\"n\"><small>1</small></td>") << QStringLiteral("</tr>");
        }
    }
    const int skipped = respuestas.CantidadSkipped(preid, opciones_.filtro);
    if (skipped > 0) {
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td colspan=\"2\">[") + clsExportar::kSkipped() + QStringLiteral("]</td>")
               << QStringLiteral("<td class=\"n\">[") + QString::number(skipped) + QStringLiteral("]</td>")
               << QStringLiteral("</tr>");
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

void InformeHtml::CrearCuerpoPreguntaAbiertaHTML(int preid, const QString& titulo, QStringList& lineas,
                                                 bool unArchivo) {
    Respuestas respuestas(db_);
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"p") + QString::number(preid) + QStringLiteral("\">") + titulo +
                  QStringLiteral("</a><br>");
    lineas << QStringLiteral("<table class=\"a\">");
    lineas << QStringLiteral("<tr>") << QStringLiteral("<td class=\"c50\"><strong>#</strong></td>")
           << QStringLiteral("<td class=\"c80\"><strong>") + clsExportar::kIDUsuario() +
                  QStringLiteral("</strong></td>")
           << QStringLiteral("<td><strong>") + Respuestas_() + QStringLiteral("</strong></td>")
           << QStringLiteral("</tr>");
    QList<int> sraids;
    QStringList textos;
    QList<int> susids;
    respuestas.ObtenerRespuestasAbiertas(preid, sraids, textos, susids, -1, -1, opciones_.filtro, false);
    for (qsizetype i = 0; i < sraids.size(); ++i) {
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td>") + QString::number(i + 1) + QStringLiteral("</td>")
               << QStringLiteral("<td>") + QString::number(susids.value(i)) + QStringLiteral("</td>")
               << QStringLiteral("<td>") + Escapar(textos.value(i)) + QStringLiteral("</td>")
               << QStringLiteral("</tr>");
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

QImage InformeHtml::CrearChartPreguntaMatriz(int matid, int ancho, int alto, QStringList& filas,
                                             QStringList& columnas, QList<QList<double>>& valores,
                                             bool& porcentaje) {
    using ModFuncionesGenerales::ValorDiccionario;
    Diccionario datos;
    QList<int> preids;
    Preguntas preguntas(db_);
    Respuestas respuestas(db_);
    preguntas.ObtenerDatosMatriz(matid, datos, preids);
    filas.clear();
    columnas.clear();
    QList<QList<double>> cuentas;
    QList<QList<double>> porcentajes;
    QList<int> primeras;  // the answer ids of the first row, the order every row is read in
    for (qsizetype r = 0; r < preids.size(); ++r) {
        filas << preguntas.ObtenerPregunta(preids.at(r), false);
        QList<int> resids;
        QStringList etiquetas;
        QList<double> cantidades;
        respuestas.ObtenerResumenRespuesta(preids.at(r), resids, etiquetas, cantidades, opciones_.filtro);
        if (r == 0) {
            primeras = resids;
            columnas = etiquetas;
        }
        // Rows of one matrix share their answers by position: a row whose summary is shorter
        // (built before the answers changed) reads 0 where it has no count.
        QList<double> fila;
        double suma = 0;
        for (qsizetype j = 0; j < columnas.size(); ++j) {
            const double c = cantidades.value(j, 0.0);
            fila << c;
            suma += c;
        }
        QList<double> pct;
        for (const double c : fila) {
            pct << (suma > 0 ? std::round(c * 100.0 / suma * std::pow(10.0, opciones_.decimales)) /
                                   std::pow(10.0, opciones_.decimales)
                             : 0.0);
        }
        cuentas << fila;
        porcentajes << pct;
    }
    porcentaje =
        ValorDiccionario(datos, QStringLiteral("formatovalores")).toString() == QLatin1String("porcentaje");
    valores = porcentaje ? porcentajes : cuentas;

    DibujarChart chart;
    chart.SetValorFormato(porcentaje ? QStringLiteral("#\\%") : QStringLiteral("#"));
    chart.SetDatosMatriz(filas, columnas, valores);
    chart.SetDimensiones(ancho, alto);
    const auto flag = [&](const char* key) {
        return ValorDiccionario(datos, QString::fromLatin1(key))
                   .toString()
                   .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    };
    const auto number = [&](const char* key) {
        return ValorDiccionario(datos, QString::fromLatin1(key)).toInt();
    };
    const auto color = [&](const char* key) { return ValorDiccionario(datos, QString::fromLatin1(key)); };
    chart.SetMostrarLineasEjeX(flag("mostrarejex"));
    chart.SetColorLineaEjeX(color("colorejex"));
    chart.SetCantidadLineasX(number("cantidadejex"));
    chart.SetMostrarLineasEjeY(flag("mostrarejey"));
    chart.SetColorLineaEjeY(color("colorejey"));
    chart.SetCantidadLineasY(number("cantidadejey"));
    chart.SetEtiquetaFuente(QStringLiteral("Arial"));
    chart.SetEtiquetaTamano(11);
    chart.SetMostrarEtiquetas(flag("mostraretiqueta"));
    chart.SetColorEtiquetas(color("coloretiqueta"));
    chart.SetMostrarValores(flag("mostrarvalores"));
    chart.SetColorValores(color("colorvalores"));
    chart.SetAnchoEtiquetas(ancho * number("areaetiqueta") / 100);
    Diccionario prefs;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarPreferenciasGraficas(prefs);
    const auto prefColor = [&](const char* key, const QColor& fallback) {
        const QString text = ValorDiccionario(prefs, QString::fromLatin1(key)).toString();
        return text.isEmpty() ? fallback : ModFuncionesGenerales::DescomponerColor(text);
    };
    chart.SetColoresChart(prefColor("colorinicio", QColor(255, 255, 255)),
                          prefColor("colorfin", QColor(0, 102, 204)),
                          prefColor("colormarco", QColor(0, 51, 102)));
    chart.SetTitulo(ValorDiccionario(datos, QStringLiteral("titulo")).toString());
    chart.SetMostrarBordeBarras(flag("mostrarborde"));
    chart.SetMostrar3D(flag("mostrar3d"));
    return chart.Dibujar(5);
}

void InformeHtml::CrearCuerpoPreguntaMatrizHTML(int matid, const QString& titulo, QStringList& lineas,
                                                int ancho, int alto, bool unArchivo) {
    const QString id = QString::number(matid);
    const QString nombre = QStringLiteral("mat_") + id + QLatin1Char('.') + opciones_.extension;
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"m") + id + QStringLiteral("\">") + titulo +
                  QStringLiteral("</a><br><br>");
    QStringList filas;
    QStringList columnas;
    QList<QList<double>> valores;
    bool porcentaje = false;
    const QImage chart = CrearChartPreguntaMatriz(matid, ancho, alto, filas, columnas, valores, porcentaje);
    if (!chart.isNull()) {
        lineas << QStringLiteral("<img src=\"") + (unArchivo ? QString() : QStringLiteral("../")) +
                      CarpetaEnUrl() + QLatin1Char('/') + nombre + QStringLiteral("\" alt=\"\"><br>");
        AgregarImagen(nombre, chart);
    }
    lineas << QStringLiteral("<br>") << QStringLiteral("<table class=\"r\">");
    lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>");
    for (const QString& columna : columnas) {
        lineas << QStringLiteral("<td>") + columna + QStringLiteral("</td>");
    }
    lineas << QStringLiteral("</tr>");
    const QString signo = porcentaje ? QStringLiteral("%") : QString();
    for (qsizetype r = 0; r < filas.size(); ++r) {
        lineas << QStringLiteral("<tr>") << QStringLiteral("<td>") + filas.at(r) + QStringLiteral("</td>");
        for (qsizetype c = 0; c < columnas.size(); ++c) {
            lineas << QStringLiteral("<td class=\"n\">") +
                          Numero(valores.value(r).value(c), porcentaje ? opciones_.decimales : 0) + signo +
                          QStringLiteral("</td>");
        }
        lineas << QStringLiteral("</tr>");
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

// ---- The one-file results report ----

void InformeHtml::EmpezarResultados(bool variasPaginas) {
    variasPaginas_ = variasPaginas;
    lista_ = false;
    carpeta_ = ComponenteArchivo(CarpetaResultados(opciones_.archivo));
    carpetaPaginas_ = ComponenteArchivo(CarpetaPaginas(opciones_.archivo));
    base_ = QFileInfo(opciones_.archivo).absolutePath();
    principal_ = true;
    indice_.clear();
    cuerpo_.clear();
    archivos_.clear();
    GuardarIconos();
    paginas_.clear();
    Paginas(db_).ObtenerPaginasID(paginas_);
    indice_ << QStringLiteral("<a id=\"ini\"><strong>") + opciones_.encabezado +
                   QStringLiteral("</strong></a>");
    hechos_ = 0;
    total_ = static_cast<int>(paginas_.size());
}

QString InformeHtml::IconoDeTipo(int tipid) {
    switch (tipid) {
        case 1:
            return QStringLiteral("pEsqTexto");
        case 3:
        case 4:
            return QStringLiteral("pEsqRadio");
        case 5:
            return QStringLiteral("pEsqPopUp");
        case 6:
        case 7:
            return QStringLiteral("pEsqCheck");
        case 8:
            return QStringLiteral("pEsqLista");
        case 9:
            return QStringLiteral("pEsqMatriz");
        case 10:
            return QStringLiteral("pEsqClasificacion");
        case 11:
            return QStringLiteral("pEsqFecha");
        default:
            return {};
    }
}

QString InformeHtml::Vinculo(QChar clase, int id, const QString& texto) const {
    const QString nombre = QString(clase) + QString::number(id);
    const QString destino = variasPaginas_ ? QString::fromLatin1(QUrl::toPercentEncoding(carpetaPaginas_)) +
                                                 QLatin1Char('/') + nombre + QStringLiteral(".html")
                                           : QLatin1Char('#') + nombre;
    return QStringLiteral("<a href=\"") + destino + QStringLiteral("\">") + texto + QStringLiteral("</a>");
}

void InformeHtml::AgregarArchivo(const QString& carpeta, const QString& nombre, const QByteArray& bytes) {
    archivos_.append({carpeta, ComponenteArchivo(nombre), bytes});
}

void InformeHtml::CerrarPagina(QChar clase, int id, const QString& titulo, QStringList& lineas) {
    if (variasPaginas_) {
        AgregarArchivo(carpetaPaginas_, QString(clase) + QString::number(id) + QStringLiteral(".html"),
                       Bytes(Marco(titulo.toHtmlEscaped(), lineas)));
        lineas.clear();
    }
}

QByteArray InformeHtml::Bytes(const QStringList& lineas) {
    return (lineas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

void InformeHtml::PreguntaSimple(int preid) {
    Preguntas preguntas(db_);
    const int tipid = preguntas.ObtenerTipID(preid);
    const QString titulo = preguntas.ObtenerPregunta(preid, true);
    const bool uno = !variasPaginas_;
    if (tipid == 1 || tipid == 11) {
        CrearCuerpoPreguntaAbiertaHTML(preid, titulo, cuerpo_, uno);
    } else {
        CrearCuerpoPreguntaHTML(preid, titulo, cuerpo_, 500, 450, uno);
    }
    CerrarPagina(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid), cuerpo_);
    const QString icono = IconoDeTipo(tipid);
    indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
            << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
            << QStringLiteral("<td class=\"t\">") << LineaIcono(icono) << QStringLiteral("</td>")
            << QStringLiteral("<td class=\"t\">")
            << Vinculo(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid)) << QStringLiteral("</td>")
            << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</td>")
            << QStringLiteral("</tr>");
}

int InformeHtml::Matriz(int preid, int tipid) {
    using ModFuncionesGenerales::ValorDiccionario;
    Preguntas preguntas(db_);
    const int matid = preguntas.ObtenerMatrizID(preid);
    Diccionario datos;
    QList<int> filas;
    preguntas.ObtenerDatosMatriz(matid, datos, filas);
    const QString titulo = ValorDiccionario(datos, QStringLiteral("titulo")).toString();
    const QString nombre = ValorDiccionario(datos, QStringLiteral("nombre")).toString();
    CrearCuerpoPreguntaMatrizHTML(matid, titulo, cuerpo_, 500, 450, !variasPaginas_);
    CerrarPagina(QLatin1Char('m'), matid, nombre, cuerpo_);
    indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
            << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
            << QStringLiteral("<td class=\"t\">")
            << LineaIcono(tipid == 10 ? QStringLiteral("pEsqClasificacion") : QStringLiteral("pEsqMatriz"))
            << QStringLiteral("</td>") << QStringLiteral("<td class=\"t\">")
            << Vinculo(QLatin1Char('m'), matid, nombre) << QStringLiteral("</td>") << QStringLiteral("</tr>");
    for (const int fila : filas) {
        CrearCuerpoPreguntaHTML(fila,
                                titulo + QStringLiteral("<br>") + preguntas.ObtenerPregunta(fila, false),
                                cuerpo_, 500, 450, !variasPaginas_);
        CerrarPagina(QLatin1Char('p'), fila, preguntas.ObtenerNombre(fila), cuerpo_);
        indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
                << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
                << QStringLiteral("<td class=\"t\">") << LineaIcono(QStringLiteral("pEsqRadio"))
                << QStringLiteral("</td>") << QStringLiteral("<td class=\"t\">")
                << Vinculo(QLatin1Char('p'), fila, preguntas.ObtenerNombre(fila)) << QStringLiteral("</td>")
                << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</td>")
                << QStringLiteral("</tr>");
    }
    indice_ << QStringLiteral("</table>") << QStringLiteral("</td>") << QStringLiteral("</tr>");
    return static_cast<int>(filas.size());
}

void InformeHtml::EmpezarLista() {
    EmpezarResultados(true);
    lista_ = true;
    ultimoGrupo_ = 0;
}

void InformeHtml::PaginaLista(int pagid) {
    using ModFuncionesGenerales::ValorDiccionario;
    indice_ << QStringLiteral("<ul>")
            << QStringLiteral("<li><strong>") + Paginas(db_).ObtenerNombre(pagid) +
                   QStringLiteral("</strong>")
            << QStringLiteral("<ul>");
    QList<int> preids;
    Preguntas preguntas(db_);
    preguntas.ObtenerPreguntaID(pagid, preids);
    for (const int preid : preids) {
        const int tipid = preguntas.ObtenerTipID(preid);
        const QString texto = preguntas.ObtenerPregunta(preid, true);
        bool cerrarGrupo = false;
        if (tipid == 1 || tipid == 11) {
            CrearCuerpoPreguntaAbiertaHTML(preid, texto, cuerpo_, false);
        } else {
            QString titulo;
            if (tipid == 9 || tipid == 10) {
                // The rows of a group stand in a list of their own under the group's title.
                const int matid = preguntas.ObtenerMatrizID(preid);
                Diccionario datos;
                QList<int> filas;
                preguntas.ObtenerDatosMatriz(matid, datos, filas);
                titulo = ValorDiccionario(datos, QStringLiteral("titulo")).toString();
                if (matid != ultimoGrupo_) {
                    indice_ << QStringLiteral("<li>") + titulo << QStringLiteral("<ul>");
                    ultimoGrupo_ = matid;
                }
                cerrarGrupo = !filas.isEmpty() && filas.last() == preid;
                titulo += QStringLiteral("<br>");
            }
            CrearCuerpoPreguntaHTML(preid, titulo + texto, cuerpo_, 500, 450, false);
        }
        indice_ << QStringLiteral("<li>") + Vinculo(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid)) +
                       QStringLiteral("</li>");
        if (cerrarGrupo) {
            indice_ << QStringLiteral("</ul>") << QStringLiteral("</li>");
        }
        CerrarPagina(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid), cuerpo_);
    }
    indice_ << QStringLiteral("</ul>") << QStringLiteral("</li>") << QStringLiteral("</ul>");
}

bool InformeHtml::SiguientePagina() {
    if (hechos_ >= total_) {
        return false;
    }
    const int pagid = paginas_.at(hechos_);
    if (lista_) {
        PaginaLista(pagid);
        ++hechos_;
        return hechos_ < total_;
    }
    indice_ << QStringLiteral("<table>") << QStringLiteral("<tr>") << QStringLiteral("<td class=\"t\">")
            << LineaIcono(QStringLiteral("pEsqPagina")) << QStringLiteral("</td>")
            << QStringLiteral("<td class=\"t\">")
            << QStringLiteral("<strong>") + Paginas(db_).ObtenerNombre(pagid) + QStringLiteral("</strong>")
            << QStringLiteral("</td>") << QStringLiteral("</tr>");
    QList<int> preids;
    Preguntas preguntas(db_);
    preguntas.ObtenerPreguntaID(pagid, preids);
    for (qsizetype j = 0; j < preids.size(); ++j) {
        const int tipid = preguntas.ObtenerTipID(preids.at(j));
        if (tipid == 9 || tipid == 10) {
            // The rows of a matrix stand together; the whole matrix is written at its first row.
            const int filas = Matriz(preids.at(j), tipid);
            j += qMax(0, filas - 1);
        } else {
            PreguntaSimple(preids.at(j));
        }
    }
    indice_ << QStringLiteral("</table>");
    ++hechos_;
    if (hechos_ >= total_) {
        indice_ << QStringLiteral("<hr>");
        return false;
    }
    return true;
}

// ---- The one-file details report ----

void InformeHtml::EmpezarDetalle(const QList<int>& susids, bool variasPaginas) {
    variasPaginas_ = variasPaginas;
    carpeta_ = ComponenteArchivo(CarpetaDetalle(opciones_.archivo));
    // One file per respondent goes into the chosen folder, the pictures folder inside it.
    base_ = variasPaginas ? QFileInfo(opciones_.archivo).absoluteFilePath()
                          : QFileInfo(opciones_.archivo).absolutePath();
    principal_ = !variasPaginas;
    indice_.clear();
    cuerpo_.clear();
    archivos_.clear();
    GuardarIconos();
    susids_ = susids;
    encabezadoDetalle_ = QStringLiteral("<a id=\"ini\"><strong>") + opciones_.encabezado +
                         QStringLiteral("</strong></a><br><br>");
    indice_ << encabezadoDetalle_;
    hechos_ = 0;
    total_ = static_cast<int>(susids_.size());
}

bool InformeHtml::SiguienteRespondente() {
    if (hechos_ >= total_) {
        return false;
    }
    const int susid = susids_.at(hechos_);
    indice_ << QStringLiteral("<a href=\"#p") + QString::number(susid) + QStringLiteral("\">|") +
                   QString::number(susid) + QStringLiteral("</a>");
    CrearCuerpoDetalleHTML(cuerpo_, susid);
    if (variasPaginas_) {
        const QString nombre = QString::number(susid) + QStringLiteral(".html");
        AgregarArchivo(QString(), nombre, Bytes(Marco(nombre, indice_ + cuerpo_)));
        indice_ = {encabezadoDetalle_};
        cuerpo_.clear();
    }
    ++hechos_;
    return hechos_ < total_;
}

namespace {

bool Si(const Diccionario& valores, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key))
               .toString()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString Valor(const Diccionario& valores, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key)).toString();
}

}  // namespace

QStringList InformeHtml::EncabezadoDetalle(int susid) {
    Diccionario vista;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarValoresVistaDetalles(vista);
    Diccionario encuesta;
    Encuestas(db_).ObtenerParametrosEncuesta(&encuesta);
    const QString id = QString::number(susid);
    QStringList filas;
    // The anchor is always there, so that the index reaches every respondent.
    filas << (Si(vista, "idusuario")
                  ? QStringLiteral("<a id=\"p") + id + QStringLiteral("\">") + clsExportar::kIDUsuario() +
                        QStringLiteral(": ") + id + QStringLiteral("</a>")
                  : QStringLiteral("<a id=\"p") + id + QStringLiteral("\"> </a>"));
    if (Si(vista, "direccionip")) {
        Diccionario datos;
        Resultados(db_).ObtenerDatosUsuario(susid, datos);
        filas << clsExportar::kIP() + QStringLiteral(": ") + Escapar(Valor(datos, "ipaddress"));
    }
    if (Si(vista, "fecha")) {
        QString fecha;
        Resultados(db_).FechaRespuestaUsuario(fecha, susid);
        QDateTime cuando = QDateTime::fromString(fecha, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!cuando.isValid()) {
            cuando = QDateTime::fromString(fecha, Qt::ISODate);
        }
        const QLocale locale = QLocale::system();
        filas << clsExportar::kFecha() + QStringLiteral(": ") +
                     Escapar(cuando.isValid()
                                 ? locale.toString(cuando.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                       locale.toString(cuando.time(), QLocale::LongFormat)
                                 : fecha);
    }
    if (Si(encuesta, "cuestionario") && Si(vista, "puntos")) {
        filas << clsExportar::kTotal() + QLatin1Char(' ') +
                     QString::number(Resultados(db_).PuntajeUsuario(susid, opciones_.filtro)) +
                     QLatin1Char(' ') + clsExportar::kPuntos();
    }
    if (Si(encuesta, "invitacion")) {
        Diccionario invitado;
        InvitacionesParametros(db_).ObtenerDatosUsuario(susid, &invitado);
        if (Si(vista, "nombre")) {
            filas << clsExportar::kNombre() + QLatin1Char(' ') + Escapar(Valor(invitado, "nombre"));
        }
        if (Si(vista, "email")) {
            filas << clsExportar::kEmail() + QLatin1Char(' ') + Escapar(Valor(invitado, "email"));
        }
        if (Si(vista, "extra")) {
            filas << clsExportar::kDatoExtra() + QLatin1Char(' ') + Escapar(Valor(invitado, "extradata"));
        }
    }
    return filas;
}

void InformeHtml::CrearCuerpoDetalleHTML(QStringList& lineas, int susid) {
    using ModFuncionesGenerales::ValorDiccionario;
    lineas << QStringLiteral("<p class=\"s\">") + EncabezadoDetalle(susid).join(QStringLiteral("<br>")) +
                  QStringLiteral("</p>");
    clsExportar job(db_, 7);
    job.FiltroActual = opciones_.filtro;
    // Every text of the answer is the respondent's: escaped line by line.
    const auto respuesta = [&](int preid) {
        return Escapar(job.ArmarRespuesta(preid, susid, QStringLiteral("\n")))
            .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    const auto filaRespuesta = [&](int preid) {
        lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>")
               << QStringLiteral("<td>") + respuesta(preid) + QStringLiteral("</td>")
               << QStringLiteral("</tr>");
    };
    QList<int> paginas;
    Paginas(db_).ObtenerPaginasID(paginas);
    Preguntas preguntas(db_);
    for (const int pagid : paginas) {
        lineas << QStringLiteral("<br><br>");
        QList<int> preids;
        preguntas.ObtenerPreguntaID(pagid, preids);
        for (qsizetype q = 0; q < preids.size(); ++q) {
            const int preid = preids.at(q);
            const int tipid = preguntas.ObtenerTipID(preid);
            lineas << QStringLiteral("<table>") << QStringLiteral("<tr>")
                   << QStringLiteral("<td class=\"t\">") << LineaIcono(IconoDeTipo(tipid))
                   << QStringLiteral("</td>");
            if (tipid == 9 || tipid == 10) {
                Diccionario datos;
                QList<int> filas;
                preguntas.ObtenerDatosMatriz(preguntas.ObtenerMatrizID(preid), datos, filas);
                lineas << QStringLiteral("<td class=\"t\"><strong>") +
                              ValorDiccionario(datos, QStringLiteral("titulo")).toString() +
                              QStringLiteral("</strong></td>")
                       << QStringLiteral("</tr>");
                for (const int fila : filas) {
                    lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>") << QStringLiteral("<td>")
                           << QStringLiteral("<table>") << QStringLiteral("<tr>")
                           << QStringLiteral("<td class=\"t\">") + LineaIcono(QStringLiteral("pEsqRadio")) +
                                  QStringLiteral("</td>")
                           << QStringLiteral("<td class=\"t\"><strong>") +
                                  preguntas.ObtenerPregunta(fila, false) + QStringLiteral("</strong></td>")
                           << QStringLiteral("</tr>");
                    filaRespuesta(fila);
                    lineas << QStringLiteral("</table>") << QStringLiteral("</td>")
                           << QStringLiteral("</tr>");
                }
                lineas << QStringLiteral("</table>");
                q += qMax<qsizetype>(1, filas.size()) - 1;
                continue;
            }
            lineas << QStringLiteral("<td class=\"t\"><strong>") + preguntas.ObtenerPregunta(preid, true) +
                          QStringLiteral("</strong></td>")
                   << QStringLiteral("</tr>");
            filaRespuesta(preid);
            lineas << QStringLiteral("</table>");
        }
    }
    lineas << QStringLiteral("<a href=\"#ini\">") + TextoAtras() + QStringLiteral("</a>")
           << QStringLiteral("<hr>");
}

// ---- Writing ----

QByteArray InformeHtml::Documento() const {
    return Bytes(Marco(titulo_.toHtmlEscaped(), indice_ + cuerpo_));
}

QString InformeHtml::Escribir() {
    // Folders this run creates are removed again on a failure, with what was written into them.
    QStringList creadas;
    QStringList escritos;
    const auto deshacer = [&] {
        for (const QString& file : escritos) {
            QFile::remove(file);
        }
        for (auto it = creadas.crbegin(); it != creadas.crend(); ++it) {
            QDir().rmdir(*it);
        }
    };
    const auto carpeta = [&](const QString& path) {
        if (QFileInfo(path).isDir()) {
            return true;
        }
        if (!QDir().mkdir(path)) {
            return false;
        }
        creadas << path;
        return true;
    };
    if (!carpeta(base_)) {
        return QStringLiteral("Cannot create the folder ") + base_;
    }
    for (const Archivo& archivo : archivos_) {
        const QString folder = archivo.carpeta.isEmpty() ? base_ : QDir(base_).filePath(archivo.carpeta);
        if (!carpeta(folder)) {
            deshacer();
            return QStringLiteral("Cannot create the folder ") + folder;
        }
        const QString path = QDir(folder).filePath(archivo.nombre);
        const bool existia = QFileInfo::exists(path);
        const QString error = WriteWholeFile(path, archivo.bytes);
        if (!error.isEmpty()) {
            deshacer();
            return error;
        }
        if (!existia) {
            escritos << path;
        }
    }
    if (principal_) {
        const QString error = WriteWholeFile(opciones_.archivo, Documento());
        if (!error.isEmpty()) {
            deshacer();
            return error;
        }
    }
    return {};
}
