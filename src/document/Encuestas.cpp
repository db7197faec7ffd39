/*
 * Reads and writes a survey's settings, its script settings and its HTML template, which are
 * stored as rows of a description and a value. The setters turn each argument into a flag, text or
 * NULL and write it by key, with related keys grouped through AsOneChange. Arguments that can be
 * refused are checked before the first write, so a refused call leaves the document as it was, and
 * the result tells why. Template values are encoded on the way in and decoded on the way out, so
 * the two directions must change together.
 */
#include "document/Encuestas.h"

#include "common/sql/QueryHelpers.h"

#include <QByteArray>

#include "common/platform/PlatformServices.h"
#include "common/text/InputChecks.h"
#include "document/SurveySettings.h"

namespace {

// Both tables keep a key in descripcion and its value in valor, which lets the same WriteKey calls
// serve either one.
const QString kSurveyTable = QStringLiteral("encdatributo");
const QString kScriptTable = QStringLiteral("htmdatributos");
const QString kKeyColumn = QStringLiteral("descripcion");

// The SQL date-time text of a date: the local clock, to the second.
QString SqlDateTime(const QDateTime& date) {
    // An invalid date would give an empty text here, so the callers test isValid() first.
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Template values: standard Base64 in lines of 76 characters.
QString EncodeTemplateValue(const QString& text) {
    constexpr int kLine = 76;
    const QByteArray encoded = text.toUtf8().toBase64();
    QByteArray lines;
    lines.reserve(encoded.size() + encoded.size() / kLine);
    // The break goes before each line but the first, so none trails at the end. For example, 100
    // bytes of UTF-8 become 136 Base64 characters, stored as a line of 76, a break and a line of
    // 60.
    for (qsizetype i = 0; i < encoded.size(); i += kLine) {
        if (i > 0) {
            lines += '\n';
        }
        lines += encoded.mid(i, kLine);
    }
    return QString::fromLatin1(lines);
}

// Reverses EncodeTemplateValue. Line breaks and blanks go first, so a value wrapped at another
// width or with CR LF decodes to the same text.
QString DecodeTemplateValue(const QString& stored) {
    QByteArray base64 = stored.toLatin1();
    base64.replace('\r', QByteArray()).replace('\n', QByteArray()).replace(' ', QByteArray());
    return QString::fromUtf8(QByteArray::fromBase64(base64));
}

// A picture or a byte stream is the package's own default file, which the survey never stores.
QString TemplateValueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::QImage:
        case QMetaType::QPixmap:
        case QMetaType::QByteArray:
            return QString(QLatin1String(""));
        default:
            return value.isValid() && !value.isNull() ? value.toString() : QString(QLatin1String(""));
    }
}

// The survey's texts (the filters' messages and the invitation page's) that ActualizarTexto writes.
const QStringList& TextKeys() {
    static const QStringList keys{
        QStringLiteral("filtroerrorfecha"),           QStringLiteral("filtroerrorcookieip"),
        QStringLiteral("filtromensajeantescampo"),    QStringLiteral("filtromensajeparainvitar"),
        QStringLiteral("filtroerrorlogininvitacion"), QStringLiteral("filtroerrorcontestoinvitacion"),
        QStringLiteral("filtrocontinuesurveydespues")};
    return keys;
}

}  // namespace

// ---- Survey parameters -----------------------------------------------------------------------

QVariant Encuestas::NormalizedSetting(const QString& key, const QString& stored) {
    // A flag already in the program's form comes back unchanged, so NormalizarAjustes finds
    // nothing to rewrite; another spelling is read as a flag and put into that form by Flag.
    if (SurveySettings::FlagKeys().contains(key)) {
        return SurveySettings::IsProgramFlag(stored) ? QVariant(stored)
                                                     : Flag(SurveySettings::ReadFlag(stored));
    }
    if (key == QLatin1String("fechadesde") || key == QLatin1String("fechahasta")) {
        const QString date = SurveySettings::ReadDate(stored);
        // When ReadDate returns an empty text for a value that was not empty, the result is a null
        // QVariant, which NormalizarAjustes stores as NULL. A value that was empty already equals
        // its reading and stays.
        return date == stored || !date.isEmpty() ? QVariant(date) : QVariant();
    }
    return stored;
}

// Brings odd settings into the program's form and returns how many rows it rewrote. Rows are
// updated by encid and not by key, so if a key occurs twice, each row is judged by its own value.
int Encuestas::NormalizarAjustes() {
    // Read first: a document in order is not written to, and holds no write lock for it.
    QList<std::pair<qint64, QVariant>> odd;
    for (auto rows = Seleccionar(QStringLiteral("SELECT encid, descripcion, valor FROM encdatributo"),
                                 QStringLiteral("c2m20q1"));
         !rows->EndOfFile(); rows->MoveNext()) {
        const FieldValue valor = rows->Field(QStringLiteral("valor"));
        // NULL already means no value. Skipping it also keeps a date that an earlier pass cleared
        // from being counted again.
        if (valor.IsNull()) {
            continue;
        }
        const QString stored = valor.StringValue();
        const QVariant normalized =
            NormalizedSetting(rows->Field(QStringLiteral("descripcion")).StringValue(), stored);
        if (normalized.isNull() || normalized.toString() != stored) {
            odd.append({rows->Field(QStringLiteral("encid")).Int64Value(), normalized});
        }
    }
    if (odd.isEmpty()) {
        return 0;
    }
    // The select lives only in the loop above, so it is closed before the table it read is
    // updated.
    AsOneChange([&] {
        for (const auto& [encid, normalized] : odd) {
            Ejecutar(QStringLiteral("UPDATE encdatributo SET valor = ? WHERE encid = ?"),
                     QStringLiteral("c2m20q2"), {normalized, encid});
        }
    });
    return static_cast<int>(odd.size());
}

// Returns 1 only when *fecha was written. The other two codes tell a null pointer from a survey
// without a usable date, so look at the result before using the date.
int Encuestas::ObtenerFechaUltimaSincronizacion(QDateTime* fecha) {
    if (fecha == nullptr) {
        return kSinFecha;
    }
    // A text that is no date is as good as none: the caller's date stays as it was.
    const QString stored = SurveySettings::ReadSurvey(DBLite).fechaUltimaActualizacion;
    if (stored.isEmpty()) {
        return kSinSincronizacion;
    }
    *fecha = SurveySettings::DateOf(stored);
    return 1;
}

// A null or invalid date is refused, as it would otherwise replace the last recorded
// synchronisation with an empty text.
int Encuestas::ActualizarFechaUltimaSincronizacion(const QDateTime* fecha) {
    if (fecha == nullptr || !fecha->isValid()) {
        return kSinFecha;
    }
    WriteSurveyKey("fechaultimaactualizacion", SqlDateTime(*fecha), "c2m19q1");
    return 1;
}

// Rewrites all seven filter keys on each call, so the caller must pass the present value of
// whatever should stay. One message serves both the IP and the cookie filter.
int Encuestas::ActualizarFiltro(bool filtroIP, bool filtroCookie, bool filtroFecha,
                                const QString& mensajeIPCookie, const QDateTime& desde,
                                const QDateTime& hasta, const QString& mensajeFecha) {
    // An invalid date means that this end of the period is open: it is stored as NULL and not
    // refused.
    const QVariant desdeValor = desde.isValid() ? QVariant(SqlDateTime(desde)) : QVariant();
    const QVariant hastaValor = hasta.isValid() ? QVariant(SqlDateTime(hasta)) : QVariant();
    AsOneChange([&] {
        WriteSurveyKey("filtroip", Flag(filtroIP), "c2m3q14");
        WriteSurveyKey("filtrofecha", Flag(filtroFecha), "c2m3q15");
        WriteSurveyKey("filtrocookie", Flag(filtroCookie), "c2m3q16");
        WriteSurveyKey("fechadesde", desdeValor, "c2m3q17");
        WriteSurveyKey("fechahasta", hastaValor, "c2m3q18");
        WriteSurveyKey("filtroerrorfecha", Text(mensajeFecha), "c2m3q19");
        WriteSurveyKey("filtroerrorcookieip", Text(mensajeIPCookie), "c2m3q20");
    });
    return 1;
}

int Encuestas::ActualizarProgreso(bool progreso) {
    WriteSurveyKey("progreso", Flag(progreso), "c2m3q21");
    return 1;
}

// The words that go with the result kNombreArchivoNoValido; the setters return that code and show
// nothing themselves.
QString Encuestas::kmsgNombreArchivoNoValido() {
    return LocalText("Encuestas.kmsgNombreArchivoNoValido",
                     "The script file name must be one file name ending in \".php\", without folders, "
                     "blanks or any of these characters: \" # % < > ? ` ^ { | }");
}

int Encuestas::ActualizarNombreArchivo(const QString& nombreArchivo) {
    if (!ModFuncionesGenerales::IsScriptFileName(nombreArchivo)) {
        return kNombreArchivoNoValido;
    }
    WriteSurveyKey("nombrearchivo", Text(nombreArchivo), "c2m3q22");
    return 1;
}

int Encuestas::ActualizarTextosControles(const QString& nombreArchivo, const QString& botonSiguiente,
                                         const QString& valorRequerido) {
    // Checked before the change begins, so a refused file name also leaves the two other texts
    // unwritten.
    if (!ModFuncionesGenerales::IsScriptFileName(nombreArchivo)) {
        return kNombreArchivoNoValido;
    }
    AsOneChange([&] {
        WriteSurveyKey("nombrearchivo", Text(nombreArchivo), "c2m3q22");
        WriteSurveyKey("botonsiguiente", Text(botonSiguiente), "c2m3q23");
        WriteSurveyKey("valorrequerido", Text(valorRequerido), "c2m3q24");
    });
    return 1;
}

// The id is stored even when usarEncoding is false, so the choice is still there when the encoding
// is turned on again. It is not looked up here: pass one that ObtenerTiposEncoding returned.
int Encuestas::ActualizarEncodings(bool usarEncoding, int endid) {
    AsOneChange([&] {
        WriteSurveyKey("usarencoding", Flag(usarEncoding), "c2m3q25");
        WriteSurveyKey("endid", QString::number(endid), "c2m3q26");
    });
    return 1;
}

int Encuestas::ActualizarTipoInvitacion(bool porInvitacion, const QString& mensajeAntesCampo,
                                        const QString& mensajeParaInvitar, const QString& mensajeErrorLogin,
                                        const QString& mensajeYaContesto,
                                        const QString& mensajeContinuarDespues) {
    AsOneChange([&] {
        WriteSurveyKey("invitacion", Flag(porInvitacion), "c2m3q27");
        WriteSurveyKey("filtroerrorlogininvitacion", Text(mensajeErrorLogin), "c2m3q28");
        WriteSurveyKey("filtroerrorcontestoinvitacion", Text(mensajeYaContesto), "c2m3q29");
        WriteSurveyKey("filtromensajeantescampo", Text(mensajeAntesCampo), "c2m3q30");
        WriteSurveyKey("filtromensajeparainvitar", Text(mensajeParaInvitar), "c2m3q31");
        // Goes through WriteCountedKey, which adds the row to a document that has none for this
        // key.
        WriteCountedKey("filtrocontinuesurveydespues", Text(mensajeContinuarDespues), QString(),
                        QStringLiteral("c2m3q31"), QStringLiteral("c2m3q31-insert"));
    });
    return 1;
}

int Encuestas::ActualizarTipoCuestionario(bool cuestionario) {
    WriteSurveyKey("cuestionario", Flag(cuestionario), "c2m3q32");
    return 1;
}

int Encuestas::ActualizarPreguntasEnumeradas(bool enumeradas) {
    WriteSurveyKey("preguntasenumeradas", Flag(enumeradas), "c2m12q1");
    return 1;
}

int Encuestas::ActualizarContinuarEncuesta(bool continuar) {
    WriteSurveyKey("continuarencuesta", Flag(continuar), "c2m13q1");
    return 1;
}

// A document without the botonback row gets it on the first call, through the insert; later calls
// take the update.
int Encuestas::ActualizarBotonBack(bool botonBack) {
    WriteCountedKey("botonback", Flag(botonBack), QStringLiteral("c2m13q1-botonbackselect"),
                    QStringLiteral("c2m13q1-botonbackupdate"), QStringLiteral("c2m13q1-botonbackinsert"));
    return 1;
}

// Changes one of the listed texts and nothing else. The key becomes part of the SQL text, so the
// list is also what keeps other text out of the statement; a new key must be added to TextKeys()
// first.
int Encuestas::ActualizarTexto(const QString& key, const QString& value) {
    if (!TextKeys().contains(key)) {
        return 0;
    }
    // The key is one of the constants above, never data.
    Ejecutar(QStringLiteral("UPDATE encdatributo SET valor = ? WHERE descripcion = '%1'").arg(key),
             QStringLiteral("c24m2q10"), {Text(value)});
    // Read right after the UPDATE, before another statement changes the count. The result is 0
    // when the document has no row for the key, since none is inserted here; writing the same text
    // again still counts as a change and gives 1.
    return DBLite->Changes() > 0 ? 1 : 0;
}

void Encuestas::WriteSurveyKey(const char* key, const QVariant& value, const char* code) {
    WriteKey(kSurveyTable, kKeyColumn, QString::fromLatin1(key), value, QString::fromLatin1(code));
}

// Counts the rows of the key, then inserts or updates: a count of 0 adds a row, while a count of 2
// updates both rows to the same value. The key goes into the SQL text and must be a constant of
// the program; the value is bound. Each statement has its own code argument, so that an error can
// name the step.
void Encuestas::WriteCountedKey(const char* key, const QVariant& value, const QString& countCode,
                                const QString& updateCode, const QString& insertCode) {
    const QString name = QString::fromLatin1(key);
    auto rows = Seleccionar(
        QStringLiteral("SELECT count(*) AS howmany FROM encdatributo WHERE descripcion = '%1'").arg(name),
        countCode);
    const int howMany = rows->EndOfFile() ? 0 : rows->Field(QStringLiteral("howmany")).IntegerValue();
    // Closes the count's select before the same table is written.
    rows.reset();
    if (howMany < 1) {
        Ejecutar(QStringLiteral("INSERT INTO encdatributo (descripcion, valor) VALUES ('%1', ?)").arg(name),
                 insertCode, {value});
    } else {
        Ejecutar(QStringLiteral("UPDATE encdatributo SET valor = ? WHERE descripcion = '%1'").arg(name),
                 updateCode, {value});
    }
}

// ---- Colours ---------------------------------------------------------------------------------

QString Encuestas::DescomponerColor(const QColor& color) {
    return ModFuncionesGenerales::ColorToString(color);
}

int Encuestas::DescomponerColorPrivado(const QColor& color, QString& texto) {
    texto = DescomponerColor(color);
    return 1;
}

// Goes from text to colour. The helper shares its name with the method above that goes from colour
// to text, so take care not to swap the two.
QColor Encuestas::ComponerColor(const QString& texto) {
    return ModFuncionesGenerales::DescomponerColor(texto);
}

// ---- Script settings and catalogues ----------------------------------------------------------

int Encuestas::ActualizarParametrosPHP(const QString& version, const QString& finDeLinea) {
    // Calls WriteKey directly because these two keys belong to htmdatributos, while WriteSurveyKey
    // writes to encdatributo.
    AsOneChange([&] {
        WriteKey(kScriptTable, kKeyColumn, QStringLiteral("phpversion"), Text(version),
                 QStringLiteral("c2m2q1"));
        WriteKey(kScriptTable, kKeyColumn, QStringLiteral("phpendofline"), Text(finDeLinea),
                 QStringLiteral("c2m2q2"));
    });
    return 1;
}

// Fills two lists that match index by index, ordered by phpid. Earlier contents are dropped first,
// so an empty table leaves both lists empty and returns -1.
int Encuestas::ObtenerVersionPHP(QList<int>& ids, QStringList& versiones) {
    ids.clear();
    versiones.clear();
    auto rows = Seleccionar(QStringLiteral("SELECT * FROM vercphp ORDER BY phpid"), QStringLiteral("c2m9q1"));
    if (rows->EndOfFile()) {
        return -1;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        ids << rows->Field(QStringLiteral("phpid")).IntegerValue();
        versiones << rows->Field(QStringLiteral("version")).StringValue();
    }
    return 1;
}

// Appends to what the lists already hold, unlike ObtenerVersionPHP, so pass them empty. It returns
// 1 even when there are no rows, and the query sets no order: identify an encoding by its id and
// not by its place in the list.
int Encuestas::ObtenerTiposEncoding(QList<int>& ids, QStringList& nombres) {
    auto rows = Seleccionar(QStringLiteral("SELECT * FROM endctipos"), QStringLiteral("c2m8q1"));
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        ids << rows->Field(QStringLiteral("endid")).IntegerValue();
        nombres << rows->Field(QStringLiteral("nombre")).StringValue();
    }
    return 1;
}

QString Encuestas::ClaveMD5() {
    return SurveySettings::ReadControl(DBLite).claveMD5;
}

// ---- HTML template rows ----------------------------------------------------------------------

int Encuestas::BorrarHTMLTemplate() {
    // InsertarHTMLTemplate only adds rows, so a template is replaced by calling this first;
    // otherwise the rows of the old one remain beside the new.
    Ejecutar(QStringLiteral("DELETE FROM htmdtemplate"), QStringLiteral("c1m19q1"));
    return 1;
}

// Stores the template's name in a row of its own and each parameter in another, so three
// parameters make four rows. The name row is marked public, so both readers return it under the
// key 'template'.
int Encuestas::InsertarHTMLTemplate(const QString& nombreTemplate, const QStringList& nombres,
                                    const QVariantList& valores, const QStringList& tipos,
                                    const QList<bool>& privados) {
    if (nombreTemplate.isEmpty()) {
        return kSinNombreTemplate;
    }
    if (nombres.isEmpty()) {
        return kSinParametros;
    }
    // The four arrays describe the parameters index by index; out of step, nothing is stored.
    if (valores.size() != nombres.size() || tipos.size() != nombres.size() ||
        privados.size() != nombres.size()) {
        return kParametrosDesparejos;
    }
    AsOneChange([&] {
        Ejecutar(QStringLiteral("INSERT INTO htmdtemplate(temid, descripcion, valor, privado) "
                                "VALUES(NULL, 'template', ?, 0)"),
                 QStringLiteral("c1m18q2"), {EncodeTemplateValue(nombreTemplate)});
        const QString insert = QStringLiteral(
            "INSERT INTO htmdtemplate(temid, descripcion, valor, privado) VALUES(NULL, ?, ?, ?)");
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            const QString text = TemplateValueText(valores.at(i));
            // A file chooser without text is stored as NULL. That includes one holding a picture
            // or a byte array, since TemplateValueText gives an empty text for those. Other values
            // are encoded: "abc" is stored as "YWJj".
            const bool withoutFile = tipos.at(i) == QLatin1String("fileselect") && text.isEmpty();
            const QVariant valor = withoutFile ? QVariant() : QVariant(EncodeTemplateValue(text));
            Ejecutar(insert, QStringLiteral("c1m18q3"), {Text(nombres.at(i)), valor, privados.at(i) ? 1 : 0});
        }
    });
    return 1;
}

int Encuestas::ObtenerParametrosHTMLTemplatePublicos(Diccionario* parametros) {
    return ReadTemplateRows(parametros, QStringLiteral("SELECT * FROM htmdtemplate WHERE privado = 0"));
}

int Encuestas::ObtenerParametrosHTMLTemplate(Diccionario* parametros) {
    return ReadTemplateRows(parametros, QStringLiteral("SELECT * FROM htmdtemplate"));
}

// Shared by the public and the full read. It adds to the caller's dictionary without clearing it,
// and returns -1 with nothing added when the dictionary is null or there are no rows to give.
int Encuestas::ReadTemplateRows(Diccionario* parametros, const QString& select) {
    if (parametros == nullptr) {
        TellMissingDictionary(QStringLiteral(
            "me estas pasando el diccionario en nil has el new por fuera  OBTENER DATOS ENCUESTA HTML"));
        return -1;
    }
    // Counts the whole table, whatever the select asks for. A table holding private rows alone
    // passes here, and the public read then ends at the check after its select.
    if (QueryHelpers::Int64Of(DBLite, QStringLiteral("SELECT count(*) As cuenta FROM htmdtemplate"),
                              QStringLiteral("c2m17q1")) == 0) {
        return -1;
    }
    auto rows = Seleccionar(select, QStringLiteral("c2m17q2"));
    if (rows->EndOfFile()) {
        return -1;
    }
    for (; !rows->EndOfFile(); rows->MoveNext()) {
        const QString stored = rows->Field(QStringLiteral("valor")).StringValue();
        // An empty stored value becomes an invalid QVariant and not an empty text. A parameter
        // saved with an empty text also comes back this way, because its encoding is empty too.
        parametros->insert(rows->Field(QStringLiteral("descripcion")).StringValue(),
                           stored.isEmpty() ? QVariant() : QVariant(DecodeTemplateValue(stored)));
    }
    return 1;
}
