#include <QDir>

#include "PreferencesFixture.h"

// The written file is well-formed XML for an independent parser, with the values that need
// escaping or that a parser would otherwise drop.
TEST_F(PreferencesTest, XmllintAcceptsTheWrittenFile) {
    const QString folder = temp_.file(QString::fromUtf8("Año 日本 & <co>"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto p = LoadAtStart();
    p->AsignarFuentesFamilias({QString::fromUtf8("\"Ünïcode\" <Sans> & 'co' ]]>"), QString(QChar(1)) + "ctl"},
                              "x");
    p->AsignarTamano(" ");
    p->AsignarValoresToolbarPrincipal("a\"b<c>&\td", 0, false, {1}, {false});
    p->AsignarValorMostrarListaDetalle("a\r\nb");
    p->AsignarCarpetaGuardarScript(folder);
    ASSERT_EQ(p->CrearXML(), 1);

    const ProgramRun xmllint = RunProgram("xmllint", {"--noout", PreferencesFile()});
    EXPECT_EQ(xmllint.exitCode, 0) << xmllint.err.toStdString();
}
