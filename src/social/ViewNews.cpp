/*
 * Fetches a news list and carries its items across a label one at a time. RequestNews asks for the
 * list, GetNewsResponse stores it and starts RunNews if no chain is running, and RunNews takes
 * each line from NextItem and waits while MoveMessage scrolls it. Replies and the running chain
 * share currentNews and newsIndex, so a new list takes effect at the next item without a restart.
 * NextItem also sets link, which ActivateLink reads on a tap.
 */
#include "social/ViewNews.h"

#include <algorithm>

#include "core/Services.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RichText.h"
#include "net/ConnectionManager.h"
#include "social/Invites.h"
#include "social/NewsLink.h"
#include "ui/BuyChipsPage.h"
#include "ui/WebLink.h"

using engine::Log;

namespace social {

std::optional<std::vector<News>> ReadNews(std::string_view reply) {
    if (reply.empty()) return std::nullopt;  // a failed request, logged as such
    auto read = core::json::Read<NewsResponseData>(reply);
    if (!read) {
        Log::Warning("the news list does not read: " + read.error().Describe());
        return std::nullopt;
    }
    if (!read->success || read->news.empty()) return std::nullopt;
    std::vector<News> news = std::move(read->news);
    if (news.size() > kMaxNewsItems) {
        Log::Warning("the news list holds " + std::to_string(news.size()) + " items; the first " +
                     std::to_string(kMaxNewsItems) + " are shown");
        news.resize(kMaxNewsItems);
    }
    return news;
}

std::string NewsLine(std::string_view text) {
    // Without a "[" find returns npos and substr keeps the whole text; "Sale [x]" becomes "Sale ".
    // The cut is made on the raw text, so it cannot fall inside an escape sequence.
    return engine::ui::EscapeRichText(text.substr(0, text.find('[')));
}

}  // namespace social

void ViewNews::Awake() {
    // The ticker that wakes last is the one Instance() returns.
    instance_ = this;
}

void ViewNews::Start() {
    RequestNews();
}

void ViewNews::RequestNews() {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager: the news list is not asked for");
        return;
    }
    // The callback holds a Ref and not the bare pointer, since the ticker may be gone when the
    // reply comes; the reply is then dropped.
    engine::Ref<ViewNews> self(this);
    connection->GetNews([self](const std::string& reply) {
        if (ViewNews* ticker = self.Get()) ticker->GetNewsResponse(reply);
    });
}

void ViewNews::GetNewsResponse(const std::string& reply) {
    Log::WriteShortened(engine::LogLevel::Info, "GetNewsResponse: " + reply, 1024);
    auto news = social::ReadNews(reply);
    if (!news) return;
    // The list may be replaced in the middle of a scroll, because the chain holds its own copy of
    // the line on screen and only an index into the list.
    currentNews = *std::move(news);
    // A second chain would move the same label against the first.
    if (Running()) return;
    chain_ = StartCoroutine(RunNews(), "News");
    // ReadNews does not return an empty list, so RunNews has at least one item and a chain that is
    // already done counts as an error.
    if (chain_.Done()) Log::Error("Problem with news");
}

std::optional<std::string> ViewNews::NextItem() {
    if (currentNews.empty()) return std::nullopt;
    // A list shorter than the place reached starts again at its first item.
    if (newsIndex < 0 || static_cast<std::size_t>(newsIndex) >= currentNews.size()) newsIndex = 0;
    const News& item = currentNews[static_cast<std::size_t>(newsIndex)];
    // Steps on before the item is shown and wraps at the end: with 3 items, index 2 gives (2 + 1)
    // % 3 = 0. The empty check above keeps the divisor from being 0.
    newsIndex = (newsIndex + 1) % static_cast<int>(currentNews.size());
    link = item.link;
    return social::NewsLine(item.text);
}

engine::Task ViewNews::RunNews() {
    while (auto line = NextItem()) {
        engine::Task move = MoveMessage(*std::move(line));
        co_await move;
        // The item has left the strip: it stays blank for a moment.
        if (engine::ui::Text* label = text.Get()) label->SetText("");
        // This wait also keeps the loop from spinning: without a label or markers MoveMessage
        // returns at once, and the loop would otherwise go round without giving up the frame.
        co_await engine::WaitSeconds(kPauseSeconds);
    }
}

// Takes the message by value, so the coroutine owns it across its waits.
engine::Task ViewNews::MoveMessage(std::string message) {
    engine::ui::Text* label = text.Get();
    auto* placed = label ? label->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!placed || !startTextPos || !finishTextPos) {
        Log::Warning("the news ticker has no text or no start and finish markers");
        co_return;
    }
    label->SetText(message);
    // Measured after SetText, because the width must be that of the new line; it sets the label's
    // size and tells below when the line has left.
    const float width = label->PreferredSize().x;
    placed->SetSize({width, placed->Size().y});
    engine::ui::Vec2 at{startTextPos->Position().x, startTextPos->Position().y};
    placed->SetPosition(at);
    while (true) {
        co_await engine::NextFrame();
        // The text's rectangle is found again after each wait: it may have gone meanwhile.
        placed = text ? text->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!placed || !startTextPos || !finishTextPos) co_return;
        // With the start at 800, the finish at 0 and a width of 300, the line ends at -300: 1100
        // units, about 9.2 seconds at speed 120.
        if (at.x <= finishTextPos->Position().x - width) co_return;
        at.x -= speed * static_cast<float>(world().clock().DeltaTime());
        placed->SetPosition(at);
    }
}

void ViewNews::ActivateLink() {
    switch (social::NewsLinkActionOf(link)) {
        case social::NewsLinkAction::OpenWebPage:
            OpenWebLink(link);
            return;
        case social::NewsLinkAction::BuyChips:
            OpenBuyChipsPage(world());
            return;
        case social::NewsLinkAction::InviteFriends:
            social::InviteToApp();
            return;
        case social::NewsLinkAction::None:
            // An item without a link is ordinary and is passed over quietly; only an unusable link
            // is logged, cut to 80 bytes.
            if (!link.empty())
                Log::Warning("a news link that is no web address and no action, not followed: " +
                             link.substr(0, std::min<std::size_t>(link.size(), 80)));
            return;
    }
}
