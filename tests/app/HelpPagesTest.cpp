// The help pages as the build lays them out in its data folder: every link and picture of a page
// is a file of the help folder, and every menu command a page names (written as
// <span class="menu">Menu &gt; Item</span>) is an item of the menu bar under that caption, so that
// a renamed or moved command cannot leave the help behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/menu/MenuBarLayout.h"
#include "support/TestSupport.h"

namespace {

const QString kHelpFolder = QStringLiteral(ORVENDA_BUILD_DIR "/data/Help");

QStringList Pages() {
    return QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QString PageText(const QString& page) {
    return QString::fromUtf8(FileBytes(QDir(kHelpFolder).filePath(page)));
}

QString Unescaped(QString text) {
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// What the menu shows: the caption without its mnemonic marker.
QString Shown(const QString& caption) {
    QString shown = caption;
    return shown.remove(QLatin1Char('&'));
}

// Whether "Menu > Item > Subitem" names a menu of the bar and items within it, as captioned.
bool InMenuBar(const QString& path) {
    const QStringList steps = path.split(QStringLiteral(" > "));
    for (const MenuLayout& menu : MenuBarLayout()) {
        if (Shown(menu.title()) != steps.first()) {
            continue;
        }
        const std::vector<MenuItemLayout>* items = &menu.items;
        bool found = true;
        for (int i = 1; i < steps.size() && found; ++i) {
            found = false;
            for (const MenuItemLayout& item : *items) {
                if (!item.separator && Shown(item.Text()) == steps[i]) {
                    items = &item.items;
                    found = true;
                    break;
                }
            }
        }
        if (found && steps.size() > 1) {
            return true;
        }
    }
    return false;
}

// Where a reference points inside the help folder; empty when it leaves it or names no file.
QString Target(const QString& reference) {
    if (reference.contains(QLatin1Char(':')) || reference.startsWith(QLatin1Char('/'))) {
        return {};
    }
    const QString file = QDir(kHelpFolder).absoluteFilePath(reference.section(QLatin1Char('#'), 0, 0));
    const QString canonical = QFileInfo(file).canonicalFilePath();
    const QString root = QFileInfo(kHelpFolder).canonicalFilePath();
    return !canonical.isEmpty() && canonical.startsWith(root + QLatin1Char('/')) &&
                   QFileInfo(canonical).isFile()
               ? canonical
               : QString();
}

}  // namespace

TEST(HelpPages, EveryLinkAndPictureIsAFileOfTheHelpFolder) {
    ASSERT_TRUE(Pages().contains(QStringLiteral("index.html"))) << kHelpFolder.toStdString();
    static const QRegularExpression reference(QStringLiteral("\\b(?:href|src)=\"([^\"]*)\""));
    QSet<QString> reached{
        QFileInfo(QDir(kHelpFolder).filePath(QStringLiteral("index.html"))).canonicalFilePath()};
    int pictures = 0;
    for (const QString& page : Pages()) {
        const QString text = PageText(page);
        for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
            const QString target = Unescaped(match.captured(1));
            EXPECT_FALSE(Target(target).isEmpty()) << page.toStdString() << ": " << target.toStdString();
            reached.insert(Target(target));
            pictures += target.startsWith(QLatin1String("pictures/")) ? 1 : 0;
        }
    }
    EXPECT_GE(pictures, 20);
    // No page stands alone: each one is linked from another.
    for (const QString& page : Pages()) {
        EXPECT_TRUE(reached.contains(QFileInfo(QDir(kHelpFolder).filePath(page)).canonicalFilePath()))
            << page.toStdString();
    }
}

TEST(HelpPages, EveryMenuCommandTheyNameIsInTheMenuBar) {
    PlatformScope scope;
    // The check itself tells a caption of the bar from one that is not.
    struct Case {
        const char* path;
        bool there;
    };
    for (const Case& c : {Case{"File > New...", true}, Case{"Design > Add Question > Date...", true},
                          Case{"Analysis > Views > Cross-Tabulation Questions > Add by group...", true},
                          Case{"Design > Add Question > Essay...", false}, Case{"Design", false},
                          Case{"Help > Orvenda Survey Help > More", false}}) {
        EXPECT_EQ(InMenuBar(QString::fromUtf8(c.path)), c.there) << c.path;
    }

    static const QRegularExpression command(QStringLiteral("<span class=\"menu\">([^<]*)</span>"));
    int named = 0;
    for (const QString& page : Pages()) {
        for (const QRegularExpressionMatch& match : command.globalMatch(PageText(page))) {
            const QString path = Unescaped(match.captured(1)).simplified();
            EXPECT_TRUE(InMenuBar(path)) << page.toStdString() << ": " << path.toStdString();
            ++named;
        }
    }
    EXPECT_GE(named, 40);
}
