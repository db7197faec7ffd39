// The survey window's tests as an author who is not root: each run in a child dropped to a user of
// its own (SpareUid), with a home and a runtime folder of its own and the program's folders under
// that home.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "WindowFixture.h"

class AuthorWindowTest : public SurveyWindowTest {
  protected:
    void SetUp() override;

    // Work run as the author, the program's folders those of a user whose home is `at` (the
    // author's own when empty): the user's data and preferences under it, the runtime folder the
    // author's.
    QByteArray AsAuthor(const std::function<QByteArray()>& work, const QString& at = {});
    // The program started as the author starts it, with files on its command line, then the road
    // taken: whether it started, each box it showed and the windows left on the screen.
    QByteArray Started(const QStringList& files, const std::function<void()>& road = {});
    // What `ovstool open` tells the author of the survey.
    QString OvstoolOpen(const QString& survey);
    // A new survey of the author's at path (made in the test's own folder, where root writes),
    // from the template survey when one is given.
    QString AuthorsSurvey(const QString& path, const QString& templateFile = {});

    uid_t author = 0;
    gid_t group = 0;
    QString home;
    QString runtime;
};
