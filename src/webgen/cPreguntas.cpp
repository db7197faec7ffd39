#include "webgen/cPreguntas.h"

#include <QDate>
#include <algorithm>
#include <limits>

#include "common/platform/PlatformServices.h"
#include "document/Preguntas.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionRecords.h"
#include "document/QuestionTypes.h"
#include "webgen/cPaginas.h"

namespace {

// A stored bound as a whole number: the fraction dropped, kept within the 32-bit range.
int Bound(const FieldValue& field) {
    const double value = LeadingNumber(field.StringValue());
    return static_cast<int>(
        std::clamp(value, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

// An SQL date bound as the generated scripts compare dates: year, month, day without separators;
// "0" for a bound that is not set or is no date.
QString DateBound(const QString& stored) {
    if (stored.isEmpty() || stored == QLatin1String("0")) {
        return QStringLiteral("0");
    }
    const QDate date = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return QStringLiteral("0");
    }
    return QString::number(date.year()) + QStringLiteral("%1%2")
                                              .arg(date.month(), 2, 10, QLatin1Char('0'))
                                              .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// 1 only the first is set, 2 only the second, 3 both; the mode as it was when neither is.
void SetMode(int& modo, bool first, bool second) {
    if (first && second) {
        modo = 3;
    } else if (first) {
        modo = 1;
    } else if (second) {
        modo = 2;
    }
}

// Room in a number field for the longest answer that a numeric range between the two stored
// bounds lets through, as the range checks read the bounds: the wider bound with its sign, a
// decimal separator and two decimals. An open end lets numbers of any length through: no limit.
QString NumberFieldLength(const FieldValue& valor1, const FieldValue& valor2) {
    if (valor1.StringValue().isEmpty() || valor2.StringValue().isEmpty()) {
        return {};
    }
    constexpr int kSeparatorAndDecimals = 3;
    const qsizetype widest =
        std::max(QString::number(Bound(valor1)).size(), QString::number(Bound(valor2)).size());
    return QString::number(widest + kSeparatorAndDecimals);
}

}  // namespace

QuestionRecord cPreguntas::Registro(int preid) {
    return DelDocumento([&] { return QuestionRecords(DBSQLite).One(preid).value_or(QuestionRecord()); },
                        kInvalidSQLiteParameter());
}

int cPreguntas::Total(int pagid) {
    return DelDocumento([&] { return Preguntas(DBSQLite).CantidadEnPagina(pagid); },
                        kInvalidSQLiteParameter());
}

int cPreguntas::PagId(int preid) {
    return Registro(preid).pagid;
}

bool cPreguntas::Obligatorio(int preid) {
    return Registro(preid).obligatorio;
}

QString cPreguntas::Atributo(int preid) {
    return Registro(preid).atributo.Stored();
}

QString cPreguntas::Pregunta(int preid) {
    return Registro(preid).pregunta;
}

int cPreguntas::PreId(int pagid, int orden) {
    return DelDocumento([&] { return Preguntas(DBSQLite).PreguntaEnPosicion(pagid, orden); },
                        kInvalidSQLiteParameter());
}

int cPreguntas::TipoLector(const QuestionRecord& registro) {
    using QuestionTypes::Tipo;
    if (registro.tipid != QuestionTypes::Numero(Tipo::Abierta)) {
        return registro.tipid;
    }
    // An open-text box of several lines is written as a text area.
    return QuestionTypes::Numero(registro.atributo.IsTextArea() ? Tipo::AreaTexto : Tipo::Abierta);
}

int cPreguntas::TipId(int preid) {
    return TipoLector(Registro(preid));
}

int cPreguntas::MatId(int preid) {
    const auto rows =
        DBSQLite->Select(QStringLiteral("SELECT matid FROM predmatriz WHERE preid=") + N(preid));
    if (!rows || rows->EndOfFile()) {
        return 0;
    }
    return rows->Field(QStringLiteral("matid")).IntegerValue();
}

int cPreguntas::MatIdTotal(int matid) {
    return Leer(QStringLiteral("SELECT COUNT(*) AS cuantos FROM predmatriz WHERE matid=") + N(matid),
                QStringLiteral("cuantos"), kInvalidSQLiteParameter())
        .IntegerValue();
}

bool cPreguntas::MatIdCual(const QString& cual, int preid) {
    const int matid = MatId(preid);
    const int count = MatIdTotal(matid);
    const QList<QuestionRecord> miembros =
        DelDocumento([&] { return QuestionRecords(DBSQLite).OfGroup(matid); }, kInvalidSQLiteParameter());
    // Its place among the links of its block, in position order; a link whose question is gone
    // still counts, so the last such place belongs to no row.
    int i = 0;
    for (; i < count; ++i) {
        if (i < miembros.size() && miembros.at(i).preid == preid) {
            break;
        }
    }
    if (cual == QLatin1String("primera")) {
        return i == 0;
    }
    return i == count - 1;
}

void cPreguntas::Obligatorios(QList<int>& paginas, QList<int>& indices, QList<int>& preids, QList<int>& tipos,
                              QList<bool>& obligatorios, QList<int>& extras, QStringList& textos) {
    cPaginas pages(DBSQLite);
    const int pageCount = pages.Total();
    int indice = 0;
    for (int j = 1; j <= pageCount; ++j) {
        const int pagid = pages.PagId(j);
        const int questionCount = Total(pagid);
        for (int k = 1; k <= questionCount; ++k) {
            ++indice;
            const int preid = PreId(pagid, k);
            const QuestionRecord registro = Registro(preid);
            if (!registro.obligatorio) {
                continue;
            }
            const int tipo = TipoLector(registro);
            const bool choiceWithBox = QuestionTypes::EsSeleccionEnCasillas(tipo);
            paginas.append(j);
            indices.append(indice);
            preids.append(preid);
            tipos.append(tipo);
            obligatorios.append(true);
            extras.append(choiceWithBox && registro.atributo.HasExtraBox() ? 1 : 0);
            textos.append(registro.pregunta);
        }
    }
}

QString cPreguntas::TituloMatriz(int matid) {
    return Leer(QStringLiteral("SELECT titulo FROM predmatriznombre WHERE matid=") + N(matid),
                QStringLiteral("titulo"), kInvalidSQLiteParameter())
        .StringValue();
}

QString cPreguntas::MensajeValidacion(int preid) {
    return Registro(preid).mensajeValidacion;
}

int cPreguntas::Orientacion(int preid) {
    return Registro(preid).orientacion;
}

std::unique_ptr<RecordSet> cPreguntas::Validacion(int preid, const char* columnas) {
    // A question holds one validation row as the editors write it; where an older document
    // holds more, the first one stored counts, the same on every call.
    return Consultar(
        QStringLiteral("SELECT %1 FROM predvalidacionatributo WHERE preid=").arg(QLatin1String(columnas)) +
            N(preid) + QStringLiteral(" ORDER BY rowid"),
        kInvalidSQLiteParameter());
}

QString cPreguntas::MensajeCantidad(int preid) {
    if (TipId(preid) != QuestionTypes::Numero(QuestionTypes::Tipo::Lista) ||
        !MensajeValidacion(preid).isEmpty()) {
        return {};
    }
    int modo = 0, menor = 0, mayor = 0;
    if (TipoValidacion(preid, modo, menor, mayor) != 3) {
        return {};
    }
    // One pass over the text, so that a question text holding "%2" stays as written.
    const QString pregunta = Pregunta(preid);
    const QString least = QString::number(menor);
    const QString most = QString::number(mayor);
    switch (modo) {
        case 1:
            return LocalText("cPreguntas.kElegirAlMenos", "%1 - Choose at least %2 entries")
                .arg(pregunta, least);
        case 2:
            return LocalText("cPreguntas.kElegirComoMucho", "%1 - Choose at most %2 entries")
                .arg(pregunta, most);
        case 3:
            return LocalText("cPreguntas.kElegirEntre", "%1 - Choose from %2 to %3 entries")
                .arg(pregunta, least, most);
        default:
            return {};
    }
}

int cPreguntas::TipoValidacion(int preid, int& modo, int& menor, int& mayor) {
    const auto row = Validacion(preid, "valid, valor1, valor2");
    const int valid = row->Field(QStringLiteral("valid")).IntegerValue();
    const FieldValue valor1 = row->Field(QStringLiteral("valor1"));
    const FieldValue valor2 = row->Field(QStringLiteral("valor2"));
    if (valid >= 1 && valid <= 3) {
        SetMode(modo, !valor1.StringValue().isEmpty(), !valor2.StringValue().isEmpty());
    }
    menor = Bound(valor1);
    mayor = Bound(valor2);
    return valid;
}

int cPreguntas::IndicePregunta(int preid) {
    cPaginas pages(DBSQLite);
    const int pageCount = pages.Total();
    int count = 0;
    for (int i = 1; i <= pageCount; ++i) {
        const int pagid = pages.PagId(i);
        const int questionCount = Total(pagid);
        for (int j = 1; j <= questionCount; ++j) {
            ++count;
            if (PreId(pagid, j) == preid) {
                return count;
            }
        }
    }
    return count;
}

int cPreguntas::ObtenerAutoNumero(int preid) {
    if (preid <= 0) {
        return -1;
    }
    // The editors number questions the same way; the two must never disagree.
    return Preguntas(DBSQLite).ObtenerAutoNumero(preid, true);
}

QString cPreguntas::EstiloPregunta(int preid) {
    return Registro(preid).estilo;
}

QString cPreguntas::EstiloMatriz(int matid) {
    return Leer(QStringLiteral("SELECT estilo FROM predmatriznombre WHERE matid=") + N(matid),
                QStringLiteral("estilo"), kInvalidSQLiteParameter())
        .StringValue();
}

QString cPreguntas::FormatoFecha(int forid) {
    return Leer(QStringLiteral("SELECT tipoformato FROM forcfecha WHERE forid= ") + N(forid),
                QStringLiteral("tipoformato"), kInvalidSQLiteParameter())
        .StringValue();
}

int cPreguntas::TipoValidacion(int preid, int& modo, QString& desde, QString& hasta) {
    const auto row = Validacion(preid, "valid, valor1, valor2");
    const int valid = row->Field(QStringLiteral("valid")).IntegerValue();
    desde = DateBound(row->Field(QStringLiteral("valor1")).StringValue());
    hasta = DateBound(row->Field(QStringLiteral("valor2")).StringValue());
    if (valid == 6) {
        SetMode(modo, desde != QLatin1String("0"), hasta != QLatin1String("0"));
    }
    return valid;
}

QString cPreguntas::MaxLenght(int preid) {
    const auto row = Validacion(preid, "valid, valor1, valor2");
    const QString valor2 = row->Field(QStringLiteral("valor2")).StringValue();
    switch (row->Field(QStringLiteral("valid")).IntegerValue()) {
        case 1:
            return valor2;
        case 2:
            return NumberFieldLength(row->Field(QStringLiteral("valor1")),
                                     row->Field(QStringLiteral("valor2")));
        case 4:
            return QStringLiteral("384");
        default:
            return {};
    }
}
