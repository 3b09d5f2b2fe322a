#pragma once

#include <string>
#include <unordered_map>

#include "engine/object/Component.h"

// Social-network posts and invites, on the locator's object.
class FacebookPost : public engine::Component {
  public:
    using TextTable = std::unordered_map<std::string, std::string>;

    static constexpr const char* kInviteMessage =
        "Join my high stakes poker table its free! Come and give it a try!";
    // The stored setting that holds the time of the last invite.
    static constexpr const char* kInviteTimeKey = "timespam";

    // The post templates of the feed-text file by key ("feed-welcome-name"); empty until read.
    TextTable feedDataList;

    // Reads the feed-text file at that address into feedDataList, which it replaces. The number words of the same file (keys that contain "number") belong to the
    // application controller, which sits above this layer: they are handed back for it. After a
    // failed fetch or read (logged) both tables are empty.
    TextTable InitFeedDataList(const std::string& feedAddress);

    // Asks the social network to invite the friends who do not use the app yet. A failure is
    // only logged; a cancelled invite deletes the time of the last invite, so it does not count.
    void InviteToApp();
};
