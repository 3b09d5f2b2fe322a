#include "engine/loop/LoopSleep.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "engine/log/Log.h"

namespace engine {
namespace {

void Signal(int fd) {
    const std::uint64_t one = 1;
    // A full counter already reads as set: nothing is lost when the write fails.
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

void Drain(int fd) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
}

// Blocks until one of the descriptors is ready; a signal that interrupts the wait is not an end.
void PollUntilReady(std::vector<pollfd>& fds) {
    while (::poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
    }
}

}  // namespace

LoopSleep::LoopSleep()
    : stopFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      signalFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (stopFd_ < 0 || signalFd_ < 0)
        Log::Error("no wake-up descriptor: the loop sleeps only to its time-outs");
}

LoopSleep::~LoopSleep() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (stopFd_ >= 0) ::close(stopFd_);
    if (signalFd_ >= 0) ::close(signalFd_);
}

void LoopSleep::SetSleeper(Sleeper* sleeper) {
    sleeper_ = sleeper ? sleeper : &ownSleeper_;
}

void LoopSleep::Wake() {
    sleeper_->Wake();
}

void LoopSleep::WakeFromSignal() const {
    if (signalFd_ >= 0) Signal(signalFd_);
}

void LoopSleep::Sleep(double seconds, const std::vector<SocketWait>& sockets) {
    if (!(seconds > 0)) return;
    const bool watching = stopFd_ >= 0 && signalFd_ >= 0;
    if (watching) {
        if (!thread_.joinable()) thread_ = std::thread([this] { Watch(); });
        {
            std::lock_guard lock(mutex_);
            watched_ = sockets;
            armed_ = true;
        }
        changed_.notify_all();
    }
    sleeper_->Sleep(seconds);
    if (!watching) return;
    // The watch lets go of the sockets before the loop goes on with them.
    Signal(stopFd_);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !armed_; });
    Drain(signalFd_);
}

void LoopSleep::Watch() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return armed_ || quit_; });
        if (quit_) return;
        std::vector<pollfd> fds;
        fds.push_back({stopFd_, POLLIN, 0});
        fds.push_back({signalFd_, POLLIN, 0});
        for (const SocketWait& s : watched_) {
            const short events =
                static_cast<short>((s.read ? POLLIN : 0) | (s.write ? POLLOUT : 0));
            if (events) fds.push_back({s.fd, events, 0});
        }
        Sleeper* sleeper = sleeper_;
        lock.unlock();
        PollUntilReady(fds);
        if (!(fds[0].revents & POLLIN)) {
            sleeper->Wake();
            // Until the loop has woken: a socket stays ready until it is read.
            std::vector<pollfd> stop{{stopFd_, POLLIN, 0}};
            PollUntilReady(stop);
        }
        Drain(stopFd_);
        lock.lock();
        armed_ = false;
        changed_.notify_all();
    }
}

}  // namespace engine
