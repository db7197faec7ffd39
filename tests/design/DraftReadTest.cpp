// The question drafts read back from the document: what an editor's Finish wrote, read by the
// draft's own read (what a launcher fills the editor from), is the draft that was saved, for
// every kind of question editor, added and edited. Only what the document stores is compared:
// the controls' states (a popup enabled, the range shown) are the window's.
#include <gtest/gtest.h>

#include <functional>

#include "DesignSurvey.h"
#include "design/PreguntaAbiertaDraft.h"
#include "design/PreguntaFechaDraft.h"
#include "design/PreguntaGrupoDraft.h"
#include "design/SeleccionMultipleDraft.h"
#include "design/SeleccionSimpleDraft.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"

namespace {

using FilaRespuesta = AnswerListChecks::FilaRespuesta;

// Only what is joined here gets compared: a field left out, such as validacionActiva, can differ
// without failing the test. Orientation is reduced to two words, 1 giving "below" and every other
// value "beside", so 0 and 2 compare as equal. The open question about age gives "Age|How old are
// you?|B=0;3|beside|required|Please answer|2|18|99".
QString Comun(const BorradorPregunta& d) {
    return QStringList{d.registro.nombre,
                       d.registro.pregunta,
                       d.registro.estilo,
                       d.registro.orientacion == 1 ? QStringLiteral("below") : QStringLiteral("beside"),
                       d.registro.obligatorio ? QStringLiteral("required") : QStringLiteral("optional"),
                       d.registro.mensajeValidacion,
                       QString::number(d.validacion),
                       d.valor1,
                       d.valor2}
        .join(QLatin1Char('|'));
}

// Both sizes are strings and go in through one arg() call, which fills %1 and %2 in a single pass.
// Lines "3" and characters "40" end the text with " size 3x40".
QString Guardado(const PreguntaAbiertaDraft& d) {
    return Comun(d) + QStringLiteral(" size %1x%2").arg(d.lineas, d.caracteres);
}

// compararRango is set by the ranged case but is not part of this text; the limits themselves are
// compared through valor1 and valor2 in Comun.
QString Guardado(const PreguntaFechaDraft& d) {
    return Comun(d) + QStringLiteral(" format %1").arg(d.formato);
}

// Answers keep their order and their points stay text, so a swapped pair or "0" turned into an
// empty string shows as a difference. The room question gives "answers Blue:3,Red:0,Green:12 extra
// 2x30".
QString Guardado(const SeleccionSimpleDraft& d) {
    QStringList respuestas;
    for (const FilaRespuesta& fila : d.respuestas) {
        respuestas << fila.texto + QLatin1Char(':') + fila.puntos;
    }
    // The box size counts only while textoExtra is set; without it both sides print "none",
    // whatever lineas and caracteres hold.
    return Comun(d) +
           QStringLiteral(" type %1 answers %2 extra %3")
               .arg(d.TipoPregunta())
               .arg(respuestas.join(QLatin1Char(',')))
               .arg(d.textoExtra ? d.lineas + QLatin1Char('x') + d.caracteres : QStringLiteral("none"));
}

// A group keeps its name, title and validation in the draft itself instead of in a registro, so
// Comun can't be used and the fields are listed again. Rows and scale entries are compared in
// order: the matrix case gives "Bed,Bath" and then "Bad:0,Good:5".
QString Guardado(const GrupoDraft& d) {
    QStringList escala;
    for (const EntradaEscala& entrada : d.escala) {
        escala << entrada.etiqueta + QLatin1Char(':') + entrada.puntos;
    }
    return QStringList{d.nombre,
                       d.titulo,
                       d.estilo,
                       d.filas.join(QLatin1Char(',')),
                       escala.join(QLatin1Char(',')),
                       d.requerido ? QStringLiteral("required") : QStringLiteral("optional"),
                       d.mensajeValidacion,
                       QString::number(d.validacion)}
        .join(QLatin1Char('|'));
}

// Takes the draft by value and returns the same type, so a call can be nested in Requerido and the
// fields specific to that type set afterwards.
template <class Draft>
Draft Texto(Draft d, const char* nombre, const char* pregunta) {
    d.registro.nombre = QString::fromUtf8(nombre);
    d.registro.pregunta = QString::fromUtf8(pregunta);
    d.registro.estilo = QStringLiteral("B=0;3");
    return d;
}

// kind goes into validacion unchanged, and the limits are passed as text for numbers, dates and
// counts alike. Kinds used without limits leave both at the empty default, which then has to read
// back empty too.
template <class Draft>
Draft Requerido(Draft d, int kind, const char* low = "", const char* high = "") {
    d.registro.obligatorio = true;
    d.registro.mensajeValidacion = QStringLiteral("Please answer");
    d.validacion = kind;
    d.validacionActiva = true;
    d.valor1 = QString::fromUtf8(low);
    d.valor2 = QString::fromUtf8(high);
    return d;
}

class DraftReadTest : public ::testing::Test {
  protected:
    Database* db() { return &survey.db(); }
    // A preid of 0 asks for a new question and any other value edits that one. The confirmation
    // callback returns true at once, so nothing waits for a user.
    PeticionGuardarPregunta Request(int pagid, int preid = 0) {
        PeticionGuardarPregunta peticion;
        peticion.db = db();
        peticion.editando = preid != 0;
        peticion.pagid = pagid;
        peticion.preid = preid;
        // The old name is looked up while the request is built, before the save it is passed to
        // can replace that name in the document.
        peticion.nombreAntiguo = preid != 0 ? Preguntas(db()).ObtenerNombre(preid) : QString();
        peticion.titulo = QStringLiteral("Design.ovs");
        peticion.tituloPrograma = QStringLiteral("Orvenda Survey");
        peticion.confirmarResultados = [] { return true; };
        return peticion;
    }
    // There is no question id here because groups are only added, never edited, in this test.
    PeticionGuardarGrupo GroupRequest(int pagid) {
        PeticionGuardarGrupo peticion;
        peticion.db = db();
        peticion.pagid = pagid;
        peticion.titulo = QStringLiteral("Design.ovs");
        peticion.tituloPrograma = QStringLiteral("Orvenda Survey");
        peticion.errorPaginaFinal = QStringLiteral("final");
        peticion.errorSinRespuestas = QStringLiteral("no answers");
        peticion.errorNombreRepetido = QStringLiteral("name taken");
        peticion.errorGuardar = QStringLiteral("not saved");
        peticion.confirmarResultados = [] { return true; };
        return peticion;
    }
    // The draft as saved and as read back; empty when the save refused.
    template <class Draft, class Guardar, class Leer>
    QStringList IdaYVuelta(const Draft& draft, Guardar guardar, Leer leer) {
        // The type of resultado.value depends on the save: a question id for single questions, a
        // GrupoEscrito for a group. The leer passed along with it must accept that same type.
        const auto resultado = guardar(draft);
        if (!resultado.Written()) {
            return {};
        }
        return {Guardado(draft), Guardado(leer(resultado.value))};
    }

    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // survey's file is placed in it and outlive the survey, and ids is filled from the finished
    // survey.
    DocumentScope scope;
    TempFolder folder;
    PageSurvey survey{folder.file(QStringLiteral("Design.ovs"))};
    DesignSurvey ids = BuildDesignSurvey(survey);
};

TEST_F(DraftReadTest, EveryDraftReadsBackAsItWasSaved) {
    const auto abierta = [this](const PreguntaAbiertaDraft& d, int pagid, int preid) {
        return IdaYVuelta(
            d, [&](const auto& x) { return GuardarPreguntaAbierta(x, Request(pagid, preid)); },
            [this](int id) { return LeerPreguntaAbierta(db(), id); });
    };
    const auto fecha = [this](const PreguntaFechaDraft& d, int pagid, int preid) {
        return IdaYVuelta(
            d, [&](const auto& x) { return GuardarPreguntaFecha(x, Request(pagid, preid)); },
            [this](int id) { return LeerPreguntaFecha(db(), id); });
    };
    const auto seleccion = [this](const SeleccionSimpleDraft& d, int pagid, int preid) {
        return IdaYVuelta(
            d,
            [&](const auto& x) {
                // The two kinds of choice are saved by different functions but share one draft
                // type and one read, LeerSeleccion, so a wrong choice here would show up in the
                // type number.
                return x.multiple ? GuardarPreguntaMultiple(x, Request(pagid, preid))
                                  : GuardarPreguntaSimple(x, Request(pagid, preid));
            },
            [this](int id) { return LeerSeleccion(db(), id); });
    };
    // The read needs the matrix id, matid, out of what the save returned, and only the draft part
    // of its result is compared.
    const auto grupo = [this](const GrupoDraft& d, int pagid) {
        return IdaYVuelta(
            d, [&](const auto& x) { return GuardarGrupo(x, GroupRequest(pagid)); },
            [this](const GrupoEscrito& escrito) { return LeerGrupo(db(), escrito.matid).draft; });
    };

    PreguntaAbiertaDraft sized =
        Requerido(Texto(PreguntaAbiertaDraft(), "Age", "How old are you?"), 2, "18", "99");
    sized.lineas = QStringLiteral("3");
    sized.caracteres = QStringLiteral("40");
    sized.registro.orientacion = 2;
    PreguntaFechaDraft ranged = Requerido(Texto(PreguntaFechaDraft(), "Arrival", "When did you arrive?"), 6,
                                          "2026-01-05", "2026-12-20");
    ranged.formato = 3;
    ranged.compararRango = true;
    PreguntaFechaDraft plainDate = Texto(PreguntaFechaDraft(), "Departure", "When do you leave?");
    plainDate.formato = 1;
    SeleccionSimpleDraft row = Requerido(Texto(SeleccionSimpleDraft(), "Rooms", "Which room?"), 0);
    row.orientacion = 2;
    row.respuestas = {{"Blue", "3"}, {"Red", "0"}, {"Green", "12"}};
    row.textoExtra = true;
    row.lineas = QStringLiteral("2");
    row.caracteres = QStringLiteral("30");
    SeleccionSimpleDraft popup = Texto(SeleccionSimpleDraft(), "Floor", "Which floor?");
    // The meaning of formato depends on multiple: 2 is a popup menu here and a list for the check
    // boxes further down.
    popup.formato = 2;
    popup.respuestas = {{"Ground", "1"}, {"First", "2"}};
    SeleccionSimpleDraft checks =
        Requerido(Texto(SeleccionSimpleDraft(), "Meals", "Which meals?"), 3, "1", "2");
    checks.multiple = true;
    checks.valoresVisibles = true;
    checks.respuestas = {{"Breakfast", "1"}, {"Lunch", "2"}, {"Dinner", "3"}};
    SeleccionSimpleDraft list = Texto(SeleccionSimpleDraft(), "Extras", "Anything else?");
    list.multiple = true;
    list.formato = 2;
    list.respuestas = {{"Parking", "0"}};
    // The group's fields are filled in directly because Texto and Requerido write to registro.
    GrupoDraft matrix;
    matrix.nombre = QStringLiteral("Rating");
    matrix.titulo = QStringLiteral("How do you rate them?");
    matrix.estilo = QStringLiteral("I=4;3");
    matrix.filas = QStringList{QStringLiteral("Bed"), QStringLiteral("Bath")};
    matrix.escala = {{QStringLiteral("Bad"), QStringLiteral("0")},
                     {QStringLiteral("Good"), QStringLiteral("5")}};
    matrix.requerido = true;
    matrix.mensajeValidacion = QStringLiteral("Rate every row");
    matrix.validacion = 0;
    matrix.validacionActiva = true;

    // The lambdas hold the drafts by reference and run nothing until the loop calls them. All
    // cases then share one document, so ids.empty is empty only for the first; later cases add to
    // the same page. An edited case is compared with its new draft, so a value left over from the
    // fixture's question would show.
    const struct Case {
        const char* what;
        std::function<QStringList()> idaYVuelta;
    } cases[] = {
        {"an open question with its size beside a numeric range",
         [&] { return abierta(sized, ids.empty, 0); }},
        {"the fixture's open question edited to optional",
         [&] { return abierta(Texto(PreguntaAbiertaDraft(), "Opinion", "Tell us"), ids.intro, ids.open); }},
        {"a date question with a range", [&] { return fecha(ranged, ids.empty, 0); }},
        {"the fixture's date edited to optional", [&] { return fecha(plainDate, ids.grid, ids.date); }},
        {"radio buttons in a row with points and an extra box", [&] { return seleccion(row, ids.empty, 0); }},
        {"the fixture's choice edited to a popup menu",
         [&] { return seleccion(popup, ids.intro, ids.choice); }},
        {"check boxes with a selection range", [&] { return seleccion(checks, ids.empty, 0); }},
        {"the fixture's check boxes edited to a list", [&] { return seleccion(list, ids.rank, ids.check); }},
        {"a required matrix", [&] { return grupo(matrix, ids.empty); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList guardadoYLeido = c.idaYVuelta();
        // A refused save returns an empty list, and stopping here keeps at(1) from reading past
        // its end. It ends the whole test, so the remaining cases don't run, while a mismatch in
        // the next check lets the loop go on.
        ASSERT_EQ(guardadoYLeido.size(), 2) << "the save refused";
        EXPECT_EQ(guardadoYLeido.at(1), guardadoYLeido.at(0));
    }
}

}  // namespace
