// The popup manager's services at the poker table: the chat panels, the hand rankings panel, the
// jackpot and Sit'n'Go result popups, the Sit'n'Go waiting notice and the prize spinner.
#include <algorithm>
#include <charconv>
#include <utility>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/TableInterfaces.h"
#include "ui/table/DealerChat.h"

namespace {

constexpr float kSitNGoWinnerAfterShowdownSeconds = 5;

// Both checks matter because Destroy only marks an object until the frame ends: in between, the
// handle still resolves. DestroyWinner relies on this when it filters the stack in the same call
// that destroyed its entries.
engine::GameObject* Live(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* live = object.Get();
    return live && !live->IsDestroyPending() ? live : nullptr;
}

// Recognises a result popup by its component, not its name. True also implies that Live returns an
// object, which lets DestroyWinner dereference it unchecked.
bool IsSitNGoWinner(const engine::Ref<engine::GameObject>& popUp) {
    const engine::GameObject* object = Live(popUp);
    return object && object->GetComponent<SitNGoWinnerPopup>() != nullptr;
}

// Hides a shown panel or shows a hidden one; true when it is now shown.
template <typename Panel>
bool Toggle(Panel& panel) {
    const bool show = !panel.isActive();
    panel.SetActive(show);
    return show;
}

}  // namespace

void PopupViewManager::PlayAlert(bool blocked) const {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX_WithoutStop(blocked ? AudioClipName::Qz_poker_Blocked : AudioClipName::Alert,
                                   0);
}

DealerChat* PopupViewManager::DealerChatPanel() {
    // The search result is kept in the public field, so the scene is searched again only while the
    // handle reads as empty. A null return is possible, and callers check for it.
    if (!dealerChat) dealerChat = world().FindObjectOfType<DealerChat>(true);
    return dealerChat.Get();
}

PlayerChatPanel* PopupViewManager::PlayerChatView() {
    if (!playerChat) playerChat = world().FindObjectOfType<PlayerChatPanel>(true);
    return playerChat.Get();
}

// Chat panels
// ------------------------------------------------------------------------------------

void PopupViewManager::ShowDealerChat() {
    DealerChat* chat = DealerChatPanel();
    if (!chat) {
        engine::Log::Warning("no dealer chat on this screen");
        return;
    }
    if (Toggle(*chat)) PlayAlert();
}

void PopupViewManager::ShowPlayerChat() {
    const TableManagerFlags* table = TableManager();
    // Tested before the panel is looked up, so a locked chat is neither opened nor closed by this
    // call. Without a table manager the chat counts as unlocked.
    if (table && table->LockChat) {
        PlayAlert(true);
        return;
    }
    PlayerChatPanel* chat = PlayerChatView();
    if (!chat) {
        engine::Log::Warning("no player chat on this screen");
        return;
    }
    if (Toggle(*chat)) PlayAlert();
}

void PopupViewManager::ClosePlayerChat() {
    PlayerChatPanel* chat = PlayerChatView();
    if (chat && chat->isActive()) chat->SetActive(false);
}

void PopupViewManager::OnLockChat(bool enable) {
    // Unlocking does not bring the panel back; the next ShowPlayerChat reads LockChat itself and
    // opens it.
    if (enable) ClosePlayerChat();
}

void PopupViewManager::ResetChats() {
    ClosePlayerChat();
    DealerChat* chat = DealerChatPanel();
    if (chat && chat->isActive()) chat->SetActive(false);
    CloseHandRankings();
}

void PopupViewManager::ClearDealerChat() {
    // Empties the panel without changing whether it is shown; ResetChats does the reverse, hiding
    // the panels with no call to Clear.
    if (DealerChat* chat = DealerChatPanel()) chat->Clear();
}

// Hand rankings
// ----------------------------------------------------------------------------------

void PopupViewManager::OpenHandRankings() {
    // Live rather than the bare handle decides the direction: a panel destroyed elsewhere counts
    // as closed, so this call creates a new one.
    if (Live(handRankings)) {
        CloseHandRankings();
        return;
    }
    PlayAlert();
    ResourcesLoader* layouts = services::Layouts();
    engine::GameObject* panel = layouts ? layouts->GetPopUp(WindowType::HandRankings) : nullptr;
    if (!panel) return;
    // Its anchors and offsets are kept: the panel sits where its layout puts it in the canvas.
    if (engine::ui::RectTransform* parent = canvas.Get()) panel->SetParent(&parent->gameObject());
    // Stored only once a panel exists. After a failed load the handle stays absent, and the next
    // call tries to open again instead of closing.
    handRankings = panel;
}

void PopupViewManager::CloseHandRankings() {
    if (engine::GameObject* panel = Live(handRankings)) world().Destroy(*panel);
    // Reset even when nothing was destroyed, so a second call does nothing and no handle to a
    // dying panel remains.
    handRankings.Reset();
}

// Jackpot winner
// ---------------------------------------------------------------------------------

void PopupViewManager::OpenJackpotWinner(const std::string& winnerId, const std::string& amount) {
    StartCoroutine(CheckWinCards(winnerId, amount), "CheckWinCards");
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings could dangle after the first wait.
engine::Task PopupViewManager::CheckWinCards(std::string winnerId, std::string amount) {
    // The table manager is found again after every wait: a player who left has none.
    for (;;) {
        const TableManagerFlags* table = TableManager();
        if (!table) co_return;
        if (table->winners) break;
        co_await engine::EndOfFrame();
    }
    // Needs no null check: the loop has just seen both the table manager and its winners, and
    // nothing suspends in between. A co_await added below the loop would break this and could
    // leave the reference dangling.
    const std::vector<Winner>& winners = *TableManager()->winners;
    const auto winner = std::find_if(winners.begin(), winners.end(), [&](const Winner& w) {
        // Ids are compared as text, so player 42 matches "42" but not "042".
        return std::to_string(w.playerId) == winnerId;
    });
    if (winner == winners.end()) {
        engine::Log::Warning("the jackpot winner " + winnerId +
                             " is not among the hand's winners");
        co_return;
    }
    const auto hand = jackpotCombination.find(winner->shortDescription);
    const Helper* helper = services::Formatter();
    // Stays 0 if the parse fails, for example when the number does not fit an int. The match above
    // has already shown that the text is a plainly printed number.
    int id = 0;
    std::from_chars(winnerId.data(), winnerId.data() + winnerId.size(), id);
    const PlayerHolder* player = PlayerHolder::Instance();

    std::vector<std::string> texts;
    texts.push_back(winner->userName);
    // An unknown combination code adds an empty text instead of skipping the entry. The first four
    // positions are fixed and the cards start at index 4, so five cards give nine texts.
    texts.push_back(hand != jackpotCombination.end() ? hand->second : std::string());
    texts.push_back(helper ? helper->ConvertMoney(amount, MoneyDisplayMode::MODE_SHORT, 0)
                           : amount);
    texts.push_back(player ? player->GetUserPhoto(id) : std::string());
    texts.insert(texts.end(), winner->comboCards.begin(), winner->comboCards.end());
    OpenPopup(WindowType::JackpotWinner, WindowState::Null, std::move(texts));
}

// Sit'n'Go winners
// -------------------------------------------------------------------------------

void PopupViewManager::SetSitNGoWinner(SitNGoWinner winner) {
    PlayerHolder* player = PlayerHolder::Instance();
    if (!player) return;
    // Checked before adding: with eight waiting the new result becomes the ninth, with nine it is
    // dropped and no popup is requested for it.
    if (player->WinnerCount() >= kMaxQueuedSitNGoWinners) {
        engine::Log::Warning(std::to_string(player->WinnerCount()) +
                             " results wait already: the result of place " +
                             std::to_string(winner.place) + " is dropped");
        return;
    }
    // Queued before either branch, so the result is already held by PlayerHolder when its popup
    // opens, and it counts towards the limit during the delay. The move comes last because the log
    // line above still reads the place.
    player->AddSNGWinner(std::move(winner));
    if (player->gameInfo && player->gameInfo->round == "SHOWDOWN") {
        StartCoroutine(ShowSitNGoWinnerWithTiming(kSitNGoWinnerAfterShowdownSeconds),
                       "ShowSitNGoWinnerWithTiming");
    } else {
        OpenPopup(WindowType::SNG_Winner);
    }
}

engine::Task PopupViewManager::ShowSitNGoWinnerWithTiming(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The table is looked up after the wait, since it may have gone meanwhile; the popup is
    // requested either way. The flag is cleared first, so code that reads it during opening sees
    // no move pending.
    if (TableManagerFlags* table = TableManager()) table->userMove = false;
    OpenPopup(WindowType::SNG_Winner);
}

// A result stacked behind a shown popup of another kind also counts.
bool PopupViewManager::HasWinnersInStack() const {
    if (!Live(openedGamePopup)) return false;
    return IsSitNGoWinner(openedGamePopup) ||
           std::any_of(_stack.begin(), _stack.end(), IsSitNGoWinner);
}

void PopupViewManager::DestroyWinner() {
    if (!HasWinnersInStack()) return;
    auto destroy = [this](const engine::Ref<engine::GameObject>& popUp) {
        engine::GameObject* object = Live(popUp);
        // The name is read and passed on before the object is marked for destruction.
        CheckOpenedType(object->name());
        world().Destroy(*object);
    };
    // A destroyed current popup leaves its slot absent: no stacked popup takes its place.
    if (IsSitNGoWinner(openedGamePopup)) destroy(openedGamePopup);
    for (const auto& popUp : _stack)
        if (IsSitNGoWinner(popUp)) destroy(popUp);
    // Drops every entry that is no longer live and keeps the order of the rest: winner, other,
    // winner becomes just other. It runs after the loop so that the vector is not changed while
    // being iterated. The held list is not touched here; its entries simply read as absent.
    std::erase_if(_stack,
                  [](const engine::Ref<engine::GameObject>& popUp) { return !Live(popUp); });
}

// Sit'n'Go waiting notice and prize spinner
// -------------------------------------------------------------

void PopupViewManager::ViewSitnGoMessage(int count) {
    if (count <= 0) {
        if (engine::GameObject* notice = Live(sitNgoMessage)) world().Destroy(*notice);
        sitNgoMessage.Reset();
        return;
    }
    engine::GameObject* notice = Live(sitNgoMessage);
    // A notice already on screen is reused and only its text changes, so a count going from 4 to 3
    // does not create a second one.
    if (!notice) {
        ResourcesLoader* layouts = services::Layouts();
        notice = layouts ? layouts->GetPopUp(WindowType::SitnGoMessage) : nullptr;
        if (!notice) return;
        sitNgoMessage = notice;
    }
    if (auto* text = notice->GetComponentInChildren<engine::ui::Text>(true)) {
        std::string line = "Waiting for ";
        line.append(std::to_string(count)).append(" players\nGame will start when table is full");
        text->SetText(std::move(line));
    }
}

void PopupViewManager::ShowSpinner(const std::string& possibleValuesjson,
                                   const std::string& value) {
    engine::GameObject* original = Live(spinner);
    // The copy goes under the template's own parent, and the template stays unchanged for the next
    // use.
    engine::GameObject* copy =
        original ? engine::ui::Clone(*original, original->parent()) : nullptr;
    if (!copy) {
        engine::Log::Error("no spinner template to copy");
        return;
    }
    if (auto* wheel = copy->GetComponent<PrizeSpinner>())
        wheel->SetValues(possibleValuesjson, value);
    // Activated after the values are set, so the wheel has its prizes by the time it is shown. No
    // handle to the copy is kept here.
    copy->SetActive(true);
}
