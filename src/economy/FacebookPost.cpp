#include "economy/FacebookPost.h"

#include <utility>

#include "core/config/FeedTexts.h"

FacebookPost::TextTable FacebookPost::InitFeedDataList(const std::string& feedAddress) {
    config::FeedTexts texts = config::LoadFeedTexts(feedAddress);
    feedDataList = std::move(texts.feedDataList);
    return std::move(texts.convertDataList);
}
