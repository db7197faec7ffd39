#include "support/TestSupport.h"

#include <QDir>
#include <csignal>
#include <sys/resource.h>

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

QString SourceDir() { return QStringLiteral(ORVENDA_TEST_SOURCE_DIR); }

FileSizeLimitScope::FileSizeLimitScope(qint64 bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    savedCurrent_ = static_cast<qint64>(limit.rlim_cur);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimitScope::~FileSizeLimitScope() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(savedCurrent_);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}
