// ModFuncionesOV, editor dispatch.
#include "design/WizardDispatch.h"

#include <QList>

#include "common/platform/ModMensajes.h"
#include "document/Filtros.h"
#include "document/Preguntas.h"
#include "document/PreguntasCruzadas.h"
#include "document/Reglas.h"

namespace ModFuncionesOV {

Vinculos VinculosDePregunta(Database* db, int preid, int tipid, int matid) {
    Reglas reglas(db);
    PreguntasCruzadas cruzadas(db);
    Filtros filtros(db);
    Preguntas preguntas(db);
    int regla = -1;
    int cruzada = -1;
    int filtro = -1;
    if (tipid == 9 || tipid == 10) {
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
    if (regla == 0 || cruzada == 0 || filtro == 0) {
        return {};
    }
    return {regla >= 1, cruzada >= 1, filtro >= 1};
}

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
    if (preid == 0) {
        return {Editor::Pagina};
    }
    switch (tipid) {
        case 1:
            return {Editor::Texto};
        case 3:
            return {Editor::Simple, 0, 0};
        case 4:
            return {Editor::Simple, 0, 1};
        case 5:
            return {Editor::Simple, 1, -1};
        case 6:
            return {Editor::Multiple, 0, 0};
        case 7:
            return {Editor::Multiple, 0, 1};
        case 8:
            return {Editor::Multiple, 1, -1};
        case 9:
            return {Editor::Evaluacion};
        case 10:
            return {Editor::Clasificacion};
        case 11:
            return {Editor::Fecha};
        default:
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
