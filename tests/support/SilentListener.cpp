/*
 * Binds a loopback socket to a port the kernel picks and holds it open, with no call to accept,
 * until Close or destruction.
 */
#include "support/SilentListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

SilentListener::SilentListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    // The zero port in address lets bind choose a free one, which getsockname then writes back.
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(fd_, 8) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // A throwing constructor gets no destructor call, so the descriptor is closed here.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("cannot open a listening socket on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

SilentListener::~SilentListener() {
    Close();
}

void SilentListener::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string SilentListener::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace testsupport
