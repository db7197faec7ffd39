/*
 * Checks the picture files against the names and getters the program has for them, the sizes and
 * masks their users depend on, and the SVG drawings they are rendered from. kListed drives the
 * first two tests; the layout tests call single getters, and the last test reads the files
 * directly and compares them with what RenderPicture returns. Loaded pictures outlive a test, so
 * the fixture forgets them before and after each one. Icon and button files hold the picture in
 * the left half and its mask in the right, which is why many checks halve a width.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "PictureRenderer.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "support/TestSupport.h"

namespace {

// One row ties a getter to its file. The name must be the file name without its extension and
// without characters other than ASCII letters, digits and '_'; the first test derives it again and
// compares. A new picture needs a row here, an entry in the program's own list and a recipe in
// pictures.list, and the expected totals have to follow.
struct Listed {
    const char* name;
    const char* fileName;
    QImage (*getter)();
};

// Every picture the program draws from its resources, with its file name as the program knows it.
const Listed kListed[] = {
    {"Addrulecondition16nsmb", "Add rule condition 16 n smb.bmp", &Pictures::Addrulecondition16nsmb},
    {"Analyze16nsmb", "Analyze 16 n smb.bmp", &Pictures::Analyze16nsmb},
    {"Analyze32nsmb", "Analyze 32 n smb.bmp", &Pictures::Analyze32nsmb},
    {"Answered16nsmb", "Answered 16 n smb.bmp", &Pictures::Answered16nsmb},
    {"Charts32nsmb", "Charts 32 n smb.bmp", &Pictures::Charts32nsmb},
    {"ConectionParameters16nsmb", "Conection Parameters 16 n smb.bmp", &Pictures::ConectionParameters16nsmb},
    {"ConectionParameters32nsmb", "Conection Parameters 32 n smb.bmp", &Pictures::ConectionParameters32nsmb},
    {"CrossTabulationQuestions16nsmb", "Cross Tabulation Questions 16 n smb.bmp",
     &Pictures::CrossTabulationQuestions16nsmb},
    {"CrossTabulationQuestions32nsmb", "Cross Tabulation Questions 32 n smb.bmp",
     &Pictures::CrossTabulationQuestions32nsmb},
    {"DateQuestion16nsmb", "Date Question 16 n smb.bmp", &Pictures::DateQuestion16nsmb},
    {"DateQuestion32nsmb", "Date Question 32 n smb.bmp", &Pictures::DateQuestion32nsmb},
    {"Delete16nsmb", "Delete 16 n smb.bmp", &Pictures::Delete16nsmb},
    {"Delete32nsmb", "Delete 32 n smb.bmp", &Pictures::Delete32nsmb},
    {"Design16nsmb", "Design 16 n smb.bmp", &Pictures::Design16nsmb},
    {"Design32nsmb", "Design 32 n smb.bmp", &Pictures::Design32nsmb},
    {"Details16nsmb", "Details 16 n smb.bmp", &Pictures::Details16nsmb},
    {"Details32nsmb", "Details 32 n smb.bmp", &Pictures::Details32nsmb},
    {"DetailsPreferences32nsmb", "Details Preferences 32 n smb.bmp", &Pictures::DetailsPreferences32nsmb},
    {"Diagram16nsmb", "Diagram 16 n smb.bmp", &Pictures::Diagram16nsmb},
    {"Diagram32nsmb", "Diagram 32 n smb.bmp", &Pictures::Diagram32nsmb},
    {"DiagramError24nsmb", "Diagram Error 24 n smb.bmp", &Pictures::DiagramError24nsmb},
    {"DiagramOK24nsmb", "Diagram OK 24 n smb.bmp", &Pictures::DiagramOK24nsmb},
    {"DiagramWarning24nsmb", "Diagram Warning 24 n smb.bmp", &Pictures::DiagramWarning24nsmb},
    {"Editrule16nsmb", "Edit rule 16 n smb.bmp", &Pictures::Editrule16nsmb},
    {"Editrulecondition16nsmb", "Edit rule condition 16 n smb.bmp", &Pictures::Editrulecondition16nsmb},
    {"EvaluationorMatrixQuestion16nsmb", "Evaluation or Matrix Question 16 n smb.bmp",
     &Pictures::EvaluationorMatrixQuestion16nsmb},
    {"EvaluationorMatrixQuestion32nsmb", "Evaluation or Matrix Question 32 n smb.bmp",
     &Pictures::EvaluationorMatrixQuestion32nsmb},
    {"Fonts32nsmb", "Fonts 32 n smb.bmp", &Pictures::Fonts32nsmb},
    {"General232nsmb", "General 2 32 n smb.bmp", &Pictures::General232nsmb},
    {"GenerateorcreateScript16nsmb", "Generate or create Script 16 n smb.bmp",
     &Pictures::GenerateorcreateScript16nsmb},
    {"GenerateorcreateScript32nsmb", "Generate or create Script 32 n smb.bmp",
     &Pictures::GenerateorcreateScript32nsmb},
    {"Help16nsmb", "Help 16 n smb.bmp", &Pictures::Help16nsmb},
    {"Help32nsmb", "Help 32 n smb.bmp", &Pictures::Help32nsmb},
    {"HTML32nsmb", "HTML 32 n smb.bmp", &Pictures::HTML32nsmb},
    {"Invitations16nsmb", "Invitations 16 n smb.bmp", &Pictures::Invitations16nsmb},
    {"Invitations32nsmb", "Invitations 32 n smb.bmp", &Pictures::Invitations32nsmb},
    {"Invited16nsmb", "Invited 16 n smb.bmp", &Pictures::Invited16nsmb},
    {"Inviteusers16nsmb", "Invite users 16 n smb.bmp", &Pictures::Inviteusers16nsmb},
    {"Inviteusers32nsmb", "Invite users 32 n smb.bmp", &Pictures::Inviteusers32nsmb},
    {"LastPage16nsmb", "Last Page 16 n smb.bmp", &Pictures::LastPage16nsmb},
    {"LastPageURL16nsmb", "Last Page URL 16 n smb.bmp", &Pictures::LastPageURL16nsmb},
    {"LightBulb24nsmb", "Light Bulb 24 n smb.bmp", &Pictures::LightBulb24nsmb},
    {"ListBox16nsmb", "List Box 16 n smb.bmp", &Pictures::ListBox16nsmb},
    {"Mailsettings16nsmb", "Mail settings 16 n smb.bmp", &Pictures::Mailsettings16nsmb},
    {"Mailsettings32nsmb", "Mail settings 32 n smb.bmp", &Pictures::Mailsettings32nsmb},
    {"MultipleSelectionQuestion16nsmb", "Multiple Selection Question 16 n smb.bmp",
     &Pictures::MultipleSelectionQuestion16nsmb},
    {"MultipleSelectionQuestion32nsmb", "Multiple Selection Question 32 n smb.bmp",
     &Pictures::MultipleSelectionQuestion32nsmb},
    {"New16nsmb", "New 16 n smb.bmp", &Pictures::New16nsmb},
    {"New32nsmb", "New 32 n smb.bmp", &Pictures::New32nsmb},
    {"NewFilter16nsmb", "New Filter 16 n smb.bmp", &Pictures::NewFilter16nsmb},
    {"NewFilter32nsmb", "New Filter 32 n smb.bmp", &Pictures::NewFilter32nsmb},
    {"Open16nsmb", "Open 16 n smb.bmp", &Pictures::Open16nsmb},
    {"Open32nsmb", "Open 32 n smb.bmp", &Pictures::Open32nsmb},
    {"OpenQuestion16nsmb", "Open Question 16 n smb.bmp", &Pictures::OpenQuestion16nsmb},
    {"OpenQuestion32nsmb", "Open Question 32 n smb.bmp", &Pictures::OpenQuestion32nsmb},
    {"Page16nsmb", "Page 16 n smb.bmp", &Pictures::Page16nsmb},
    {"Page32nsmb", "Page 32 n smb.bmp", &Pictures::Page32nsmb},
    {"Popup16nsmb", "Pop-up 16 n smb.bmp", &Pictures::Popup16nsmb},
    {"Preferences16nsmb", "Preferences 16 n smb.bmp", &Pictures::Preferences16nsmb},
    {"Preferences32nsmb", "Preferences 32 n smb.bmp", &Pictures::Preferences32nsmb},
    {"Preview16nsmb", "Preview 16 n smb.bmp", &Pictures::Preview16nsmb},
    {"Preview32nsmb", "Preview 32 n smb.bmp", &Pictures::Preview32nsmb},
    {"Print16nsmb", "Print 16 n smb.bmp", &Pictures::Print16nsmb},
    {"Print32nsmb", "Print 32 n smb.bmp", &Pictures::Print32nsmb},
    {"PrintDiagram32nsmb", "Print Diagram 32 n smb.bmp", &Pictures::PrintDiagram32nsmb},
    {"Questions16nsmb", "Questions 16 n smb.bmp", &Pictures::Questions16nsmb},
    {"Questions32nsmb", "Questions 32 n smb.bmp", &Pictures::Questions32nsmb},
    {"RankingQuestion16nsmb", "Ranking Question 16 n smb.bmp", &Pictures::RankingQuestion16nsmb},
    {"RankingQuestion32nsmb", "Ranking Question 32 n smb.bmp", &Pictures::RankingQuestion32nsmb},
    {"Remind16nsmb", "Remind 16 n smb.bmp", &Pictures::Remind16nsmb},
    {"Remind32nsmb", "Remind 32 n smb.bmp", &Pictures::Remind32nsmb},
    {"Rulecondition16nsmb", "Rule condition 16 n smb.bmp", &Pictures::Rulecondition16nsmb},
    {"Rulegoto16nsmb", "Rule go to 16 n smb.bmp", &Pictures::Rulegoto16nsmb},
    {"Ruleotherwise16nsmb", "Rule otherwise 16 n smb.bmp", &Pictures::Ruleotherwise16nsmb},
    {"Rulepage16nsmb", "Rule page 16 n smb.bmp", &Pictures::Rulepage16nsmb},
    {"Rules16nsmb", "Rules 16 n smb.bmp", &Pictures::Rules16nsmb},
    {"Rules32nsmb", "Rules 32 n smb.bmp", &Pictures::Rules32nsmb},
    {"Ruletype16nsmb", "Rule type 16 n smb.bmp", &Pictures::Ruletype16nsmb},
    {"Save16nsmb", "Save 16 n smb.bmp", &Pictures::Save16nsmb},
    {"Save32nsmb", "Save 32 n smb.bmp", &Pictures::Save32nsmb},
    {"SaveAs16nsmb", "Save As 16 n smb.bmp", &Pictures::SaveAs16nsmb},
    {"SaveAs32nsmb", "Save As 32 n smb.bmp", &Pictures::SaveAs32nsmb},
    {"SaveExport32nsmb", "Save-Export 32 n smb.bmp", &Pictures::SaveExport32nsmb},
    {"ScriptError32nsmb", "Script Error 32 n smb.bmp", &Pictures::ScriptError32nsmb},
    {"ScriptMessage32nsmb", "Script Message 32 n smb.bmp", &Pictures::ScriptMessage32nsmb},
    {"ScriptOK32nsmb", "Script OK 32 n smb.bmp", &Pictures::ScriptOK32nsmb},
    {"ScriptWarning32nsmb", "Script Warning 32 n smb.bmp", &Pictures::ScriptWarning32nsmb},
    {"SelectFilter16nsmb", "Select Filter 16 n smb.bmp", &Pictures::SelectFilter16nsmb},
    {"SelectFilter32nsmb", "Select Filter 32 n smb.bmp", &Pictures::SelectFilter32nsmb},
    {"SimpleSelectionQuestion16nsmb", "Simple Selection Question 16 n smb.bmp",
     &Pictures::SimpleSelectionQuestion16nsmb},
    {"SimpleSelectionQuestion32nsmb", "Simple Selection Question 32 n smb.bmp",
     &Pictures::SimpleSelectionQuestion32nsmb},
    {"Toolbars32nsmb", "Toolbars 32 n smb.bmp", &Pictures::Toolbars32nsmb},
    {"Update16nsmb", "Update 16 n smb.bmp", &Pictures::Update16nsmb},
    {"Update32nsmb", "Update 32 n smb.bmp", &Pictures::Update32nsmb},
    {"Updates32nsmb", "Updates 32 n smb.bmp", &Pictures::Updates32nsmb},
    {"ZoomIn32dsmb", "Zoom In 32 d smb.bmp", &Pictures::ZoomIn32dsmb},
    {"ZoomIn32nsmb", "Zoom In 32 n smb.bmp", &Pictures::ZoomIn32nsmb},
    {"Zoomout32dsmb", "Zoom out 32 d smb.bmp", &Pictures::Zoomout32dsmb},
    {"Zoomout32nsmb", "Zoom out 32 n smb.bmp", &Pictures::Zoomout32nsmb},
    {"ZuzidarIvedudSplash", "ZuzidarIvedudSplash.bmp", &Pictures::ZuzidarIvedudSplash},
    {"calendar_view_month", "calendar_view_month.png", &Pictures::calendar_view_month},
    {"minusNormal", "minusNormal.bmp", &Pictures::minusNormal},
    {"minusOver", "minusOver.bmp", &Pictures::minusOver},
    {"minusDown", "minusDown.bmp", &Pictures::minusDown},
    {"plusNormal", "plusNormal.bmp", &Pictures::plusNormal},
    {"plusOver", "plusOver.bmp", &Pictures::plusOver},
    {"plusDown", "plusDown.bmp", &Pictures::plusDown},
    {"popup", "popup.bmp", &Pictures::popup},
    {"TBBaseAquaSkin", "TBBaseAquaSkin.jpg", &Pictures::TBBaseAquaSkin},
    {"TBChevron", "TBChevron.jpg", &Pictures::TBChevron},
    {"TBPlaceholder", "TBPlaceholder.jpg", &Pictures::TBPlaceholder},
    {"chkFullMac", "chkFullMac.bmp", &Pictures::chkFullMac},
    {"rbFullMac", "rbFullMac.bmp", &Pictures::rbFullMac},
    {"efIzquierdoMac", "efIzquierdoMac.bmp", &Pictures::efIzquierdoMac},
    {"efCentroMac", "efCentroMac.bmp", &Pictures::efCentroMac},
    {"efDerechoMac", "efDerechoMac.bmp", &Pictures::efDerechoMac},
    {"efSuperiorIzquierdoMac", "efSuperiorIzquierdoMac.bmp", &Pictures::efSuperiorIzquierdoMac},
    {"efSuperiorCentroMac", "efSuperiorCentroMac.bmp", &Pictures::efSuperiorCentroMac},
    {"efSuperiorDerechoMac", "efSuperiorDerechoMac.bmp", &Pictures::efSuperiorDerechoMac},
    {"efIzquierdoCentroMac", "efIzquierdoCentroMac.bmp", &Pictures::efIzquierdoCentroMac},
    {"efDerechoCentroMac", "efDerechoCentroMac.bmp", &Pictures::efDerechoCentroMac},
    {"efInferiorIzquierdoMac", "efInferiorIzquierdoMac.bmp", &Pictures::efInferiorIzquierdoMac},
    {"efInferiorCentroMac", "efInferiorCentroMac.bmp", &Pictures::efInferiorCentroMac},
    {"efInferiorDerechoMac", "efInferiorDerechoMac.bmp", &Pictures::efInferiorDerechoMac},
    {"lbSuperiorIzquierdoMac", "lbSuperiorIzquierdoMac.bmp", &Pictures::lbSuperiorIzquierdoMac},
    {"lbSuperiorCentro100Mac", "lbSuperiorCentro100Mac.bmp", &Pictures::lbSuperiorCentro100Mac},
    {"lbSuperiorCentro50Mac", "lbSuperiorCentro50Mac.bmp", &Pictures::lbSuperiorCentro50Mac},
    {"lbSuperiorCentro20Mac", "lbSuperiorCentro20Mac.bmp", &Pictures::lbSuperiorCentro20Mac},
    {"lbSuperiorCentro10Mac", "lbSuperiorCentro10Mac.bmp", &Pictures::lbSuperiorCentro10Mac},
    {"lbSuperiorCentro5Mac", "lbSuperiorCentro5Mac.bmp", &Pictures::lbSuperiorCentro5Mac},
    {"lbSuperiorCentro1Mac", "lbSuperiorCentro1Mac.bmp", &Pictures::lbSuperiorCentro1Mac},
    {"lbSuperiorDerechoMac", "lbSuperiorDerechoMac.bmp", &Pictures::lbSuperiorDerechoMac},
    {"lbInferiorCentro100Mac", "lbInferiorCentro100Mac.bmp", &Pictures::lbInferiorCentro100Mac},
    {"lbIzquierdoCentroMac", "lbIzquierdoCentroMac.bmp", &Pictures::lbIzquierdoCentroMac},
    {"lbDerechoCentroMac", "lbDerechoCentroMac.bmp", &Pictures::lbDerechoCentroMac},
    {"lbSuperiorCentroMac", "lbSuperiorCentroMac.bmp", &Pictures::lbSuperiorCentroMac},
    {"lbInferiorIzquierdoMac", "lbInferiorIzquierdoMac.bmp", &Pictures::lbInferiorIzquierdoMac},
    {"lbInferiorDerechoMac", "lbInferiorDerechoMac.bmp", &Pictures::lbInferiorDerechoMac},
    {"pmIzquierdoMac", "pmIzquierdoMac.bmp", &Pictures::pmIzquierdoMac},
    {"pmCentro100Mac", "pmCentro100Mac.bmp", &Pictures::pmCentro100Mac},
    {"pmCentro50Mac", "pmCentro50Mac.bmp", &Pictures::pmCentro50Mac},
    {"pmCentro20Mac", "pmCentro20Mac.bmp", &Pictures::pmCentro20Mac},
    {"pmCentro10Mac", "pmCentro10Mac.bmp", &Pictures::pmCentro10Mac},
    {"pmCentro5Mac", "pmCentro5Mac.bmp", &Pictures::pmCentro5Mac},
    {"pmCentro1Mac", "pmCentro1Mac.bmp", &Pictures::pmCentro1Mac},
    {"pmDerechoMac", "pmDerechoMac.bmp", &Pictures::pmDerechoMac},
    {"diapagina", "diapagina.bmp", &Pictures::diapagina},
    {"diapaginafinal", "diapaginafinal.bmp", &Pictures::diapaginafinal},
    {"diapaginafinalweb", "diapaginafinalweb.bmp", &Pictures::diapaginafinalweb},
    {"diacondicion", "diacondicion.bmp", &Pictures::diacondicion},
    {"jumpbmp", "jumpbmp.bmp", &Pictures::jumpbmp},
    {"condicionalbmp", "condicionalbmp.bmp", &Pictures::condicionalbmp},
    {"BotonSeleccionarArchivobmp", "BotonSeleccionarArchivobmp.bmp", &Pictures::BotonSeleccionarArchivobmp},
    {"calbtn", "calbtn.png", &Pictures::calbtn},
    {"OVAbout_Box_contents", "OV-About_Box_contents.png", &Pictures::OVAbout_Box_contents},
    {"wizabiertaespmac", "wizabiertaespmac.bmp", &Pictures::wizabiertaespmac},
    {"wizabiertaingmac", "wizabiertaingmac.bmp", &Pictures::wizabiertaingmac},
    {"wizfechaespmac", "wizfechaespmac.bmp", &Pictures::wizfechaespmac},
    {"wizfechaingmac", "wizfechaingmac.bmp", &Pictures::wizfechaingmac},
    {"wizsimpleespmac", "wizsimpleespmac.bmp", &Pictures::wizsimpleespmac},
    {"wizsimpleingmac", "wizsimpleingmac.bmp", &Pictures::wizsimpleingmac},
    {"wizmultipleespmac", "wizmultipleespmac.bmp", &Pictures::wizmultipleespmac},
    {"wizmultipleingmac", "wizmultipleingmac.bmp", &Pictures::wizmultipleingmac},
    {"wizevaluacionespmac", "wizevaluacionespmac.bmp", &Pictures::wizevaluacionespmac},
    {"wizevaluacioningmac", "wizevaluacioningmac.bmp", &Pictures::wizevaluacioningmac},
    {"wizclasificacionespmac", "wizclasificacionespmac.bmp", &Pictures::wizclasificacionespmac},
    {"wizclasificacioningmac", "wizclasificacioningmac.bmp", &Pictures::wizclasificacioningmac},
};

class PicturesTest : public ::testing::Test {
  protected:
    // Pictures loaded by an earlier test would otherwise be handed out again, even after the
    // resources folder has changed.
    void SetUp() override { Pictures::ForgetLoadedPicturesForTests(); }
    // Pictures read from a test's temporary folder must not reach the next test.
    void TearDown() override { Pictures::ForgetLoadedPicturesForTests(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the pictures are
    // forgotten both times while it still exists.
    PlatformScope scope;
};

// The committed pictures, found the way the program finds them (the build tree links its
// "resources" folder to the sources' one). Call before a test points the resources elsewhere.
QString PicturesSource() {
    return Pictures::PicturesFolder();
}

// The leading space belongs to the suffix: the size and a letter stand before it as words of their
// own, as in "Page 16 n smb.bmp". The icon test relies on that when it reads the size from the
// name.
bool IsIconFile(const QString& fileName) {
    return fileName.endsWith(QLatin1String(" smb.bmp"));
}

// Share of the mask half that lets the picture through (black = opaque).
double OpaqueShare(const QImage& mask) {
    // Each pixel counts as wholly opaque or wholly clear, with the cut at grey 128. A 16 x 16 mask
    // with 64 dark pixels gives 64 / 256 = 0.25. The image needs at least one pixel, as the count
    // is divided by the area.
    int opaque = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            opaque += qGray(mask.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return double(opaque) / (mask.width() * mask.height());
}

// Red is compared with green and green with blue, so red and blue may differ by up to twice the
// tolerance: with 12, the colour (100, 112, 124) still passes. An image without pixels passes as
// well, so a caller has to find out in another way whether the picture loaded.
bool IsGreyscale(const QImage& image, int tolerance) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qGreen(p)) > tolerance || std::abs(qGreen(p) - qBlue(p)) > tolerance) {
                return false;
            }
        }
    }
    return true;
}

// Returns the size of the whole file, mask half included. A picture that could not be loaded gives
// 0 x 0, which satisfies an upper bound; that each listed picture loads is the first test's
// concern.
QSize SizeOf(QImage (*getter)()) {
    return getter().size();
}

}  // namespace

// Compares three views of the same set: the rows of kListed, the files behind their getters and
// the program's own list. The checks inside the loop use EXPECT, so one run reports all the rows
// that fail and not just the first.
TEST_F(PicturesTest, EveryListedPictureLoadsAndIsNamedAfterItsFile) {
    QSet<QString> listedNames;
    for (const Listed& listed : kListed) {
        const QString fileName = QString::fromUtf8(listed.fileName);
        // Sections 0 to -2 are everything before the last dot, so just the extension goes.
        QString derived = fileName.section(QLatin1Char('.'), 0, -2);
        // Spaces and hyphens vanish while underscores stay: "Pop-up 16 n smb" becomes
        // "Popup16nsmb" and "OV-About_Box_contents" becomes "OVAbout_Box_contents".
        derived.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")));
        EXPECT_EQ(derived, QString::fromLatin1(listed.name)) << listed.fileName;
        EXPECT_FALSE(listed.getter().isNull()) << "missing or unreadable: " << listed.fileName;
        listedNames.insert(QString::fromLatin1(listed.name));
    }
    // A name listed twice is held once in the set, so a row pasted in double does not make up the
    // number. The last test expects the same total from the recipes, and the two must change
    // together.
    EXPECT_EQ(listedNames.size(), 167);
    // The program's own list holds the same pictures under the same file names, and no others.
    QSet<QString> programNames;
    // Collecting the names in a set makes the comparison independent of the order of the two
    // lists. When it fails, either side may hold the extra name.
    for (const Pictures::PictureEntry& entry : Pictures::AllPictures()) {
        programNames.insert(QString::fromLatin1(entry.name));
    }
    EXPECT_EQ(programNames, listedNames);
}

// Takes the expected size from each icon's file name, checks the file against it, then looks at
// the mask half by itself. The ASSERT checks come first because the later ones cut the file at
// column n and would mean nothing for a file of another shape.
TEST_F(PicturesTest, IconFilesHoldTheIconAndItsMaskSideBySide) {
    int icons = 0;
    for (const Listed& listed : kListed) {
        const QString fileName = QString::fromUtf8(listed.fileName);
        if (!IsIconFile(fileName)) {
            continue;
        }
        ++icons;
        // The third word from the end is the size. Counting from the end matters for "General 2 32
        // n smb.bmp", where it finds 32 and not 2. A word that is not a number becomes 0 and fails
        // the next check.
        const int n = fileName.section(QLatin1Char(' '), -3, -3).toInt();
        ASSERT_TRUE(n == 16 || n == 24 || n == 32) << listed.fileName;
        const QImage file = listed.getter();
        // A 16 pixel icon is therefore a file 32 wide and 16 high.
        ASSERT_EQ(file.size(), QSize(2 * n, n)) << listed.fileName;
        // The right half, from column n onwards, is the mask.
        const QImage mask = file.copy(n, 0, n, n);
        // No tolerance is needed, since these files are BMPs and SideBySide gives a mask pixel
        // three equal channels.
        EXPECT_TRUE(IsGreyscale(mask, 0)) << listed.fileName;
        // A mask the wrong way round, or a missing one, shows as almost all or almost nothing.
        const double share = OpaqueShare(mask);
        // For a 16 x 16 icon, 256 pixels, the two bounds allow from 39 to 235 opaque pixels.
        EXPECT_GT(share, 0.15) << listed.fileName;
        EXPECT_LT(share, 0.92) << listed.fileName;
        // The double-width file has to come back as one image of the icon's own size. The file is
        // measured again afterwards because loaded pictures are shared with later callers, who
        // still need both halves.
        const QImage split = ModFuncionesGenerales::UnificarImagenMascara(file);
        EXPECT_EQ(split.size(), QSize(n, n));
        EXPECT_EQ(file.size(), QSize(2 * n, n)) << "the kept picture stays whole";
    }
    // Without this count the test would pass with nothing checked if the suffix in IsIconFile
    // stopped matching.
    EXPECT_EQ(icons, 99);
}

// Holds the sizes that other code has built into its layout, so a picture redrawn at another size
// fails here and not on the screen. Some sizes are exact, some are upper limits, and some are
// compared with another picture, which leaves the whole group free to change together.
TEST_F(PicturesTest, SizesTheirUsersRelyOn) {
    using namespace Pictures;
    // Preferences page list: one width for every row's icon.
    for (auto getter : {&General232nsmb, &Fonts32nsmb, &HTML32nsmb, &Charts32nsmb, &DetailsPreferences32nsmb,
                        &Toolbars32nsmb}) {
        // Whole files are compared, icon and mask together. As each is twice as wide as its icon,
        // equal file widths mean equal icon widths.
        EXPECT_EQ(SizeOf(getter).width(), SizeOf(&Updates32nsmb).width());
    }
    // Survey-check lists draw the status icon at (1, 1) of a 28 and a 36 pixel column; the tip
    // window's icon area is 26 x 26.
    EXPECT_LE(SizeOf(&DiagramError24nsmb).width() / 2 + 1, 28);
    // Half of the file is the icon and the 1 is its offset in the column: 64 / 2 + 1 = 33 fits
    // into 36, just as 48 / 2 + 1 = 25 fits into 28.
    EXPECT_LE(SizeOf(&ScriptError32nsmb).width() / 2 + 1, 36);
    // A height is not halved, because the mask stands beside the icon and not below it: 24 fits
    // into 26.
    EXPECT_LE(SizeOf(&LightBulb24nsmb).height(), 26);
    // Fixed areas.
    EXPECT_EQ(SizeOf(&ZuzidarIvedudSplash), QSize(473, 171));
    // From here to the editors' pictures the whole file is measured, with no mask half to take
    // off.
    EXPECT_EQ(SizeOf(&OVAbout_Box_contents), QSize(284, 264));
    EXPECT_EQ(SizeOf(&jumpbmp), QSize(110, 110));
    EXPECT_EQ(SizeOf(&condicionalbmp), QSize(110, 110));
    EXPECT_EQ(SizeOf(&BotonSeleccionarArchivobmp), QSize(29, 16));
    // The question editors' introduction areas: 311 x 148 for the open and date editors, 311 x 186
    // for the others.
    for (auto getter : {&wizabiertaingmac, &wizabiertaespmac, &wizfechaingmac, &wizfechaespmac}) {
        EXPECT_EQ(SizeOf(getter), QSize(311, 148));
    }
    for (auto getter :
         {&wizsimpleingmac, &wizsimpleespmac, &wizmultipleingmac, &wizmultipleespmac, &wizevaluacioningmac,
          &wizevaluacionespmac, &wizclasificacioningmac, &wizclasificacionespmac}) {
        // These areas are as wide as the ones above and 38 pixels higher, so a picture cannot be
        // moved from one group to the other.
        EXPECT_EQ(SizeOf(getter), QSize(311, 186));
    }
    // The calendar icon stands beside a date box, in a picture as high as the box.
    EXPECT_LE(SizeOf(&calendar_view_month).height(), SizeOf(&efCentroMac).height());
    // Nothing is asked of its size; it just has to load.
    EXPECT_FALSE(calbtn().isNull());
    // Flowchart: one source size for the three page symbols.
    EXPECT_EQ(SizeOf(&diapaginafinal), SizeOf(&diapagina));
    // Both page symbols are measured against diapagina, which makes all three equal without fixing
    // a number. They can be redrawn at another size as long as all three change.
    EXPECT_EQ(SizeOf(&diapaginafinalweb), SizeOf(&diapagina));
    // This symbol has to be square, but its size is not tied to that of the page symbols.
    EXPECT_EQ(SizeOf(&diacondicion).width(), SizeOf(&diacondicion).height());
}

// Frames are put together from separate pieces, so a piece of the wrong size would leave a gap or
// a step in the border. Each group is compared with one of its own pieces and not with fixed
// numbers; only the strips have exact widths.
TEST_F(PicturesTest, PageWidgetPiecesFitTogether) {
    using namespace Pictures;
    // One-line text box: three pieces of one cell size.
    for (auto getter : {&efIzquierdoMac, &efDerechoMac}) {
        // Width and height are both compared, so the two ends and the middle share one cell.
        EXPECT_EQ(SizeOf(getter), SizeOf(&efCentroMac));
    }
    // Taller text boxes: eight pieces of one cell size.
    for (auto getter :
         {&efSuperiorCentroMac, &efSuperiorDerechoMac, &efIzquierdoCentroMac, &efDerechoCentroMac,
          &efInferiorIzquierdoMac, &efInferiorCentroMac, &efInferiorDerechoMac}) {
        // Seven pieces are compared with the eighth, efSuperiorIzquierdoMac. A changed cell size
        // therefore has to be applied to all eight.
        EXPECT_EQ(SizeOf(getter), SizeOf(&efSuperiorIzquierdoMac));
    }
    // List box: three rows of one height; the left and right columns keep their widths.
    const int rowHeight = SizeOf(&lbSuperiorDerechoMac).height();
    // Heights alone are compared here, as the columns differ in width. The bottom strip is in the
    // list too, and the pixel check further down uses rowHeight to find its last row.
    for (auto getter :
         {&lbSuperiorIzquierdoMac, &lbIzquierdoCentroMac, &lbDerechoCentroMac, &lbSuperiorCentroMac,
          &lbInferiorIzquierdoMac, &lbInferiorDerechoMac, &lbInferiorCentro100Mac}) {
        EXPECT_EQ(SizeOf(getter).height(), rowHeight);
    }
    for (auto getter : {&lbIzquierdoCentroMac, &lbInferiorIzquierdoMac}) {
        // The pieces of a column stand one above the other, so their widths have to agree for its
        // border to run straight.
        EXPECT_EQ(SizeOf(getter).width(), SizeOf(&lbSuperiorIzquierdoMac).width());
    }
    for (auto getter : {&lbDerechoCentroMac, &lbInferiorDerechoMac}) {
        EXPECT_EQ(SizeOf(getter).width(), SizeOf(&lbSuperiorDerechoMac).width());
    }
    // Strips are exactly as wide as their names say.
    const struct {
        // Each row pairs a list box strip with the popup strip of the same width. Together the
        // widths can make up any length, for example 137 = 100 + 20 + 10 + 5 + 1 + 1.
        QImage (*top)();
        QImage (*popup)();
        int width;
    } strips[] = {
        {&lbSuperiorCentro100Mac, &pmCentro100Mac, 100}, {&lbSuperiorCentro50Mac, &pmCentro50Mac, 50},
        {&lbSuperiorCentro20Mac, &pmCentro20Mac, 20},    {&lbSuperiorCentro10Mac, &pmCentro10Mac, 10},
        {&lbSuperiorCentro5Mac, &pmCentro5Mac, 5},       {&lbSuperiorCentro1Mac, &pmCentro1Mac, 1}};
    // The border check at the end of the loop runs for the strips of every width, the 100 pixel
    // one included. It compares the colours exactly, which BMP files allow. Row rowHeight - 1 is
    // the last row of the bottom strip, whose height was compared with rowHeight above.
    for (const auto& strip : strips) {
        EXPECT_EQ(SizeOf(strip.top).width(), strip.width);
        EXPECT_EQ(SizeOf(strip.popup).width(), strip.width);
        // This ties every popup strip to the left end, so the last check of the test, left end one
        // pixel higher than the right end, covers the strips as well.
        EXPECT_EQ(SizeOf(strip.popup).height(), SizeOf(&pmIzquierdoMac).height());
        // A short top strip's first row is the list box's bottom border line.
        EXPECT_EQ(strip.top().pixel(0, 0), lbInferiorCentro100Mac().pixel(0, rowHeight - 1)) << strip.width;
    }
    // The bottom strip has no popup partner in the table, so its width is checked by itself.
    EXPECT_EQ(SizeOf(&lbInferiorCentro100Mac).width(), 100);
    // The popup's left end and strips sit one pixel higher than its right end and reach the same
    // bottom row.
    EXPECT_EQ(SizeOf(&pmIzquierdoMac).height(), SizeOf(&pmDerechoMac).height() + 1);
}

// Applies the idea of the icon test to pictures whose names carry no size. The middle of the file
// is found from its own width, and the size limits come from the rows and bars the pictures are
// drawn in.
TEST_F(PicturesTest, ButtonAndToolbarPicturesHaveTheirMasks) {
    using namespace Pictures;
    // plusNormal sets the size for the six button pictures, which have to match so that a button
    // does not move or grow when its picture changes.
    const QSize button = SizeOf(&plusNormal);
    for (auto getter :
         {&plusNormal, &plusOver, &plusDown, &minusNormal, &minusOver, &minusDown, &popup, &TBChevron}) {
        const QImage file = getter();
        ASSERT_FALSE(file.isNull());
        // A file with an odd width could not be cut into two equal halves.
        ASSERT_EQ(file.width() % 2, 0);
        const QImage mask = file.copy(file.width() / 2, 0, file.width() / 2, file.height());
        EXPECT_TRUE(IsGreyscale(mask, 12));  // the chevron is a JPEG
        // The limits are a little wider than those for the icons, 0.1 to 0.95 in place of 0.15 to
        // 0.92. They still catch a mask that is all black or all white.
        EXPECT_GT(OpaqueShare(mask), 0.1);
        EXPECT_LT(OpaqueShare(mask), 0.95);
    }
    // plusNormal is left out because it is the measure. popup and TBChevron may have sizes of
    // their own and just have to stay within the heights below.
    for (auto getter : {&plusOver, &plusDown, &minusNormal, &minusOver, &minusDown}) {
        EXPECT_EQ(SizeOf(getter), button);
    }
    // The editable list's rows are 22 high; the lowest toolbar is 20 high.
    EXPECT_LE(button.height(), 22);
    EXPECT_LE(SizeOf(&popup).height(), 22);
    EXPECT_LE(SizeOf(&TBChevron).height(), 20);
    // A picture that failed to load has width 0 and fails here too.
    EXPECT_GE(SizeOf(&TBBaseAquaSkin).width(), 2);
    // This file is a mask from edge to edge, so it is tested whole and not cut in half. If it did
    // not load, the greyscale check would pass for lack of pixels, and the share checks have to
    // catch it.
    const QImage placeholder = TBPlaceholder();
    EXPECT_TRUE(IsGreyscale(placeholder, 12));
    EXPECT_GT(OpaqueShare(placeholder), 0.2);
    EXPECT_LT(OpaqueShare(placeholder), 0.9);
}

// Follows a single getter through a missing folder, a missing file, files with a wrong place or
// extension, a damaged file, the right file and its removal. The order matters: each failed call
// has to leave nothing behind, or the later load would not happen, and after the first success the
// file no longer counts.
TEST_F(PicturesTest, APictureIsReadOnceAndSharedForTheRestOfTheRun) {
    // The path has to be taken before SetPaths below, because afterwards the pictures folder is
    // looked for in the temporary one.
    const QString source = QDir(PicturesSource()).filePath(QStringLiteral("Page 16 n smb.bmp"));
    TempFolder resources;
    Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.resources = resources.path()}));
    // This is just the path; the folder is created further down, after the first call has found
    // nothing.
    const QString folder = resources.file(QStringLiteral("pictures"));
    const QString fileName = QStringLiteral("Page 16 n smb.bmp");

    // No pictures folder yet, then a folder without the file: nothing, and nothing kept.
    EXPECT_TRUE(Pictures::Page16nsmb().isNull());
    ASSERT_TRUE(QDir().mkpath(folder));
    // This second empty result must not be remembered either, as the same getter has to succeed
    // later in the test.
    EXPECT_TRUE(Pictures::Page16nsmb().isNull());
    // Same name elsewhere, or another extension: not tried.
    ASSERT_TRUE(QFile::copy(source, resources.file(fileName)));
    // The content is a valid picture under a wrong extension, so an empty result shows that the
    // exact file name decides.
    ASSERT_TRUE(QFile::copy(source, QDir(folder).filePath(QStringLiteral("Page 16 n smb.png"))));
    EXPECT_TRUE(Pictures::Page16nsmb().isNull());
    // Not a picture: as if absent.
    {
        // The block closes the file at its end, so the text is on the disk before the getter reads
        // it.
        QFile junk(QDir(folder).filePath(fileName));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
    }
    EXPECT_TRUE(Pictures::Page16nsmb().isNull());
    // Once the file is there, the next call loads it; later calls share it even when the file
    // is gone.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(fileName)));
    // QFile::copy does not overwrite an existing file, which is why the junk file had to be
    // removed first.
    ASSERT_TRUE(QFile::copy(source, QDir(folder).filePath(fileName)));
    const QImage first = Pictures::Page16nsmb();
    ASSERT_FALSE(first.isNull());
    // With the file gone, a second read from the disk could not succeed, so the next call has to
    // answer from memory.
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(fileName)));
    const QImage second = Pictures::Page16nsmb();
    // Equal keys mean that both images share the same data. A second load of the same file would
    // have equal pixels but another key.
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
    // The whole file is kept, with the 16 pixel icon and its mask side by side.
    EXPECT_EQ(second.size(), QSize(32, 16));
}

// The committed files are what their drawings render to: a drawing changed without rendering the
// files again, or a file without a drawing, fails here.
TEST_F(PicturesTest, CommittedPicturesMatchTheirDrawings) {
    // The drawings lie in a folder below the pictures. The listing of files further down does not
    // enter folders, so they are not taken for pictures.
    const QString drawings = QDir(PicturesSource()).filePath(QStringLiteral("src"));
    QString error;
    const std::vector<PictureRecipe> recipes =
        ReadPictureList(QDir(drawings).filePath(QStringLiteral("pictures.list")), &error);
    // A malformed line still leaves the recipes before it in the result, so the message tells of
    // the failure and the size of the vector does not.
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    QSet<QString> recipeFiles;
    for (const PictureRecipe& recipe : recipes) {
        recipeFiles.insert(recipe.fileName);
        // The image is compared in memory and WritePicture is not called, so the test changes no
        // files.
        const QImage rendered = RenderPicture(recipe, drawings, &error);
        ASSERT_FALSE(rendered.isNull()) << qPrintable(error);
        // Reads the file from the disk by its recipe's name and not through a getter, so pictures
        // already loaded play no part.
        const QImage committed(QDir(PicturesSource()).filePath(recipe.fileName));
        ASSERT_FALSE(committed.isNull()) << qPrintable(recipe.fileName);
        // The mean difference pairs pixels by position, so the sizes have to be equal first.
        ASSERT_EQ(committed.size(), rendered.size()) << qPrintable(recipe.fileName);
        // Small differences are allowed: JPEG files, and fonts or antialiasing of another build.
        EXPECT_LT(MeanPixelDifference(committed, rendered), 3.0) << qPrintable(recipe.fileName);
    }
    QSet<QString> committedFiles;
    // These are bare file names, so a recipe that put its file into a subfolder would not match.
    for (const QString& file : QDir(PicturesSource()).entryList(QDir::Files)) {
        committedFiles.insert(file);
    }
    // Works in both directions, but a recipe without a file has already stopped the loop above.
    // What is left to find here is a file that no recipe makes.
    EXPECT_EQ(committedFiles, recipeFiles);
    // Two recipes for the same file count once, so a repeated line in the list cannot hide a
    // missing one.
    EXPECT_EQ(recipeFiles.size(), 167);
}
