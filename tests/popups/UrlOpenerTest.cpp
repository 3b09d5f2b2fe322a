#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/UrlOpener.h"

namespace {

// The desktop opener runs `xdg-open` found on PATH with the address as its one argument, and no
// shell ever reads the address. A stand-in `xdg-open` writes down the arguments it was given.
TEST(DesktopUrlOpenerTest, TheAddressReachesTheBrowserAsOneArgumentThatNoShellReads) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("url-opener-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto record = dir / "arguments";
    const auto marker = dir / "injected";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
               << record.string() << "'\n";
    }
    ::chmod((dir / "xdg-open").c_str(), 0755);
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + previousPath).c_str(), 1);

    const std::string url =
        "https://news.test/a b?x=$(touch " + marker.string() + ");touch " + marker.string();
    {
        engine::platform::DesktopUrlOpener opener;
        EXPECT_TRUE(opener.Open(url));
        int status = 0;
        ASSERT_GT(::waitpid(-1, &status, 0), 0);  // the stand-in has ended
    }
    ::setenv("PATH", previousPath.c_str(), 1);

    std::ifstream in(record);
    std::stringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    std::filesystem::remove_all(dir);
}

TEST(DesktopUrlOpenerTest, AMissingBrowserCommandIsReportedNotThrown) {
    const std::string previousPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", "/nonexistent", 1);
    engine::platform::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.Open("https://news.test"));
    ::setenv("PATH", previousPath.c_str(), 1);
}

}  // namespace
