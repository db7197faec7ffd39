// The results reports give the figures the results view gives. A survey with a single choice in
// descending value order, a multiple choice, a choice with a text box and a group of its typed
// answers, a matrix and a ranking, with skipped answers: under no filter and under a filter,
// every answer row of the HTML and of the PDF report is the row `ovstool results` prints (the
// view's own table: percentages of the respondents, the view's value order), in its order; the
// skipped row counts what hand SQL counts, only where the view shows one; and the reports' charts
// are the pictures the view's chart code draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "analysis/MatrixResults.h"
#include "analysis/ResultadosPregunta.h"
#include "analysis/clsDatosMatriz.h"
#include "document/Filtros.h"
#include "document/Preguntas.h"
#include "document/Respuestas.h"
#include "document/StructureFixture.h"
#include "export/clsExportar.h"

namespace {

// One row of an answer table: label, percentage, count.
struct Fila {
    QString etiqueta;
    QString porcentaje;
    QString cantidad;
    bool operator==(const Fila&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fila& fila) {
    return out << fila.etiqueta.toStdString() << " | " << fila.porcentaje.toStdString() << " | "
               << fila.cantidad.toStdString();
}

struct Pregunta {
    int preid;
    int tipid;
    QList<int> resids;
};

// Page 1: a single choice, a multiple choice, a choice with a text box; page 3: a matrix of two
// rows and a ranking of two rows; the closing page 2 stays last and empty.
const Pregunta kPreguntas[] = {
    {1, 3, {11, 12, 13}}, {2, 6, {21, 22, 23}}, {3, 4, {31, 32}},  {4, 9, {41, 42}},
    {5, 9, {51, 52}},     {6, 10, {61, 62}},    {7, 10, {71, 72}},
};

class ReportFiguresPeerTest : public OnSurvey {
  protected:
    void SetUp() override {
        OnSurvey::SetUp();
        Sql("UPDATE pagddatos SET orden = 3 WHERE pagid = 2");
        Sql("INSERT INTO pagddatos (pagid, nombre, titulo, mensaje, orden, fin) VALUES (3, 'Groups', '', '', "
            "2, "
            "0)");
        for (const Pregunta& p : kPreguntas) {
            AddQuestion(p.preid, p.preid <= 3 ? 1 : 3, p.tipid);
            for (const int resid : p.resids) {
                Sql(QStringLiteral(
                        "INSERT INTO resddatos (resid, preid, pagid, etiqueta, valor) VALUES (%1, %2, "
                        "1, 'Option %1', %3)")
                        .arg(resid)
                        .arg(p.preid)
                        .arg(resid % 10));
            }
        }
        Sql("UPDATE preddatos SET atributo = '1' WHERE preid = 3");
        Sql("INSERT INTO predmatriznombre (matid, nombre, titulo, estilo) VALUES (1, 'Grid', 'Rate', ''), "
            "(2, 'Rank', 'Order', '')");
        Sql("INSERT INTO predmatriz (preid, matid) VALUES (4, 1), (5, 1), (6, 2), (7, 2)");
        int sreid = 0;
        int sraid = 0;
        for (int r = 1; r <= 10; ++r) {
            Sql(QStringLiteral(
                    "INSERT INTO ovusers VALUES (%1, '10.0.0.%1', 'h', 'c', '2024-05-01 08:30:00')")
                    .arg(r));
            const auto answer = [&](int preid, int resid, const QString& typed = {}) {
                Sql(QStringLiteral("INSERT INTO ovanswers VALUES (%1, %2, %3, %4)")
                        .arg(++sreid)
                        .arg(r)
                        .arg(preid)
                        .arg(resid));
                if (!typed.isEmpty()) {
                    Sql(QStringLiteral("INSERT INTO ovextras VALUES (%1, %2, '%3')")
                            .arg(++sraid)
                            .arg(sreid)
                            .arg(typed));
                }
            };
            answer(1, r % 4 == 0 ? 0 : (r <= 2 ? 11 : r <= 5 ? 12 : 13));
            const QList<int> ticks = {r % 2 == 0 ? 21 : 0, r % 3 == 0 ? 22 : 0,
                                      r % 5 == 0 || r == 3 ? 23 : 0};
            bool any = false;
            for (const int tick : ticks) {
                if (tick != 0) {
                    answer(2, tick);
                    any = true;
                }
            }
            if (!any) {
                answer(2, 0);
            }
            answer(3, r % 2 == 1 ? 31 : 32,
                   r % 2 == 0 && r <= 6 ? QStringLiteral("other %1").arg(r) : QString());
            answer(4, r == 5 ? 0 : 41 + r % 2);
            answer(5, r == 9 ? 0 : (r <= 3 ? 51 : 52));
            answer(6, r == 10 ? 0 : (r % 3 == 0 ? 62 : 61));
            answer(7, r == 10 ? 0 : (r % 3 == 0 ? 71 : 72));
        }
        ASSERT_EQ(Respuestas(&db).LlenarResumenRespuesta(), 0);
        // Respondents 2 and 4 typed answers that are grouped; respondent 6's stays on its own.
        Respuestas respuestas(&db);
        respuestas.InsertarGrupoExistente({1, 2}, respuestas.CrearGrupo("Grouped others"));
        // The single choice shows the largest count first.
        Preguntas preguntas(&db);
        clsDatosPregunta datos;
        preguntas.ObtenerDatos(1, datos);
        preguntas.ActualizarFormatoValoresGrafico(1, "cantidad");
        preguntas.ActualizarOrdenValoresGrafico(1, "descendente");
        // The filter of those who chose Option 31.
        filter = Filtros(&db).Insertar("Box A", {Filtros::kRespuesta}, {"="}, {"31"});
        ASSERT_EQ(Filtros(&db).LlenarResumenRespuesta(filter), 0);
        document.SetModified(true);
        ASSERT_TRUE(document.Save().Written());
    }

    ProgramRun Tool(const QString& program, const QStringList& args) {
        ProgramRun run = RunProgram(program, args);
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.err.toStdString();
        return run;
    }

    // What `ovstool results` prints, by question.
    QMap<int, QList<Fila>> ViewRows(int filid) {
        QStringList args = {"results", path};
        if (filid > 0) {
            args << "--filter" << QString::number(filid);
        }
        QMap<int, QList<Fila>> rows;
        int preid = 0;
        for (const QString& line : Tool(OvstoolPath(), args).out.split('\n', Qt::SkipEmptyParts)) {
            static const QRegularExpression heading("^question (\\d+): ");
            if (const auto m = heading.match(line); m.hasMatch()) {
                preid = m.captured(1).toInt();
                rows[preid];
                continue;
            }
            const QStringList cells = line.split('\t');
            if (cells.size() == 4) {
                rows[preid].append({cells.at(3), cells.at(2), cells.at(1)});
            }
        }
        return rows;
    }

    // The skipped count the view shows: radio buttons, popup menus, matrix and ranking rows.
    int Skipped(int preid, int filid) {
        const int tipid =
            One(QStringLiteral("SELECT tipid FROM preddatos WHERE preid = %1").arg(preid)).toInt();
        if (!ResultadosPregunta::CuentaSkipped(tipid)) {
            return 0;
        }
        const QString table =
            filid > 0 ? QStringLiteral("ovanswers_%1").arg(filid) : QStringLiteral("ovanswers");
        return One(QStringLiteral("SELECT count(*) FROM %1 WHERE preid = %2 AND resid = 0")
                       .arg(table)
                       .arg(preid))
            .toInt();
    }

    // The answer rows of a question's block in the HTML report, and its skipped row's count
    // (0 when it has none).
    static QList<Fila> HtmlRows(const QString& html, int preid, int* skipped) {
        const qsizetype start = html.indexOf(QStringLiteral("<a id=\"p%1\">").arg(preid));
        EXPECT_GE(start, 0) << preid;
        const qsizetype end = html.indexOf("</table>", start);
        const QStringList lines = html.mid(start, end - start).split('\n');
        QList<Fila> rows;
        *skipped = 0;
        static const QRegularExpression cell("^<td(?: class=\"n\")?>(.*)</td>$");
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines.at(i) == "<td colspan=\"2\">[Skipped]</td>") {
                *skipped = lines.value(i + 1).section('[', 1).section(']', 0, 0).toInt();
            }
            if (lines.at(i) != "<tr>" || lines.value(i + 4) != "</tr>") {
                continue;
            }
            const QString label = cell.match(lines.at(i + 1)).captured(1);
            if (label.startsWith("&nbsp;") || label.startsWith("<strong>")) {
                continue;  // the header row and the rows under the folder row
            }
            rows.append(
                {label, cell.match(lines.at(i + 2)).captured(1), cell.match(lines.at(i + 3)).captured(1)});
        }
        return rows;
    }

    // The first page of each outline entry, by title, all levels.
    static void Pages(const QJsonArray& items, QMap<QString, int>& pages) {
        for (const QJsonValue& item : items) {
            const QJsonObject entry = item.toObject();
            pages.insert(entry.value("title").toString(), entry.value("destpageposfrom1").toInt());
            Pages(entry.value("kids").toArray(), pages);
        }
    }

    // Checks both reports under the filter against the view's rows.
    void CheckReports(int filid) {
        const QMap<int, QList<Fila>> view = ViewRows(filid);
        ASSERT_EQ(view.size(), 7);
        const QString suffix = QString::number(filid);
        const QString html = folder.file("report" + suffix + ".html");
        const QString pdf = folder.file("report" + suffix + ".pdf");
        QStringList filterArgs;
        if (filid > 0) {
            filterArgs << "--filter" << suffix;
        }
        Tool(OvstoolPath(), QStringList({"export", "html", path, html}) + filterArgs);
        Tool(OvstoolPath(), QStringList({"export", "pdf", path, pdf}) + filterArgs);
        const QString text = QString::fromUtf8(FileBytes(html));
        QMap<QString, int> pages;
        Pages(QJsonDocument::fromJson(Tool("qpdf", {"--json", "--json-key=outlines", pdf}).outBytes)
                  .object()
                  .value("outlines")
                  .toArray(),
              pages);
        for (auto it = view.cbegin(); it != view.cend(); ++it) {
            const int preid = it.key();
            const int skipped = Skipped(preid, filid);
            int htmlSkipped = -1;
            EXPECT_EQ(HtmlRows(text, preid, &htmlSkipped), it.value())
                << "question " << preid << " filter " << filid;
            EXPECT_EQ(htmlSkipped, skipped) << "question " << preid << " filter " << filid;
            // The PDF: the question's first page holds the same rows, in the same order.
            const int page = pages.value(QStringLiteral("Question %1").arg(preid));
            ASSERT_GT(page, 0) << preid;
            const QString pageText =
                Tool("pdftotext", {"-layout", "-enc", "UTF-8", "-f", QString::number(page), "-l",
                                   QString::number(page), pdf, "-"})
                    .out;
            qsizetype at = 0;
            for (const Fila& fila : it.value()) {
                const QRegularExpression line(QStringLiteral("(?m)^\\s*%1\\s+%2\\s+%3\\s*$")
                                                  .arg(QRegularExpression::escape(fila.etiqueta),
                                                       QRegularExpression::escape(fila.porcentaje),
                                                       QRegularExpression::escape(fila.cantidad)));
                const QRegularExpressionMatch m = line.match(pageText, at);
                EXPECT_TRUE(m.hasMatch())
                    << "question " << preid << " filter " << filid << ": " << fila << "\n"
                    << pageText.toStdString();
                at = m.hasMatch() ? m.capturedEnd() : at;
            }
            const QRegularExpression skippedLine(
                QStringLiteral("(?m)^\\s*\\[Skipped\\]\\s+\\[%1\\]\\s*$").arg(skipped));
            EXPECT_EQ(skippedLine.match(pageText).hasMatch(), skipped > 0) << preid << "\n"
                                                                           << pageText.toStdString();
        }
    }

    int filter = 0;
};

TEST_F(ReportFiguresPeerTest, ReportsShowTheViewsRowsWithAndWithoutAFilter) {
    // The figures the view's table has, written out by hand for two of the questions: the
    // single choice largest first, the multiple choice as shares of the ten respondents.
    const QMap<int, QList<Fila>> all = ViewRows(0);
    EXPECT_EQ(
        all.value(1),
        (QList<Fila>{{"Option 13", "40.00", "4"}, {"Option 11", "20.00", "2"}, {"Option 12", "20.00", "2"}}));
    EXPECT_EQ(
        all.value(2),
        (QList<Fila>{{"Option 21", "50.00", "5"}, {"Option 22", "30.00", "3"}, {"Option 23", "30.00", "3"}}));
    CheckReports(0);
    CheckReports(filter);
}

TEST_F(ReportFiguresPeerTest, ReportChartsAreTheViewsCharts) {
    const QString out = folder.file("charts.html");
    OpcionesExportar opciones;
    opciones.myFile = out;
    opciones.formatoDecimales = "#.00";
    clsExportar job(&db, ExportKinds::Tipo::HtmlResultados, opciones);
    ASSERT_EQ(Job::RunToEnd(job).code, clsExportar::kTerminado);
    const ResultadosPregunta::ColoresFondo fondo = ResultadosPregunta::ColoresFondoPreferencias();
    for (const Pregunta& p : kPreguntas) {
        // As the results view draws the question's chart, at the report's size.
        const clsDatosPregunta pregunta = ResultadosPregunta::CargarPregunta(&db, p.preid);
        clsDatosRespuesta datos;
        ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, 0, datos);
        ResultadosPregunta::OrdenarValores(pregunta.OrdenValores, pregunta.FormatoValores, datos);
        const QImage view =
            ResultadosPregunta::generateChart(pregunta.TipoGrafico, 500, 450, pregunta, datos, "#.00", fondo);
        ASSERT_FALSE(view.isNull()) << p.preid;
        const QImage report(folder.file(QStringLiteral("charts_Images/pre_%1.png").arg(p.preid)));
        EXPECT_EQ(report.convertToFormat(QImage::Format_ARGB32), view.convertToFormat(QImage::Format_ARGB32))
            << p.preid;
    }
    for (const int matid : {1, 2}) {
        clsDatosMatriz matriz;
        matriz.LlenarDatos(&db, matid, 0);
        const QImage view = MatrixResults::Grafico(matriz, 500, 450, "#.00", fondo);
        const QImage report(folder.file(QStringLiteral("charts_Images/mat_%1.png").arg(matid)));
        EXPECT_EQ(report.convertToFormat(QImage::Format_ARGB32), view.convertToFormat(QImage::Format_ARGB32))
            << matid;
    }
}

}  // namespace
