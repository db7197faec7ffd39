// What the tests of the PHP generator share: the program's pieces for one test (some replaced),
// a survey of every question type with the server settings the generator reads, and the three
// PHP files written into a folder as the web generator lays them out.
#pragma once

#include <QHash>

#include "webgen/SurveyFixture.h"

// The program's named text pieces, read from the piece folder as the build stores them, for one
// test; a piece given here replaces (or adds) the piece of that name.
class ProgramPieces {
  public:
    explicit ProgramPieces(const QHash<QString, QByteArray>& replaced = {});
    ~ProgramPieces();
    ProgramPieces(const ProgramPieces&) = delete;
    ProgramPieces& operator=(const ProgramPieces&) = delete;
};

class PhpSurveyFixture : public SurveyFixture {
  public:
    void SetUp() override;

    // The server kind and table prefix, stored as they are (any kind, any prefix).
    void Server(int kind, const QString& prefix = QStringLiteral("t1"));
    // One value of the server settings (bdddconexionoriginal).
    void ServerValue(const QString& atributo, const QString& valor);
    // One survey setting (encdatributo).
    void SurveySetting(const QString& descripcion, const QString& valor);
    // The structure fingerprint (verdcontrol's "clave").
    void SetHash(const QString& hash);
    // The survey's access key, stored as a first publication stores it; an empty key takes it
    // away (the survey then presents its fingerprint).
    void SetKey(const QString& key);
    // What the generated files hold of a key: its SHA-256, in hexadecimal.
    static QString KeyDigest(const QString& key);
    // What install.php keeps to check the proof of a key by: the SHA-256 of the proof, which is the
    // HMAC-SHA256 of "install.php: hand the tables over" keyed by the key, both in hexadecimal.
    static QString HandoverProofOf(const QString& key);
    static QString HandoverCheckOf(const QString& key);
    // Page 3 (Dates) by the answers of page 2's boxes and list: both pets to page 1; a rule that
    // has lost its conditions to page 2 (never); Polo or a saw to page 5; otherwise page 4.
    void RulesOnBoxes();

    // The survey script, the class file and install.php, written into the folder as the web
    // generator writes them; the survey script's path.
    QString WritePhpFiles(const QString& folder);
    // A forms module of the pages' forms (page 1 first) with the given insides, each form named as
    // the web generator names it and holding "<p>page-N</p>" and the position it posts back.
    static QByteArray FormsModule(const QStringList& pages);
    // The forms module, a page template of the checks' messages and the page's form, and, empty,
    // the other files that the survey script checks for, in the resources folder of the survey's
    // folder.
    static void WriteResources(const QString& folder, const QByteArray& formsModule);
};
