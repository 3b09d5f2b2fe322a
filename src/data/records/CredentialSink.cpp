/*
 * Keeps one process-wide sink pointer and passes non-empty credentials to it.
 */
#include "data/records/CredentialSink.h"

#include <atomic>

namespace {

std::atomic<CredentialSink> installed{nullptr};

}  // namespace

void SetCredentialSink(CredentialSink sink) {
    installed.store(sink);
}

void ReportCredential(std::string_view value) {
    if (value.empty()) return;
    // Loaded once into a local, so the null test and the call use the same pointer even if another
    // thread replaces the sink in between.
    if (CredentialSink sink = installed.load()) sink(value);
}
