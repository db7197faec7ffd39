// ReglasDinamicasLista: what the Conditions window (widgets/winReglasDinamicas) shows of a survey's
// page conditions, read whole from the document: one page row per condition in ascending page id,
// under it its "Always skip to:" row, or its rules in their order and the "Otherwise, go to:" row,
// and under each rule its go-to page, whether all or any answers must be met and one row per
// tested answer. Row tags say what a row stands for ("pag" + pagid, "reg" + regid, "cod" ...); the
// window keeps ids in tags only, never reads them back from texts.
#pragma once

#include <QList>
#include <QString>

class Database;

namespace ReglasDinamicasLista {

struct Fila {
    enum class Clase { Pagina, SiempreSaltar, Regla, IrA, Combinacion, Opcion, CasoFalso };
    Clase clase = Clase::Pagina;
    QString texto;
    // "pag<pagid>", "reg<regid>", "cod", "cod<resid>" or empty.
    QString tag;
    QList<Fila> hijos;
    bool Carpeta() const { return clase == Clase::Pagina || clase == Clase::Regla; }
};

// Every page that has a condition, with its rows beneath.
QList<Fila> CargaDatosPagina(Database* db);

// The id that a tag carries after its three-letter prefix; 0 when it carries none.
int IdDeTag(const QString& tag);

// What an editor opened from a rule row needs: the rule's page, position and the condition's
// otherwise page. pagid 0 when the rule or its condition is gone.
struct DatosRegla {
    int pagid = 0;
    int regid = 0;
    int orden = 0;
    int falsepagid = 0;
};
DatosRegla LeerRegla(Database* db, int regid);

QString kReglasDinamicas();
QString kstReglasDinamicas();
QString kpbAgregar();
QString kpbCerrar();
QString kTextoSiempreSaltarA();
QString kTextoRegla();
QString kTextoIrA();
QString kTodasSeCumplen();
QString kAlgunasSeCumplen();
QString kTextoCondicion();
QString kTextoCasoFalsoRegla();
QString kErrorTodasPaginasTienenReglas();

}  // namespace ReglasDinamicasLista
