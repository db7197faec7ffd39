// clsDatosPagina: the page that the Design section's selection last loaded, as plain fields.
#pragma once

#include <QString>
#include <functional>

class Database;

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

    void Constructor(std::function<Database*()> db) { db_ = std::move(db); }
    void BorrarDatos();
    // Replaces every field with the page's; a page id that names no page leaves them empty, PagID 0.
    void LlenarDatos(int pagid);

  private:
    std::function<Database*()> db_;
};
