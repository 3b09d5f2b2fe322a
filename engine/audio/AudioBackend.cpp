/*
 * Holds the program's one audio backend in a function-local static, made silent on first use and
 * replaced only through SetBackend.
 */
#include "engine/audio/AudioBackend.h"

#include <utility>

namespace engine::audio {

namespace {
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& Backend() {
    return *Installed();
}

std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null stands for silence, so Backend() can dereference without a check.
    if (!backend) backend = std::make_unique<SilentAudioBackend>();
    return std::exchange(Installed(), std::move(backend));
}

}  // namespace engine::audio
