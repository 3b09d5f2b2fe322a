/*
 * Builds a social wall post from configured texts, link and picture, and hands it to the posting
 * service. PostToWall gathers the inputs from the running game (wall owner, configuration, feed
 * texts, player name), and MakeWallPost turns them into a post using its arguments alone. A
 * missing text or feed entry means no post at all, while a missing link leaves that field empty.
 */
#include "economy/WallPost.h"

#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/config/PokerConfiguration.h"
#include "core/holders/PlayerHolder.h"
#include "economy/FacebookPost.h"
#include "engine/log/Log.h"

namespace economy {

namespace {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so a value that contains its own placeholder,
    // such as a player named "[user]", is not expanded again without end. `what` must not be
    // empty, because an empty string matches at every position.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::optional<engine::platform::SocialShare> MakeWallPost(
    std::string_view kind, std::string target,
    const std::unordered_map<std::string, std::string>& feedTexts,
    const config::PokerConfiguration& configuration, std::string_view userName,
    const Placeholders& placeholders, Picture picture) {
    if (feedTexts.empty() || !configuration.feeds) return std::nullopt;
    const auto entry = configuration.feeds->feeds.find(std::string(kind));
    if (entry == configuration.feeds->feeds.end()) return std::nullopt;
    // Kind "vip" looks up "feed-vip-name", "feed-vip-caption" and "feed-vip-description".
    const std::string prefix = "feed-" + std::string(kind) + "-";
    std::string texts[3];
    // The order here fixes which of texts[0] to texts[2] goes to which field of the post below.
    const char* parts[3] = {"name", "caption", "description"};
    for (int i = 0; i < 3; ++i) {
        const auto found = feedTexts.find(prefix + parts[i]);
        if (found == feedTexts.end()) return std::nullopt;
        texts[i] = found->second;
        ReplaceAll(texts[i], "[user]", userName);
        // Each replacement works on the result of the ones before it, so the order of the
        // placeholders matters when one value contains another's name.
        for (const auto& [name, value] : placeholders) ReplaceAll(texts[i], name, value);
    }
    engine::platform::SocialShare post;
    post.to = std::move(target);
    if (configuration.apps) {
        for (const auto& app : configuration.apps->apps) {
            if (app.network != "facebook") continue;
            post.link = app.link;
            break;
        }
    }
    post.name = std::move(texts[0]);
    post.caption = std::move(texts[1]);
    post.description = std::move(texts[2]);
    if (configuration.urls) {
        for (const auto& url : configuration.urls->urls) {
            if (url.type != "feeds") continue;
            // The two parts are joined as they are, so any separating slash has to be in one of
            // them. If either is empty the picture stays empty, and later "feeds" addresses are
            // not tried.
            if (!url.path.empty() && !entry->second.empty())
                post.picture = url.path + entry->second;
            break;
        }
    }
    if (picture == Picture::Required && post.picture.empty()) return std::nullopt;
    return post;
}

bool PostToWall(std::string_view kind, std::string target, const Placeholders& placeholders,
                Picture picture, const std::string& pictureAddress) {
    engine::platform::SocialNetwork& social = engine::platform::Social::Get();
    // The wall is settled first: a signed-out player posting to his own wall gets false before
    // anything else is looked up.
    if (target.empty()) {
        const auto token = social.AccessToken();
        if (!token) return false;
        target = token->userId;
    }
    const ConfigurationData* configuration = ConfigurationData::Instance();
    FacebookPost* posts = services::Posts();
    if (!configuration || !configuration->pokerConfiguration || !posts) return false;
    const PlayerHolder* holder = PlayerHolder::Instance();
    // Without player data the name is empty, and "[user]" simply vanishes from the texts.
    const std::string name =
        holder && holder->userInfo() ? holder->userInfo()->userName : std::string();
    auto post = MakeWallPost(kind, std::move(target), posts->feedDataList,
                             *configuration->pokerConfiguration, name, placeholders, picture);
    if (!post) {
        engine::Log::Info("no " + std::string(kind) +
                          " wall post: its texts or picture are missing");
        return false;
    }
    // Applied after the build, so a given address does not by itself satisfy Picture::Required;
    // the feed's own picture must exist for that.
    if (!pictureAddress.empty()) post->picture = pictureAddress;
    engine::Log::Info(std::string(kind) + " wall post");
    // The outcome of the posting is not read here, so true means the post was handed over, not
    // that the network accepted it.
    posts->PostFbMessage(std::move(*post));
    return true;
}

}  // namespace economy
