// How long the Invitations section takes to show 100,000 invitees in a real survey window: to its
// first painted rows and to the whole list, beside the sqlite3 tool reading the same rows as CSV.
// Prints the times, their ratio and the peak memory; asserts only that every row arrived.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeView>
#include <cstdio>

#include "WindowFixture.h"
#include "document/DocumentFixtures.h"
#include "invitations/widgets/ccSeccionInvitaciones.h"

using namespace DocumentWindowRules;

namespace {

// Bounds the SQL recursion and is also the count expected from sqlite3 and from the view, so the
// three stay in step when it changes.
constexpr int kInvitees = 100000;

class InviteeListBench : public SurveyWindowTest {};

TEST_F(InviteeListBench, ShowsAHundredThousandInvitees) {
    const QString path = MakeSurvey("Many.ovs");
    ExecuteOn(path, "UPDATE encdatributo SET valor = 'True' WHERE descripcion = 'invitacion'");
    // One recursive statement makes all the rows: i = 42 gives "Person 42", "Group 2" and susid
    // 42, while i = 43, not divisible by 3, gets susid 0.
    ExecuteOn(path, QStringLiteral(
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO ovinvitations (sinid, invitationdate, username, email, extradata, "
                        "invitationcode, susid) SELECT i, '2026-01-01 10:00:00', 'Person ' || i, "
                        "'person' || i || '@example.org', 'Group ' || (i % 40), lower(hex(randomblob(16))), "
                        "CASE WHEN i % 3 = 0 THEN i ELSE 0 END FROM n")
                        .arg(kInvitees));

    // This time includes starting the sqlite3 process, not just its query.
    QElapsedTimer reference;
    reference.start();
    const ProgramRun csv = RunProgram(
        "sqlite3", {"-csv", path,
                    "SELECT sinid, invitationdate, username, email, extradata, invitationcode, susid FROM "
                    "ovinvitations ORDER BY sinid"});
    const qint64 referenceMs = reference.elapsed();
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // Counting line ends counts rows only because no inserted field holds a line break.
    ASSERT_EQ(csv.out.count('\n'), kInvitees);

    winPrincipal* window = Open(path);
    ASSERT_NE(window, nullptr);
    window->resize(900, 640);
    window->show();
    // Waiting here keeps opening and first exposing the window out of the measured time.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* section = static_cast<ccSeccionInvitaciones*>(window->Seccion(kInvitaciones));

    QElapsedTimer shown;
    shown.start();
    window->CambiarVista(kInvitaciones);
    // repaint() paints before it returns, where update() would only queue the painting and firstMs
    // would miss it.
    section->lbInvitadosActuales()->viewport()->repaint();
    const qint64 firstMs = shown.elapsed();
    // qWaitFor keeps handling events while it polls, for ten minutes at most. The timer runs on,
    // so wholeMs includes firstMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !section->Cargando(); }, 600000));
    section->lbInvitadosActuales()->viewport()->repaint();
    const qint64 wholeMs = shown.elapsed();
    ASSERT_EQ(section->lbInvitadosActuales()->model()->rowCount(), kInvitees);
    // Rows count from 0 and people from 1, so row 99999 must show "Person 100000".
    EXPECT_EQ(section->Celda(kInvitees - 1, 1), QStringLiteral("Person %1").arg(kInvitees));

    // The divisor is at least 1, so a reference under a millisecond cannot divide by zero.
    std::printf(
        "invitee list of %d: first rows painted %lld ms, whole list %lld ms; sqlite3 -csv %lld ms; "
        "ratio whole/sqlite3 %.2f; peak memory %ld KiB\n",
        kInvitees, static_cast<long long>(firstMs), static_cast<long long>(wholeMs),
        static_cast<long long>(referenceMs),
        static_cast<double>(wholeMs) / static_cast<double>(qMax<qint64>(1, referenceMs)),
        PeakMemoryKilobytes());
}

}  // namespace
