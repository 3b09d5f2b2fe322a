/*
 * The doubles append one text line for a call to a list that the test owns, so the order of calls
 * across different doubles can be checked in one comparison. They answer questions from public
 * fields that a test sets beforehand, and some setters change such a field without adding a line.
 * The list is held by reference and has no lock: it must outlive the doubles, and calls must not
 * come from several threads at once. ScopedPrefs stands apart and gives a test its own settings
 * file.
 */
#pragma once

// Stand-ins for what the realtime handlers reach above the network layer: the application
// controller, the table, the room and lobby handlers, the start screen's panel and the popups.
// Every call lands in one shared list, "Owner.Operation detail", in call order.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/prefs/Prefs.h"
#include "net/ApplicationControl.h"
#include "net/LobbyEvents.h"
#include "net/PlayerPopups.h"
#include "net/RoomEvents.h"
#include "net/StartScreenPanel.h"
#include "net/TableView.h"

namespace nettest {

using Calls = std::vector<std::string>;

// Puts "|" between texts: {"a", "", "b"} gives "a||b". The bar depends on whether anything has
// been joined yet, so empty texts at the front leave no mark.
inline std::string Join(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

// Keeps nothing but the lines. Tests compare these texts literally, so a changed label or
// separator here changes what they must expect.
class RecordingPlayerPopups final : public PlayerPopups {
  public:
    explicit RecordingPlayerPopups(Calls& calls) : calls_(calls) {}
    void OpenBuddyRequest(std::vector<std::string> texts) override {
        calls_.push_back("Popups.Buddy_Request " + Join(texts));
    }
    // The flag becomes a word before the texts: true with {"7", "Ann"} gives
    // "Popups.Buddy_Notification Buddy_Accepted 7|Ann".
    void OpenBuddyNotification(bool accepted, std::vector<std::string> texts) override {
        calls_.push_back(std::string("Popups.Buddy_Notification ") +
                         (accepted ? "Buddy_Accepted " : "Buddy_Declined ") + Join(texts));
    }
    void RemoveBuddyRequestPopup(const std::string& senderId) override {
        calls_.push_back("Popups.RemoveBuddyRequestPopup " + senderId);
    }
    void OpenNewGift(std::vector<std::string> texts) override {
        calls_.push_back("Popups.NewGift " + Join(texts));
    }
    void OpenNewChips(std::vector<std::string> texts) override {
        calls_.push_back("Popups.NewChips " + Join(texts));
    }
    void OpenGetTimeBonus(const std::string& amount) override {
        calls_.push_back("Popups.GetTimeBonus " + amount);
    }
    void OpenLogOut() override { calls_.push_back("Popups.LogOut"); }
    void OpenServerReload() override { calls_.push_back("Popups.ServerReload"); }
    void ShowPlayerError(int code) override {
        calls_.push_back("Popups.PlayerError " + std::to_string(code));
    }
    // The bar is written directly instead of through Join, so it stays even when the winner's id
    // is empty: "|500".
    void CheckWinCards(const std::string& winnerId, const std::string& amount) override {
        calls_.push_back("Popups.CheckWinCards " + winnerId + "|" + amount);
    }
    // The four texts are joined in parameter order: pic, bonus, name, description.
    void SaveNewAchievement(const std::string& pic, const std::string& bonus,
                            const std::string& name, const std::string& description) override {
        calls_.push_back("Popups.NewAchievement " + Join({pic, bonus, name, description}));
    }
    void RemoveSitnGoMessage() override { calls_.push_back("Popups.RemoveSitnGoMessage"); }
    void OpenPvpRequest(std::vector<std::string> texts) override {
        calls_.push_back("Popups.PvPGameRequest " + Join(texts));
    }
    void RemovePvpRequestPopup(const std::string& senderId) override {
        calls_.push_back("Popups.RemovePvpRequestPopup " + senderId);
    }
    void ClosePvpRequestWait() override { calls_.push_back("Popups.ClosePvPGameRequestWait"); }
    // Shares the "Popups.Buddy_Notification" label with OpenBuddyNotification; the word
    // PvpDeclined tells the two apart, so a search for the label alone finds both.
    void OpenPvpDeclined(std::vector<std::string> texts) override {
        calls_.push_back("Popups.Buddy_Notification PvpDeclined " + Join(texts));
    }

  private:
    Calls& calls_;
};

// Being a component as well as an ApplicationControl, it can sit on a game object like the real
// thing. The state is kept in public fields, which a test may set before the code runs and read
// afterwards.
class FakeApplication final : public engine::Component, public ApplicationControl {
  public:
    explicit FakeApplication(Calls& calls) : calls_(calls) {}
    ApplicationState state = ApplicationState::StartScreen;
    CurrentRoom currentRoom = CurrentRoom::Public;
    CurrentState currentState = CurrentState::Login;
    bool allInRoom = false;

    ApplicationState State() const override { return state; }
    // Stores the value before recording it, as SetStateOnly does, so State() answers alike after
    // either call and the line alone shows which was used. The enum appears as its number, so
    // reordering ApplicationState changes the expected lines.
    void SetApplicationState(ApplicationState value) override {
        state = value;
        calls_.push_back("App.SetApplicationState " + std::to_string(static_cast<int>(value)));
    }
    void SetStateOnly(ApplicationState value) override {
        state = value;
        calls_.push_back("App.SetStateOnly " + std::to_string(static_cast<int>(value)));
    }
    // Adds no line, like SetCurrentRoom and SetAllInRoom: a test checks the field, and the call's
    // place in the order is not seen.
    void SetCurrentState(CurrentState value) override { currentState = value; }
    CurrentRoom GetCurrentRoom() const override { return currentRoom; }
    void SetCurrentRoom(CurrentRoom value) override { currentRoom = value; }
    void SetRoom() override { calls_.push_back("App.SetRoom"); }
    void LoadStartScreen() override { calls_.push_back("App.LoadStartScreen"); }
    void SetLobby(const std::string& pokerType) override {
        calls_.push_back("App.SetLobby " + pokerType);
    }
    bool IsAllInRoom() const override { return allInRoom; }
    void SetAllInRoom(bool allIn) override { allInRoom = allIn; }
    void SendLoader(bool open) override {
        calls_.push_back(std::string("App.SendLoader ") + (open ? "true" : "false"));
    }
    void SendAllDataInitEvent() override { calls_.push_back("App.SendAllDataInitEvent"); }
    // An empty room id still leaves the space before it: server 3 without a room gives
    // "App.ReconnectToServer 3 ".
    void ReconnectToServer(int serverId, const std::string& joinRoomId) override {
        calls_.push_back("App.ReconnectToServer " + std::to_string(serverId) + " " + joinRoomId);
    }

  private:
    Calls& calls_;
};

// The answers come from the four flags, and no recorded call changes them. A test that needs a
// table that is ready must set the flags itself.
class FakeTable final : public engine::Component, public TableView {
  public:
    explicit FakeTable(Calls& calls) : calls_(calls) {}
    bool roomIsInit = false;
    bool places = false;
    bool playerController = false;
    bool winnerShown = false;

    bool RoomIsInit() const override { return roomIsInit; }
    bool HasPlaces() const override { return places; }
    void SetGameIsStarted() override { calls_.push_back("Table.SetGameIsStarted"); }
    // Records the number but leaves `places` as it was, so HasPlaces() stays false until the test
    // sets it.
    void InitPlace(int maxPlaces) override {
        calls_.push_back("Table.InitPlace " + std::to_string(maxPlaces));
    }
    bool HasPlayerController() const override { return playerController; }
    bool ShowsWinner() const override { return winnerShown; }
    // Two and four are the hole cards of Texas hold'em and Omaha, so code that loops over the
    // slots deals a full hand of either game.
    int TexasCardSlots() const override { return 2; }
    int OmahaCardSlots() const override { return 4; }
    void HideDealtCards() override { calls_.push_back("Table.HideDealtCards"); }
    // Slot 1 with card "X" gives "Table.Texas 1 X"; the slot is recorded as passed, without a
    // range check.
    void ShowTexasCard(int slot, const std::string& card) override {
        calls_.push_back("Table.Texas " + std::to_string(slot) + " " + card);
    }
    void ShowOmahaCard(int slot, const std::string& card) override {
        calls_.push_back("Table.Omaha " + std::to_string(slot) + " " + card);
    }

  private:
    Calls& calls_;
};

// Most handlers record just their name, which proves the routing of an event but not its contents.
// SetLeaveRoom and SetInboxEvent add details from their data.
class RecordingRoomEvents final : public engine::Component, public RoomEvents {
  public:
    explicit RecordingRoomEvents(Calls& calls) : calls_(calls) {}
    // The refusal it gives every event; none unless set.
    std::optional<std::string> refusal;
    // Gives the same answer whatever the record holds, and adds no line, so asking for a refusal
    // does not show in the list.
    std::optional<std::string> Refusal(const RoomEventRecord&) const override { return refusal; }
    void GetChatMessage(const ChatMessageData&) override { Add("GetChatMessage"); }
    void SetJoinRoomEvent(const JoinRoomEventObject&) override { Add("SetJoinRoomEvent"); }
    // Room "9001" and player 7 give "Room.SetLeaveRoom 9001 7".
    void SetLeaveRoom(const LeaveRoomEventObject& data) override {
        Add("SetLeaveRoom " + data.roomId + " " + std::to_string(data.playerId));
    }
    void SetInEvent(const SetInEventObject&) override { Add("SetInEvent"); }
    void SetStopPlayingEvent(const StopPlayingEventObject&) override { Add("SetStopPlayingEvent"); }
    void InitWaitList(const UpdateWaitListData&) override { Add("InitWaitList"); }
    void SetAllInEvent(const AllInEventObject&) override { Add("SetAllInEvent"); }
    void SetRaiseEvent(const RaiseEventObject&) override { Add("SetRaiseEvent"); }
    // Takes the same data type as SetRaiseEvent, so the recorded name is what shows that a bet was
    // not handled as a raise.
    void SetBetEvent(const RaiseEventObject&) override { Add("SetBetEvent"); }
    void SetBlindEvent(const BlindEventObject&) override { Add("SetBlindEvent"); }
    void SetCallEvent(const CallEventObject&) override { Add("SetCallEvent"); }
    void SetCheckEvent(const CheckEventObject&) override { Add("SetCheckEvent"); }
    void SetFoldEvent(const FoldEventObject&) override { Add("SetFoldEvent"); }
    void SetDealEvent(const DealEventObject&) override { Add("SetDealEvent"); }
    void SetRoundEvent(const RoundEventObject&) override { Add("SetRoundEvent"); }
    void SetNextPlayerEvent(const NextPlayerEventObject&) override { Add("SetNextPlayerEvent"); }
    void SetShowHandEvent(const ShowHandEventObject&) override { Add("SetShowHandEvent"); }
    void SetCommunityCardsEvent(const CommunityCardsEventObject&) override {
        Add("SetCommunityCardsEvent");
    }
    void SetWinnerEvent(const WinnerEventObject&) override { Add("SetWinnerEvent"); }
    void BuyInEvent(const BuyInEventObject&) override { Add("BuyInEvent"); }
    // Both the value and its gift may be absent. They are tested from the outside in before the
    // picture is read, and without a gift the line ends in the space after the player id.
    void SetInboxEvent(const InBoxEventData& data) override {
        Add("SetInboxEvent " + std::to_string(data.playerId) + " " +
            (data.value && data.value->gift ? data.value->gift->pic : ""));
    }

  private:
    // Adds the owner's prefix in one place, so the handlers pass only the operation and its
    // detail.
    void Add(const std::string& what) { calls_.push_back("Room." + what); }
    Calls& calls_;
};

// The JSON tables are not looked at: a line proves that the handler was reached, not what it was
// given.
class RecordingLobby final : public engine::Component, public LobbyEvents {
  public:
    explicit RecordingLobby(Calls& calls) : calls_(calls) {}
    void RoomRemoved() override { calls_.push_back("Lobby.RoomRemoved"); }
    void CreateRoomHandler(const core::json::JsonTable&) override {
        calls_.push_back("Lobby.CreateRoomHandler");
    }
    void SitNGoStarted(const core::json::JsonTable&) override {
        calls_.push_back("Lobby.SitNGoStarted");
    }
    void SitNGoWinner(const core::json::JsonTable&) override {
        calls_.push_back("Lobby.SitNGoWinner");
    }

  private:
    Calls& calls_;
};

// Keeps the last player data and country besides recording the calls, because the line for Show
// carries no detail; a test looks into `shown` for that.
class FakePanel final : public engine::Component, public StartScreenPanel {
  public:
    explicit FakePanel(Calls& calls) : calls_(calls) {}
    LevelForm form = LevelForm::NumberAndName;
    PlayerData shown;
    std::string country;

    LevelForm GetLevelForm() const override { return form; }
    void Show(const PlayerData& data) override {
        shown = data;
        calls_.push_back("Panel.Show");
    }
    // The text is found in the list alone; unlike the country, it has no field.
    void SetMoneyText(const std::string& text) override {
        calls_.push_back("Panel.SetMoneyText " + text);
    }
    void SetCountry(const std::string& value) override {
        country = value;
        calls_.push_back("Panel.SetCountry " + value);
    }

  private:
    Calls& calls_;
};

// Stored settings in a file of the test's own, removed at the end.
class ScopedPrefs {
  public:
    // Must be made while a test is running, for instance as a fixture's member: outside one,
    // current_test_info() is null and the file name cannot be built.
    ScopedPrefs() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs that run side by side apart, and the suite and test
        // names separate the tests within one: "player-channel-4711-Suite-Name.json".
        file_ = std::filesystem::temp_directory_path() /
                ("player-channel-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                 "-" + test->name() + ".json");
        // The settings object is shared by the whole process, so this redirects all code that uses
        // Prefs::Get(), and two live ScopedPrefs would disturb each other.
        engine::Prefs::Get().Open(file_);
        // A file left by an earlier process with the same id could still hold values, so the test
        // starts by emptying the settings.
        engine::Prefs::Get().DeleteAll();
    }
    // The shared settings object outlives this one, so its values are dropped first to keep them
    // from the next test, and the file goes last.
    ~ScopedPrefs() {
        engine::Prefs::Get().DeleteAll();
        std::filesystem::remove(file_);
    }
    // A copy would remove the file while the first object still relied on it.
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

  private:
    std::filesystem::path file_;
};

}  // namespace nettest
