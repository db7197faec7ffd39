// ccDiseno, Find and Replace: the editor of a hit that the Design section edits (its pages,
// questions, groups, answers, the database settings and the survey settings' invitation texts),
// opened at the hit's field with the search text selected, and what the section shows again after
// a Replace. It stands beside the Find and Replace window, which asks the section for both.
#include "design/EditorFields.h"
#include "design/ModAccionesEsquema.h"
#include "design/PagePictureCache.h"
#include "design/widgets/AbrirWizard.h"
#include "design/widgets/ccDiseno.h"
#include "design/widgets/clsListBoxIndice.h"
#include "design/widgets/winParametrosBaseDatosDiseno.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"
#include "section/ModFuncionesOVVistas.h"
#include "section/SectionHost.h"

namespace {

// A design outline tag of a question outside a group: "preid-pagid".
bool QuestionTag(const QString& tag, int preid) {
    const QStringList parts = tag.split(QLatin1Char('-'));
    return parts.size() == 2 && parts.at(0) == QString::number(preid);
}

// The first row of the outline whose tag passes the test, selected; false when none does.
bool SeleccionarFila(clsListBoxIndice& list, const std::function<bool(const QString&)>& matches) {
    for (int row = 0; row < list.ListCount(); ++row) {
        if (matches(list.Tag(row))) {
            list.SetListIndex(row);
            return true;
        }
    }
    return false;
}

}  // namespace

bool ccDiseno::AbrirResultadoBusqueda(const QString& kind, int id, const QString& place,
                                      const QString& text) {
    SectionHost& window = Window();
    const DesignField control = DesignFieldOf(kind, place);
    if (kind == u"kBuscarParametrosDataBaseDiseno") {
        winParametrosBaseDatosDiseno::MenuAbrirParametrosBaseDatos(window, control, text);
    } else if (kind == u"kBuscarParametrosEncuestaInvitacion") {
        window.AbrirParametrosEncuesta(1, control, text);
    } else if (kind == u"kBuscarPaginas") {
        const QString tag = QString::number(id);
        if (SeleccionarFila(lbEsquema(), [&](const QString& t) { return t == tag; }) &&
            !RehusarEditarFila()) {
            Seleccion().MyclsDatosPagina.LlenarDatos(id);
            ModFuncionesOV::AbrirWizard(0, {}, Editores(), control, text, 0);
        }
    } else if (kind == u"kBuscarPreguntas") {
        if (SeleccionarFila(lbEsquema(), [&](const QString& t) { return QuestionTag(t, id); }) &&
            !RehusarEditarFila()) {
            ModFuncionesOV::AbrirWizard(id, {}, Editores(), control, text, 0);
        }
    } else if (kind == u"kBuscarMatrizPregunta" || kind == u"kBuscarMatriz") {
        Preguntas preguntas(window.DBLite());
        const bool fila = kind == u"kBuscarMatrizPregunta";
        const int matid = fila ? preguntas.ObtenerMatrizID(id) : id;
        // The editor of a group is asked for through one of its questions, as the outline does.
        int preid = id;
        if (!fila) {
            QList<int> preids;
            preguntas.ObtenerPreguntaIDMatriz(matid, preids);
            preid = preids.value(0);
        }
        const QString tag = QStringLiteral("matriz") + QString::number(matid);
        if (SeleccionarFila(lbEsquema(), [&](const QString& t) { return t == tag; }) &&
            !RehusarEditarFila()) {
            ModFuncionesOV::AbrirWizard(preid, {}, Editores(), control, text, fila ? id : 0);
        }
    } else if (kind == u"kBuscarRespuestas") {
        const int q = Respuestas(window.DBLite()).ObtenerPreID(id);
        Preguntas preguntas(window.DBLite());
        const int t = preguntas.ObtenerTipID(q);
        const bool grupo = QuestionTypes::EsGrupo(t);
        const QString tag =
            grupo ? QStringLiteral("matriz") + QString::number(preguntas.ObtenerMatrizID(q)) : QString();
        const auto matches = [&](const QString& row) { return grupo ? row == tag : QuestionTag(row, q); };
        if (SeleccionarFila(lbEsquema(), matches) && !RehusarEditarFila()) {
            ModFuncionesOV::AbrirWizard(q, {}, Editores(), control, text, id);
        }
    } else {
        return false;
    }
    return true;
}
