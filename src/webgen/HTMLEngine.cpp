#include "webgen/HTMLEngine.h"

#include <QRegularExpression>

#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "common/text/FolderFileNames.h"
#include "common/text/NamedTextPieces.h"
#include "common/text/StyleStrings.h"
#include "common/text/WebText.h"
#include "document/QuestionAttribute.h"
#include "document/QuestionTypes.h"

using ModFuncionesGenerales::TextoEstiloToHTML;
using QuestionTypes::Tipo;

HTMLEngine::HTMLEngine(Database* database)
    : Paginas(database),
      Preguntas(database),
      Respuestas(database),
      DBSQLite(database),
      Encuesta(database),
      HtmlNumerico(Encuesta.HtmlNumerico()),
      MyReturn(QStringLiteral("\n")) {}

bool HTMLEngine::TieneFecha(int pagid) {
    return Paginas.TieneFecha(pagid);
}

TextEncoding HTMLEngine::OutputEncoding() {
    return gRutinasGlobales::PageEncoding(HtmlNumerico, Encuesta.CualEncoding());
}

QString HTMLEngine::ScriptElement(const QString& fileName) {
    return QStringLiteral("<script src=\"%1/%2\"></script>")
        .arg(gFoldersFilesNames::kFolderName_Resources(), fileName);
}

// ---- Page form ---------------------------------------------------------------------------------

QString HTMLEngine::HTMLPage(int pagid, int posicion, int& contador) {
    const bool numerar = Encuesta.PreguntasEnumeradas();
    bool anyRequired = false;
    Bloque bloque;

    QString html = PaginaHaciaWeb(TextoEstiloToHTML(Paginas.Mensaje(pagid), Paginas.Estilo(pagid))) +
                   QStringLiteral("<br><br>") + MyReturn;
    const int total = Preguntas.Total(pagid);
    for (int k = 1; k <= total; ++k) {
        PreguntaEnPagina pregunta;
        pregunta.preid = Preguntas.PreId(pagid, k);
        pregunta.contador = ++contador;
        pregunta.tipo = Preguntas.TipId(pregunta.preid);
        pregunta.obligatorio = Preguntas.Obligatorio(pregunta.preid);
        pregunta.texto = QuestionText(pregunta, numerar);
        anyRequired = anyRequired || pregunta.obligatorio;
        bool ultimaFila = false;
        html += QuestionHtml(pregunta, numerar, bloque, ultimaFila);
        html += MyReturn;
        if (!QuestionTypes::EsGrupo(pregunta.tipo) || ultimaFila) {
            html += QStringLiteral("<br/><br/>") + MyReturn + MyReturn;
        }
    }
    if (Paginas.Final(pagid)) {
        return html;
    }
    return html + PageFoot(pagid, posicion, anyRequired);
}

QString HTMLEngine::QuestionText(const PreguntaEnPagina& pregunta, bool numerar) {
    const int preid = pregunta.preid;
    const int tipo = pregunta.tipo;
    QString texto = TextoEstiloToHTML(Preguntas.Pregunta(preid), Preguntas.EstiloPregunta(preid));
    if (!QuestionTypes::EsGrupo(tipo) && pregunta.obligatorio) {
        texto += QStringLiteral(" * ");
    }
    // A group's rows carry no number: its title does.
    if (numerar && (QuestionTypes::EsTextoAbierto(tipo) || QuestionTypes::EsSeleccion(tipo) ||
                    QuestionTypes::EsFecha(tipo))) {
        texto = QString::number(Preguntas.ObtenerAutoNumero(preid)) + QStringLiteral(") ") + texto;
    }
    return texto;
}

QString HTMLEngine::QuestionHtml(const PreguntaEnPagina& pregunta, bool numerar, Bloque& bloque,
                                 bool& ultimaFila) {
    const int preid = pregunta.preid;
    const int contador = pregunta.contador;
    const QString& texto = pregunta.texto;
    const int orientacion = Preguntas.Orientacion(preid);
    QStringList ids, etiquetas;
    if (QuestionTypes::TieneListaRespuestas(pregunta.tipo)) {
        Respuestas.Etiquetas(preid, ids, etiquetas);
    }
    switch (QuestionTypes::TipoDe(pregunta.tipo)) {
        case Tipo::Abierta:
            return HTML_P01_Texto(texto, Preguntas.Atributo(preid), contador, orientacion,
                                  Preguntas.MaxLenght(preid)) +
                   MyReturn;
        case Tipo::AreaTexto:
            return HTML_P02_TextoMultiple(texto, Preguntas.Atributo(preid), contador, orientacion) + MyReturn;
        case Tipo::SimpleColumna:
            return HTML_P03_RadioColumna(texto, ids, etiquetas, Preguntas.Atributo(preid), contador,
                                         orientacion) +
                   MyReturn;
        case Tipo::SimpleFila:
            return HTML_P04_RadioFila(texto, ids, etiquetas, Preguntas.Atributo(preid), contador,
                                      orientacion) +
                   MyReturn;
        case Tipo::Menu:
            return HTML_P05_PopupMenu(texto, ids, etiquetas, contador, orientacion) + MyReturn;
        case Tipo::MultipleColumna:
            return HTML_P06_CheckboxColumna(texto, ids, etiquetas, Preguntas.Atributo(preid), contador,
                                            orientacion) +
                   MyReturn;
        case Tipo::MultipleFila:
            return HTML_P07_CheckboxFila(texto, ids, etiquetas, Preguntas.Atributo(preid), contador,
                                         orientacion) +
                   MyReturn;
        case Tipo::Lista:
            return HTML_P08_Listbox(texto, ids, etiquetas, contador, orientacion) + MyReturn;
        case Tipo::FilaMatriz:
        case Tipo::FilaClasificacion:
            return BlockRowHtml(pregunta, ids, etiquetas, numerar, bloque, ultimaFila);
        case Tipo::Fecha:
            return HTML_P11_Date(texto,
                                 Preguntas.FormatoFecha(
                                     QuestionAttribute::Parse(Preguntas.Atributo(preid)).WholeDateFormatId()),
                                 contador, orientacion) +
                   MyReturn;
        default:
            return {};
    }
}

QString HTMLEngine::BlockRowHtml(const PreguntaEnPagina& pregunta, const QStringList& ids,
                                 const QStringList& etiquetas, bool numerar, Bloque& bloque,
                                 bool& ultimaFila) {
    const int preid = pregunta.preid;
    const bool primera = Preguntas.MatIdCual(QStringLiteral("primera"), preid);
    ultimaFila = Preguntas.MatIdCual(QStringLiteral("ultima"), preid);
    bloque.filaImpar = !bloque.filaImpar;
    QString html;
    if (primera) {
        bloque.primeraFila = pregunta.contador;
        const int matid = Preguntas.MatId(preid);
        QString titulo = TextoEstiloToHTML(Preguntas.TituloMatriz(matid), Preguntas.EstiloMatriz(matid));
        if (pregunta.obligatorio) {
            titulo += QStringLiteral(" * ");
        }
        if (numerar) {
            titulo = QString::number(Preguntas.ObtenerAutoNumero(preid)) + QStringLiteral(") ") + titulo;
        }
        html += HTML_P09_p1_Evaluacion(titulo, etiquetas) + MyReturn;
    }
    html += (pregunta.tipo == QuestionTypes::Numero(Tipo::FilaMatriz)
                 ? HTML_P09_p2_Evaluacion(pregunta.texto, ids, etiquetas, pregunta.contador, bloque.filaImpar)
                 : HTML_P09_p2_Clasificacion(pregunta.texto, ids, etiquetas, pregunta.contador,
                                             bloque.filaImpar, bloque.primeraFila)) +
            MyReturn;
    if (ultimaFila) {
        html += HTML_P09_p3_Evaluacion() + MyReturn;
    }
    return html;
}

QString HTMLEngine::PageFoot(int pagid, int posicion, bool anyRequired) {
    QString html;
    if (anyRequired) {
        html += QStringLiteral("<small><cite>* ") +
                WebText(Encuesta.ValorDesdeHTMLTemplate("requiredvalue")) +
                QStringLiteral("</cite></small><br/>") + MyReturn;
    }
    html += QStringLiteral("<div class=\"ovs-buttons\" style=\"text-align:center\">") + MyReturn;
    const QString ending =
        anyRequired ? QStringLiteral("onclick=\"return SetDoNotValidate();\" />") : QStringLiteral("/>");
    const bool firstPage = pagid == Paginas.PagId(1);
    if (!firstPage && Encuesta.BotonBack()) {
        html += QStringLiteral("<input type=\"submit\" name=\"volver\" class=\"submit\" value=\"Back\" ") +
                ending + MyReturn;
    }
    if (!firstPage && Encuesta.FiltroInvitaciones() && Encuesta.ContinuarEncuesta()) {
        html += QStringLiteral(
                    "<input type=\"submit\" name=\"guardar\" class=\"submit\" "
                    "value=\"Save &amp; Continue Later\" ") +
                ending + MyReturn;
    }
    html += QStringLiteral("<input type=\"submit\" name=\"avanzar\" class=\"submit\" value=\"") +
            AttributeText(Encuesta.ValorDesdeHTMLTemplate("nextbutton")) + QStringLiteral("\">") + MyReturn;
    html += QStringLiteral("<input type=\"hidden\" name=\"frompage\" value=\"") + QString::number(posicion) +
            QStringLiteral("\">") + MyReturn;
    html += QStringLiteral("</div>") + MyReturn;
    return html;
}

QString HTMLEngine::HTMLCalendarFooter(int pagid) {
    if (!TieneFecha(pagid)) {
        return {};
    }
    // The calendar's scripts find the frame by its name, move it beside the button that opened it
    // and give it the page's address of "ipopeng.html".
    return QStringLiteral(
               "<iframe width=\"174\" height=\"189\" name=\"gToday:normal:agenda.js\" "
               "id=\"gToday:normal:agenda.js\" "
               "src=\"%1/ipopeng.html\" title=\"Calendar\" style=\"visibility:visible; z-index:999; "
               "position:absolute; top:-500px; left:-500px; border:0;\"></iframe>")
               .arg(gFoldersFilesNames::kFolderName_Resources()) +
           MyReturn;
}

// ---- Form module -------------------------------------------------------------------------------

QString HTMLEngine::NowdocEntry(const QString& key, const QString& content, const TextEncoding& encoding) {
    // A nowdoc ends at the first line that starts with its marker: pick one that stands nowhere in
    // the form, neither in its text nor in the bytes the text becomes.
    const QByteArray bytes = encoding.Encode(content);
    QString marker = QStringLiteral("EOS");
    for (int n = 1; content.contains(marker) || bytes.contains(marker.toLatin1()); ++n) {
        marker = QStringLiteral("EOS_") + QString::number(n);
    }
    return QStringLiteral("$SurveyHTMLForm[%1] = <<<'%2'\n%3%2;\n\n").arg(key, marker, content);
}

QString HTMLEngine::FieldsEntry(int posicion, const QString& form, const TextEncoding& encoding) {
    // The survey script's own search, over the bytes it reads: each byte one character, so that
    // no byte of a character of the page's encoding is taken for a letter or a blank.
    static const QRegularExpression field(QStringLiteral("\\bname\\s*=\\s*\"(q[0-9]+(?:_extra)?)(\\[\\])?\""),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    QHash<QString, bool> lists;
    for (auto found = field.globalMatch(QString::fromLatin1(encoding.Encode(form))); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QString name = match.captured(1).toLower();
        if (!lists.contains(name)) {
            names << name;
        }
        lists[name] = match.capturedLength(2) > 0;
    }
    QStringList entries;
    for (const QString& name : names) {
        entries << QStringLiteral("'%1' => %2")
                       .arg(name, lists.value(name) ? QStringLiteral("true") : QStringLiteral("false"));
    }
    return QStringLiteral("$SurveyHTMLFields[%1] = array(%2);\n")
        .arg(posicion)
        .arg(entries.join(QStringLiteral(", ")));
}

QString HTMLEngine::CrearHTMLModulo() {
    const QString action = AttributeText(Encuesta.NombreArchivo(), 1);
    const TextEncoding encoding = OutputEncoding();
    QString text = QStringLiteral("<?PHP") + MyReturn;
    QString fields;
    int contador = 0;
    const int total = Paginas.Total();
    for (int i = 1; i <= total; ++i) {
        const int pagid = Paginas.PagId(i);
        QString form = QStringLiteral("<form name=\"zuzidarivedud\" action=\"") + action +
                       QStringLiteral("\" method=\"post\"");
        // A page in another encoding posts UTF-8, which holds every character typed: from its own
        // encoding a browser would send the characters it lacks as references, and those read the
        // same as a reference typed by hand. The form names what it posted in ("_charset_"), so
        // the script tells its posts from those of a page written before.
        if (!encoding.IsUtf8()) {
            form += QStringLiteral(" accept-charset=\"UTF-8\"");
        }
        if (Paginas.Obligatorio(pagid)) {
            form +=
                QStringLiteral(" onsubmit=\"return check_form(") + QString::number(i) + QStringLiteral(")\"");
        }
        form += QStringLiteral(">") + MyReturn;
        if (!encoding.IsUtf8()) {
            form += QStringLiteral("<input type=\"hidden\" name=\"_charset_\">") + MyReturn;
        }
        form +=
            HTMLPage(pagid, i, contador) + QStringLiteral("</form>") + MyReturn + HTMLCalendarFooter(pagid);
        text += NowdocEntry(QString::number(i), form, encoding);
        fields += FieldsEntry(i, form, encoding);
    }
    // The lists follow the forms: a module read as text is searched for its forms alone.
    text += fields + MyReturn;
    if (Encuesta.FiltroInvitaciones()) {
        text += InvitationForms(action, encoding);
    }
    return text + QStringLiteral("?>");
}

QString HTMLEngine::kMensajeContinuarDespuesDefecto() {
    return LocalText("HTMLEngine.kMensajeContinuarDespuesDefecto",
                     "Your answers so far have been saved. To continue the survey later, open the link in "
                     "your invitation e-mail again, or open this survey's address and enter your invitation "
                     "code.");
}

QString HTMLEngine::InvitationForms(const QString& action, const TextEncoding& encoding) {
    // Invitation texts become numeric references whatever the survey's encoding setting.
    const QString enterCode = WebText(Encuesta.FiltroInvitacionesMensajeIngreseCodigo(), 1);
    // A respondent who saved is told at least that the answers were kept and how to come back.
    QString savedForLater = Encuesta.FiltroInvitacionesMensajeContinueDespues();
    if (savedForLater.trimmed().isEmpty()) {
        savedForLater = kMensajeContinuarDespuesDefecto();
    }
    const QString codeTag = WebText(Encuesta.FiltroInvitacionesEtiquetaCodigo(), 1);
    const struct {
        const char* key;
        const char* piece;
        QList<QPair<QString, QString>> values;
    } forms[] = {
        {"'inva'",
         "html_invitation_insertcode",
         {{"%%InvitationEnterCode%%", enterCode},
          {"%%InvitationCodeTag%%", codeTag},
          {"%%ScriptName%%", action}}},
        {"'invb'",
         "html_invitation_invalidcode",
         {{"%%InvitationEnterCode%%", enterCode},
          {"%%InvitationCodeError%%", WebText(Encuesta.FiltroInvitacionesMensajeErrorCodigo(), 1)},
          {"%%InvitationCodeTag%%", codeTag},
          {"%%ScriptName%%", action}}},
        {"'invc'",
         "html_invitation_notagain",
         {{"%%InvitationNotAgain%%", WebText(Encuesta.FiltroInvitacionesMensajeYaParticipo(), 1)}}},
        {"'invd'",
         "html_invitation_continuelater",
         {{"%%InvitationContinueSurveyLater%%", WebText(savedForLater, 1)}}},
    };
    QString text;
    for (const auto& form : forms) {
        QString piece = ModFuncionesOV::FilterMasterComment(QLatin1String(form.piece));
        for (const auto& [placeholder, value] : form.values) {
            piece.replace(placeholder, value);
        }
        text += NowdocEntry(QLatin1String(form.key), piece + MyReturn, encoding);
    }
    return text;
}

// ---- Preview -----------------------------------------------------------------------------------

QString HTMLEngine::CrearHTMLPreview(int pagid) {
    QString page = Encuesta.PlantillaHTML();
    if (page.isEmpty()) {
        return {};
    }
    PreviewHTMLOnLoad.clear();
    int contador = 0;
    // No action: the preview page has no script to post to.
    const QString form = QStringLiteral("<form name=\"zuzidarivedud\" method=\"post\">") + MyReturn +
                         HTMLPage(pagid, 0, contador) + QStringLiteral("</form>") + MyReturn +
                         HTMLCalendarFooter(pagid);
    const auto fill = [&page](const char* placeholder, const QString& value) {
        page.replace(QLatin1String(placeholder), value, Qt::CaseInsensitive);
    };
    fill("%%OVS_PageTitle%%", WebText(Paginas.Titulo(pagid)));
    // The served page loads its scripts here; so must the preview, or a ranking's buttons and the
    // buttons of a page with required questions call functions that are not there.
    QString scripts;
    if (Paginas.NeedsCheckScript(pagid)) {
        scripts += ScriptElement(gFoldersFilesNames::kFileName_SurveyValidationsJS());
    }
    if (TieneFecha(pagid)) {
        scripts += ScriptElement(gFoldersFilesNames::kFileName_CalendarJS());
    }
    fill("%%OVS_JSValidation%%", scripts);
    fill("%%OVS_ProgressBar%%", {});
    fill("%%OVS_ValidationErrors%%", {});
    fill("%%OVS_JSOnLoad%%", QStringLiteral(" onload=\"") + PreviewHTMLOnLoad + QStringLiteral("\""));
    fill("%%OVS_PageSurvey%%", form);

    static const QRegularExpression marker(
        QStringLiteral("value\\s*=\\s*\"#[^#]*#\"\\s*|#value:[^#]*#|#checked:[^#]*#|#selected:[^#]*#"));
    qsizetype from = 0;
    for (QRegularExpressionMatch match = marker.match(page); match.hasMatch();
         match = marker.match(page, from)) {
        from = match.capturedStart();
        page.remove(from, match.capturedLength());
    }
    return page;
}
