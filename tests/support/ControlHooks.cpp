/*
 * Speaks just enough HTTP over a loopback socket for a test to question the development server.
 * AskHook sends one request, reads until the connection ends and splits the status from the body.
 * DealerAnswers builds on it and narrows the server's list of answers to one path. A failed
 * connection shows as status 0 or an empty list, not as an exception.
 */
#include "support/ControlHooks.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace testsupport {

HookReply AskHook(int port, const std::string& method, const std::string& target,
                  const std::string& body) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return {};
    // The limit holds for one recv, not for the whole exchange: ten silent seconds end the read
    // loop with what has arrived so far.
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    HookReply reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
        std::string request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                              "Content-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
        std::size_t sent = 0;
        while (sent < request.size()) {
            ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        std::string response;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(fd, buffer, sizeof(buffer), 0)) > 0;)
            response.append(buffer, n);
        // The prefix is nine characters long, so "HTTP/1.1 200 OK" is parsed from "200".
        if (response.starts_with("HTTP/1.1 ")) reply.status = std::atoi(response.c_str() + 9);
        if (auto end = response.find("\r\n\r\n"); end != std::string::npos)
            reply.body = response.substr(end + 4);
    }
    ::close(fd);
    return reply;
}

std::vector<std::string> DealerAnswers(int port, const std::string& path) {
    const HookReply reply = AskHook(port, "GET", "/__control/answered");
    std::vector<std::string> answers;
    std::istringstream lines(reply.body);
    // The space ends the path, so "/a/check" does not match "/a/checks 200"; what follows it is
    // the status and body.
    const std::string prefix = path + " ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) answers.push_back(line.substr(prefix.size()));
    return answers;
}

}  // namespace testsupport
