#include "economy/FacebookPost.h"

#include <utility>

#include "core/config/FeedTexts.h"

FacebookPost::TextTable FacebookPost::InitFeedDataList() {
    config::FeedTexts texts = config::LoadFeedTexts();
    feedDataList = std::move(texts.feedDataList);
    return std::move(texts.convertDataList);
}
