// A development server started by a test ends with the test's process, even when that process
// dies without stopping it (a crash, an abort under a sanitizer): otherwise the orphaned server
// keeps the test's output open and the test runner waits for it until its time-out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/DevServer.h"

namespace {

// How long the server may take to notice that its parent is gone.
constexpr int kEndTimeoutMs = 10'000;

TEST(DevServerLifetimeTest, AServerEndsWhenTheProcessThatStartedItDiesWithoutStoppingIt) {
    // Every process holding the write end keeps the read end from reaching its end: the server
    // inherits it, so the read end closes only once the server is gone.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held[0]);
        try {
            auto* server = new testsupport::DevServer();  // never stopped: the process just ends
            (void)server;
        } catch (...) {
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    ::close(held[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the server did not start";

    pollfd end{held[0], POLLIN, 0};
    ASSERT_EQ(::poll(&end, 1, kEndTimeoutMs), 1) << "the server outlived its parent";
    char byte = 0;
    EXPECT_EQ(::read(held[0], &byte, 1), 0);
    ::close(held[0]);
}

}  // namespace
