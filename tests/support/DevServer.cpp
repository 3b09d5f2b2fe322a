/*
 * Spawns the server binary with its standard output on a pipe, learns the port from the first line
 * it prints, and later ends the process and collects its exit status. Start sets pid_, output_ and
 * port_, and the constructor and Restart both go through it. Stop resets the first two but leaves
 * port_, so a stopped server's URLs can still be built.
 */
#include "support/DevServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace testsupport {
namespace {

constexpr std::string_view kListening = "listening on 127.0.0.1:";
// Generous: a sanitizer build starts slowly.
constexpr auto kStartTimeout = std::chrono::seconds(30);

// Reads the child's first output line, waiting at most until `deadline`.
std::string ReadFirstLine(int fd, std::chrono::steady_clock::time_point deadline) {
    std::string line;
    char c = 0;
    while (true) {
        // Computed anew on each turn, so that bytes and interrupting signals do not stretch the
        // deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("devserver printed no listening line in time");
        pollfd waiting{fd, POLLIN, 0};
        int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // After a time-out poll gives 0, and the next turn finds no time left and throws.
        if (ready <= 0) continue;
        ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of file means that no process holds the write end any more; the message keeps the
        // partial line.
        if (n <= 0) throw std::runtime_error("devserver ended before it listened; output: " + line);
        if (c == '\n') return line;
        line += c;
    }
}

}  // namespace

std::string DevServer::BinaryPath() {
    const char* dir = std::getenv("POKER_BINARY_DIR");
    if (!dir || !*dir) throw std::runtime_error("POKER_BINARY_DIR is not set");
    return std::string(dir) + "/tools/devserver/devserver";
}

DevServer::DevServer(std::vector<std::string> extraArguments) {
    Start(0, std::move(extraArguments));
}

void DevServer::Restart(std::vector<std::string> extraArguments) {
    const int port = port_;
    // Stop waits for the old process to end, so it no longer holds the port that the new one asks
    // for.
    Stop();
    Start(port, std::move(extraArguments));
}

void DevServer::Start(int requestedPort, std::vector<std::string> extraArguments) {
    std::string binary = BinaryPath();
    // Port 0 lets the system choose a free port, which is why the real one is read back below.
    std::vector<std::string> arguments = {binary, "--port", std::to_string(requestedPort)};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, which must not change until the spawn
    // is done.
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps both ends out of the child; the copy that dup2 makes on its standard
    // output stays open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The server ends with this process, even when a test crashes before its destructor runs.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.push_back("POKER_DEVSERVER_PARENT=" + std::to_string(::getpid()));
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    int spawned = ::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent's write end is closed next: while it was open, a child that died early would give
    // no end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    if (spawned != 0) {
        ::close(output_);
        throw std::runtime_error("cannot start " + binary + ": " + std::strerror(spawned));
    }
    try {
        std::string line = ReadFirstLine(output_, std::chrono::steady_clock::now() + kStartTimeout);
        if (!line.starts_with(kListening))
            throw std::runtime_error("unexpected first line: " + line);
        std::string_view port = std::string_view(line).substr(kListening.size());
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), port_);
        if (error != std::errc{} || port_ <= 0) throw std::runtime_error("no port in: " + line);
        if (requestedPort != 0 && port_ != requestedPort)
            throw std::runtime_error("asked for port " + std::to_string(requestedPort) + ": " +
                                     line);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the child has to be ended here.
        Stop();
        throw;
    }
}

DevServer::~DevServer() {
    Stop();
}

void DevServer::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        // Makes a second Stop skip the kill, which could otherwise hit a process that has since
        // got the same id.
        pid_ = -1;
        // The server has to handle SIGTERM and exit with 0; merely dying of the signal counts as a
        // failure too.
        if (WIFSIGNALED(status))
            ADD_FAILURE() << "devserver was ended by signal " << WTERMSIG(status);
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            ADD_FAILURE() << "devserver exited with " << WEXITSTATUS(status);
    }
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
}

std::string DevServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string DevServer::Url(const std::string& path) const {
    return BaseUrl() + path;
}

}  // namespace testsupport
