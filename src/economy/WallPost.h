#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/SocialNetwork.h"

namespace config {
struct PokerConfiguration;
}

namespace economy {

// Placeholders of a kind's own and the texts they become ("[my_rank]" -> "3").
using Placeholders = std::vector<std::pair<std::string, std::string>>;

// Whether a kind is posted without a picture ("chips-send" and "vip" are not).
enum class Picture { Optional, Required };

// The wall post of feed kind `kind` ("chips-send", "brag-equal"...) to the wall `target`: the
// link of the first configured app of the "facebook" network, the three texts
// "feed-<kind>-name", "-caption" and "-description" of the feed texts with "[user]" replaced by
// the player's name and then the kind's own placeholders, and the picture under the first
// "feeds" address. Nothing when a text or the kind's entry in the configuration's feeds is
// missing, or when the picture is required and there is none.
std::optional<engine::platform::SocialShare> MakeWallPost(
    std::string_view kind, std::string target,
    const std::unordered_map<std::string, std::string>& feedTexts,
    const config::PokerConfiguration& configuration, std::string_view userName,
    const Placeholders& placeholders = {}, Picture picture = Picture::Optional);

// Builds the post from the locator's feed texts, the loaded configuration and the player's name,
// and shares it. An empty target is the own wall: the player's social-network id, and no post
// when he is not signed in to the network. A `pictureAddress` given stands for the feeds'
// picture (a club's own emblem). False when nothing was shared.
bool PostToWall(std::string_view kind, std::string target, const Placeholders& placeholders = {},
                Picture picture = Picture::Optional, const std::string& pictureAddress = {});

}  // namespace economy
