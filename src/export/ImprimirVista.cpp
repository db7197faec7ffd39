#include "export/ImprimirVista.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "analysis/FormatNumber.h"
#include "design/clsDatosRespuesta.h"

namespace ImprimirVista {

namespace {

constexpr int kAltoFila = 12;
constexpr int kMargenAbiertas = 65;

QImage Lienzo(int width, int height) {
    QImage picture(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    picture.fill(Qt::white);
    return picture;
}

// The answer rows stand 12 pixels apart: their texts are set small enough not to run into each other.
void FuenteFilas(QPainter& p) {
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
}

// Draws the text with its first baseline at y, broken into lines no wider than the width.
void Texto(QPainter& p, int x, int y, int width, const QString& text) {
    const QFontMetrics metrics(p.font());
    const QRect box(x, y - metrics.ascent(), std::max(width, 1), 1 << 20);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

int AltoTexto(const QFontMetrics& metrics, int width, const QString& text) {
    return metrics
        .boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
        .height();
}

void Negrita(QPainter& p, bool on) {
    QFont font = p.font();
    font.setBold(on);
    p.setFont(font);
}

}  // namespace

QList<QStringList> FilasRespuestas(const clsDatosRespuesta& datos, const QString& formatoDecimales) {
    QList<QStringList> rows;
    for (qsizetype i = 0; i < datos.ArrayTag.size(); ++i) {
        rows << QStringList{datos.ArrayTag.at(i),
                            FormatNumber(datos.ArrayPorcentaje.value(i), formatoDecimales),
                            QString::number(qRound64(datos.ArrayCantidad.value(i)))};
    }
    for (qsizetype i = 0; i < datos.Grupos.size(); ++i) {
        rows << QStringList{datos.Grupos.at(i),
                            FormatNumber(datos.GruposPorcentajes.value(i), formatoDecimales),
                            QString::number(datos.GruposCantidad.value(i))};
    }
    for (qsizetype i = 0; i < datos.RespuestasAbiertas.size(); ++i) {
        rows << QStringList{datos.RespuestasAbiertas.at(i),
                            FormatNumber(datos.RespuestasAbiertasPorcentaje.value(i), formatoDecimales),
                            QStringLiteral("1")};
    }
    return rows;
}

QImage Pregunta(const QImage& chart, const clsDatosRespuesta& datos, const QString& formatoDecimales,
                const QString& kRespuestas) {
    const int w = static_cast<int>(chart.width() - chart.width() * 0.2);
    const int h = static_cast<int>(chart.height() - chart.height() * 0.2);
    const int top = h + 20;
    const QList<QStringList> rows = FilasRespuestas(datos, formatoDecimales);
    QImage picture = Lienzo(w, top + 13 * (static_cast<int>(rows.size()) + 1));
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    FuenteFilas(p);
    if (!chart.isNull()) {
        p.drawImage(QRect(0, 0, w, h), chart);
    }
    Negrita(p, true);
    p.drawText(5, top + 12, kRespuestas);
    p.drawText(w - 85, top + 12, QStringLiteral("%"));
    p.drawText(w - 35, top + 12, QStringLiteral("#"));
    Negrita(p, false);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int y = top + kAltoFila * (static_cast<int>(r) + 2);
        Texto(p, 5, y, w - 55, rows.at(r).at(0));
        p.drawText(w - 100, y, rows.at(r).at(1));
        p.drawText(w - 50, y, rows.at(r).at(2));
    }
    return picture;
}

QImage Abiertas(const QString& pregunta, const QList<int>& susids, const QStringList& textos, int ancho,
                const QString& kRespuestas) {
    const int W = std::max(ancho, kMargenAbiertas + 1);
    const QFontMetrics metrics{QFont()};
    const int th = metrics.height();
    int S = 0;
    for (const QString& text : textos) {
        S += AltoTexto(metrics, W - kMargenAbiertas, text) + th + 2;
    }
    const int Q = AltoTexto(metrics, W - kMargenAbiertas, pregunta);
    QImage picture = Lienzo(W, S + Q + 2 * th + 7);
    QPainter p(&picture);
    p.setFont(QFont());
    Negrita(p, true);
    Texto(p, 5, th, W, pregunta);
    // The heading stands below the question's text however many lines it takes.
    const int heading = Q + th + 5;
    p.drawText(5, heading, QStringLiteral("#"));
    p.drawText(35, heading, QStringLiteral("ID"));
    p.drawText(kMargenAbiertas, heading, kRespuestas);
    Negrita(p, false);
    int y = Q + 2 * th + 5;
    for (qsizetype j = 0; j < textos.size(); ++j) {
        Texto(p, 5, y + th, W - kMargenAbiertas, QString::number(j));
        Texto(p, 35, y + th, W - kMargenAbiertas, QString::number(susids.value(j)));
        Texto(p, kMargenAbiertas, y + th, W - kMargenAbiertas, textos.at(j));
        y += AltoTexto(metrics, W - kMargenAbiertas, textos.at(j)) + th;
    }
    return picture;
}

QImage Matriz(const QImage& matriz, const QImage& tabla, const QImage& chart, const clsDatosRespuesta& datos,
              const QString& formatoDecimales, const QString& kRespuestas) {
    const int W = chart.width() + tabla.width() + 10;
    const int top = matriz.height() + 20 + tabla.height() + 20 + chart.height() + 10;
    const QList<QStringList> rows = FilasRespuestas(datos, formatoDecimales);
    QImage picture = Lienzo(W, top + 13 * (static_cast<int>(rows.size()) + 1));
    QPainter p(&picture);
    FuenteFilas(p);
    if (!matriz.isNull()) {
        p.drawImage(QPoint(0, 0), matriz);
    }
    if (!tabla.isNull()) {
        p.drawImage(QPoint(0, matriz.height() + 10), tabla);
    }
    if (!chart.isNull()) {
        p.drawImage(QPoint(0, matriz.height() + tabla.height() + 20), chart);
    }
    Negrita(p, true);
    p.drawText(5, top + 12, kRespuestas);
    p.drawText(W - 85, top + 12, QStringLiteral("%"));
    p.drawText(W - 35, top + 12, QString(QChar(0x00B0)));
    Negrita(p, false);
    p.setPen(Qt::black);
    p.drawLine(5, top, W - 5, top);
    p.drawLine(5, top + 12, W - 5, top + 12);
    const qsizetype answers = datos.ArrayTag.size();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const int y = top + kAltoFila * (static_cast<int>(r) + 2);
        Texto(p, 5, y, W - 55, rows.at(r).at(0));
        p.drawText(W - 100, y, rows.at(r).at(1));
        if (r < answers) {
            p.drawText(W - 50, y, rows.at(r).at(2));
        }
        p.drawLine(5, y, W - 5, y);
    }
    const int bottom = top + kAltoFila * (static_cast<int>(rows.size()) + 1);
    for (const int x : {5, W - 5, W - 55, W - 105}) {
        p.drawLine(x, top, x, bottom);
    }
    return picture;
}

QImage Cruzada(const QImage& tabla, const QString& filas, const QString& columnas) {
    QImage picture = Lienzo(tabla.width(), tabla.height() + 40);
    QPainter p(&picture);
    p.drawText(1, 12, filas);
    p.drawText(1, 30, columnas);
    if (!tabla.isNull()) {
        p.drawImage(QPoint(0, 40), tabla);
    }
    return picture;
}

}  // namespace ImprimirVista
