#include "support/TestSupport.h"

#include <QDir>

MessageBoxOutcome RecordingMessageBoxes::Show(const MessageBoxRequest& request) {
    shown.push_back(request);
    if (answers_.empty()) {
        return MessageBoxOutcome::Other;
    }
    const MessageBoxOutcome outcome = answers_.front();
    answers_.pop_front();
    return outcome;
}

PlatformScope::PlatformScope() : boxes_(std::make_shared<RecordingMessageBoxes>()) {
    Platform::ResetAll();
    Platform::SetMessageBoxes(boxes_);
}

PlatformScope::~PlatformScope() { Platform::ResetAll(); }

TempFolder::TempFolder() : dir_(QDir::tempPath() + QStringLiteral("/orvenda-test-XXXXXX")) {}

QString SourceDir() { return qEnvironmentVariable("ORVENDA_TEST_SOURCE_DIR", QStringLiteral(".")); }
