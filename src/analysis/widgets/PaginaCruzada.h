// PaginaCruzada: page 4 of the Analysis section's result page panel, the table of one
// cross-tabulation: the captions that name the columns' and the rows' questions above the table
// lbCruzadas, which the splitter wsCruzadas lets the user make taller or shorter. It shows what
// TablaCruzada counts; its context menu goes through the section's dispatcher.
#pragma once

#include <QWidget>

#include "analysis/VistaAnalisis.h"

class AnalysisViewHost;
class QLabel;
class QSplitter;
class QTreeWidget;

class PaginaCruzada final : public QWidget {
    Q_OBJECT

  public:
    explicit PaginaCruzada(AnalysisViewHost& section, QWidget* parent = nullptr);

    // Shows the table: headings, cells, bold cells, the even rows tinted, and the two captions
    // (an ampersand shown as such).
    void Mostrar(const TablaCruzada::Tabla& tabla, const QString& formatoDecimales);

    // What the page shows: the table and its percentages' number pattern.
    const VistaAnalisis::Cruzada& Vista() const { return vista_; }

    QTreeWidget& lbCruzadas() const { return *lbCruzadas_; }
    QLabel& stColumnas() const { return *stColumnas_; }
    QLabel& stFilas() const { return *stFilas_; }

  private:
    AnalysisViewHost& section_;
    QLabel* stColumnas_;
    QLabel* stFilas_;
    QSplitter* wsCruzadas_;
    QTreeWidget* lbCruzadas_;
    VistaAnalisis::Cruzada vista_;
};
