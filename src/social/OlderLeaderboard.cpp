/*
 * Runs the older leaderboard screen, a paged board next to a paged buddy list. Awake builds a
 * carousel for each, and their load functions cut pages out of lists already in memory, so turning
 * a page asks the server nothing. Every ask takes a number, and an answer is used only while its
 * number is the latest; boards have one counter, buddy lists and searches share another. An answer
 * that cannot be read leaves the shown list in place. The actions of a frame check its player id
 * first and then go through the `server` functions.
 */
#include "social/OlderLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonListening.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardReplies.h"
#include "ui/DataLoadManager.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/PagedCarousel.h"

using engine::Log;
using engine::Ref;

namespace VelmoraPoker {
namespace {

constexpr int kSocialLogin = 1;  // the stored "LoginType" of a social-network sign-in
// The first page of the server's buddy search, which counts its pages from 1.
constexpr const char* kFirstSearchPage = "1";

// Page `page` of a list: perPage slots, empty past its end.
template <class Item>
std::vector<std::optional<Item>> PageOf(const std::vector<Item>& items, int page) {
    // The result has perPage slots even on a short last page, so frames left over are blanked
    // instead of keeping old entries. With 5 slots a page, page 2 starts at entry 10, and a list
    // of 12 fills slots 0 and 1.
    std::vector<std::optional<Item>> slots(Leaderboard::perPage);
    for (int i = 0; i < Leaderboard::perPage; ++i) {
        const std::size_t at = static_cast<std::size_t>(page) * Leaderboard::perPage + i;
        if (page >= 0 && at < items.size()) slots[i] = items[at];
    }
    return slots;
}

// A carousel of the older board's settings over those three panels, on the screen's object.
template <class Page>
PagedCarousel* AddCarousel(engine::GameObject& object, const std::vector<Ref<Page>>& pages,
                           PagedCarousel::PageLoad load) {
    // The component belongs to the object; callers keep only a plain pointer to it.
    PagedCarousel& carousel = object.AddComponent<PagedCarousel>();
    carousel.settings = carousels::kOlderLeaderboard;
    // An unset page still takes its place, so panel positions match the `pages` list.
    for (const auto& page : pages) carousel.panels.emplace_back(page.Get());
    carousel.load = std::move(load);
    return &carousel;
}

// Stricter than a plain parse: "15" gives 15, while "0", "-3", "15a", an empty text and a number
// beyond int give nothing. The frame actions use it to tell a frame with a player from a blank
// one.
std::optional<int> WholeId(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value <= 0)
        return std::nullopt;
    return value;
}

// Without player data no id counts as the own one.
bool IsOwnId(const std::string& id) {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player && player->userInfo() && std::to_string(player->userInfo()->id) == id;
}

}  // namespace

void Leaderboard::Awake() {
    // A server handed in before Awake is kept, but only `board` is tested: one that leaves it
    // empty is replaced as a whole by the live server.
    if (!server.board) server = LiveLeaderboardServer(world());
    for (int i = 0; i < static_cast<int>(buttonsMask.size()); ++i)
        buttonsMask[static_cast<std::size_t>(i)] = {0, -235.0f - 97.0f * static_cast<float>(i)};

    Ref<Leaderboard> self(this);
    board_ = AddCarousel(gameObject(), boardPages, [self](int page, PagedCarousel::PageDone done) {
        Leaderboard* screen = self.Get();
        const auto* entries = screen ? screen->Board(screen->curPageType) : nullptr;
        // No board of this kind has arrived yet, so the carousel is told that there is no page.
        if (!entries) return done(std::nullopt);
        const PageType kind = screen->curPageType;
        // Kind and slots are copied into the function, so an answer that replaces the board before
        // the panel is filled cannot mix two boards on one page.
        done([kind, slots = PageOf(*entries, page)](CarouselPanel& panel) {
            // The carousel knows only the base panel type; a panel of another type is passed over.
            if (auto* target = dynamic_cast<LeaderboardPage*>(&panel)) target->FillBoard(kind, slots);
        });
    });
    buddyCarousel_ = AddCarousel(gameObject(), buddyPages, [self](int page, PagedCarousel::PageDone done) {
        Leaderboard* screen = self.Get();
        const auto* buddies = screen ? screen->BuddyList() : nullptr;
        if (!buddies) return done(std::nullopt);
        done([slots = PageOf(*buddies, page)](CarouselPanel& panel) {
            if (auto* target = dynamic_cast<LeaderboardBuddyPage*>(&panel)) target->FillBuddies(slots);
        });
    });

    // The frames reach the screen for their button places and their actions.
    auto adopt = [this](CarouselPanel* panel) {
        // Pages, slots and frames may each be missing, and each is skipped by itself.
        if (!panel) return;
        for (const auto& slot : panel->Slots())
            if (auto* frame = slot ? slot->GetComponent<LeaderboardFrame>() : nullptr)
                frame->screen = this;
    };
    for (const auto& page : boardPages) adopt(page.Get());
    for (const auto& page : buddyPages) adopt(page.Get());
    // The field enforces the length, which is why GetBuddiesSearch sends its text uncut.
    if (search) search->characterLimit = static_cast<int>(kMaxSearchLetters);
}

void Leaderboard::Start() {
    // These asks wait for Start because an answer may come at once, and SetBoard needs the
    // carousel built in Awake to show it.
    GetFriendsTop();
    GetBuddies();
}

// The controls that the screen binds while it is enabled.
struct Leaderboard::Binding {
    engine::Ref<engine::ui::Button> Leaderboard::*button;
    void (Leaderboard::*handler)();
};
// OnEnable and OnDisable both walk this table, so a button added here is bound and released alike.
// The 6 has to follow the number of rows: any row left out would hold null member pointers, which
// the loops would then use.
const std::array<Leaderboard::Binding, 6> Leaderboard::kBindings = {{
    {&Leaderboard::leftArrow, &Leaderboard::LeftClick},
    {&Leaderboard::rightArrow, &Leaderboard::RightClick},
    {&Leaderboard::leftArrowFriends, &Leaderboard::BuddyLeftClick},
    {&Leaderboard::rightArrowFriends, &Leaderboard::BuddyRightClick},
    {&Leaderboard::worldTopButton, &Leaderboard::GetWorldTop},
    {&Leaderboard::countryTopButton, &Leaderboard::GetCountryTop},
}};

void Leaderboard::OnEnable() {
    for (const Binding& b : kBindings)
        if (engine::ui::Button* button = (this->*b.button).Get()) button->onClick.Add(this, b.handler);
    Ref<Leaderboard> self(this);
    // A finger moving to the right goes back a page, one moving to the left forward.
    if (swipeController) {
        // The swipe handlers hold a Ref and test it, so a swipe that comes after the screen is
        // gone does nothing.
        swipeController->OnSwipeLeft = [self] { if (self) self->LeftClick(); };
        swipeController->OnSwipeRight = [self] { if (self) self->RightClick(); };
    }
    if (buddySwipeController) {
        buddySwipeController->OnSwipeLeft = [self] { if (self) self->BuddyLeftClick(); };
        buddySwipeController->OnSwipeRight = [self] { if (self) self->BuddyRightClick(); };
    }
}

void Leaderboard::OnDisable() {
    for (const Binding& b : kBindings)
        if (engine::ui::Button* button = (this->*b.button).Get())
            button->onClick.Remove(this, b.handler);
}

// ---- the boards -------------------------------------------------------------------------------

void Leaderboard::Ask(PageType type) {
    if (!server.board) {
        Log::Warning(std::string("the ") + LeaderboardName(type) + " board cannot be asked for here");
        return;
    }
    // Taken before the ask. If friends is ask 1 and world is ask 2, a late friends answer still
    // carries 1, differs from boards_ and is dropped, so it cannot replace the world board.
    const std::uint64_t number = ++boards_;
    Ref<Leaderboard> self(this);
    server.board(type, [self, type, number](const std::string& reply) {
        if (!self) return;
        if (number != self->boards_) {
            Log::Info(std::string("the answer of an earlier board ask (") + LeaderboardName(type) +
                      "): not shown");
            return;
        }
        self->SetBoard(type, reply);
    });
}

// Null means that there is no such board; an empty optional behind the pointer means that none has
// arrived yet.
std::optional<std::vector<LeaderboardEntry>>* Leaderboard::Kept(PageType type) {
    switch (type) {
        case PageType::Friends: return &friends_;
        case PageType::Country: return &country_;
        case PageType::World: return &world_;
        case PageType::Club: return &club_;
        default: return nullptr;
    }
}

const std::vector<LeaderboardEntry>* Leaderboard::Board(PageType type) const {
    // Kept changes nothing itself, and its result goes out as const, so the cast lets one switch
    // serve both uses.
    const auto* kept = const_cast<Leaderboard*>(this)->Kept(type);
    // An arrived board with no entries still counts as a board; only a missing one gives null.
    return kept && *kept ? &**kept : nullptr;
}

void Leaderboard::SetBoard(PageType type, const std::string& reply) {
    // Rules out the kinds without a place, so the pointer from Kept can be used unchecked further
    // down.
    if (!Kept(type)) return;
    std::string why;
    auto entries = ReadLeaderboard(type, reply, why);
    if (!entries) {
        // The board shown stays, for the panels and the arrows.
        Log::Error(std::string("no ") + LeaderboardName(type) + " board (" + why +
                   "); the board shown stays");
        return;
    }
    // Counted before the entries are moved away.
    const int count = static_cast<int>(entries->size());
    *Kept(type) = std::move(entries);
    // Board and kind must both be set before ShowFirst, because the carousel's load function picks
    // its list by curPageType.
    curPageType = type;
    if (board_) board_->ShowFirst(GetPageCount(count));
}

void Leaderboard::SetArrowsState(int count) {
    for (auto* arrow : {leftArrow.Get(), rightArrow.Get()})
        if (arrow) arrow->gameObject().SetActive(count >= perPage);
}

void Leaderboard::LeftClick() {
    if (board_) board_->LeftClick();
}
void Leaderboard::RightClick() {
    if (board_) board_->RightClick();
}
int Leaderboard::page() const { return board_ ? board_->page() : 0; }
// Without a carousel the count is -1, which sets it apart from a list of 0 pages.
int Leaderboard::pageCount() const { return board_ ? board_->pageCount() : -1; }
bool Leaderboard::isMoving() const { return board_ && board_->isMoving(); }

// ---- the buddies ------------------------------------------------------------------------------

void Leaderboard::GetBuddies() {
    if (!server.buddies) {
        Log::Warning("the buddies cannot be asked for here");
        return;
    }
    // The buddies and the searches are numbered alike: only the latest answer of either shows.
    const std::uint64_t number = ++searches_;
    Ref<Leaderboard> self(this);
    // Goes through SetBuddiesSearch for its number check; SetBuddies itself takes whatever answer
    // it is given.
    server.buddies([self, number](const std::string& reply) {
        if (self) self->SetBuddiesSearch(number, reply);
    });
}

void Leaderboard::SetBuddies(const std::string& reply) {
    std::string why;
    auto buddies = ReadLeaderboardBuddies(reply, why);
    if (!buddies) {
        Log::Error("no buddies (" + why + "); the buddies shown stay");
        return;
    }
    const int count = static_cast<int>(buddies->size());
    // Stored before ShowFirst, since the carousel reads its pages from this list.
    buddies_ = std::move(buddies);
    if (buddyCarousel_) buddyCarousel_->ShowFirst(GetPageCount(count));
}

void Leaderboard::GetBuddiesSearch(const std::string& online) {
    if (!server.searchBuddies) {
        Log::Warning("the buddies cannot be searched here");
        return;
    }
    // The field keeps at most kMaxSearchLetters.
    const std::string text = search ? search->text() : std::string();
    const std::uint64_t number = ++searches_;
    Ref<Leaderboard> self(this);
    // Only the first page of the search is asked for; the carousel then pages through what that
    // answer held.
    server.searchBuddies(text, kFirstSearchPage, online, [self, number](const std::string& reply) {
        if (self) self->SetBuddiesSearch(number, reply);
    });
}

// The buddies found replace the buddies shown, from their first page; an answer to a search
// that a later one replaced shows nothing.
void Leaderboard::SetBuddiesSearch(std::uint64_t number, const std::string& reply) {
    if (number != searches_) {
        Log::Info("the answer of an earlier buddy search: not shown");
        return;
    }
    SetBuddies(reply);
}

void Leaderboard::LoadTabData(TabLeaderboardName tab) {
    switch (tab) {
        case TabLeaderboardName::FriendsTop: GetFriendsTop(); break;
        case TabLeaderboardName::CountryTop: GetCountryTop(); break;
        case TabLeaderboardName::WorldTop: GetWorldTop(); break;
        case TabLeaderboardName::AllBuddies:
            // Remembered so that a later FindBuddies searches within the tab chosen last. The "0"
            // and "1" passed on are the server's form of the same flag.
            onlineSearch = false;
            GetBuddiesSearch("0");
            break;
        case TabLeaderboardName::Online:
            onlineSearch = true;
            GetBuddiesSearch("1");
            break;
        default: break;
    }
}

void Leaderboard::FindBuddies() {
    // Each call drops the wait still running, so a run of calls closer together than
    // kSearchDelaySeconds ends in a single search.
    StopCoroutine("Find");
    StartCoroutine(Find(), "Find");
}

engine::Task Leaderboard::Find() {
    co_await engine::WaitSeconds(kSearchDelaySeconds);
    // Text and tab are read after the wait, so the search uses what they are at that moment.
    GetBuddiesSearch(onlineSearch ? "1" : "0");
}

void Leaderboard::BuddyLeftClick() {
    if (buddyCarousel_) buddyCarousel_->LeftClick();
}
void Leaderboard::BuddyRightClick() {
    if (buddyCarousel_) buddyCarousel_->RightClick();
}
int Leaderboard::buddyPage() const { return buddyCarousel_ ? buddyCarousel_->page() : 0; }
int Leaderboard::buddyPageCount() const {
    return buddyCarousel_ ? buddyCarousel_->pageCount() : -1;
}
bool Leaderboard::isBuddyPageMove() const { return buddyCarousel_ && buddyCarousel_->isMoving(); }

// ---- a frame's actions ------------------------------------------------------------------------

void Leaderboard::Invite(LeaderboardFrame& frame) {
    // A blank frame and the player's own row are both turned down before anything is sent.
    if (!WholeId(frame.user_id) || IsOwnId(frame.user_id)) {
        Log::Warning("no player to challenge in this frame");
        return;
    }
    if (!server.challenge) {
        Log::Warning("a challenge cannot be sent here");
        return;
    }
    server.challenge(frame.user_id, frame.photoPath);
}

void Leaderboard::FreeChips(LeaderboardFrame& frame) {
    if (!WholeId(frame.user_id) || IsOwnId(frame.user_id)) {
        Log::Warning("no player to send free chips to in this frame");
        return;
    }
    if (!server.chipsLimit) {
        Log::Warning("free chips cannot be sent here");
        return;
    }
    Ref<Leaderboard> self(this);
    // Id and name are copied because the answer may come after a page turn has refilled the frame.
    const std::string id = frame.user_id;
    const std::string name = frame.my_name ? frame.my_name->text : std::string();
    server.chipsLimit(id, [self, id, name](const std::string& reply) {
        Leaderboard* screen = self.Get();
        if (!screen) return;
        const PlayerHolder* player = PlayerHolder::Instance();
        // The balance is taken when the answer arrives, so chips won or spent in the meantime
        // count.
        const Decimal own = player && player->userInfo() ? player->userInfo()->balance : Decimal();
        const auto popup = ReadChipsLimitPopup(reply, id, name, own);
        // An unusable answer opens nothing; ReadChipsLimitPopup has already logged it.
        if (popup && screen->server.popup) screen->server.popup(popup->window, popup->texts);
    });
}

void Leaderboard::Brag(LeaderboardFrame& frame) {
    if (!WholeId(frame.user_id) || IsOwnId(frame.user_id)) {
        Log::Warning("no friend to brag to in this frame");
        return;
    }
    // Bragging needs a social-network sign-in. For any other login the window on top is closed,
    // the connect popup takes its place and no brag is sent.
    if (engine::Prefs::Get().GetInt("LoginType") != kSocialLogin) {
        if (server.closePopup) server.closePopup();
        if (server.popup) server.popup(WindowType::ConnectToFacebookPopup, {});
        return;
    }
    if (server.brag) server.brag(frame.user_id);
}

void Leaderboard::LoadPhoto(LeaderboardFrame& frame) {
    DataLoadManager* pictures = DataLoadManager::Instance();
    if (!pictures || frame.photoPath.empty() || !frame.photo) return;
    // Started on the screen itself, unlike the club pictures, which run on the loader.
    StartCoroutine(pictures->LoadPhoto(frame.photoPath, frame.photo), "LoadPhoto");
}

// ---- the close button -------------------------------------------------------------------------

void LeaderboardCloseButton::OnEnable() {
    // The last argument switches listening on here and off in OnDisable, with the same handler in
    // both.
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, button), this,
                               &LeaderboardCloseButton::Click, true);
}

void LeaderboardCloseButton::OnDisable() {
    engine::ui::ListenToClicks(button.Get(), this, &LeaderboardCloseButton::Click, false);
}

// The screen goes with its object: nothing else in the client would close it.
void LeaderboardCloseButton::Click() {
    // Climbs from the button's own object to the nearest one with a Leaderboard, so the button may
    // sit at any depth inside the screen.
    for (engine::GameObject* object = &gameObject(); object; object = object->parent()) {
        if (object->GetComponent<Leaderboard>()) {
            world().Destroy(*object);
            // The destroyed object holds this button too, so the walk must not go on to its
            // parent.
            return;
        }
    }
    Log::Warning("the close button is not on a leaderboard screen");
}

}  // namespace VelmoraPoker
