// ListaScript: the list of a survey check's result lines in the script compiler and flowchart
// windows: a status picture in the first column and the message, wrapped, in the second, every row
// painted from the check result list (CheckResultList) at each repaint. The host gives the first
// column's width and the row height, hands over its two arrays (kept, not copied: the passed lines
// are removed from them) and calls Llenar once.
#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

#include "design/CheckResultList.h"

class ListaScript final : public QTableWidget {
    Q_OBJECT

  public:
    // firstColumn: the picture column's width; rowHeight: the height of every row.
    ListaScript(int firstColumn, int rowHeight, QWidget* parent = nullptr);

    void SetArregloIconos(QList<int>* codigos) { lista_.SetArregloIconos(codigos); }
    void SetArregloMensajes(QStringList* mensajes) { lista_.SetArregloMensajes(mensajes); }
    // Adds the rows (after those the list has): diagrama picks the flowchart's pictures.
    void Llenar(bool diagrama);
    // What a row shows (tests and the screenshots read it).
    CheckResultList::Cell Fila(int row) const { return lista_.Row(row); }

    // The font of the messages: the small system font.
    static QFont FuenteMensajes();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Painter;
    CheckResultList lista_;
    int firstColumn_;
};
