/*
 * Fills the panels of the older leaderboard's carousels and runs the frames inside them. A board
 * page walks its slots, puts each frame it finds into a state that decides its buttons, and then
 * hands it the player's name, id and photo address. That order matters, because leaving the
 * invitation state blanks the name. Clicks travel the other way: the frame passes itself to the
 * screen that holds it, and the screen carries out the action.
 */
#include "social/OlderLeaderboardPages.h"

#include "core/Helper.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "social/OlderLeaderboard.h"

using engine::Log;

namespace VelmoraPoker {

// ---- the frame --------------------------------------------------------------------------------

void LeaderboardFrame::OnEnable() {
    if (engine::ui::Button* invite = ButtonAt(Button::Invite)) {
        // Removing before adding keeps a single registration, so one click does not run the
        // handler twice if the frame is enabled again.
        invite->onClick.Remove(this, &LeaderboardFrame::IniviteClick);
        invite->onClick.Add(this, &LeaderboardFrame::IniviteClick);
    }
}

void LeaderboardFrame::OnDisable() {
    if (engine::ui::Button* invite = ButtonAt(Button::Invite))
        invite->onClick.Remove(this, &LeaderboardFrame::IniviteClick);
}

// The enum value is the index into the layout's list, which may be shorter than the enum: with
// three buttons, Gift (4) gives null instead of reading past the end.
engine::ui::Button* LeaderboardFrame::ButtonAt(Button which) const {
    const auto at = static_cast<std::size_t>(which);
    return at < buttonHolder.size() ? buttonHolder[at].Get() : nullptr;
}

// The old state is left while curState still names it, since ExitState reads it to know what to
// undo; only then is the new one set up and recorded. The country, world and club boards end up
// with no buttons, as their setup is empty and ExitState has hidden them all.
void LeaderboardFrame::ChangeState(State state) {
    ExitState();
    switch (state) {
        case State::FriendActive: SetupFriendsActive(true); break;
        case State::FriendInvite: SetupFriendsInvite(true); break;
        case State::CountryTop:
        case State::WorldTop:
        case State::ClubTop: SetupCountryState(true); break;
        case State::Buddy:
        case State::Buddy_Online: break;
    }
    curState = state;
}

void LeaderboardFrame::ExitState() {
    // Only the invitation state hides the photo, and the other states' setups do not bring it
    // back, so it has to be restored here.
    if (curState == State::FriendInvite) {
        if (photo) photo->SetActive(true);
        if (my_name) my_name->SetText({});
    }
    HideButtons();
}

void LeaderboardFrame::SetupFriendsActive(bool enable) {
    if (enable) ShowButton({Button::SendChips, Button::Brag});
}

// An empty slot of the friends board: no photo, no name, and the Invite button. The slot shows
// nobody, so its Invite starts nothing.
void LeaderboardFrame::SetupFriendsInvite(bool enable) {
    if (photo) photo->SetActive(!enable);
    if (my_name) my_name->SetText({});
    if (!enable) return;
    // Clearing the id marks the frame as showing nobody, so a player shown here earlier cannot be
    // acted on.
    user_id.clear();
    photoPath.clear();
    ShowButton({Button::Invite});
}

void LeaderboardFrame::HideButtons() {
    for (const auto& button : buttonHolder)
        if (button) button->gameObject().SetActive(false);
}

void LeaderboardFrame::ShowButton(const std::vector<Button>& list) {
    for (std::size_t k = 0; k < list.size(); ++k) {
        engine::ui::Button* button = ButtonAt(list[k]);
        if (!button) return;
        button->gameObject().SetActive(true);
        auto* place = button->GetComponent<engine::ui::RectTransform>();
        // The place follows the position in the list, not the button's own number: for SendChips
        // and Brag, Brag (2) goes to buttonsMask[1]. Without a screen the button still shows,
        // where it already stands.
        if (place && screen && k < screen->buttonsMask.size())
            place->anchoredPosition = screen->buttonsMask[k];
    }
}

void LeaderboardFrame::ShowPlayer(const std::string& name, const std::string& id,
                                  const std::string& photoUrl) {
    if (my_name) my_name->SetWrittenText(Helper::ConvertPlayerName(name, kNameLetters));
    // The id and photo address are stored before the load starts, because LoadPhoto is given
    // nothing but the frame.
    user_id = id;
    photoPath = photoUrl;
    if (screen) screen->LoadPhoto(*this);
}

// Gives null after logging a warning that names the action, so a click handler on a frame without
// a screen simply does nothing.
Leaderboard* LeaderboardFrame::Screen(const char* action) const {
    Leaderboard* owner = screen.Get();
    if (!owner) Log::Warning(std::string("a frame outside a leaderboard screen: no ") + action);
    return owner;
}

void LeaderboardFrame::IniviteClick() {
    if (Leaderboard* owner = Screen("challenge")) owner->Invite(*this);
}

void LeaderboardFrame::SendChipsClick() {
    if (Leaderboard* owner = Screen("free chips")) owner->FreeChips(*this);
}

void LeaderboardFrame::BragClick() {
    if (Leaderboard* owner = Screen("brag")) owner->Brag(*this);
}

// ---- the pages --------------------------------------------------------------------------------

namespace {

LeaderboardFrame* FrameOf(const engine::Ref<engine::GameObject>& slot) {
    return slot ? slot->GetComponent<LeaderboardFrame>() : nullptr;
}

// Friends, and any kind not listed, take the default and become FriendActive.
LeaderboardFrame::State StateOf(PageType kind) {
    switch (kind) {
        case PageType::Country: return LeaderboardFrame::State::CountryTop;
        case PageType::World: return LeaderboardFrame::State::WorldTop;
        case PageType::Club: return LeaderboardFrame::State::ClubTop;
        default: return LeaderboardFrame::State::FriendActive;
    }
}

}  // namespace

// With four frames and two entries, a friends page shows two players and two invitations, while a
// country page shows two players and hides the other two frames.
void LeaderboardPage::FillBoard(PageType kind,
                                const std::vector<std::optional<LeaderboardEntry>>& slots) {
    const auto& frames = Slots();
    const bool friends = kind == PageType::Friends;
    // A friends page shows every frame, an empty slot as an invitation; the other boards show
    // only the frames of their entries.
    Fill(friends ? frames.size() : slots.size(), {});
    for (std::size_t i = 0; i < frames.size(); ++i) {
        LeaderboardFrame* frame = FrameOf(frames[i]);
        if (!frame) continue;
        // The size is tested first because slots may be shorter than the frames; a slot without an
        // entry counts as not held too.
        const bool held = i < slots.size() && slots[i];
        if (!held) {
            if (friends)
                frame->ChangeState(LeaderboardFrame::State::FriendInvite);
            else
                frame->gameObject().SetActive(false);
            continue;
        }
        const LeaderboardEntry& entry = *slots[i];
        frame->gameObject().SetActive(true);
        // This must precede ShowPlayer: a frame that was an invitation has its name blanked on the
        // way out, which would wipe a name set earlier.
        frame->ChangeState(StateOf(kind));
        frame->ShowPlayer(entry.name, std::to_string(entry.id), entry.photo);
    }
}

// Buddy frames get player data without a state change, so their buttons are not touched here. The
// loop stops at the shorter of the two lists, and a slot without a buddy hides its frame.
void LeaderboardBuddyPage::FillBuddies(const std::vector<std::optional<Buddies::Buddy>>& slots) {
    const auto& frames = Slots();
    Fill(slots.size(), {});
    for (std::size_t i = 0; i < frames.size() && i < slots.size(); ++i) {
        LeaderboardFrame* frame = FrameOf(frames[i]);
        if (!frame) continue;
        if (!slots[i]) {
            frame->gameObject().SetActive(false);
            continue;
        }
        frame->ShowPlayer(slots[i]->name, slots[i]->id, slots[i]->photo);
    }
}

}  // namespace VelmoraPoker
