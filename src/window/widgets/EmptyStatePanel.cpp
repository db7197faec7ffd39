/*
 * Builds the whole panel once, in the constructor: an optional picture, a title and an explanation
 * stacked in a column of limited width, which stretches then centre across the panel and set a
 * little above its middle. The labels are not kept in members, so other words take a new panel;
 * Qt's parent links delete them with it.
 */
#include "window/widgets/EmptyStatePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kTextWidth = 440;

// A colour between the text and its ground, for the explanation under the title.
QColor Muted(const QPalette& palette) {
    // Mixes three parts of text colour with two of ground, so it follows light and dark palettes
    // alike: black on white gives (0 * 3 + 255 * 2) / 5 = 102 in each channel.
    const QColor text = palette.color(QPalette::WindowText);
    const QColor ground = palette.color(QPalette::Window);
    return QColor((text.red() * 3 + ground.red() * 2) / 5, (text.green() * 3 + ground.green() * 2) / 5,
                  (text.blue() * 3 + ground.blue() * 2) / 5);
}

}  // namespace

EmptyStatePanel::EmptyStatePanel(const QImage& picture, const QString& title, const QString& text,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QWidget(this);
    column->setMaximumWidth(kTextWidth);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);
    // A null picture adds no label, so no gap is left above the title.
    if (!picture.isNull()) {
        auto* icon = new QLabel(column);
        // Fits the picture inside 48 by 48 without distorting it: 32 by 32 becomes 48 by 48, 64 by
        // 32 becomes 48 by 24.
        icon->setPixmap(
            QPixmap::fromImage(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        icon->setAlignment(Qt::AlignCenter);
        content->addWidget(icon);
    }
    auto* heading = new QLabel(title, column);
    heading->setObjectName(QStringLiteral("emptyStateTitle"));
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    heading->setFont(font);
    content->addWidget(heading);
    auto* explanation = new QLabel(text, column);
    explanation->setObjectName(QStringLiteral("emptyStateText"));
    explanation->setTextFormat(Qt::PlainText);
    explanation->setAlignment(Qt::AlignCenter);
    explanation->setWordWrap(true);
    QPalette muted = explanation->palette();
    muted.setColor(QPalette::WindowText, Muted(muted));
    explanation->setPalette(muted);
    content->addWidget(explanation);

    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    // The column takes 12 of 14 parts of the width until it reaches kTextWidth; beyond that the
    // side stretches share the rest equally.
    centred->addWidget(column, 12);
    centred->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 24, 20, 24);
    // Spare height is split 2 to 3, so 100 spare pixels put 40 above the content and 60 below.
    layout->addStretch(2);
    layout->addLayout(centred);
    layout->addStretch(3);
}
