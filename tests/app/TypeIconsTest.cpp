/*
 * Checks the pictures that modImagenes keeps in static fields: the type icons, drawn through their
 * masks, and the introduction pictures, picked by a language text. Crear fills both groups, while
 * CrearWizard fills only the introduction pictures. Since those fields and the pictures loaded by
 * Pictures outlive a test, the fixture clears both around each one. The tests for missing files
 * point the program at a copied folder before anything is built, then look at which fields stayed
 * null.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "common/pictures/BundlePictures.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

class OneText final : public TextLookup {
  public:
    // Holds a single text: any key other than this one gets the default its caller passed, so a
    // test changes one constant and nothing else.
    OneText(QString key, QString value) : key_(std::move(key)), value_(std::move(value)) {}
    QString Lookup(const QString& key, const QString& englishDefault) const override {
        return key == key_ ? value_ : englishDefault;
    }

  private:
    QString key_, value_;
};

class TypeIconsTest : public ::testing::Test {
  protected:
    // Pictures loaded by an earlier test would otherwise stand in for a file that this test leaves
    // out.
    void SetUp() override {
        Pictures::ForgetLoadedPicturesForTests();
        modImagenes::Liberar();
    }
    void TearDown() override {
        modImagenes::Liberar();
        Pictures::ForgetLoadedPicturesForTests();
    }

    // A resources folder holding every picture but the ones named.
    QString CopyOfPicturesWithout(const QStringList& left_out) {
        // The committed pictures, where the program finds them before the test moves its resources.
        const QDir source(Pictures::PicturesFolder());
        const QString target = resources_.file(QStringLiteral("pictures"));
        EXPECT_TRUE(QDir().mkpath(target));
        for (const QString& file : source.entryList(QDir::Files)) {
            // Names must match exactly, extension and case included; a misspelt one leaves nothing
            // out, and the copy is complete.
            if (!left_out.contains(file)) {
                EXPECT_TRUE(QFile::copy(source.filePath(file), QDir(target).filePath(file)));
            }
        }
        // Only pictures loaded after this call come from the copy, so call this helper before
        // Crear.
        Platform::SetPaths(std::make_shared<TestPaths>(TestPaths::Folders{.resources = resources_.path()}));
        return target;
    }

    PlatformScope scope_;
    TempFolder resources_;
};

// In the order Crear builds them: the test of a missing icon relies on the position of each entry.
QImage* const kTypeIconsInOrder[] = {
    &modImagenes::pEsqCheck,          &modImagenes::pEsqLista,  &modImagenes::pEsqMatriz,
    &modImagenes::pEsqClasificacion,  &modImagenes::pEsqPagina, &modImagenes::pEsqPaginaFinal,
    &modImagenes::pEsqPaginaFinalURL, &modImagenes::pEsqPopUp,  &modImagenes::pEsqRadio,
    &modImagenes::pEsqTexto,          &modImagenes::pEsqFecha};

// Same order as the expected pictures in the language test, which compares the two by index.
QImage* const kWizardPictures[] = {&modImagenes::pWizTexto,      &modImagenes::pWizFecha,
                                   &modImagenes::pWizSimple,     &modImagenes::pWizMultiple,
                                   &modImagenes::pWizEvaluacion, &modImagenes::pWizClasificacion};

}  // namespace

TEST_F(TypeIconsTest, TypeIconsAreOpaqueSixteenPixelSquaresDrawnThroughTheirMasks) {
    modImagenes::Crear();
    for (QImage* icon : kTypeIconsInOrder) {
        ASSERT_FALSE(icon->isNull());
        EXPECT_EQ(icon->size(), QSize(16, 16));
        EXPECT_FALSE(icon->hasAlphaChannel());
    }
    // Where the mask hides the icon the new picture's own colour shows; elsewhere the icon.
    const QImage file = Pictures::Page16nsmb();
    int hidden = 0;
    int shown = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The file holds the icon in its left 16 columns and the mask in the next 16, so the
            // icon pixel (3, 5) is ruled by the mask pixel (19, 5). Greys between 0 and 255 are
            // not checked.
            const int maskGrey = qGray(file.pixel(x + 16, y));
            const QColor got = modImagenes::pEsqPagina.pixelColor(x, y);
            if (maskGrey == 255) {
                EXPECT_EQ(got, modImagenes::TypeIconBackground()) << x << "," << y;
                ++hidden;
            } else if (maskGrey == 0) {
                EXPECT_EQ(got.rgb(), file.pixel(x, y)) << x << "," << y;
                ++shown;
            }
        }
    }
    // Without these two counts the loops would pass even if no pixel had been compared.
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shown, 0);
}

TEST_F(TypeIconsTest, IntroductionPicturesFollowTheLanguageConstant) {
    const struct {
        const char* value;
        bool spanish;
    } cases[] = {{"1", true}, {"2", false}, {"", false}, {"01", false}, {"es", false}};
    for (const auto& c : cases) {
        Platform::SetTexts(std::make_shared<OneText>(QStringLiteral("modImagenes.kIdiomaImagenes"),
                                                     QString::fromLatin1(c.value)));
        // Runs again for each case with no Liberar between, so it must replace the pictures of the
        // case before.
        modImagenes::CrearWizard();
        const QImage expected[] = {
            c.spanish ? Pictures::wizabiertaespmac() : Pictures::wizabiertaingmac(),
            c.spanish ? Pictures::wizfechaespmac() : Pictures::wizfechaingmac(),
            c.spanish ? Pictures::wizsimpleespmac() : Pictures::wizsimpleingmac(),
            c.spanish ? Pictures::wizmultipleespmac() : Pictures::wizmultipleingmac(),
            c.spanish ? Pictures::wizevaluacionespmac() : Pictures::wizevaluacioningmac(),
            c.spanish ? Pictures::wizclasificacionespmac() : Pictures::wizclasificacioningmac()};
        for (int i = 0; i < 6; ++i) {
            ASSERT_FALSE(kWizardPictures[i]->isNull()) << c.value;
            // The very picture the getter keeps, not a copy.
            EXPECT_EQ(kWizardPictures[i]->cacheKey(), expected[i].cacheKey()) << c.value << " " << i;
        }
    }
    Platform::SetTexts(std::make_shared<TextLookup>());
    EXPECT_EQ(modImagenes::kIdiomaImagenes(), QStringLiteral("2"));
}

TEST_F(TypeIconsTest, AMissingSixteenPixelIconStopsTheBuildAtThatIcon) {
    CopyOfPicturesWithout({QStringLiteral("Ranking Question 16 n smb.bmp")});
    EXPECT_THROW(modImagenes::Crear(), NilObjectException);
    for (int i = 0; i < 11; ++i) {
        // The ranking icon is pEsqClasificacion, at index 3: entries 0 to 2 are already built, 3
        // to 10 stay null.
        EXPECT_EQ(kTypeIconsInOrder[i]->isNull(), i >= 3) << i;
    }
    // The exception leaves Crear before any introduction picture is made.
    for (QImage* picture : kWizardPictures) {
        EXPECT_TRUE(picture->isNull());
    }
}

TEST_F(TypeIconsTest, AMissingIntroductionPictureLeavesOnlyItsOwnEmpty) {
    CopyOfPicturesWithout({QStringLiteral("wizfechaingmac.bmp")});
    // Unlike a type icon, an introduction picture that cannot be loaded does not throw, and the
    // ones after it are still made.
    EXPECT_NO_THROW(modImagenes::Crear());
    EXPECT_TRUE(modImagenes::pWizFecha.isNull());
    for (QImage* picture : kWizardPictures) {
        if (picture != &modImagenes::pWizFecha) {
            EXPECT_FALSE(picture->isNull());
        }
    }
}
