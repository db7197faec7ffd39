/*
 * Both constructors end in the one that sets the label's right, vertically centred alignment.
 */
#include "controls/widgets/clsSuperStaticText.h"

clsSuperStaticText::clsSuperStaticText(QWidget* parent) : clsSuperStaticText(QString(), parent) {}

clsSuperStaticText::clsSuperStaticText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
