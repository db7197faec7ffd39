// clsConvertirTipoArchivo: tells whether a file is a database of the current survey file format
// before the program opens it (surveys and exported-questions files alike). It owns the one
// connection it makes for the check, closed when the object goes.
#pragma once

#include <QString>
#include <memory>

class Database;

class clsConvertirTipoArchivo {
  public:
    clsConvertirTipoArchivo();
    ~clsConvertirTipoArchivo();

    // 1 when the file is a database of the current format; -1 otherwise (after a message when
    // the file is not such a database).
    int TransformarArchivo(const QString& file);

    static QString kArchivoVersionViejaModificarVersionNueva();

  private:
    std::unique_ptr<Database> DBInicial;
};
