#include "economy/FacebookPost.h"

#include <utility>

#include "core/config/FeedTexts.h"
#include "engine/log/Log.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"

FacebookPost::TextTable FacebookPost::InitFeedDataList(const std::string& feedAddress) {
    config::FeedTexts texts = config::LoadFeedTexts(feedAddress);
    feedDataList = std::move(texts.feedDataList);
    return std::move(texts.convertDataList);
}

void FacebookPost::InviteToApp() {
    engine::platform::Social::Get().InviteToApp(
        {.message = kInviteMessage, .filter = "app_non_users"},
        [](const engine::platform::AppInviteResult& result) {
            if (!result.error.empty()) engine::Log::Warning("no app invite: " + result.error);
            if (result.cancelled) engine::Prefs::Get().DeleteKey(kInviteTimeKey);
        });
}
