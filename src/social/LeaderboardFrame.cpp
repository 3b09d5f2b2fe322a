/*
 * Shows one leaderboard entry in a reusable frame, greys or hides its buttons, and passes their
 * clicks to the controller. Show stores the player's id and the controller together, and the click
 * handlers go through Owner, which needs both. While the frame is enabled, balance events for the
 * same id rewrite the balance through ShowBalance, which keeps the exact value beside the
 * shortened text. References a layout left empty are skipped.
 */
#include "social/LeaderboardFrame.h"

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/Leaderboards.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "social/LeaderBoardController.h"

namespace {

constexpr int kNameLetters = 10;
constexpr float kGreyedText = 0.6f;
constexpr float kGreyedImage = 0.7f;

// The short form of a balance in whole chips (the text drops any cents; the frame keeps them).
std::string Short(const Decimal& value) {
    // The floor comes before formatting, so 1250.75 reaches the formatter as 1250.
    return services::FormatterOrPlain().ConvertMoney(value.Floor().ToString(),
                                                     MoneyDisplayMode::MODE_SHORT_CUT, 1);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The alpha of every picture and text under a control, its own included.
void SetAlphas(engine::GameObject& control, float imageAlpha, float textAlpha) {
    for (auto* image : control.GetComponentsInChildren<engine::ui::Image>(true))
        image->color.a = imageAlpha;
    for (auto* text : control.GetComponentsInChildren<engine::ui::Text>(true))
        text->color.a = textAlpha;
}

// Unlike SetAlphas, this leaves pictures alone and accepts an empty reference; callers of
// SetAlphas must check first, since it takes the object itself.
void SetTextAlpha(const engine::Ref<engine::GameObject>& control, float alpha) {
    if (!control) return;
    for (auto* text : control->GetComponentsInChildren<engine::ui::Text>(true)) text->color.a = alpha;
}

// Gives an empty string while there is no player or no user info, so callers must rule out an
// empty user_id before comparing, or a blank frame would match.
std::string OwnId() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player && player->userInfo() ? std::to_string(player->userInfo()->id) : std::string();
}

}  // namespace

void LeaderboardFrame::Show(const LeaderboardEntry& entry, LeaderBoardController& board,
                            bool zeroAsZero) {
    board_ = &board;
    user_id = std::to_string(entry.id);
    if (my_name) my_name->SetText(Helper::ConvertPlayerName(entry.name, kNameLetters));
    if (level) level->SetText(entry.rank);
    // Stored before the branch because the "0" path bypasses ShowBalance, and later balance
    // changes are added to this value.
    exactBalance = entry.balance;
    // Only an exact zero takes this path: 0.40 is not zero, so it goes through the formatter as 0
    // like other balances.
    if (zeroAsZero && entry.balance.IsZero()) {
        if (balance) balance->SetText("0");
    } else {
        ShowBalance(entry.balance);
    }
    // Only the photo's reference is kept here; the picture on screen is not touched.
    playerPhoto = entry.photo;
}

void LeaderboardFrame::ShowBalance(const Decimal& value) {
    exactBalance = value;
    if (balance) balance->SetText(Short(value));
}

void LeaderboardFrame::ActivateBlock(bool enable) {
    SetShown(topBlock, enable);
    SetShown(bragButton, enable);
    SetShown(sendGiftButton, enable);
}

void LeaderboardFrame::EnableBragButton(bool enable) { SetShown(bragButton, enable); }

// The flag means enabled, in spite of the name: true makes the buttons clickable and opaque, false
// blocks and fades them.
void LeaderboardFrame::DeactivateBragSendGift(bool enable) {
    if (bragImage) bragImage->interactable = enable;
    SetTextAlpha(bragButton, enable ? 1.0f : kGreyedText);
    // Only enabling touches the brag button's own picture; disabling fades the brag text and
    // leaves the picture's alpha as it is.
    if (bragImage && enable)
        if (auto* image = bragImage->gameObject().GetComponent<engine::ui::Image>())
            image->color.a = 1;
    // The free chips button follows the same flag, but the fading below reaches only what lies
    // under sendGiftButton.
    for (const auto& button : {sendGiftImage, sendChipsButton})
        if (button) button->interactable = enable;
    if (sendGiftButton)
        SetAlphas(*sendGiftButton, enable ? 1.0f : kGreyedImage, enable ? 1.0f : kGreyedText);
}

// Takes the same kind of flag as DeactivateBragSendGift, but leaves the gift and chips buttons as
// they are.
void LeaderboardFrame::DeactivateBrag(bool enable) {
    if (bragImage) bragImage->interactable = enable;
    SetTextAlpha(bragButton, enable ? 1.0f : kGreyedText);
}

// Resets only what is visible; user_id, board_ and exactBalance stay as they were.
void LeaderboardFrame::SetDefault() {
    if (photo)
        if (auto* image = photo->GetComponent<engine::ui::Image>()) image->SetSprite("popup/photo_placeholder");
    for (const auto& text : {my_name, level, balance})
        if (text) text->SetText("");
}

// This event carries the player's new total and no id, so only the frame showing the player
// himself takes it.
void LeaderboardFrame::UpdateBalance(const Decimal& newBalance) {
    if (!user_id.empty() && user_id == OwnId()) ShowBalance(newBalance);
}

void LeaderboardFrame::UserBalanceUpdate(const std::string& userId, const Decimal& amount) {
    // The amount is a change, added to the exact balance. With 10.50 held and 10 shown, adding
    // 0.75 gives 11.25 and shows 11; adding to the shown 10 would still show 10.
    if (!user_id.empty() && user_id == userId) ShowBalance(exactBalance + amount);
}

void LeaderboardFrame::OnEnable() {
    if (EventManager* bus = services::Bus()) {
        bus->OnUpdateBalance.Add(this, &LeaderboardFrame::UpdateBalance);
        bus->OnUserBalanceUpdate.Add(this, &LeaderboardFrame::UserBalanceUpdate);
    }
}

// Mirrors OnEnable, so both lists must change together. A disabled frame gets no balance events
// and keeps its old figure until the next Show or event after enabling.
void LeaderboardFrame::OnDisable() {
    if (EventManager* bus = services::Bus()) {
        bus->OnUpdateBalance.Remove(this, &LeaderboardFrame::UpdateBalance);
        bus->OnUserBalanceUpdate.Remove(this, &LeaderboardFrame::UserBalanceUpdate);
    }
}

// Returns null, after logging the action's name, when no player was shown or the controller
// reference is empty; each handler then does nothing.
LeaderBoardController* LeaderboardFrame::Owner(const char* action) const {
    LeaderBoardController* board = board_.Get();
    if (user_id.empty() || !board) {
        engine::Log::Info(std::string(action) + ": the frame shows no player");
        return nullptr;
    }
    return board;
}

void LeaderboardFrame::SendBragClick() {
    if (auto* board = Owner("brag")) board->Brag(*this);
}
void LeaderboardFrame::SendChipsClick() {
    if (auto* board = Owner("free chips")) board->FreeChips(*this);
}
void LeaderboardFrame::SendGiftClick() {
    if (auto* board = Owner("buy chips")) board->BuyFor(*this);
}
void LeaderboardFrame::RemoveBuddyClick() {
    if (auto* board = Owner("remove buddy")) board->RemoveBuddy(*this);
}
void LeaderboardFrame::ProfileClick() {
    if (auto* board = Owner("profile")) board->Profile(*this);
}
