// clsSuperStaticText: the label that the editing windows put in front of their fields, with its
// text right-aligned from the start; the window may change the alignment afterwards.
#pragma once

#include <QLabel>

class clsSuperStaticText : public QLabel {
    Q_OBJECT

  public:
    explicit clsSuperStaticText(QWidget* parent = nullptr);
    explicit clsSuperStaticText(const QString& text, QWidget* parent = nullptr);
};
