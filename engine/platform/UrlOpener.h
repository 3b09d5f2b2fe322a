#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

// Opens a web address in the system's browser.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Hands the address to the browser; false when that could not be started.
    virtual bool Open(const std::string& url) = 0;

    // The opener in use; the desktop one unless the app or a test installed another.
    static UrlOpener& Current();
    static void SetCurrent(std::unique_ptr<UrlOpener> opener);
};

// Starts `xdg-open` with the address as its one argument, without a shell, and does not wait for
// it; finished runs are reaped on the next call and when the opener goes away.
class DesktopUrlOpener final : public UrlOpener {
  public:
    ~DesktopUrlOpener() override;
    bool Open(const std::string& url) override;

  private:
    void ReapFinished();
    std::vector<pid_t> running_;
};

// For tests: remembers every address it was asked to open.
class FakeUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

}  // namespace engine::platform
