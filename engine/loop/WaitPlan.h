#pragma once

#include <limits>
#include <vector>

namespace engine {

// A socket whose readiness ends the loop's sleep.
struct SocketWait {
    int fd = -1;
    bool read = false;
    bool write = false;
};

// What the frame loop may sleep until, gathered after each frame from the world, its tasks and
// the network clients: whether something moves (the next frame comes at the frame rate), the
// latest time the next pass may run, and the sockets whose readiness ends the sleep early.
class WaitPlan {
  public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    // Something moves or waits for the next frame: the loop keeps to the frame rate.
    void Animate() { animate_ = true; }
    // A pass runs no later than `seconds` from now (0 or less: at once).
    void Within(double seconds) {
        if (seconds < within_) within_ = seconds > 0 ? seconds : 0;
    }
    void WatchRead(int fd) { Watch(fd, true, false); }
    void WatchWrite(int fd) { Watch(fd, false, true); }

    bool Animating() const { return animate_; }
    double Timeout() const { return within_; }
    const std::vector<SocketWait>& Sockets() const { return sockets_; }

  private:
    void Watch(int fd, bool read, bool write) {
        if (fd < 0) return;
        for (SocketWait& s : sockets_) {
            if (s.fd != fd) continue;
            s.read = s.read || read;
            s.write = s.write || write;
            return;
        }
        sockets_.push_back({fd, read, write});
    }

    bool animate_ = false;
    double within_ = kForever;
    std::vector<SocketWait> sockets_;
};

}  // namespace engine
