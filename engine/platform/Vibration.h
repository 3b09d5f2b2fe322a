#pragma once

#include <memory>

namespace engine::platform {

// The device's vibration motor.
class Vibration {
  public:
    virtual ~Vibration() = default;
    // One short vibration.
    virtual void Vibrate() = 0;

    // The vibration in use; the desktop one unless the app or a test installed another.
    static Vibration& Current();
    static void SetCurrent(std::unique_ptr<Vibration> vibration);
};

// A desktop has no motor: a vibration does nothing.
class DesktopVibration final : public Vibration {
  public:
    void Vibrate() override {}
};

// For tests: counts the vibrations asked for.
class FakeVibration final : public Vibration {
  public:
    void Vibrate() override { ++count; }
    int count = 0;
};

}  // namespace engine::platform
