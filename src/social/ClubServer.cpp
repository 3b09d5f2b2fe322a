/*
 * Builds the clubs' picture addresses from the configuration and turns the server's answer to a
 * club action into what the player sees next. FinishAction ties the steps together: ReadOutcome
 * sorts the reply, a refusal ends in a message, and a success asks for the player's club again and
 * opens the start page only from that second reply. No state is kept here.
 */
#include "social/ClubServer.h"

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/Club.h"
#include "data/records/StatusReplies.h"
#include "engine/log/Log.h"
#include "ui/PictureName.h"

namespace clubs {

std::string BaseAddress() {
    const ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->urls) return {};
    std::string path;
    for (const auto& url : config->pokerConfiguration->urls->urls)
        if (url.type == "clubs") path = url.path;
    return path;
}

std::optional<std::string> EmblemAddress(const std::string& pic) {
    const std::string base = BaseAddress();
    return pictures::Address(base.empty() ? std::string(kSmallSize) : base + kLargeSize, pic);
}

std::string FileName(const std::string& address) {
    const std::size_t slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

int PageCount(int total, int perPage) {
    if (total <= 0) return 0;
    // The remainder is added as a page of its own: 9 entries at 4 a page give 2 + 1 = 3, and 8
    // give 2. Unlike rounding up by total + perPage - 1, this cannot overflow for a large total.
    return total / perPage + (total % perPage != 0 ? 1 : 0);
}

Outcome ReadOutcome(const std::string& reply) {
    // Tested before parsing, because an unreadable text counts as Refused and would bring up a
    // second message.
    if (reply.empty()) return Outcome::Failed;
    auto answer = core::json::Read<SingleResponse>(reply);
    if (!answer) {
        engine::Log::Warning("the club reply does not read: " + answer.error().Describe());
        return Outcome::Refused;
    }
    return answer->success ? Outcome::Done : Outcome::Refused;
}

void FinishAction(const ClubServer& server, const std::string& reply, const char* refusal,
                  std::function<void()> after) {
    switch (ReadOutcome(reply)) {
        case Outcome::Failed:
            return;
        case Outcome::Refused:
            engine::Log::Info(std::string("club action refused: ") + refusal);
            if (server.popup) server.popup(WindowType::ViewMessage, {refusal});
            return;
        case Outcome::Done:
            break;
    }
    if (!server.userClub) return;
    // The reply may come after the caller's server object is gone, so the handler holds its own
    // copy, not the reference.
    ClubServer copy = server;
    server.userClub([copy, after = std::move(after)](const std::string& club) {
        if (club.empty()) return;  // the request layer tells of the failure
        auto read = core::json::Read<UserClub>(club);
        if (!read || !read->success) {
            engine::Log::Warning("the own club's reply does not read or was refused");
            if (copy.popup) copy.popup(WindowType::ViewMessage, {kClubNotRead});
            return;
        }
        if (copy.popup) copy.popup(WindowType::ProClubManager_StartPage, {});
        if (after) after();
    });
}

}  // namespace clubs
