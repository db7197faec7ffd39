// Helpers of the tests in which other local users take part: a folder made for a user, the
// identity locks sent to a runtime folder of the test's own, and the group of "nobody".
#pragma once

#include <sys/types.h>

#include <QString>

// A folder made at path for the user, in the mode given.
QString MadeFor(const QString& path, uid_t uid, gid_t gid, mode_t mode);
// The identity locks go to a runtime folder of the test's own, never the user's, named as the
// system names one.
void UseRuntimeFolder(const QString& runtime);
gid_t NobodyGroup();
