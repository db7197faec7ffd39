// EmptyStatePanel: what a part of the survey window shows while it has nothing to show: a picture,
// a short title and one or two sentences saying what will appear there, centred on the panel.
#pragma once

#include <QImage>
#include <QWidget>

class EmptyStatePanel : public QWidget {
    Q_OBJECT

  public:
    EmptyStatePanel(const QImage& picture, const QString& title, const QString& text,
                    QWidget* parent = nullptr);
};
