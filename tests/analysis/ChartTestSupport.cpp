/*
 * Gives the chart drawer tests a drawing whose positions can be worked out by hand, and turns what
 * was drawn into plain text to compare. The fixture joins a drawer, fixed text metrics and a
 * display list; after a drawing, ChartOps picks operations from that list, InColor narrows them,
 * and NumbersOf or TextsOf makes the strings.
 */
#include "ChartTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

int FixedTextMetrics::WrappedHeight(const ChartFont&, const QString& text, int wrapWidth) const {
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const double width = line.size() * charWidth_;
        // With characters 6 wide, 25 of them take 150, which at a wrap width of 100 makes 2 lines.
        // An empty line still counts as 1, and a width of 0 or less means no wrapping.
        lines += wrapWidth > 0 ? std::max(1, int(std::ceil(width / wrapWidth))) : 1;
    }
    return lines * lineHeight_;
}

ChartFixture::ChartFixture(int width, int height, int titleBand, int lineHeight, QList<QColor> palette) {
    drawer = std::make_unique<TestDrawer>(std::move(palette));
    drawer->SetTextMetrics(std::make_shared<FixedTextMetrics>(lineHeight));
    // The drawer gets a bare pointer; the fixture declares the list before the drawer, so the list
    // is destroyed after it.
    drawer->SetDisplayList(list.get());
    drawer->SetDimensiones(width, height);
    EXPECT_EQ((titleBand + 5) % lineHeight, 0) << "no title gives that band";
    // A band of 20 with lines of 5 gives 25 / 5 - 1 = 4 title lines, and back: 5 + 4 * 5 - 5 = 20.
    const int lines = (titleBand + 5) / lineHeight - 1;
    QStringList title;
    for (int i = 1; i <= lines; ++i) {
        title << QStringLiteral("Line %1").arg(i);
    }
    drawer->SetTitulo(title.join(QLatin1Char('\n')));
    drawer->SetColoresChart(Qt::white, Qt::white, QColor(195, 195, 195));
    drawer->SetEtiquetaFuente(QStringLiteral("Arial"));
    drawer->SetEtiquetaTamano(11);
}

QList<QColor> ChartFixture::DefaultPalette() {
    QList<QColor> palette;
    ModFuncionesOV::PreferenciasVigentes()->ConsultarColoresDefectoGrafico(palette);
    return palette;
}

std::vector<ChartOperation> ChartOps(const ChartDisplayList& list,
                                     std::initializer_list<ChartOperation::Kind> kinds) {
    std::vector<ChartOperation> result;
    for (const ChartOperation& operation : list.On(1)) {
        if (std::find(kinds.begin(), kinds.end(), operation.kind) != kinds.end()) {
            result.push_back(operation);
        }
    }
    return result;
}

QString Numbers(const ChartOperation& operation) {
    QStringList parts;
    for (const double number : operation.numbers) {
        // Up to ten significant digits without trailing zeros, so 31.0 reads 31.
        parts << QString::number(number, 'g', 10);
    }
    return parts.join(QLatin1Char(','));
}

QStringList NumbersOf(const std::vector<ChartOperation>& operations) {
    QStringList result;
    for (const ChartOperation& operation : operations) {
        result << Numbers(operation);
    }
    return result;
}

QStringList TextsOf(const std::vector<ChartOperation>& operations) {
    QStringList result;
    for (const ChartOperation& operation : operations) {
        result << operation.text + u' ' + Numbers(operation);
    }
    return result;
}

std::vector<ChartOperation> InColor(const std::vector<ChartOperation>& operations, const QColor& color) {
    std::vector<ChartOperation> result;
    for (const ChartOperation& operation : operations) {
        if (operation.color == color) {
            result.push_back(operation);
        }
    }
    return result;
}
