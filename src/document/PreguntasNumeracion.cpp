// Running numbers of questions and groups in survey order, numbered texts, and date formats.
#include "document/Preguntas.h"

#include <QSet>

#include "common/platform/PlatformServices.h"
#include "document/QuestionTypes.h"
#include "document/SurveySettings.h"

namespace {}  // namespace

// This caption and the seven after it are functions rather than constants, so LocalText is asked
// at each call and no text is fetched while static objects are being set up.
QString Preguntas::kFechammddyyyy() {
    return LocalText("Preguntas.kFechammddyyyy", "MM/DD/YYYY");
}
QString Preguntas::kFechammddyy() {
    return LocalText("Preguntas.kFechammddyy", "MM/DD/YY");
}
QString Preguntas::kFechaddmmyyyy() {
    return LocalText("Preguntas.kFechaddmmyyyy", "DD/MM/YYYY");
}
QString Preguntas::kFechaddmmyy() {
    return LocalText("Preguntas.kFechaddmmyy", "DD/MM/YY");
}
QString Preguntas::kFechayyyymmdd() {
    return LocalText("Preguntas.kFechayyyymmdd", "YYYY/MM/DD");
}
QString Preguntas::kFechayymmdd() {
    return LocalText("Preguntas.kFechayymmdd", "YY/MM/DD");
}
QString Preguntas::kFechayyyyddmm() {
    return LocalText("Preguntas.kFechayyyyddmm", "YYYY/DD/MM");
}
QString Preguntas::kFechayyddmm() {
    return LocalText("Preguntas.kFechayyddmm", "YY/DD/MM");
}

bool Preguntas::NumeracionActiva() {
    // The record's own reading: the settings window, the generated survey and the reports number
    // alike whatever text the document holds.
    return SurveySettings::ReadSurvey(DBLite).preguntasEnumeradas;
}

// With 3 and "Edad" the result is "3) Edad". The 0 that ObtenerAutoNumero returns for a question
// the walk never meets leaves the text bare.
QString Preguntas::Numerado(int numero, const QString& texto) {
    // An item outside the survey order has no number to show.
    if (numero <= 0) {
        return texto;
    }
    return QString::number(numero) + QStringLiteral(") ") + texto;
}

// Goes through the pages by orden and, within each, the questions by orden, handing visita the
// number before the group of the question is looked up. Take A, then B and C of one group, then D:
// A gets 1, B gets 2, and C and D both get 3. So the number of a group is the one given to its
// first member, and a later member is visited with the number of the item that follows.
void Preguntas::RecorrerNumeracion(const std::function<bool(int pagid, int preid, int numero)>& visita) {
    QSet<int> gruposContados;
    // Set once for the whole survey, so the count runs on from one page to the next instead of
    // starting again.
    int contador = 1;
    auto paginas = Seleccionar(QStringLiteral("SELECT pagid FROM pagddatos ORDER BY orden asc"),
                               QStringLiteral("c6m70q1"));
    // A null result skips the loop, so visita is not called at all and callers keep their starting
    // values.
    for (; paginas && !paginas->EndOfFile(); paginas->MoveNext()) {
        const int pagid = paginas->Field(QStringLiteral("pagid")).IntegerValue();
        auto preguntas =
            Seleccionar(QStringLiteral("SELECT preid FROM preddatos WHERE pagid = ") +
                            QString::number(paginas->Field(QStringLiteral("pagid")).Int64Value()) +
                            QStringLiteral(" ORDER BY orden asc"),
                        QStringLiteral("c6m70q2"));
        for (; preguntas && !preguntas->EndOfFile(); preguntas->MoveNext()) {
            const int preid = preguntas->Field(QStringLiteral("preid")).IntegerValue();
            // A false from visita ends the whole walk, not just this page, and spares the group
            // queries of the questions left.
            if (!visita(pagid, preid, contador)) {
                return;
            }
            // A question with no row in predmatriz stands alone and uses up a number of its own.
            // For one in a group, only the first row found decides which group it is.
            auto grupo = Seleccionar(
                QStringLiteral("SELECT matid FROM predmatriz WHERE preid= ") + QString::number(preid),
                QStringLiteral("c6m70q3"));
            if (grupo && !grupo->EndOfFile()) {
                const int matid = grupo->Field(QStringLiteral("matid")).IntegerValue();
                if (gruposContados.contains(matid)) {
                    // Cancels the increment below, so a group uses one number however many rows it
                    // has. The set spans all pages, so members of one group still count once when
                    // other questions or pages lie between them.
                    --contador;
                } else {
                    gruposContados.insert(matid);
                }
            }
            ++contador;
        }
    }
}

// The id is a preid when esPregunta is true and a matid otherwise. A group is first turned into
// one of its questions, and then both cases share the same walk. The result is kPreguntaNoValida
// when there is no question to look for, and 0 when the walk ends without meeting it.
int Preguntas::ObtenerAutoNumero(int id, bool esPregunta) {
    int objetivo = id;
    if (!esPregunta) {
        // A group counts where its first row stands in the grid, the same member through which
        // the group reader numbers it; a member stored first but shown later would give the group
        // the number of the item after it.
        auto rows =
            Seleccionar(QStringLiteral("SELECT predmatriz.preid as preid FROM predmatriz, preddatos WHERE "
                                       "predmatriz.preid = preddatos.preid And predmatriz.matid = ") +
                            QString::number(id) + QStringLiteral(" ORDER BY preddatos.orden asc LIMIT 1"),
                        QStringLiteral("c6m70q4"));
        // A group with no questions gives 0 here and leaves through the check below, before any
        // walk.
        objetivo = rows && !rows->EndOfFile() ? rows->Field(QStringLiteral("preid")).IntegerValue() : 0;
    }
    if (objetivo <= 0) {
        return kPreguntaNoValida;
    }
    // 0 can stand for "not found yet" because the count starts at 1 and a decrement is always
    // followed by an increment, so no visit gets a number below 1.
    int encontrado = 0;
    RecorrerNumeracion([&](int, int preid, int numero) {
        if (preid == objetivo) {
            encontrado = numero;
        }
        // Stays true until the number is found, then stops the walk at that question.
        return encontrado == 0;
    });
    return encontrado;
}

// Collects the numbers of a page in one walk, keyed by preid, where calling ObtenerAutoNumero for
// each question would walk the survey again each time. Later members of a group are in the result
// too, with the number of the item after them.
QHash<int, int> Preguntas::AutoNumerosDePagina(int pagid) {
    QHash<int, int> numeros;
    // Tells pages before the wanted one from pages after it. For the second of three pages, visits
    // on the first return true and go on, and the first visit on the third returns false. If the
    // page has no questions this stays false, the walk runs to the end and the result is empty.
    bool enPagina = false;
    RecorrerNumeracion([&](int pagina, int preid, int numero) {
        if (pagina != pagid) {
            // The walk ends once it has passed the page.
            return !enPagina;
        }
        enPagina = true;
        numeros.insert(preid, numero);
        return true;
    });
    return numeros;
}

QString Preguntas::ObtenerPregunta(int preid, bool conNumero) {
    if (preid <= 0) {
        return {};
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT pregunta, tipid FROM preddatos WHERE preid= ") + QString::number(preid),
        QStringLiteral("c6m78q1"));
    if (!rows || rows->EndOfFile()) {
        return {};
    }
    const QString texto = rows->Field(QStringLiteral("pregunta")).StringValue();
    const int tipid = rows->Field(QStringLiteral("tipid")).IntegerValue();
    // Rows of a matrix or ranking group never carry a number: the group's name does.
    if (!conNumero || QuestionTypes::EsGrupo(tipid) || !NumeracionActiva()) {
        return texto;
    }
    return Numerado(ObtenerAutoNumero(preid, true), texto);
}

QString Preguntas::ObtenerNombreMatriz(int matid, bool conNumero) {
    if (matid <= 0) {
        return {};
    }
    auto rows = Seleccionar(
        QStringLiteral("SELECT nombre FROM predmatriznombre WHERE matid= ") + QString::number(matid),
        QStringLiteral("c6m76q1"));
    if (!rows || rows->EndOfFile()) {
        return {};
    }
    const QString nombre = rows->Field(QStringLiteral("nombre")).StringValue();
    if (!conNumero || !NumeracionActiva()) {
        return nombre;
    }
    // Passing false makes ObtenerAutoNumero read matid as a group and number it by its first row.
    return Numerado(ObtenerAutoNumero(matid, false), nombre);
}

// Returns how many formats were put in the list, or -1 when the table gives no rows. Rows that all
// have ids outside 1 to 6 give 0 and an empty list, so 0 and -1 are different answers.
int Preguntas::ObtenerFormatoID(QList<int>& forids) {
    forids.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT forid FROM forcfecha ORDER BY forid asc"),
                            QStringLiteral("c6m61q1"));
    if (!rows || rows->EndOfFile()) {
        return -1;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        // The day-before-month forms after the year are kept for old questions, not offered.
        const int forid = rows->Field(QStringLiteral("forid")).IntegerValue();
        if (forid >= 1 && forid <= 6) {
            forids.append(forid);
        }
    }
    return static_cast<int>(forids.size());
}

QString Preguntas::ObtenerFormatoFecha(int forid) {
    auto rows = Seleccionar(
        QStringLiteral("SELECT tipoformato FROM forcfecha WHERE forid= ") + QString::number(forid),
        QStringLiteral("c6m62q1"));
    if (!rows || rows->EndOfFile()) {
        return {};
    }
    // Holds pointers to the caption functions, not their texts. The table is built once, yet
    // LocalText still runs at each lookup.
    static const struct {
        const char* formato;
        QString (*caption)();
    } kFormatos[] = {
        {"mmddyyyy", &Preguntas::kFechammddyyyy}, {"mmddyy", &Preguntas::kFechammddyy},
        {"ddmmyyyy", &Preguntas::kFechaddmmyyyy}, {"ddmmyy", &Preguntas::kFechaddmmyy},
        {"yyyymmdd", &Preguntas::kFechayyyymmdd}, {"yymmdd", &Preguntas::kFechayymmdd},
        {"yyyyddmm", &Preguntas::kFechayyyyddmm}, {"yyddmm", &Preguntas::kFechayyddmm},
    };
    const QString formato = rows->Field(QStringLiteral("tipoformato")).StringValue();
    for (const auto& f : kFormatos) {
        // The match is exact and case matters: "ddmmyy" gives the DD/MM/YY caption, while "DDMMYY"
        // falls through to the empty result.
        if (formato == QLatin1String(f.formato)) {
            return f.caption();
        }
    }
    return {};
}
