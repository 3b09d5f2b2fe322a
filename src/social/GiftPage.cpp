/*
 * Lays out the received gifts of the viewed profile in a fixed set of frames, one page at a time.
 * Start and OnEnable show the first page, the two click handlers move `page` through the paging
 * helpers, and each of them ends in InitGifts, which reads the profile anew. Sender and date come
 * from the profile, name and picture from the configured gift with the same id. Pictures arrive
 * later, through a coroutine that each frame runs for itself.
 */
#include "social/GiftPage.h"

#include <algorithm>

#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "economy/GiftPages.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "social/ListPaging.h"
#include "ui/DataLoadManager.h"
#include "ui/GiftPictures.h"

namespace {

constexpr int kGiftsPerPage = static_cast<int>(gifts::kReceivedPerPage);

// The viewed profile's received gifts, at most gifts::kMaxReceivedGifts of them.
std::size_t ReceivedCount() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->userProfile) return 0;
    return std::min(holder->userProfile->gifts.size(), gifts::kMaxReceivedGifts);
}

// Searches the configured gifts in order and gives the first with this id. Null stands both for a
// missing configuration and for an id the catalogue does not list. The pointer leads into the
// configuration itself, so it is used at once and not kept.
const config::Gifts::Gift* ConfiguredGift(int id) {
    const ConfigurationData* configuration = ConfigurationData::Instance();
    if (!configuration || !configuration->pokerConfiguration ||
        !configuration->pokerConfiguration->gifts)
        return nullptr;
    for (const auto& gift : configuration->pokerConfiguration->gifts->gifts)
        if (gift.id == id) return &gift;
    return nullptr;
}

}  // namespace

void GiftFrame::SetDefaulImage() {
    if (photo) photo->SetSprite(defaultPhoto);
}

void GiftPage::Start() {
    // Until this is set OnEnable only resets the page, which leaves the first fill to Start, where
    // urlPath is ready.
    started_ = true;
    urlPath = gifts::ConfiguredAddress().value_or("");
    const PlayerHolder* holder = PlayerHolder::Instance();
    if (holder && holder->userProfile && holder->userProfile->gifts.size() > gifts::kMaxReceivedGifts)
        engine::Log::Warning("the profile lists " +
                             std::to_string(holder->userProfile->gifts.size()) +
                             " received gifts: the first " +
                             std::to_string(gifts::kMaxReceivedGifts) + " are shown");
    InitGifts(0);
}

void GiftPage::OnEnable() {
    page = 1;
    if (started_) InitGifts(0);
}

// Shows the entries from `first` to the end of `page`, so a caller must have set `page`
// beforehand. With page 2, first 8 and 13 gifts, last is min(16, 13) = 13: entries 8 to 12 go to
// frames 0 to 4.
void GiftPage::InitGifts(int first) {
    const std::size_t total = ReceivedCount();
    const std::size_t last =
        std::min(gifts::kReceivedPerPage * static_cast<std::size_t>(std::max(page, 1)), total);
    // Hidden first, so that a shorter page leaves none of the previous page's gifts on show.
    for (const auto& ref : gifts)
        if (GiftFrame* frame = ref.Get()) frame->gameObject().SetActive(false);
    const PlayerHolder* holder = PlayerHolder::Instance();
    DataLoadManager* pictures = DataLoadManager::Instance();
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)), k = 0; i < last; ++i, ++k) {
        GiftFrame* frame = k < gifts.size() ? gifts[k].Get() : nullptr;
        if (!frame) continue;
        // The holder needs no check here: the loop has a round to run only if ReceivedCount found
        // a profile with gifts.
        const UserProfile::Gifts& received = holder->userProfile->gifts[i];
        const config::Gifts::Gift* configured = ConfiguredGift(received.gift_id);
        frame->gameObject().SetActive(true);
        if (frame->from)
            frame->from->SetWrittenText(gifts::ShownName(
                received.sender ? received.sender->name : "", gifts::kTabSenderLetters));
        if (frame->my_name)
            frame->my_name->SetWrittenText(configured ? configured->name : "");
        if (frame->date) frame->date->text = gifts::ReceivedDate(received.time);
        frame->SetDefaulImage();
        // The frames are reused from page to page, so a download still running for the earlier
        // gift is stopped before it can put its picture here. This stands above the `continue`
        // lines so that it also covers gifts that load no picture.
        frame->StopCoroutine("LoadGift");
        if (!configured || !pictures || !frame->photo) continue;
        const std::optional<std::string> url = gifts::PictureUrl(urlPath, configured->pic);
        if (!url) continue;
        engine::Ref<engine::GameObject> picture(&frame->photo->gameObject());
        frame->StartCoroutine(pictures->LoadPhoto(*url, picture,
                                                  [picture] {
                                                      if (engine::GameObject* shown = picture.Get())
                                                          shown->SetActive(true);
                                                  },
                                                  frame->defaultPhoto),
                              "LoadGift");
    }
}

void GiftPage::LeftClick() {
    if (paging::Back(page)) InitGifts(static_cast<int>(paging::FirstEntry(page, kGiftsPerPage)));
}

void GiftPage::RightClick() {
    // The count is the capped one that InitGifts uses, so paging ends with the last gift that can
    // be shown.
    if (paging::Forward(page, kGiftsPerPage, ReceivedCount()))
        InitGifts(static_cast<int>(paging::FirstEntry(page, kGiftsPerPage)));
}

void RegisterGiftPage() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<GiftFrame>("GiftFrame", [](auto& b) {
        b.Field("my_name", &GiftFrame::my_name);
        b.Field("from", &GiftFrame::from);
        b.Field("date", &GiftFrame::date);
        b.Field("photo", &GiftFrame::photo);
        b.Field("defaultPhoto", &GiftFrame::defaultPhoto);
    });
    ComponentRegistry::Register<GiftPage>("GiftPage", [](auto& b) {
        b.Field("gifts", &GiftPage::gifts);
        b.Handler("LeftClick", &GiftPage::LeftClick);
        b.Handler("RightClick", &GiftPage::RightClick);
    });
}
