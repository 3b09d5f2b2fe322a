#pragma once

#include <string>

namespace testsupport {

struct HookReply {
    int status = 0;
    std::string body;
};

// Asks a control hook of the development server on 127.0.0.1:port with a plain HTTP/1.1 request
// whose body goes out exactly as given. Gives status 0 when the server cannot be reached.
HookReply AskHook(int port, const std::string& method, const std::string& target,
                  const std::string& body = {});

}  // namespace testsupport
