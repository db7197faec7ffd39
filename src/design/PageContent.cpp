/*
 * Reads pages and questions from the survey document and turns them into texts ready to be laid
 * out. Page fields come through a dictionary, question rows as records, and both kinds of text are
 * trimmed together with their style runs. For a required question a caption is built as well: each
 * stored validation row becomes one line, dates are rewritten in the question's own format, and
 * the localized fragments at the end supply the words. Nothing read is kept between calls, so
 * every call queries the database again.
 */
#include "design/PageContent.h"

#include <QDate>

#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"
#include "document/Respuestas.h"

using ModFuncionesGenerales::StyledRun;
using ModFuncionesGenerales::ValorDiccionario;

namespace {

// The three readers share one lookup and differ only in the conversion of the value found; keys
// are taken as Latin-1.
QString Text(const Diccionario& datos, const char* key) {
    return ValorDiccionario(datos, QString::fromLatin1(key)).toString();
}
int Number(const Diccionario& datos, const char* key) {
    return FieldValue(ValorDiccionario(datos, QString::fromLatin1(key))).IntegerValue();
}
bool Flag(const Diccionario& datos, const char* key) {
    return FieldValue(ValorDiccionario(datos, QString::fromLatin1(key))).BooleanValue();
}

// Pads with a zero on the left: 5 gives "05", 12 stays "12".
QString TwoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

StyledText StyledText::Stored(const QString& text, const QString& style) {
    return {text, ModFuncionesGenerales::EstiloRuns(text, style)};
}

// The kept part is the half-open range from first to end. In "  Hola " that is 2 to 6, so a run at
// 0 of length 4 is cut to 2 to 4 and ends up at 0 with length 2. A text of blanks alone gives an
// empty text without runs.
StyledText StyledText::Trimmed(const QString& text, const QString& style) {
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace()) {
        ++first;
    }
    qsizetype end = text.size();
    while (end > first && text.at(end - 1).isSpace()) {
        --end;
    }
    StyledText trimmed;
    trimmed.text = text.mid(first, end - first);
    // The runs are computed on the untrimmed text because the stored style counts its positions
    // from there; those wholly inside the removed blanks are dropped.
    for (const StyledRun& run : ModFuncionesGenerales::EstiloRuns(text, style)) {
        const qsizetype start = std::max(run.start, first);
        const qsizetype stop = std::min(run.start + run.length, end);
        if (start < stop) {
            StyledRun kept = run;
            kept.start = start - first;
            kept.length = stop - start;
            trimmed.runs.append(kept);
        }
    }
    return trimmed;
}

PaginaContenido PageContentReader::Pagina(int pagid) const {
    Diccionario datos;
    Paginas(db_).ObtenerDatos(pagid, datos);
    PaginaContenido pagina;
    pagina.pagid = pagid;
    pagina.nombre = Text(datos, "nombre");
    pagina.titulo = Text(datos, "descripcion");
    // One field serves both kinds of page, and "estilo" is read only for the message, since it
    // describes that text and not the address.
    if (Flag(datos, "irurl")) {
        pagina.mensaje = StyledText::Trimmed(Text(datos, "url"), {});
    } else {
        pagina.mensaje = StyledText::Trimmed(Text(datos, "mensaje"), Text(datos, "estilo"));
    }
    pagina.orden = Number(datos, "orden");
    pagina.fin = Number(datos, "fin");
    return pagina;
}

QList<QuestionRecord> PageContentReader::Registros(int pagid) const {
    return Preguntas(db_).RegistrosDePagina(pagid);
}

QHash<int, int> PageContentReader::Numeros(int pagid) const {
    return Preguntas(db_).AutoNumerosDePagina(pagid);
}

PreguntaContenido PageContentReader::Pregunta(int preid, bool captions) const {
    Preguntas preguntas(db_);
    QuestionRecord registro = preguntas.Registro(preid).value_or(QuestionRecord());
    // An id without a row continues with a default record; setting the id here makes the group and
    // validation lookups still use the one asked for.
    registro.preid = preid;
    return Pregunta(registro, preguntas.ObtenerAutoNumero(preid, true), captions);
}

// Text, number and group are filled before the caption is considered, so the early returns below
// still give a usable question. The answer labels are not loaded here; Etiquetas reads them.
PreguntaContenido PageContentReader::Pregunta(const QuestionRecord& registro, int numero,
                                              bool captions) const {
    Preguntas preguntas(db_);
    PreguntaContenido pregunta;
    pregunta.registro = registro;
    pregunta.pregunta = StyledText::Trimmed(registro.pregunta, registro.estilo);
    pregunta.autonumero = QString::number(numero);
    if (QuestionTypes::EsGrupo(registro.tipid)) {
        // A negative result is turned into 0, the value that means no group.
        pregunta.matid = std::max(0, preguntas.ObtenerMatrizID(registro.preid));
    }
    if (!captions || !registro.obligatorio) {
        return pregunta;
    }
    QList<QStringList> rows;
    QStringList lines;
    if (preguntas.ObtenerDatosValidacion(registro.preid, rows) > 0) {
        for (const QStringList& row : rows) {
            const QString line = LineaValidacion(row, registro.atributo.Stored()).trimmed();
            // A row whose code has no caption text gives an empty line, which must not add to the
            // line count.
            if (!line.isEmpty()) {
                lines << line;
            }
        }
    }
    // Without a validation to list, the question's own message is not shown either.
    if (lines.isEmpty()) {
        return pregunta;
    }
    // The "* " stands once, ahead of the first line. Two validations and a message give three
    // lines, and validacionLineas has to grow with each line added to the text.
    pregunta.validacion = QStringLiteral("* ") + lines.join(QLatin1Char('\n'));
    pregunta.validacionLineas = static_cast<int>(lines.size());
    const QString mensaje = registro.mensajeValidacion.trimmed();
    if (!mensaje.isEmpty()) {
        pregunta.validacion +=
            QLatin1Char('\n') + kMensaje() + QStringLiteral(" \"") + mensaje + QLatin1Char('"');
        ++pregunta.validacionLineas;
    }
    return pregunta;
}

// Column 0 holds the code that selects the wording, columns 2 and 3 the lower and upper limits.
// Codes are compared as text, exactly as stored.
QString PageContentReader::LineaValidacion(const QStringList& row, const QString& atributo) const {
    const QString code = row.value(0);
    const bool dates = code == QLatin1String("6");
    // Only code 6 holds dates, so only its limits are converted. A blank limit stays blank after
    // conversion, which the tests in range rely on.
    auto value = [&](int column) {
        const QString stored = row.value(column);
        return dates ? ColocarFormatoFecha(stored, atributo) : stored;
    };
    auto range = [&](const QString& title) {
        const QString lower = value(2);
        const QString upper = value(3);
        // A missing limit changes the wording: 5 and blank read "minimum 5", blank and 10 read
        // "maximum 10", 5 and 10 read "between 5 and 10". Each follows the title.
        if (upper.trimmed().isEmpty()) {
            return title + QLatin1Char(' ') + kMayorQue() + QLatin1Char(' ') + lower;
        }
        if (lower.trimmed().isEmpty()) {
            return title + QLatin1Char(' ') + kMenorQue() + QLatin1Char(' ') + upper;
        }
        return title + QLatin1Char(' ') + kEntre() + QLatin1Char(' ') + lower + QLatin1Char(' ') + kY() +
               QLatin1Char(' ') + upper;
    };
    if (code == QLatin1String("0")) {
        return kValorRequerido();
    }
    if (code == QLatin1String("1")) {
        return range(kRangoCaracteres());
    }
    if (code == QLatin1String("2")) {
        return range(kRangoNumerico());
    }
    if (code == QLatin1String("3")) {
        return range(kRangoCheckBoxes());
    }
    if (code == QLatin1String("4")) {
        return kEmailValido();
    }
    if (code == QLatin1String("5")) {
        // The format shown comes from the question's attribute, not from the validation row.
        return kFormatoFechaValido() + QStringLiteral(" (") +
               Preguntas(db_).ObtenerFormatoFecha(QuestionAttribute::Parse(atributo).DateFormatId()) +
               QLatin1Char(')');
    }
    if (dates) {
        return range(kRangoFecha());
    }
    return {};
}

// Labels follow the order of the ids, one lookup for each. Blank labels are kept, so a position in
// the result still matches its answer.
QStringList PageContentReader::Etiquetas(int preid) const {
    Respuestas respuestas(db_);
    QList<int> ids;
    respuestas.ObtenerRespuestasIDs(preid, ids);
    QStringList labels;
    for (const int resid : ids) {
        labels << respuestas.ObtenerEtiqueta(resid).trimmed();
    }
    return labels;
}

// With format id 3, "2024-03-05" becomes "05/03/2024"; with id 2 it becomes "03/05/24". The second
// argument is attribute text that is parsed for the id. A text with a time after the day does not
// read as a date and comes back as stored.
QString PageContentReader::ColocarFormatoFecha(const QString& sqlDate, const QString& formatId) {
    const QStringList parts = sqlDate.trimmed().split(QLatin1Char('-'));
    const QDate date =
        parts.size() == 3 ? QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt()) : QDate();
    // The empty first entry lets the id index the list directly, from 1 to 8. In the patterns Y is
    // the full year and y its last two digits.
    static const QStringList kFormats = {QString(),
                                         QStringLiteral("M/D/Y"),
                                         QStringLiteral("M/D/y"),
                                         QStringLiteral("D/M/Y"),
                                         QStringLiteral("D/M/y"),
                                         QStringLiteral("Y/M/D"),
                                         QStringLiteral("y/M/D"),
                                         QStringLiteral("Y/D/M"),
                                         QStringLiteral("y/D/M")};
    bool isNumber = false;
    const int id = QuestionAttribute::Parse(formatId).WholeDateFormatId(&isNumber);
    // Tested before the date, so an unknown format gives the empty text even when the stored text
    // is no date.
    if (!isNumber || id < 1 || id >= kFormats.size()) {
        return {};
    }
    if (!date.isValid()) {
        return sqlDate;
    }
    const QString year = QString::number(date.year());
    QString result;
    for (const QChar part : kFormats.at(id)) {
        switch (part.unicode()) {
            case 'D':
                result += TwoDigits(date.day());
                break;
            case 'M':
                result += TwoDigits(date.month());
                break;
            case 'Y':
                result += year;
                break;
            case 'y':
                result += year.right(2);
                break;
            default:
                // Separators are copied as they stand.
                result += part;
        }
    }
    return result;
}

// The texts from here on carry no blanks at their ends: LineaValidacion and Pregunta add the
// spaces between the parts, so a translation with its own would show them doubled.
QString PageContentReader::kValorRequerido() {
    return LocalText("DibujarPagina.kValorRequerido", "Value required");
}
QString PageContentReader::kRangoCaracteres() {
    return LocalText("DibujarPagina.kRangoCaracteres", "Validation by number of characters");
}
QString PageContentReader::kRangoNumerico() {
    return LocalText("DibujarPagina.kRangoNumerico", "Validation by numeric range");
}
QString PageContentReader::kRangoCheckBoxes() {
    return LocalText("DibujarPagina.kRangoCheckBoxes", "Validation by selection range");
}
QString PageContentReader::kEmailValido() {
    return LocalText("DibujarPagina.kEmailValido", "Validation by e-mail address");
}
QString PageContentReader::kFormatoFechaValido() {
    return LocalText("DibujarPagina.kFormatoFechaValido", "Validation by date format");
}
QString PageContentReader::kRangoFecha() {
    return LocalText("DibujarPagina.kRangoFecha", "Validation by date range");
}
QString PageContentReader::kMayorQue() {
    return LocalText("DibujarPagina.kMayorQue", "minimum");
}
QString PageContentReader::kMenorQue() {
    return LocalText("DibujarPagina.kMenorQue", "maximum");
}
QString PageContentReader::kEntre() {
    return LocalText("DibujarPagina.kEntre", "between");
}
QString PageContentReader::kY() {
    return LocalText("DibujarPagina.kY", "and");
}
QString PageContentReader::kMensaje() {
    return LocalText("DibujarPagina.kMensaje", "Message:");
}
