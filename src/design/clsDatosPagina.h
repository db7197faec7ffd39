// clsDatosPagina: the page that the survey window's selection last loaded, as plain fields (the
// one holder of its window, shared by its sections).
#pragma once

#include <QString>

#include "design/DatosTarget.h"

class clsDatosPagina {
  public:
    int PagID = 0;
    QString Nombre;
    QString Titulo;
    QString Mensaje;
    int Orden = 0;
    bool Fin = false;
    bool IrUrl = false;
    QString URL;
    QString Estilo;

    void Constructor(const DatosTarget* target) { target_ = target; }
    void BorrarDatos();
    // Replaces every field with the page's; a page id that names no page leaves them empty, PagID 0.
    void LlenarDatos(int pagid);

  private:
    const DatosTarget* target_ = nullptr;
};
