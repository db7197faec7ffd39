/*
 * Lays out a small fixed strip with a Cancel and an OK button, both owned by the widget as its
 * children. OK is the default button, and the tab order runs from Cancel to OK.
 */
#include "design/widgets/ccOkCancelButtons.h"

#include <QPushButton>

#include "common/platform/PlatformServices.h"

ccOkCancelButtons::ccOkCancelButtons(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ccOkCancelButtons"));
    resize(212, 54);
    setFocusPolicy(Qt::NoFocus);
    pbCancel_ = new QPushButton(kpbCancel(), this);
    pbCancel_->setObjectName(QStringLiteral("pbCancel"));
    pbCancel_->setGeometry(20, 14, 80, 20);
    pbCancel_->setAutoDefault(false);
    pbOK_ = new QPushButton(kpbOK(), this);
    pbOK_->setObjectName(QStringLiteral("pbOK"));
    // The widths add up to the widget's 212: 20 + 80 + 12 + 80 + 20.
    pbOK_->setGeometry(112, 14, 80, 20);
    pbOK_->setDefault(true);
    setTabOrder(pbCancel_, pbOK_);
}

QString ccOkCancelButtons::kpbCancel() {
    return LocalText("ccOkCancelButtons.kpbCancel", "Cancel");
}

QString ccOkCancelButtons::kpbOK() {
    return LocalText("ccOkCancelButtons.kpbOK", "OK");
}
