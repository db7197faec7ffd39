#include "design/CopiarPegarEsquema.h"

#include <QList>

#include "common/platform/Exceptions.h"
#include "common/platform/ModFuncionesOV.h"
#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Savepoint.h"
#include "design/ModAccionesEsquema.h"
#include "design/NombresIguales.h"
#include "design/OutlineIndex.h"
#include "design/PortapapelesDiseno.h"
#include "document/DocumentChange.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"
#include "document/SurveyEditingChecks.h"

namespace ModAccionesEsquema {

namespace {

using ElementosDiseno::ClaseNombre;

// Where the pasted element goes, read before anything is written.
struct Destino {
    // The page of the target row; 0 when it names none.
    int pagid = 0;
    // The order of the target question, or of the target group's last row; 0 for a page row.
    int orden = 0;
    // The page's questions in order, with their orders, for the moves behind the new element.
    QList<QPair<int, int>> siguientes;
};

// The target's page and reference order; false when the target row names nothing of the survey.
bool LeerDestino(Database* db, const ObjetoLista& objetivo, Destino& destino) {
    Preguntas preguntas(db);
    int referencia = 0;
    if (objetivo.tipo == PortapapelesDiseno::kPagina()) {
        destino.pagid = Paginas(db).ObtenerOrden(objetivo.id) > 0 ? objetivo.id : 0;
        return destino.pagid > 0;
    }
    if (objetivo.tipo == PortapapelesDiseno::kPregunta()) {
        referencia = objetivo.id;
    } else {
        QList<int> filas;
        if (preguntas.ObtenerPreguntaIDMatriz(objetivo.id, filas) < 1 || filas.isEmpty()) {
            return false;
        }
        // The rows come in ascending order: the last one stands last on the page.
        referencia = filas.last();
    }
    destino.pagid = preguntas.ObtenerPagID(referencia);
    destino.orden = preguntas.ObtenerOrden(referencia);
    if (destino.pagid < 1 || destino.orden < 1) {
        return false;
    }
    QList<int> preids;
    preguntas.ObtenerPreguntaID(destino.pagid, preids);
    for (const int preid : std::as_const(preids)) {
        const int orden = preguntas.ObtenerOrden(preid);
        if (orden > destino.orden) {
            destino.siguientes.append({preid, orden});
        }
    }
    return true;
}

// Makes room for count questions right behind the reference: the questions after it move down.
bool Desplazar(Database* db, const Destino& destino, int count) {
    Preguntas preguntas(db);
    for (const auto& [preid, orden] : destino.siguientes) {
        if (preguntas.FijarOrden(preid, destino.pagid, orden + count) < 1) {
            return false;
        }
    }
    return true;
}

UserMessages Mensaje(const QString& texto, const QString& titulo, int flags) {
    return {{texto, titulo, flags}};
}

// Writes the clipboard's element; the negative status of the write that failed otherwise.
int Escribir(Database* db, const PortapapelesDiseno& portapapeles, const ObjetoLista& objetivo,
             const Destino& destino, const ElementosDiseno::GraficoPreferido& grafico, const QString& nombre,
             OutcomeWith<ElementosDiseno::FilaNueva>& resultado) {
    const bool despues = objetivo.tipo != PortapapelesDiseno::kPagina();
    if (const PaginaListaMenuDiseno* pagina = portapapeles.MiPaginaCopiada()) {
        const int orden = Paginas(db).ObtenerOrden(destino.pagid);
        const int pagid = ElementosDiseno::EscribirPagina(db, *pagina, nombre, orden > 0 ? orden + 1 : 0);
        if (pagid < 1) {
            return pagid;
        }
        resultado.value.pagid = pagid;
        resultado.value.tag = QString::number(pagid);
        return 1;
    }
    if (const PreguntaListaMenuDiseno* pregunta = portapapeles.MiPreguntaCopiada()) {
        const int preid = ElementosDiseno::EscribirPregunta(db, destino.pagid, *pregunta, nombre, grafico);
        if (preid < 1) {
            return preid;
        }
        if (despues && (!Desplazar(db, destino, 1) ||
                        Preguntas(db).FijarOrden(preid, destino.pagid, destino.orden + 1) < 1)) {
            return Preguntas::kSinOrden;
        }
        resultado.value.pagid = destino.pagid;
        resultado.value.tag = QString::number(preid) + QLatin1Char('-') + QString::number(destino.pagid);
        return 1;
    }
    const MatrizListaMenuDiseno* matriz = portapapeles.MiMatrizCopiada();
    QList<int> filas;
    const int matid = ElementosDiseno::EscribirMatriz(db, destino.pagid, *matriz, nombre, grafico, &filas);
    if (matid < 1) {
        return matid;
    }
    if (despues && (!Desplazar(db, destino, static_cast<int>(filas.size())) ||
                    Preguntas(db).FijarOrdenMatriz(matid, destino.pagid, destino.orden + 1) < 1)) {
        return Preguntas::kSinOrden;
    }
    resultado.value.pagid = destino.pagid;
    resultado.value.tag = QStringLiteral("matriz") + QString::number(matid);
    return 1;
}

}  // namespace

QString kErrorCopiandoObjetoLista() {
    return LocalText("clsListBoxIndiceMenuDiseno2.kErrorCopiandoObjetoLista",
                     "Error: Unable to copy the item in the design list.");
}

QString kErrorImportarPreguntaPaginaFinal() {
    return LocalText("clsListBoxIndiceMenuDiseno2.kErrorImportarPreguntaPaginaFinal",
                     "Error: The final page should not have questions.");
}

QString kErrorPegandoObjetoLista() {
    return LocalText("clsListBoxIndiceMenuDiseno2.kErrorPegandoObjetoLista",
                     "Error: Unable to paste the item in the design list.");
}

ObjetoLista CapturarID(Database* db, const QString& tag) {
    const Elemento elemento = ElementoDeFila(tag);
    switch (elemento.clase) {
        case Elemento::Clase::Pagina:
            return {PortapapelesDiseno::kPagina(), elemento.id};
        case Elemento::Clase::Grupo:
            return {PortapapelesDiseno::kMatriz(), elemento.id};
        case Elemento::Clase::Pregunta: {
            Preguntas preguntas(db);
            if (QuestionTypes::EsGrupo(preguntas.ObtenerTipID(elemento.id))) {
                const int matid = preguntas.ObtenerMatrizID(elemento.id);
                return matid > 0 ? ObjetoLista{PortapapelesDiseno::kMatriz(), matid} : ObjetoLista{};
            }
            return {PortapapelesDiseno::kPregunta(), elemento.id};
        }
        case Elemento::Clase::Ninguno:
            break;
    }
    return {};
}

Outcome CargarDatos(Database* db, const QString& tipo, int id, PortapapelesDiseno& portapapeles) {
    // Each record is read whole before it replaces the clipboard's: a failure part-way (a group
    // whose rows cannot all be read) leaves the previous copy.
    if (tipo == PortapapelesDiseno::kPagina()) {
        PaginaListaMenuDiseno pagina;
        const int status = ElementosDiseno::LeerPagina(db, id, pagina);
        if (status >= 1) {
            portapapeles.Poner(id, pagina);
        }
        return OutcomeOfStatus(status);
    }
    if (tipo == PortapapelesDiseno::kPregunta()) {
        PreguntaListaMenuDiseno pregunta;
        const int status = ElementosDiseno::LeerPregunta(db, id, pregunta);
        if (status >= 1) {
            portapapeles.Poner(id, pregunta);
        }
        return OutcomeOfStatus(status);
    }
    if (tipo == PortapapelesDiseno::kMatriz()) {
        MatrizListaMenuDiseno matriz;
        const int status = ElementosDiseno::LeerMatriz(db, id, matriz);
        if (status >= 1) {
            portapapeles.Poner(id, matriz);
        }
        return OutcomeOfStatus(status);
    }
    return OutcomeOfStatus(1);
}

UserMessages ComandoCopiar(Database* db, const QString& tag, const QString& titulo,
                           PortapapelesDiseno& portapapeles) {
    if (tag.isEmpty()) {
        portapapeles.SinSeleccion();
        return {};
    }
    // Copy only reads: a statement the document refuses (a damaged file) fails the copy like a
    // missing element, with the user told and the clipboard as it was.
    try {
        const ObjetoLista objeto = CapturarID(db, tag);
        if (objeto.id >= 0 &&
            CargarDatos(db, objeto.tipo, objeto.id, portapapeles).state != Outcome::State::Failed &&
            portapapeles.HayElemento()) {
            return {};
        }
    } catch (const DBStructureException&) {
    }
    return Mensaje(kErrorCopiandoObjetoLista(), titulo, ModMensajes::kStopIcon);
}

OutcomeWith<ElementosDiseno::FilaNueva> GuardarDatosEnBaseDatos(const PeticionPegar& peticion,
                                                                const PortapapelesDiseno& portapapeles) {
    OutcomeWith<ElementosDiseno::FilaNueva> resultado;
    Database* db = peticion.db;
    const ObjetoLista objetivo = CapturarID(db, peticion.tag);
    if (objetivo.id < 0 || !portapapeles.HayElemento()) {
        return resultado;
    }
    Destino destino;
    if (!LeerDestino(db, objetivo, destino)) {
        resultado.state = Outcome::State::Failed;
        resultado.messages = Mensaje(kErrorPegandoObjetoLista(), peticion.titulo, ModMensajes::kStopIcon);
        return resultado;
    }
    const bool esPagina = portapapeles.MiPaginaCopiada() != nullptr;
    if (!esPagina && Paginas(db).EsFinal(destino.pagid)) {
        resultado.state = Outcome::State::Refused;
        resultado.messages =
            Mensaje(kErrorImportarPreguntaPaginaFinal(), peticion.titulo, ModMensajes::kNoteIcon);
        return resultado;
    }
    QString nombre;
    if (esPagina) {
        nombre =
            ElementosDiseno::NombresIguales(db, portapapeles.MiPaginaCopiada()->Nombre, ClaseNombre::Pagina);
    } else if (const PreguntaListaMenuDiseno* pregunta = portapapeles.MiPreguntaCopiada()) {
        nombre = ElementosDiseno::NombresIguales(db, pregunta->registro.nombre, ClaseNombre::Pregunta);
    } else {
        nombre = ElementosDiseno::NombresIguales(db, portapapeles.MiMatrizCopiada()->Nombre,
                                                 ClaseNombre::Pregunta);
    }
    // Asked last, once nothing else can refuse: a No writes nothing.
    const bool conResultados = ModFuncionesOV::HayResultados(db);
    if (conResultados && peticion.confirmarResultados && !peticion.confirmarResultados()) {
        return resultado;
    }
    Savepoint savepoint(db);
    if (conResultados) {
        Resultados(db).Borrar();
    }
    if (Escribir(db, portapapeles, objetivo, destino, peticion.grafico, nombre, resultado) < 1) {
        savepoint.Undo();
        OutcomeWith<ElementosDiseno::FilaNueva> fallo;
        fallo.state = Outcome::State::Failed;
        fallo.messages = Mensaje(kErrorPegandoObjetoLista(), peticion.titulo, ModMensajes::kStopIcon);
        return fallo;
    }
    ReestructurarOrdenes(db);
    savepoint.Release();
    resultado.state = Outcome::State::Done;
    DocumentChange::Announce(db, OutlineIndex::Cambio(DocumentChange::Added, resultado.value.tag),
                             conResultados);
    return resultado;
}

}  // namespace ModAccionesEsquema
