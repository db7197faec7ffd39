// winAbout: the About window: the About picture, the program's version and a short legal notice
// in a small fixed-size window that the user closes with its close box. The About command makes
// one each time and shows it modally.
#pragma once

#include <QDialog>

class QLabel;

class winAbout final : public QDialog {
  public:
    explicit winAbout(QWidget* parent = nullptr);

    QLabel* stVersion() const { return stVersion_; }
    QLabel* Label2() const { return label2_; }

    static QString kAcercaDe();
    static QString kVersionZuzidarIvedud();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* stVersion_ = nullptr;
    QLabel* label2_ = nullptr;
};
