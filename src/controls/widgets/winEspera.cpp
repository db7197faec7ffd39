/*
 * Reports the progress of work that keeps the event loop busy, so both progress methods call
 * repaint() themselves instead of leaving the drawing to a later event. ParametrosProceso starts a
 * stage and ValorProgreso then moves it on, while a Cancel click raises a flag, read through
 * BotonCancelar, and calls the Cancelado hook. Neither progress method clears that flag, so a
 * cancelled window stays cancelled across stages.
 */
#include "controls/widgets/winEspera.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <limits>

#include "common/platform/PlatformServices.h"

winEspera::winEspera(QWidget* parent)
    : QDialog(parent),
      proceso_(new QLabel(this)),
      porcentaje_(new QLabel(this)),
      barra_(new QProgressBar(this)),
      cancelar_(new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this)) {
    setObjectName(QStringLiteral("winProcesoEspera"));
    setWindowTitle(kEspera());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(377, 97);
    proceso_->setObjectName(QStringLiteral("stNombreProceso"));
    proceso_->setGeometry(20, 7, 336, 30);
    proceso_->setWordWrap(true);
    barra_->setObjectName(QStringLiteral("pbProgreso"));
    barra_->setGeometry(20, 49, 336, 15);
    barra_->setTextVisible(false);
    porcentaje_->setObjectName(QStringLiteral("stPorcentaje"));
    porcentaje_->setGeometry(20, 69, 100, 20);
    cancelar_->setObjectName(QStringLiteral("pbCancelar"));
    cancelar_->setGeometry(138, 68, 90, 22);
    cancelar_->setDefault(true);
    cancelar_->hide();
    connect(cancelar_, &QPushButton::clicked, this, &winEspera::pbCancelar_Action);
    ParametrosProceso({});
}

void winEspera::ParametrosProceso(const QString& text) {
    proceso_->setText(text.isEmpty() ? kEspera() : text);
    porcentaje_->clear();
    // A 0 to 0 range makes QProgressBar show its busy indicator until ValorProgreso gives it a
    // real range.
    barra_->setRange(0, 0);
    barra_->setValue(0);
    repaint();
}

void winEspera::ValorProgreso(qint64 step, qint64 steps) {
    const qint64 percent = steps > 0 ? qMax<qint64>(0, step * 100 / steps) : 0;
    porcentaje_->setText(QString::number(percent) + QStringLiteral(" %"));
    // The lower bound of 1 keeps steps of 0 from producing the 0 to 0 busy range, and the upper
    // bound keeps the casts to int from overflowing.
    const qint64 maximum = std::clamp<qint64>(steps, 1, std::numeric_limits<int>::max());
    barra_->setRange(0, static_cast<int>(maximum));
    barra_->setValue(static_cast<int>(std::clamp<qint64>(step, 0, maximum)));
    // Drawn now: the work that follows keeps the event loop busy.
    repaint();
}

bool winEspera::BotonCancelar(int) const {
    return cancelar;
}

void winEspera::pbCancelar_Action() {
    // Set before Cancelado, so an override that asks BotonCancelar already gets true.
    cancelar = true;
    cancelar_->setEnabled(false);
    Cancelado();
}

QString winEspera::Proceso() const {
    return proceso_->text();
}

QString winEspera::Porcentaje() const {
    return porcentaje_->text();
}

QString winEspera::kEspera() {
    return LocalText("winProcesoEspera.kEspera", "Please Wait...");
}
