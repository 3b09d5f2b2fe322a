#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as the router sees it, independent of the network library.
struct Request {
    std::string method;
    // Path and query as they stood in the request line.
    std::string target;
    // Header lines in arrival order.
    Fields headers;
    std::string body;
    bool fromLoopback = false;
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // Further header lines (Location, ...).
    Fields headers;
};

}  // namespace devserver
