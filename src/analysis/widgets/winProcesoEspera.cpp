/*
 * Shows a fixed-size wait window whose text and bar the caller drives by hand: ParametrosProceso
 * starts a process with no known length, and ValorProgreso then reports each step, both repainting
 * at once.
 */
#include "analysis/widgets/winProcesoEspera.h"

#include <QLabel>
#include <QProgressBar>

#include "common/platform/PlatformServices.h"

winProcesoEspera::winProcesoEspera(QWidget* parent)
    : QDialog(parent),
      proceso_(new QLabel(this)),
      porcentaje_(new QLabel(this)),
      barra_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("winProcesoEspera"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 84);
    proceso_->setGeometry(20, 14, 200, 20);
    porcentaje_->setGeometry(220, 14, 60, 20);
    porcentaje_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barra_->setGeometry(20, 44, 260, 20);
    barra_->setTextVisible(false);
    ParametrosProceso({});
}

void winProcesoEspera::ParametrosProceso(const QString& text) {
    proceso_->setText(text.isEmpty() ? kEspera() : text);
    porcentaje_->clear();
    // With minimum and maximum both 0, Qt draws a busy indicator; the next ValorProgreso gives the
    // bar a real range.
    barra_->setRange(0, 0);
    barra_->setValue(0);
    repaint();
}

void winProcesoEspera::ValorProgreso(int step, int steps) {
    // Whole-number division drops the fraction: step 1 of 3 gives 100 / 3 = 33. With steps 0 the
    // text is "0 %", and the range below becomes 0 to 1, which keeps the bar out of the busy
    // state.
    const int percent = steps > 0 ? qMax(0, step * 100 / steps) : 0;
    porcentaje_->setText(QString::number(percent) + QStringLiteral(" %"));
    barra_->setRange(0, qMax(steps, 1));
    barra_->setValue(qBound(0, step, qMax(steps, 1)));
    // Drawn now: the work that follows keeps the event loop busy.
    repaint();
}

QString winProcesoEspera::Proceso() const {
    return proceso_->text();
}

QString winProcesoEspera::Porcentaje() const {
    return porcentaje_->text();
}

QString winProcesoEspera::kEspera() {
    return LocalText("winProcesoEspera.kEspera", "Please Wait...");
}
