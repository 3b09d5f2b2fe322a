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

// How the server misbehaves instead of answering, when a test asks it to.
enum class Fault {
    None,
    Hang,     // the request is never answered
    Garbage,  // bytes that are no HTTP response, then the connection closes
    Close,    // the connection closes without an answer
};

struct Response {
    Fault fault = Fault::None;
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    // Further header lines (Location, ...).
    Fields headers;
};

// A plain-text answer.
inline Response TextAnswer(int status, std::string body) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// A JSON answer of a body already written out.
inline Response JsonAnswer(int status, std::string body) {
    Response response = TextAnswer(status, std::move(body));
    response.contentType = "application/json; charset=utf-8";
    return response;
}

}  // namespace devserver
