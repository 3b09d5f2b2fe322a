/*
 * Shows the friends, country and world leaderboards in one row of frames and carries out what the
 * player does with a frame. A reply that Ask receives goes to SetBoard, which keeps it per board,
 * makes that board the current one and has SendPage fill the frames. The two click handlers then
 * walk along the kept entries without a new request. They depend on userIndex, the entry in the
 * last filled frame, and countInCurrentPage, both set by SendPage. Requests and popups go through
 * the functions in `server`, which may be unset.
 */
#include "social/LeaderBoardController.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "social/LeaderboardReplies.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"
#include "ui/WindowState.h"
#include "ui/WindowType.h"
#include "ui/widgets/CustomButton.h"

using engine::Log;

namespace {

constexpr int kSocialLogin = 1;  // the stored "LoginType" of a social-network sign-in

// Gives a value only if the text as a whole is a number: an empty text, "12x" and a number too
// large for long long all give none.
std::optional<long long> WholeNumber(const std::string& text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> OwnId() {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userInfo()) return std::nullopt;
    return player->userInfo()->id;
}

}  // namespace

void LeaderBoardController::Awake() {
    // The board function stands for the whole set: if it is missing, all of `server` is replaced
    // by the live one.
    if (!server.board) server = LiveLeaderboardServer(world());
}

// The loader opened here is closed by the reply for the Friends board, good or bad, or by choosing
// the Invite tab. The country and world replies do not touch it.
void LeaderBoardController::Start() { Loader(true); }

void LeaderBoardController::Message(const std::string& text) {
    if (server.popup) server.popup(WindowType::ViewMessage, {text});
}

void LeaderBoardController::Loader(bool open) {
    if (server.requestLoader) server.requestLoader(open);
}

void LeaderBoardController::OnEnable() {
    if (!controller) return;
    // The handlers stay with the swipe controller, so they hold a Ref and not `this`, and do
    // nothing once this object is gone.
    engine::Ref<LeaderBoardController> self(this);
    controller->OnSwipeLeft = [self] {
        if (self) self->LeftClick();
    };
    controller->OnSwipeRight = [self] {
        if (self) self->RightClick();
    };
}

void LeaderBoardController::LoadTabData(TabLeaderboardName name) {
    switch (name) {
        case TabLeaderboardName::FriendsTop:
            EnableInvitePage(false);
            GetFriendsTop();
            break;
        case TabLeaderboardName::CountryTop:
            EnableInvitePage(false);
            GetCountryTop();
            break;
        case TabLeaderboardName::WorldTop:
            EnableInvitePage(false);
            GetWorldTop();
            break;
        case TabLeaderboardName::Invite:
            EnableInvitePage(true);
            // This tab asks for nothing, so it does itself what SetBoard does when the friends
            // reply is in.
            BringIntoView();
            Loader(false);
            break;
        default: break;
    }
}

void LeaderBoardController::EnableInvitePage(bool open) {
    // The early return also leaves the arrows alone; they change only together with the page and
    // are shown when it is hidden.
    if (!invitePage || invitePage->activeSelf() == open) return;
    invitePage->SetActive(open);
    if (arrows) arrows->SetActive(!open);
}

void LeaderBoardController::Ask(PageType type) {
    if (!server.board) {
        Log::Warning(std::string("the ") + LeaderboardName(type) + " board cannot be asked for here");
        // Goes on to SetBoard instead of stopping here, so that for the Friends board the loader
        // is still closed.
        SetBoard(type, {});
        return;
    }
    engine::Ref<LeaderBoardController> self(this);
    server.board(type, [self, type](const std::string& reply) {
        if (self) self->SetBoard(type, reply);
    });
}

// Two levels of absence: a null pointer means that this type has no board, an empty optional that
// no good reply has come for it yet.
std::optional<std::vector<LeaderboardEntry>>* LeaderBoardController::Kept(PageType type) {
    switch (type) {
        case PageType::Friends: return &friends_;
        case PageType::Country: return &country_;
        case PageType::World: return &world_;
        default: return nullptr;
    }
}

const std::vector<LeaderboardEntry>* LeaderBoardController::Board(PageType type) const {
    // The cast lets this const method share Kept's switch; nothing is written through the pointer.
    const auto* kept = const_cast<LeaderBoardController*>(this)->Kept(type);
    return kept && *kept ? &**kept : nullptr;
}

void LeaderBoardController::SetBoard(PageType type, const std::string& reply) {
    // Kept is dereferenced without a check further down, so a type without a board has to leave
    // here.
    if (!Kept(type)) return;
    std::string why;
    std::optional<std::vector<LeaderboardEntry>> entries = ReadLeaderboard(type, reply, why);
    if (!entries) {
        // The last good board stays, in the row and for the swipes.
        Log::Error(std::string("no ") + LeaderboardName(type) + " board (" + why +
                   "); the board shown stays");
        // Fills the frames again from the start of the current board, which need not be the one
        // that failed.
        if (Board(curPageType)) SendPage(curPageType);
        if (type == PageType::Friends) {
            BringIntoView();
            Loader(false);
            Message("The leaderboard could not be loaded. Please try again later.");
        }
        return;
    }
    *Kept(type) = std::move(entries);
    // Set only once the new entries are stored, because the click handlers read whichever board
    // this names.
    curPageType = type;
    SendPage(type);
    if (type == PageType::Friends) {
        BringIntoView();
        Loader(false);
    }
}

void LeaderBoardController::SendPage(PageType type) {
    const auto* entries = Board(type);
    LeaderboardList* list = userList.Get();
    if (!entries || !list) return;
    list->ToStartPosition();
    countInCurrentPage = static_cast<int>(entries->size());
    // Stays -1 for an empty board, and both click handlers then stop at their range checks.
    userIndex = -1;
    const auto& frames = list->Frames();
    // Friends visits every frame, so that the ones beyond the entries are blanked too; the other
    // boards visit at most perPage frames. If perPage were 5, with 7 frames and 3 friends, frames
    // 0 to 2 would be filled, 3 to 6 shown with their block off, and userIndex would end at 2.
    const std::size_t visited =
        type == PageType::Friends ? frames.size() : std::min<std::size_t>(perPage, frames.size());
    for (std::size_t i = 0; i < visited; ++i) {
        LeaderboardFrame* frame = frames[i].Get();
        if (!frame) continue;
        frame->gameObject().SetActive(true);
        if (i >= static_cast<std::size_t>(perPage) || i >= entries->size()) {
            frame->ActivateBlock(false);
            continue;
        }
        Fill(*frame, (*entries)[i], type);
        userIndex = static_cast<int>(i);
    }
    SetupPlayerFrame(*entries);
}

// Puts one entry into one frame. SendPage and both click handlers use it, so a frame is set up the
// same way whether the board was just loaded or the row moved on.
void LeaderBoardController::Fill(LeaderboardFrame& frame, const LeaderboardEntry& entry,
                                 PageType type) {
    frame.ActivateBlock(true);
    frame.Show(entry, *this, true);
    LoadPhoto(frame);
    const bool friends = type == PageType::Friends;
    frame.ChangeState(friends ? LeaderboardFrame::State::FriendActive
                      : type == PageType::Country ? LeaderboardFrame::State::CountryTop
                                                  : LeaderboardFrame::State::WorldTop);
    frame.EnableBragButton(friends);
    // An empty OwnId equals no id, so while no player is loaded each entry is treated as somebody
    // else's.
    if (OwnId() == entry.id) {
        frame.DeactivateBragSendGift(false);
        return;
    }
    frame.DeactivateBragSendGift(true);
    // Comes last to have the final say on the brag control, which is meant here for friends whose
    // facebook mark is "1".
    if (friends && entry.facebook != "1") frame.DeactivateBrag(false);
}

void LeaderBoardController::SetupPlayerFrame(const std::vector<LeaderboardEntry>& entries) {
    const auto own = OwnId();
    if (!own || !playerFrame) return;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const LeaderboardEntry& e) { return e.id == *own; });
    // A player who is not on this board leaves the frame as it was, with the entry of an earlier
    // board if there was one.
    if (found == entries.end()) return;
    playerFrame->Show(*found, *this, false);
    LoadPhoto(*playerFrame);
}

void LeaderBoardController::BringIntoView() {
    if (!boardObject) return;
    if (auto* transform = boardObject->GetComponent<engine::ui::RectTransform>()) {
        // Only y is changed, so the board keeps its place sideways, and a repeated call does
        // nothing more.
        auto position = transform->LocalPosition();
        position.y = 0;
        transform->SetLocalPosition(position);
    }
}

void LeaderBoardController::LoadPhoto(LeaderboardFrame& frame) {
    DataLoadManager* pictures = DataLoadManager::Instance();
    if (!pictures || frame.playerPhoto.empty() || !frame.photo) return;
    // The coroutine runs on this controller, not on the frame whose picture it loads.
    StartCoroutine(pictures->LoadPhoto(frame.playerPhoto, frame.photo), "LoadPhoto");
}

// Moves the row one entry on. If perPage were 5, with 8 entries and userIndex 4, the step makes it
// 5 and the frame at the back gets entry 5. At userIndex 7 the check 7 + 1 >= 8 ends the walk. A
// tap during a running move is dropped, so the index and the row stay in step.
void LeaderBoardController::RightClick() {
    LeaderboardList* list = userList.Get();
    const auto* entries = Board(curPageType);
    if (!list || !entries || list->isMoving() || userIndex + 1 >= countInCurrentPage) return;
    list->MoveElements(1);
    if (list->Frames().empty()) return;
    ++userIndex;
    if (LeaderboardFrame* frame = list->Frames().back().Get()) {
        // Reset first, since the frame may still hold what it showed for another entry.
        frame->SetDefault();
        Fill(*frame, (*entries)[static_cast<std::size_t>(userIndex)], curPageType);
    }
}

// Moves the row one entry back and fills the front frame. userIndex still names the last shown
// entry, so the first one is perPage - 1 before it: if perPage were 5, going from userIndex 5 to 4
// puts entry 4 - 5 + 1 = 0 in front. At 4 the check 4 - 5 < 0 stops the walk.
void LeaderBoardController::LeftClick() {
    LeaderboardList* list = userList.Get();
    const auto* entries = Board(curPageType);
    if (!list || !entries || list->isMoving() || userIndex - perPage < 0) return;
    list->MoveElements(-1);
    if (list->Frames().empty()) return;
    --userIndex;
    if (LeaderboardFrame* frame = list->Frames().front().Get()) {
        frame->SetDefault();
        Fill(*frame, (*entries)[static_cast<std::size_t>(userIndex - perPage + 1)], curPageType);
    }
}

// ---- a frame's actions --------------------------------------------------------------------------

void LeaderBoardController::Brag(LeaderboardFrame& frame) {
    if (engine::Prefs::Get().GetInt("LoginType") != kSocialLogin) {
        // Closing comes before opening, or the sign-in popup would be the one on top that gets
        // closed.
        if (server.closePopup) server.closePopup();
        if (server.popup) server.popup(WindowType::ConnectToFacebookPopup, {});
        return;
    }
    if (!server.brag) {
        Log::Warning("a brag cannot be sent here");
        return;
    }
    server.brag(frame.user_id);
}

void LeaderBoardController::FreeChips(LeaderboardFrame& frame) {
    if (!server.chipsLimit) {
        Log::Warning("free chips cannot be sent here");
        return;
    }
    engine::Ref<LeaderBoardController> self(this);
    // Id and name are copied now, because by the time the reply comes the frame may show another
    // entry.
    const std::string id = frame.user_id;
    const std::string name = frame.my_name ? frame.my_name->text : std::string();
    server.chipsLimit(id, [self, id, name](const std::string& reply) {
        if (self) self->ChipsLimitReply(id, name, reply);
    });
}

void LeaderBoardController::ChipsLimitReply(const std::string& userId,
                                            const std::string& shownName,
                                            const std::string& reply) {
    const PlayerHolder* player = PlayerHolder::Instance();
    // Without a loaded player the balance counts as a default Decimal, and the reply is still
    // read.
    const Decimal own = player && player->userInfo() ? player->userInfo()->balance : Decimal();
    const auto popup = ReadChipsLimitPopup(reply, userId, shownName, own);
    // ReadChipsLimitPopup picks both the window and its texts; when it gives none, nothing opens.
    if (popup && server.popup) server.popup(popup->window, popup->texts);
}

void LeaderBoardController::BuyFor(LeaderboardFrame& frame) {
    if (!server.buyFor) {
        Log::Warning("the chips shop cannot open for another player here");
        return;
    }
    server.buyFor(frame.user_id, frame.my_name ? frame.my_name->text : std::string(),
                  frame.playerPhoto);
}

void LeaderBoardController::RemoveBuddy(LeaderboardFrame& frame) {
    if (!server.removeBuddy) {
        Log::Warning("a buddy cannot be removed here");
        return;
    }
    server.removeBuddy(frame.user_id);
}

void LeaderBoardController::Profile(LeaderboardFrame& frame) {
    const auto id = WholeNumber(frame.user_id);
    // The id is read as a long long so that one beyond the int range is caught here and not cut
    // short by the cast below: 3000000000 reads well but is above 2147483647 and is turned away,
    // as are 0 and negative ids.
    if (!id || *id <= 0 || *id > INT32_MAX) {
        Log::Warning("no profile for the id " + frame.user_id);
        return;
    }
    if (!server.profile) {
        Log::Warning("a profile cannot open here");
        return;
    }
    // Set before the call below, so that the choice of page is in place when the profile is asked
    // for.
    if (auto* popups = PopupViewManager::Instance()) popups->profilePage = ProfilePage::Profile;
    server.profile(static_cast<int>(*id));
}
