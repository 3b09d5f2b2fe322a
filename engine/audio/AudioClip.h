#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine::audio {

// A loaded sound: its name (the file's stem), its length in seconds and the backend's own data.
class AudioClip {
  public:
    AudioClip(std::string name, double length, std::shared_ptr<void> data = {})
        : name_(std::move(name)), length_(length), data_(std::move(data)) {}

    const std::string& name() const { return name_; }
    double length() const { return length_; }
    void* data() const { return data_.get(); }

  private:
    std::string name_;
    double length_;
    std::shared_ptr<void> data_;
};

}  // namespace engine::audio
