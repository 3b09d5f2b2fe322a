#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Exchange.h"

namespace devserver {

// The account server's support desk: it keeps every ticket it is sent.
//   POST /api/v1/casino/support/       a ticket: "message", "category", "email", "game" and the
//                                      account token; answered {"success":true}
//   GET  /__control/support/received   the tickets received since the start, one JSON object a
//                                      line with the fields as they came ("authToken" left out)
class SupportDesk {
  public:
    static bool Serves(std::string_view path) { return path == "/api/v1/casino/support"; }
    Response Handle(const Fields& fields);
    Response Received() const;

  private:
    std::vector<std::string> tickets_;
};

}  // namespace devserver
