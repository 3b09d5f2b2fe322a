/*
 * Turns each support request into a JSON line and plays the lines back in arrival order.
 */
#include "tools/devserver/Support.h"

#include <nlohmann/json.hpp>

namespace devserver {

Response SupportDesk::Handle(const Fields& fields) {
    nlohmann::json ticket = nlohmann::json::object();
    for (const auto& [name, value] : fields)
        if (name != "authToken") ticket[name] = value;
    // Invalid UTF-8 is replaced instead of throwing, and indent -1 keeps the ticket on one line.
    tickets_.push_back(ticket.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return JsonAnswer(200, R"({"success":true})");
}

Response SupportDesk::Received() const {
    Response response;
    for (const std::string& ticket : tickets_) response.body += ticket + "\n";
    return response;
}

}  // namespace devserver
