/*
 * Checks small helpers that stand apart from each other: colour text and swatches, settings
 * lookup, hex conversion, file names, array copies, masked pictures and the temporary folder.
 * Nearly all are called directly and compared with literal values. The temporary folder is tried
 * in child processes instead, because it depends on the environment and on no folder having been
 * made before.
 */
#include <gtest/gtest.h>
#include <QPainter>

#include "common/platform/ArrayHelpers.h"
#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "common/text/FolderFileNames.h"
#include "common/text/HexCodecs.h"
#include "support/TestSupport.h"

using namespace ModFuncionesGenerales;
using namespace gRutinasGlobales;

// The first number is red and the last is blue, with green only when all three are there: "10,20"
// gives 10, 0, 20 in that order, and "200" alone is blue.  Values beyond the range are clamped, so
// "300,-4,7" reads as 255, 0, 7.
TEST(ColourText, ReadsTheStoredFormAndItsShortForms) {
    const struct {
        const char* text;
        int r, g, b;
    } cases[] = {
        {"255,0,0", 255, 0, 0}, {"0,0,0", 0, 0, 0},   {"12,34,56", 12, 34, 56}, {"", 0, 0, 0},
        {"200", 0, 0, 200},     {"10,20", 10, 0, 10}, {"300,-4,7", 255, 0, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DescomponerColor(c.text), QColor(c.r, c.g, c.b)) << c.text;
    }
    for (const char* text : {"255,0,0", "0,0,0", "255,255,255", "1,22,203"}) {
        EXPECT_EQ(ColorToString(DescomponerColor(text)), QString::fromLatin1(text));
    }
}

TEST(ColourSwatch, FillsTheCanvasAndOutlinesItInBlack) {
    QImage canvas(20, 12, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    ColorearRecuadro(painter, 20, 12, QColor(10, 200, 30));
    // Painting has to be finished before the pixels are read back from the image.
    painter.end();
    for (const QPoint& p :
         {QPoint(0, 0), QPoint(19, 0), QPoint(0, 11), QPoint(19, 11), QPoint(10, 0), QPoint(19, 6)}) {
        EXPECT_EQ(canvas.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    }
    // This pixel and the one at 18, 10 touch the outline from inside, so they show it is one pixel
    // wide.
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(10, 200, 30));
    EXPECT_EQ(canvas.pixelColor(18, 10), QColor(10, 200, 30));
}

// Keys are found whatever their case. A missing key gives a value that converts to empty, false
// and 0, so callers can convert without asking first.
TEST(SettingsLookup, MissingKeyReadsAsEmptyFalseAndZero) {
    Diccionario d{{"puntos", 12}, {"botonback", QStringLiteral("True")}};
    EXPECT_EQ(ValorDiccionario(d, "puntos").toString(), "12");
    EXPECT_EQ(ValorDiccionario(d, "BOTONBACK").toString(), "True");
    const QVariant missing = ValorDiccionario(d, "nothing");
    EXPECT_EQ(missing.toString(), "");
    EXPECT_FALSE(missing.toBool());
    EXPECT_EQ(missing.toInt(), 0);
}

// StringToHex writes each character without padding, so a tab is "9" and the result cannot be
// split back reliably. StringtoHex2 writes two digits per byte and is the one HexToString
// reverses. An odd digit at the end becomes a byte of its own: "ABC" gives AB and 0C.
TEST(HexCodecs, EncodeAndDecode) {
    EXPECT_EQ(StringToHex("abc"), "616263");
    EXPECT_EQ(StringToHex("\t"), "9");
    EXPECT_EQ(StringToHex(QString::fromUtf8("Ω")), "3A9");
    EXPECT_EQ(StringtoHex2(QByteArray("\x00\x0f\xab", 3)), "000FAB");
    EXPECT_EQ(HexToString("000FAB"), QByteArray("\x00\x0f\xab", 3));
    EXPECT_EQ(HexToString("ABC"), QByteArray("\xab\x0c", 2));
    for (const QByteArray& bytes : {QByteArray(), QByteArray("/home/ana/Año", 13), QByteArray(256, '\xff')}) {
        const QString hex = StringtoHex2(bytes);
        EXPECT_EQ(hex.size(), 2 * bytes.size());
        EXPECT_EQ(HexToString(hex), bytes);
    }
    EXPECT_EQ(StringToHex(""), "");
}

TEST(FolderFileNames, EnglishDefaultsWithoutLocalisation) {
    EXPECT_EQ(gFoldersFilesNames::kFolderName_Resources(), "resources");
    EXPECT_EQ(gFoldersFilesNames::kFileName_TempHTML(), "zuzidarivedud_preview.html");
    EXPECT_EQ(gFoldersFilesNames::kFolderName_Preferences(), "Caldrane");
    EXPECT_EQ(gFoldersFilesNames::kFileNamePreferencesInitial(), "Orvenda Survey");
    EXPECT_EQ(gFoldersFilesNames::kFileNamePreferencesFinal(), "Preferences.xml");
    EXPECT_EQ(gFoldersFilesNames::kFileName_InstallPHP(), "install.php");
}

// The target takes the source's length as well: five elements shrink to three, and an empty source
// empties it.
TEST(ArrayCopies, TargetGetsExactlyTheSourceElements) {
    QList<QString> target{"a", "b", "c", "d", "e"};
    LlenarUnArrayConOtro(QList<QString>{"x", "y", "z"}, target);
    EXPECT_EQ(target, (QList<QString>{"x", "y", "z"}));
    LlenarUnArrayConOtro(QList<QString>{}, target);
    EXPECT_TRUE(target.isEmpty());

    QList<QList<double>> grid{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    QList<QList<double>> copy;
    LlenarUnArrayConOtro2D(grid, copy);
    EXPECT_EQ(copy, grid);
    // Changing the source afterwards shows that the copy's rows are its own.
    grid[0][0] = 99;
    EXPECT_EQ(copy[0][0], 1);

    QList<double> values{2, 7, 7, 1};
    SortDesc(values);
    EXPECT_EQ(values, (QList<double>{7, 7, 2, 1}));
}

// The picture is the left half, and its alpha is 255 minus the grey at the same place in the right
// half. Column 10 reads its mask at 42, where 255 makes it transparent; column 20 reads 52, where
// 128 leaves 127. A null image comes back null.
TEST(MaskedPicture, RightHalfBecomesAlpha) {
    EXPECT_TRUE(UnificarImagenMascara(QImage()).isNull());
    QImage sideBySide(64, 32, QImage::Format_RGB32);
    sideBySide.fill(QColor(200, 10, 10));
    for (int y = 0; y < 32; ++y) {
        for (int x = 32; x < 64; ++x) {
            const int grey = x < 40 ? 0 : (x < 48 ? 255 : 128);
            sideBySide.setPixelColor(x, y, QColor(grey, grey, grey));
        }
    }
    const QImage picture = UnificarImagenMascara(sideBySide);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    EXPECT_TRUE(picture.hasAlphaChannel());
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(200, 10, 10, 255));
    EXPECT_EQ(qAlpha(picture.pixel(10, 5)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(20, 5)), 127);
}

TEST(PrivateTempFolderDeathTest, NoFolderGivesNoPathRatherThanAShared) {
    // This style runs the test binary anew for each child, so the child does not inherit a folder
    // made by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each in a child, whose private folder has not been made yet.
    for (const char* folder : {"/proc", "/proc/no-such-folder"}) {
        SCOPED_TRACE(folder);
        // TMPDIR is changed inside the child only, which leaves the test process's environment
        // alone. The exit code carries the answer: 0 for an empty path, 1 for any other.
        EXPECT_EXIT(
            {
                qputenv("TMPDIR", folder);
                std::exit(Platform::Paths().TempFolder().isEmpty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
