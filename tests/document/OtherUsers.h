// Helpers of the tests in which other local users take part: a folder made for a user, the
// identity locks sent to a runtime folder of the test's own, and the group of "nobody".
#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <QString>

#include "common/platform/UserMessage.h"
#include "support/TestSupport.h"

// A folder made at path for the user, in the mode given.
QString MadeFor(const QString& path, uid_t uid, gid_t gid, mode_t mode);
// The identity locks go to a runtime folder of the test's own, never the user's, named as the
// system names one.
void UseRuntimeFolder(const QString& runtime);
gid_t NobodyGroup();

// "told: <text>" for each message of a survey's open; the notice that others may change the
// survey's folder (whose words the window's tests hold) as kToldFolderOthersMayChange.
QStringList ToldLines(const UserMessages& messages);
inline const QString kToldFolderOthersMayChange = QStringLiteral("told: (a folder others may change)");

// Other local users, as they really are: the author is a user who is not root (an id no account
// has), with a runtime folder of their own, and whoever plants things is "nobody". The test's
// folder lets both pass. Skipped where no child can run as another user; a fixture that sets up
// more returns when IsSkipped().
class OtherUsersTest : public ::testing::Test {
  protected:
    void SetUp() override;

    TempFolder root;
    uid_t author = 0;
    gid_t authorGroup = 0;
    QString authorRuntime;
};
