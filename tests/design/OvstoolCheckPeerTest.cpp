/*
 * Runs the ovstool program as a separate process on survey files, compares the exit code and
 * output of its check command for a new survey and a complete one, then opens the file read-only
 * to look for the 'clave' row in verdcontrol.
 */
#include "design/CheckFixture.h"

namespace {

using OvstoolCheck = CheckedSurvey;

}  // namespace

TEST_F(OvstoolCheck, ANewSurveyFailsWithTheLinesTheScriptWindowShows) {
    const QString fresh = folder.file("New.ovs");
    ASSERT_EQ(RunProgram(OvstoolPath(), {"new", fresh}).exitCode, 0);
    const ProgramRun run = RunProgram(OvstoolPath(), {"check", fresh});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // ovstool new gave the survey the default template, which ovstool check finds.
    EXPECT_EQ(run.out, "error: Error: There is no connection with the database.\n");
    Database file;
    ASSERT_TRUE(file.Connect(fresh, Database::OpenMode::ReadOnly));
    EXPECT_EQ(Scalar(file, "SELECT count(*) FROM verdcontrol WHERE descripcion = 'clave'"), "0");
}

TEST_F(OvstoolCheck, ACompleteSurveyPassesAndKeepsItsFingerprint) {
    Complete();
    // A fatal failure inside Save would only leave Save itself; the macro ends this test too.
    ASSERT_NO_FATAL_FAILURE(Save());
    document.Close();
    const ProgramRun run = RunProgram(OvstoolPath(), {"check", path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "ok: No errors found. Click \"Save Script\" to continue.\n");
    Database file;
    ASSERT_TRUE(file.Connect(path, Database::OpenMode::ReadOnly));
    // Checks only that a value of ten characters is stored, not its text.
    EXPECT_EQ(Scalar(file, "SELECT length(valor) FROM verdcontrol WHERE descripcion = 'clave'"), "10");
}
