#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/devserver/Exchange.h"

namespace devserver {

// What a test has asked the server to do instead of answering a path as usual, set through the
// control hooks:
//   /__control/fault?path=P&mode=M    requests to P hang (never answered), get garbage (bytes that
//                                     are no HTTP response) or see their connection closed
//                                     (mode hang, garbage, close); mode none ends it
//   /__control/answer?path=P&fixture=F[&times=N]
//                                     requests to P are answered from variants/F.json (N times,
//                                     or until changed); without fixture the override ends
class Faults {
  public:
    // The fault for a request path, if one is set.
    Fault FaultFor(std::string_view path) const;
    // The variant fixture to answer a request path with, if one is set; counts one use.
    std::optional<std::string> TakeAnswer(std::string_view path);

    // The control hooks above; the query is already decoded.
    Response SetFault(const Fields& query);
    Response SetAnswer(const Fields& query);

  private:
    struct Answer {
        std::string fixture;
        int timesLeft = -1;  // -1: until changed
    };
    std::map<std::string, Fault, std::less<>> faults_;
    std::map<std::string, Answer, std::less<>> answers_;
};

}  // namespace devserver
