// PreguntasCruzadas: the cross-tabulation definitions of the Analysis section (table croddatos).
// A definition is a named crossing of two closed questions: the first one's answer options are
// the table's columns, the second one's its rows. Also answers whether a question, a page or a
// matrix group is used by a definition. The dialogs keep names unique and the questions distinct.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "document/SuperiorMetodosBD.h"

class PreguntasCruzadas : public SuperiorMetodosBD {
  public:
    explicit PreguntasCruzadas(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kNoExiste = -501;     // no cross-tabulation has the id
    static constexpr int kNombreVacio = -502;  // the name is empty: nothing is written
    static constexpr int kIdNoValido = -503;   // the id is 0 or less: nothing is read

    // The new definition's id; -502 empty name.
    int Insertar(const QString& nombre, int pre1, int pre2);
    // 1, filling the out-parameters; -503 id not positive, -501 no such definition.
    int ObtenerDatos(int croid, QString& nombre, int& pre1, int& pre2);
    // 1; -501 no such definition.
    int Borrar(int croid);
    // Every definition, sorted by name as stored (upper-case letters before lower-case ones). 1.
    int ObtenerTodos(QList<int>& croids, QStringList& nombres);
    // Usage: 1 used, -1 not used.
    int PoseeCruzadaPregunta(int preid);
    int PoseeCruzadaPagina(int pagid);
    int PoseeCruzadaMatriz(int matid);

  private:
    int UsaAlgunaPregunta(const QString& preguntasSql, const QString& listCode, const QString& countCode);
};
