// ModFuncionesOV, editor dispatch.
#include "design/WizardDispatch.h"

#include <QList>
#include <algorithm>

#include "common/platform/ModMensajes.h"
#include "document/Filtros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/QuestionTypes.h"
#include "document/Reglas.h"

namespace ModFuncionesOV {

// The id and the editing flag are set before the lookup, so for an unknown question the early
// return leaves page, type and group at 0 and the name empty.
ElementoEditado EditarPregunta(Database* db, int preid) {
    ElementoEditado elemento;
    elemento.editando = true;
    elemento.preid = preid;
    Preguntas preguntas(db);
    const std::optional<QuestionRecord> registro = preguntas.Registro(preid);
    if (!registro) {
        return elemento;
    }
    elemento.pagid = registro->pagid;
    elemento.paginaFinal = Paginas(db).EsFinal(registro->pagid);
    elemento.tipid = registro->tipid;
    elemento.nombre = registro->nombre;
    if (QuestionTypes::EsGrupo(registro->tipid)) {
        // Only a matrix or ranking row is asked for its group. A negative answer is raised to 0,
        // so matid is never below 0.
        elemento.matid = std::max(0, preguntas.ObtenerMatrizID(preid));
    }
    return elemento;
}

Vinculos VinculosDePregunta(Database* db, int preid, int tipid, int matid) {
    Reglas reglas(db);
    PreguntasCruzadas cruzadas(db);
    Filtros filtros(db);
    Preguntas preguntas(db);
    // The three start at -1, which means not linked; a group without members therefore keeps
    // filtro at -1 and counts as having no filter.
    int regla = -1;
    int cruzada = -1;
    int filtro = -1;
    // A group is tested through matid and its members, and preid is then ignored; a single
    // question is tested through preid, and matid is ignored.
    if (QuestionTypes::EsGrupo(tipid)) {
        regla = reglas.PoseeReglaMatriz(matid);
        cruzada = cruzadas.PoseeCruzadaMatriz(matid);
        // The first member that a filter uses decides; the rest are not asked.
        QList<int> preids;
        preguntas.ObtenerPreguntaIDMatriz(matid, preids);
        for (const int miembro : preids) {
            filtro = filtros.ObtenerID(miembro);
            if (filtro > 0) {
                break;
            }
        }
    } else {
        regla = reglas.PoseeReglaPregunta(preid);
        cruzada = cruzadas.PoseeCruzadaPregunta(preid);
        filtro = filtros.ObtenerID(preid);
    }
    // This test must come before the flags are formed, since one 0 cancels the other answers: 3,
    // 0, -1 gives no link at all, while 3, -1, -1 gives the condition link alone.
    if (regla == 0 || cruzada == 0 || filtro == 0) {
        return {};
    }
    return {regla >= 1, cruzada >= 1, filtro >= 1};
}

// The boxes are independent of each other: a question with a condition and a filter gets two, the
// condition's first, and one without links gets an empty list.
UserMessages AvisosVinculos(const Vinculos& vinculos, const QString& titulo) {
    UserMessages avisos;
    const int flags = ModMensajes::kCautionIcon;
    if (vinculos.regla) {
        avisos.append({kWarModificarElementoConRegla(), titulo, flags});
    }
    if (vinculos.cruzada) {
        avisos.append({kWarModificarElementoConCruzada(), titulo, flags});
    }
    if (vinculos.filtro) {
        avisos.append({kWarModificarElementoConFiltro(), titulo, flags});
    }
    return avisos;
}

EditorElegido EditorDeElemento(int preid, int tipid) {
    using Editor = EditorElegido::Editor;
    using QuestionTypes::Tipo;
    // Tested before the type, so for a page the value of tipid does not matter.
    if (preid == 0) {
        return {Editor::Pagina};
    }
    // The braces fill editor, formato and orientacion in that order, and a number left out is 0.
    // The numbers tell apart the question types that share an editor: a single choice in a row is
    // Simple, 0, 1.
    switch (QuestionTypes::TipoDe(tipid)) {
        case Tipo::Abierta:
            return {Editor::Texto};
        case Tipo::SimpleColumna:
            return {Editor::Simple, 0, 0};
        case Tipo::SimpleFila:
            return {Editor::Simple, 0, 1};
        case Tipo::Menu:
            // A popup menu has no direction, hence -1; the list of the multiple choice below does
            // the same.
            return {Editor::Simple, 1, -1};
        case Tipo::MultipleColumna:
            return {Editor::Multiple, 0, 0};
        case Tipo::MultipleFila:
            return {Editor::Multiple, 0, 1};
        case Tipo::Lista:
            return {Editor::Multiple, 1, -1};
        case Tipo::FilaMatriz:
            return {Editor::Evaluacion};
        case Tipo::FilaClasificacion:
            return {Editor::Clasificacion};
        case Tipo::Fecha:
            return {Editor::Fecha};
        default:
            // A type not listed above gives Ninguno, so the caller has to check for it before
            // opening an editor.
            return {};
    }
}

QString kWarModificarElementoConRegla() {
    return LocalText("App.kWarModificarElementoConRegla",
                     "Question linked to a condition, only the text can be modified.");
}

QString kWarModificarElementoConCruzada() {
    return LocalText("App.kWarModificarElementoConCruzada",
                     "Question linked to a cross-tabulation question, only the text can be modified.");
}

QString kWarModificarElementoConFiltro() {
    return LocalText("App.kWarModificarElementoConFiltro",
                     "Question linked to a filter, only the text can be modified.");
}

}  // namespace ModFuncionesOV
