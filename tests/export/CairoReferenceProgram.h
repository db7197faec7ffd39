// The benchmarks' reference programs on libcairo, each a C source beside this file, compiled once a
// run into a temporary folder that lives as long as the test program.
#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QTemporaryDir>

#include "support/TestSupport.h"

// The built program of tests/export/<source>.c; a failed build fails the test that asked for it.
inline QString CairoReferenceProgram(const QString& source) {
    static QTemporaryDir folder;
    static QHash<QString, QString> built;
    if (!built.contains(source)) {
        const QString program = folder.filePath(source);
        const ProgramRun run =
            RunProgram(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("cc -O2 -o '%1' '%2' $(pkg-config --cflags --libs cairo cairo-pdf "
                                       "cairo-ft fontconfig sqlite3)")
                            .arg(program, SourceDir() + QStringLiteral("/tests/export/") + source +
                                              QStringLiteral(".c"))});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        built.insert(source, program);
    }
    return built.value(source);
}
