// A choice's extra box has one reading, the editors' ("0" without it, lines of 1 or more with it),
// in every part of the program that reads it: the generated survey's page, the page picture, the
// results, the delimited-text export and the details reports of what a respondent typed into it.
// A document opened for writing holds its odd settings in the editors' form from then on.
#include <gtest/gtest.h>

#include <QFile>

#include "analysis/ResultadosPregunta.h"
#include "design/PageFixtures.h"
#include "document/ResultsFixture.h"
#include "export/DetailsReader.h"
#include "export/clsExportar.h"
#include "webgen/HTMLEngine.h"
#include "webgen/WebSurveyFixture.h"

namespace {

class ChoiceExtraBox : public WebSurveyFixture {
  protected:
    void SetUp() override {
        WebSurveyFixture::SetUp();
        colour = questions.value(QStringLiteral("Colour"));
        // One respondent chose Blue, the last option, and typed beside it.
        ResultsImport import(&db,
                             {Reply({QStringLiteral("1|10.0.0.1|h|c1|2026-03-01 09:00:00")}), Reply({}),
                              Reply({QStringLiteral("1|1|%1|%2").arg(colour).arg(Answer("Colour/Blue"))}),
                              Reply({QStringLiteral("1|1|Turquoise")})});
        ASSERT_TRUE(import.ImportAll()) << import.Message().toStdString();
    }
    // The survey's pages as generated: whether the first page's Colour (its third field) has its box.
    bool Generated() {
        return HTMLEngine(&db).CrearHTMLModulo().contains(QStringLiteral("name=\"q3_extra\""));
    }
    bool Drawn() {
        DibujarPagina renderer(RealSkin(), std::make_shared<FixedPageMetrics>());
        renderer.SetConexion(&db);
        renderer.SetIDPagina(welcome);
        renderer.SetDimensiones(400, 300);
        QList<int> ids;
        QList<int> heights;
        const auto page = renderer.Pagina(ids, heights, nullptr, false);
        EXPECT_NE(page, nullptr);
        const auto block = page ? Block(*page, static_cast<int>(ids.indexOf(colour))) : nullptr;
        EXPECT_NE(block, nullptr);
        return block != nullptr && Images(*block).join(' ').contains(QStringLiteral("efIzquierdo"));
    }
    // The typed answers the results show beside the question's options.
    QStringList Results() {
        const clsDatosPregunta pregunta = ResultadosPregunta::CargarPregunta(&db, colour);
        clsDatosRespuesta datos;
        ResultadosPregunta::LlenarDatosRespuesta(&db, pregunta, 0, datos);
        return datos.RespuestasAbiertas;
    }
    // The respondents' delimited text.
    QByteArray Exported() {
        OpcionesExportar opciones;
        opciones.separadorCampo = QStringLiteral(",");
        opciones.separadorTexto = QStringLiteral("\"");
        opciones.campoPregunta = CampoPregunta::Nombre;
        opciones.myFile = folder.file(QStringLiteral("out.csv"));
        opciones.myEncoding = TextEncoding::Utf8();
        clsExportar job(&db, ExportKinds::Tipo::Texto, opciones);
        EXPECT_EQ(Job::RunToEnd(job).code, clsExportar::kTerminado);
        QFile file(opciones.myFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The respondent's answer as the details reports show it.
    QString Details() { return DetailsReader(&db, 0).Respuesta(colour, 1, QStringLiteral("\n")); }

    int colour = 0;
};

TEST_F(ChoiceExtraBox, EveryPartReadsAStoredSettingAlike) {
    const struct {
        const char* stored;
        bool box;
    } cases[] = {
        {"0", false},    {" 0", false},  {"0;5", false}, {"", false},     {"abc", false},
        {"-2;5", false}, {"2;30", true}, {"1", true},    {"02;40", true}, {" 3;20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(db.Execute("UPDATE preddatos SET atributo = ? WHERE preid = ?",
                               {QString::fromUtf8(c.stored), colour}));
        EXPECT_EQ(Generated(), c.box);
        EXPECT_EQ(Drawn(), c.box);
        EXPECT_EQ(Results(), c.box ? QStringList{"Turquoise"} : QStringList());
        const QByteArray exported = Exported();
        EXPECT_TRUE(exported.contains(c.box ? "\"Blue : Turquoise\"" : "\"Blue\"")) << exported.toStdString();
        EXPECT_EQ(Details(), c.box ? QStringLiteral("Blue : Turquoise") : QStringLiteral("Blue"));
    }
}

TEST_F(ChoiceExtraBox, ADocumentOpenedForWritingHoldsItsChoicesInTheEditorsForm) {
    const int sports = questions.value(QStringLiteral("Sports"));
    const int name = questions.value(QStringLiteral("Name"));
    Sql(QStringLiteral("UPDATE preddatos SET atributo = ' 0' WHERE preid = %1").arg(colour));
    Sql(QStringLiteral("UPDATE preddatos SET atributo = '02 ;40x' WHERE preid = %1").arg(sports));
    // An open question's box keeps its own readings.
    Sql(QStringLiteral("UPDATE preddatos SET atributo = ' 1;50' WHERE preid = %1").arg(name));
    Save();
    document.Close();
    SurveyDocument again;
    ASSERT_TRUE(again.Open(path));
    const auto stored = [&again](int preid) {
        return Scalar(again.Connection(),
                      QStringLiteral("SELECT atributo FROM preddatos WHERE preid = %1").arg(preid));
    };
    EXPECT_EQ(stored(colour), "0");
    EXPECT_EQ(stored(sports), "2;40");
    EXPECT_EQ(stored(name), " 1;50");
    EXPECT_FALSE(again.IsModified());
}

}  // namespace
