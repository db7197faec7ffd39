#include "export/ExportarVista.h"

#include <QStringEncoder>

#include "analysis/FormatNumber.h"
#include "analysis/OpenAnswersPage.h"
#include "analysis/TablaCruzada.h"
#include "analysis/clsDatosMatriz.h"
#include "analysis/clsDatosRespuesta.h"
#include "common/menu/IdiomasMenu.h"
#include "common/text/DelimitedField.h"
#include "common/text/InputChecks.h"
#include "export/TextoDelimitado.h"

namespace ExportarVista {

namespace {

using DelimitedField::Cell;
using DelimitedField::Origin;

const QChar kComilla(u'"');

// A heading whose translation brings its own enclosing quotes is the same field as one without.
QString SinComillas(const QString& text) {
    if (text.size() >= 2 && text.startsWith(kComilla) && text.endsWith(kComilla)) {
        return text.mid(1, text.size() - 2);
    }
    return text;
}

QString Encabezados(const QStringList& headings) {
    QStringList fields;
    for (const QString& heading : headings) {
        fields << SinComillas(heading);
    }
    return Linea(fields);
}

QString Cantidad(double value) {
    return QString::number(qRound64(value));
}

}  // namespace

QString Campo(const QString& text) {
    return DelimitedField::Field(text, DelimitedField::Csv());
}

QString Linea(const QStringList& fields) {
    return DelimitedField::Row(fields, DelimitedField::Csv());
}

QString Porcentaje(double value, const QString& formatoDecimales) {
    return FormatNumber(value, formatoDecimales) + QLatin1Char('%');
}

QString Respuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales, const Textos& textos) {
    QString text = Encabezados({textos.respuestas, textos.porcentaje, textos.cantidad});
    for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
        text += Linea({datos.ArrayTag.at(i), Porcentaje(datos.ArrayPorcentaje.value(i), formatoDecimales),
                       Cantidad(datos.ArrayCantidad.value(i))});
    }
    for (qsizetype i = 0; i < datos.Grupos.size(); ++i) {
        text += Linea({textos.grupo + datos.Grupos.at(i),
                       Porcentaje(datos.GruposPorcentajes.value(i), formatoDecimales),
                       QString::number(datos.GruposCantidad.value(i))});
    }
    for (qsizetype i = 0; i < datos.RespuestasAbiertas.size(); ++i) {
        // The mark comes first; should a translation leave it empty, the typed text is guarded.
        text += DelimitedField::RowOfCells(
            {Cell{textos.respuesta + datos.RespuestasAbiertas.at(i), Origin::Typed},
             Cell{Porcentaje(datos.RespuestasAbiertasPorcentaje.value(i), formatoDecimales)},
             Cell{QStringLiteral("1")}},
            DelimitedField::Csv());
    }
    return text;
}

QString Abiertas(const QList<QStringList>& filas, const Textos& textos, bool pideNumero) {
    QString text = Encabezados({QStringLiteral("#"), textos.susid, textos.respuestas});
    const Origin typed = pideNumero ? Origin::TypedNumber : Origin::Typed;
    for (const QStringList& fila : filas) {
        text += DelimitedField::RowOfCells({Cell{fila.value(0)}, Cell{fila.value(1)},
                                            Cell{OpenAnswersPage::QuitarMarcas(fila.value(2)), typed}},
                                           DelimitedField::Csv());
    }
    return text;
}

QString Abiertas(const OpenAnswersPage& pagina, const Textos& textos, bool pideNumero) {
    QList<QStringList> filas;
    for (const OpenAnswersPage::Fila& fila : pagina.filas) {
        filas << QStringList{QString::number(fila.numero), QString::number(fila.susid), fila.texto};
    }
    return Abiertas(filas, textos, pideNumero);
}

QString Matriz(const clsDatosMatriz& matriz, const QString& formatoDecimales) {
    const bool porcentaje = matriz.FormatoValores == QLatin1String("porcentaje");
    QString text = Linea(QStringList{QString()} + matriz.ArrayEtiqueta);
    for (qsizetype row = 0; row < matriz.ArrayPreguntas.size(); ++row) {
        QStringList fields = {matriz.ArrayPreguntas.at(row)};
        for (qsizetype label = 0; label < matriz.ArrayEtiqueta.size(); ++label) {
            fields << (porcentaje
                           ? Porcentaje(matriz.ArrayPorcentaje.value(row).value(label), formatoDecimales)
                           : Cantidad(matriz.ArrayCantidad.value(row).value(label)));
        }
        text += Linea(fields);
    }
    return text;
}

QString Cruzada(const QStringList& encabezados, const QList<QStringList>& filas) {
    QString text = Linea(encabezados);
    for (qsizetype row = 0; row + 1 < filas.size(); ++row) {
        text += Linea(filas.at(row));
    }
    return text;
}

QString NombrePropuesto(const QString& nombre, const QString& encuesta) {
    using ModFuncionesGenerales::ConvertirNombreArchivo;
    QString stem = ConvertirNombreArchivo(nombre);
    if (stem.isEmpty()) {
        stem = ConvertirNombreArchivo(encuesta);
    }
    if (stem.isEmpty()) {
        stem = QStringLiteral("Export");
    }
    return stem + QStringLiteral(".csv");
}

QByteArray Codificar(const QString& text) {
    QStringEncoder encoder(QStringEncoder::System);
    return encoder.encode(text);
}

std::optional<Archivo> DeVista(const VistaAnalisis::Mostrada& vista, Database* db,
                               const QString& formatoDecimales, const Textos& textos) {
    std::optional<Archivo> archivo = VistaAnalisis::Visitar(
        vista, [](std::monostate) -> std::optional<Archivo> { return std::nullopt; },
        [&](const VistaAnalisis::Pregunta* pregunta) -> std::optional<Archivo> {
            return Archivo{IdiomasMenu::kmnuExportarPregunta(), pregunta->pregunta.registro.nombre,
                           Respuestas(pregunta->datos, formatoDecimales, textos)};
        },
        [&](const VistaAnalisis::Abiertas* abiertas) -> std::optional<Archivo> {
            const clsDatosPregunta& abierta = abiertas->pregunta;
            return Archivo{
                IdiomasMenu::kmnuExportarAbiertas(), abierta.registro.nombre,
                Abiertas(abiertas->pagina, textos, TextoDelimitado::PideNumero(db, abierta.registro.preid))};
        },
        [&](const VistaAnalisis::Matriz* matriz) -> std::optional<Archivo> {
            return Archivo{IdiomasMenu::kmnuExportarEvaluacion(), matriz->grupo.matriz.Nombre,
                           Matriz(matriz->grupo.matriz, formatoDecimales)};
        },
        [&](const VistaAnalisis::Cruzada* cruzada) -> std::optional<Archivo> {
            const TablaCruzada::Tabla& tabla = cruzada->tabla;
            return Archivo{
                IdiomasMenu::kmnuExportarCruzadas(), vista.nombreCruzada,
                Cruzada(TablaCruzada::Encabezados(tabla), TablaCruzada::Celdas(tabla, cruzada->formato))};
        });
    if (archivo && archivo->titulo.endsWith(QLatin1String("..."))) {
        archivo->titulo.chop(3);
    }
    return archivo;
}

}  // namespace ExportarVista
