// AnalysisViewHost: the Analysis section as the views of its result panel see it (the question
// results, the open answers, the matrix and the cross-tabulation pages): the survey window, the
// filter in force and what its results share, the navigator row on show, the views' context
// menus and showing that row again after a view wrote. The section implements it and hands
// itself to each view it makes, so that a view needs nothing else of the section.
#pragma once

#include <QString>
#include <optional>

#include "analysis/ResultadosPregunta.h"

class QPoint;
class SectionHost;

class AnalysisViewHost {
  public:
    // The pages of the result panel (ppChart), in the order the section adds them.
    enum Pagina {
        kPaginaPregunta = 0,
        kPaginaAbiertas = 1,
        kPaginaVistaPrevia = 2,
        kPaginaMatriz = 3,
        kPaginaCruzada = 4,
        kPaginaDetalle = 5,
        kPaginaSinCruzadas = 6,
    };
    // The context menus of the views' charts and tables; the section lists what each offers now.
    enum class MenuDeVista {
        GraficoPregunta,
        TablaPregunta,
        Abiertas,
        GraficoMatriz,
        TablaMatriz,
        TablaPreguntaMatriz,
        Cruzadas,
    };

    virtual SectionHost& Window() const = 0;
    // The filter in force (0: none).
    virtual int FiltroActual() const = 0;
    // What every question's results under the filter in force share, read once for them all.
    virtual const ResultadosPregunta::Contexto& ContextoResultados() = 0;
    // The tag of the navigator's selected row; none while no row is selected.
    virtual std::optional<QString> FilaNavegador() const = 0;
    // Pops the menu up at the global point; the section carries out the chosen entry.
    virtual void MostrarMenuVista(MenuDeVista menu, const QPoint& globalPos) = 0;
    // Shows the navigator's row again, after a view wrote what it shows.
    virtual void ColocarResultados() = 0;

  protected:
    ~AnalysisViewHost() = default;
};
