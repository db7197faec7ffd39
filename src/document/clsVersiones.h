// clsVersiones: the version rows of a survey document: the program version that last wrote it
// and its structure version, checked whenever a document is opened. A plain class: each use
// creates one, calls it on the caller's connection and drops it; it keeps nothing.
#pragma once

#include <QString>

class Database;

class clsVersiones {
  public:
    static constexpr int kCurrentStructure = 1041;

    // True when the document is at the current structure (or carries no structure number, after
    // the "ErrVer01" notice), or was brought to it; False for an unknown structure, after its
    // message, and without a connection.
    bool CompararVersionEstructura(Database* db);
    // Stamps the running program version into the 'versionprograma' row; commits when asked
    // and a transaction is open.
    bool GuardarVersionPrograma(Database* db, bool commit);
    // False when a newer program wrote the document. A document without the row gets it.
    bool CompararVersionPrograma(Database* db);

    // Brings a document of an older supported structure to the current one inside one
    // transaction. Until the upgrade steps are part of the program it refuses with a message.
    bool UpgradeStructure(Database* db, int fromVersion);

    // The structures that an upgrade starts from: 1013 to 1017 and 1021 to 1040.
    static bool IsUpgradableStructure(int version);
    // Compares two version texts number by number ("1.10.0" is above "1.9.0"); missing parts
    // count as 0. Negative, 0 or positive as a is below, equal to or above b.
    static int CompareVersionTexts(const QString& a, const QString& b);

    static QString kErrorControlVersionNueva();
    static QString kErrorUpgradeUnavailable();

  private:
    // The version table of the document: control_version in early layouts, else verdcontrol.
    static QString VersionTable(Database* db, const QString& probeCode);
};
