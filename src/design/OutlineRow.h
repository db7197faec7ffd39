// OutlineRow: one row of the survey outline as the core builds it (ModAccionesEsquema): its text,
// its tag (see OutlineIndex), its icon, whether it is a folder and opened, and the rows under it.
// The outline lists mirror these rows; tests read them flat.
#pragma once

#include <QList>
#include <QString>

struct OutlineRow {
    enum class Icono {
        Ninguno,
        Pagina,
        PaginaFinal,
        PaginaFinalURL,
        Texto,
        Radio,
        PopUp,
        Check,
        Lista,
        Fecha,
        Matriz,
        Clasificacion,
    };

    QString text;
    QString tag;
    Icono icono = Icono::Ninguno;
    bool folder = false;
    bool expanded = false;
    // Filled only for an expanded folder.
    QList<OutlineRow> children;

    // The icon of a question row directly under a page, by question type.
    static Icono IconoDeTipo(int tipid);
};

// The rows a list shows, top to bottom: every row whose folders above are all open, as depth
// (0 for a page) and tag.
struct OutlineLine {
    int depth = 0;
    QString tag;
    bool operator==(const OutlineLine&) const = default;
};
QList<OutlineLine> Aplanar(const QList<OutlineRow>& rows, int depth = 0);
