#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct HookReply {
    int status = 0;
    std::string body;
};

// Asks a control hook of the development server on 127.0.0.1:port with a plain HTTP/1.1 request
// whose body goes out exactly as given. Gives status 0 when the server cannot be reached.
HookReply AskHook(int port, const std::string& method, const std::string& target,
                  const std::string& body = {});

// The development server's answers so far to the dealer's requests to `path`
// ("/poker/game/check"), in order, each its status and body (see kDealerYes).
std::vector<std::string> DealerAnswers(int port, const std::string& path);
// The dealer's yes to a table request.
inline constexpr const char* kDealerYes = R"(200 {"result":true})";

}  // namespace testsupport
