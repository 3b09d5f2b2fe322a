// The control hook through which a second person joins a room that a player created.
#include <chrono>

#include "tools/devserver/Query.h"
#include "tools/devserver/Router.h"

namespace devserver {

Response Router::GuestJoin(const Fields& query) {
    const std::string room = FieldValue(query, "room").value_or("");
    if (!dealer_->FindTable(room)) {
        Response response;
        response.status = 404;
        response.body = "no such room\n";
        return response;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return JsonAnswer(
        200, dealer_->JoinAsGuest(room, FieldValue(query, "password").value_or(""), now).body);
}

}  // namespace devserver
