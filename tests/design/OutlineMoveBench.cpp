// Dragging the last page of a 500-page, 5,000-question survey to the top: the move with its
// renumbering and the outline rebuilt as the Design section shows it (every page open: the rows
// read, then the outline list filled), beside the same renumbering written by hand in the sqlite3
// tool on a copy of the file. Prints the times and the ratio; asserts only the page order and the
// rows.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

#include "design/ExpandedStateRecord.h"
#include "design/ModAccionesEsquema.h"
#include "design/OutlineIndex.h"
#include "design/PageFixtures.h"
#include "design/widgets/clsListBoxIndice.h"
#include "document/DocumentFixtures.h"
#include "document/Paginas.h"

namespace {

constexpr int kPages = 500;
constexpr int kQuestionsPerPage = 10;

}  // namespace

// The survey is built, saved and closed first, then copied, so the move in the program and the one
// in the sqlite3 tool start from the same content and neither sees the other's change.
TEST(OutlineMoveBench, LastPageToTheTop) {
    DocumentScope scope;
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("Big.ovs"));
    QList<int> pagids;
    {
        PageSurvey survey(path);
        Database& db = survey.db();
        // Empties the three tables first, so that the inserts below can use page ids 1 to 500 and
        // question ids 1 to 5000 with their positions known in advance.
        ASSERT_TRUE(db.Execute(
            QStringLiteral("delete from pagddatos; delete from preddatos; delete from resddatos")));
        for (int p = 1; p <= kPages; ++p) {
            ASSERT_TRUE(db.Execute(
                QStringLiteral("insert into pagddatos (pagid, nombre, titulo, mensaje, orden, fin, "
                               "url, irurl, estilo) values (?, ?, '', '', ?, 0, '', 0, '')"),
                {p, QStringLiteral("Page %1").arg(p), p}));
            for (int q = 1; q <= kQuestionsPerPage; ++q) {
                // Ids run on across pages: page 1 holds 1 to 10, and page 500 starts at 499 * 10 +
                // 1 = 4991.
                const int preid = (p - 1) * kQuestionsPerPage + q;
                ASSERT_TRUE(db.Execute(
                    QStringLiteral(
                        "insert into preddatos (preid, pagid, nombre, pregunta, tipid, atributo, "
                        "obligatorio, "
                        "orden, orientacion, mensajevalidacion, estilo) values (?, ?, ?, 'Why?', 1, '0', 0, "
                        "?, 1, '', '')"),
                    {preid, p, QStringLiteral("Q%1").arg(preid), q}));
            }
        }
        ASSERT_TRUE(survey.document.Save().Written());
        survey.document.Close();
    }
    const QString copy = folder.file(QStringLiteral("Copy.ovs"));
    ASSERT_TRUE(QFile::copy(path, copy));

    SurveyDocument document;
    ASSERT_TRUE(document.Open(path));
    Database* db = &document.Connection();
    QStringList rows;
    for (int p = 1; p <= kPages; ++p) {
        rows << QString::number(p);
    }
    QElapsedTimer clock;
    clock.start();
    // The rows are the page tags in their present order, so index 499 is the last page and 0 the
    // top.
    const auto result = ModAccionesEsquema::Reordenar(db, rows, kPages - 1, 0, QStringLiteral("Big.ovs"));
    // The clock is not restarted between steps: written, rowsRead and moved are running totals,
    // and the printout subtracts neighbours to get the time of one step.
    const qint64 written = clock.elapsed();
    OutlineIndex index;
    ExpandedStateRecord record;
    const QList<OutlineRow> read = ModAccionesEsquema::Ordenar(db, index, record, true);
    const qint64 rowsRead = clock.elapsed();
    clsListBoxIndice list;
    list.SetDocumento([db] { return db; });
    list.Ordenar(true);
    const qint64 moved = clock.elapsed();
    // The checks wait until the last reading of the clock, so their cost is not counted in the
    // move.
    ASSERT_TRUE(result.Written());
    EXPECT_EQ(Aplanar(read).size(), kPages * (1 + kQuestionsPerPage));
    EXPECT_EQ(list.ListCount(), kPages * (1 + kQuestionsPerPage));
    // Row 0 is the moved page, so row 1 is its first question: 5000 - 10 + 1 = 4991, tag
    // "4991-500".
    EXPECT_EQ(list.Tag(1),
              QStringLiteral("%1-%2").arg(kPages * kQuestionsPerPage - kQuestionsPerPage + 1).arg(kPages));
    Paginas(db).ObtenerPaginasID(pagids);
    ASSERT_EQ(pagids.size(), kPages);
    EXPECT_EQ(pagids.first(), kPages);
    EXPECT_EQ(pagids.at(1), 1);

    clock.restart();
    QProcess tool;
    // Both %1 become 500: orders 1 to 499 go up by one, then page 500 takes the freed first place.
    // The time measured includes starting the process.
    tool.start(QStringLiteral("sqlite3"),
               {copy, QStringLiteral("begin; update pagddatos set orden = orden + 1 where orden < %1; "
                                     "update pagddatos set orden = 1 where pagid = %1; commit;")
                          .arg(kPages)});
    // This is false if the tool could not start or ran past 60 seconds, and the test stops before
    // its exit code is read.
    ASSERT_TRUE(tool.waitForFinished(60000));
    // The clock counts whole milliseconds, so a very quick run could read 0; at least 1 keeps the
    // ratio's division valid.
    const qint64 byHand = std::max<qint64>(clock.elapsed(), 1);
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    std::printf("move written: %lld ms; outline rows read: %lld ms; list filled: %lld ms\n",
                static_cast<long long>(written), static_cast<long long>(rowsRead - written),
                static_cast<long long>(moved - rowsRead));
    std::printf("move with renumbering and rebuild: %lld ms; by hand in sqlite3: %lld ms; ratio %.1f\n",
                static_cast<long long>(moved), static_cast<long long>(byHand),
                static_cast<double>(moved) / static_cast<double>(byHand));
}
