#include "export/ExportarVista.h"

#include <QStringEncoder>

#include "analysis/FormatNumber.h"
#include "analysis/OpenAnswersPage.h"
#include "common/text/InputChecks.h"
#include "design/clsDatosMatriz.h"
#include "design/clsDatosRespuesta.h"

namespace ExportarVista {

namespace {

const QChar kComilla(u'"');

// A heading whose translation brings its own enclosing quotes is the same field as one without.
QString Encabezado(const QString& text) {
    if (text.size() >= 2 && text.startsWith(kComilla) && text.endsWith(kComilla)) {
        return Campo(text.mid(1, text.size() - 2));
    }
    return Campo(text);
}

QString Cantidad(double value) {
    return QString::number(qRound64(value));
}

}  // namespace

QString Campo(const QString& text) {
    QString field = text;
    field.replace(kComilla, QStringLiteral("\"\""));
    return kComilla + field + kComilla;
}

QString Linea(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) {
        quoted << Campo(field);
    }
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\r');
}

QString Porcentaje(double value, const QString& formatoDecimales) {
    return FormatNumber(value, formatoDecimales) + QLatin1Char('%');
}

QString Respuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales, const Textos& textos) {
    QString text = Encabezado(textos.respuestas) + QLatin1Char(',') + Encabezado(textos.porcentaje) +
                   QLatin1Char(',') + Encabezado(textos.cantidad) + QLatin1Char('\r');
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
        text += Linea({textos.respuesta + datos.RespuestasAbiertas.at(i),
                       Porcentaje(datos.RespuestasAbiertasPorcentaje.value(i), formatoDecimales),
                       QStringLiteral("1")});
    }
    return text;
}

QString Abiertas(const QList<QStringList>& filas, const Textos& textos) {
    QString text = Campo(QStringLiteral("#")) + QLatin1Char(',') + Encabezado(textos.susid) +
                   QLatin1Char(',') + Encabezado(textos.respuestas) + QLatin1Char('\r');
    for (const QStringList& fila : filas) {
        text += Linea({fila.value(0), fila.value(1), OpenAnswersPage::QuitarMarcas(fila.value(2))});
    }
    return text;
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

}  // namespace ExportarVista
