// CheckResultList: what the check result lists of the script and flowchart windows show of a
// check run's lines: the error and warning lines, one row each, or, when there is none, a single
// all-clear row with the last line's message. It keeps the caller's two arrays (not copies) and
// removes the passed lines from them, as the windows expect; the widget paints each row from
// Row() whenever it repaints.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class CheckResultList {
  public:
    // One of the bundle's picture getters.
    using PictureGetter = QImage (*)();
    struct Cell {
        PictureGetter picture = nullptr;  // none for a row past the arrays
        int code = 0;                     // the status code of the line shown
        QString message;
    };

    // Keeps the arrays; both must stay alive while the list shows them.
    void SetArregloIconos(QList<int>* codigos) { ArregloIconos = codigos; }
    void SetArregloMensajes(QStringList* mensajes) { ArregloMensajes = mensajes; }
    // Chooses the flowchart's (24-pixel) or the script window's (32-pixel) pictures, drops the
    // passed lines when there is anything else to show, and returns the number of rows to add.
    int Llenar(bool diagrama);
    // What row shows; a row past the arrays shows nothing.
    Cell Row(int row) const;

  private:
    PictureGetter PictureFor(int codigo) const;

    QList<int>* ArregloIconos = nullptr;
    QStringList* ArregloMensajes = nullptr;
    bool TodoCorrecto = false;  // the single all-clear row
    bool SeccionDiagrama = false;
};
