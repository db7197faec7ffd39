// clsConvertirTipoArchivo: tells whether a file is a database of the current survey file format
// before the program opens it (surveys and exported-questions files alike). It owns the one
// connection it makes for the check, closed when the object goes.
#pragma once

#include <QString>
#include <memory>

#include "common/platform/UserMessage.h"

class Database;

class clsConvertirTipoArchivo {
  public:
    clsConvertirTipoArchivo();
    ~clsConvertirTipoArchivo();

    // 1 when the file is a database of the current format; -1 otherwise (with a message in
    // Messages() when the file is not such a database).
    int TransformarArchivo(const QString& file);
    // What the check had to tell the user; the caller shows it.
    const UserMessages& Messages() const { return messages_; }

    static QString kArchivoVersionViejaModificarVersionNueva();

  private:
    std::unique_ptr<Database> DBInicial;
    UserMessages messages_;
};
