#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Text.h"
#include "net/ConstantData.h"
#include "net/NetFixture.h"
#include "support/PlayerChannelDoubles.h"
#include "table/CheckBoxController.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/SliderDataController.h"
#include "table/TableContext.h"
#include "table/UserViewController.h"

namespace roomtest {

constexpr int kOwnId = 5001;

// A table scene without its layout: the table manager with nine seat slots (each a seat view with
// its texts), the action panel with its six buttons, the waiting panel, the amount model, the
// pre-selection group and the room handler; the player 5001 is signed in at a cash table of the
// application stand-in. What the seats are told on the bus, the dealer-chat lines, the sounds and
// the requests sent are recorded.
class RoomFixture : public nettest::NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
        sounds = recording.get();
        previousAudio_ = engine::audio::SetBackend(std::move(recording));
        auto vibration = std::make_unique<engine::platform::FakeVibration>();
        vibrations = vibration.get();
        engine::platform::Vibration::SetCurrent(std::move(vibration));

        engine::GameObject& main = world.CreateObject("Main");
        application = &main.AddComponent<nettest::FakeApplication>(calls);
        application->state = ApplicationState::Room;
        AddAudio(main);

        PlayerHolder& holder = *PlayerHolder::Instance();
        UserInfo me;
        me.id = kOwnId;
        me.userName = "Player 5001";
        me.balance = 10000;
        holder.SetUserInfo(me);
        holder.gameType = "poker";
        holder.userState = UserState::Room;
        holder.roomInfo->maxPlaces = 9;
        holder.roomInfo->smallBet = 100;
        holder.roomInfo->minBuyIn = 1000;
        holder.roomInfo->maxBuyIn = 5000;
        holder.roomInfo->autoFold = 15;
        holder.roomInfo->gameType = "QZ_POKER";
        holder.gameInfo->smallBet = 100;
        DirectoryHolder::Instance()->pokerUser->authToken = "tok";
        addresses.game = "https://game";

        BuildTable();
        EventManager& bus = *provider->EventManager();
        bus.OnMessage.Add(
            [this](const EventManager&, const MessageData& m) { messages.push_back(m); });
        bus.OnSendChatMsg.Add([this](const EventManager&, const ChatData& line) {
            chat.push_back(line.text);
            speakers.push_back(line.name.value_or(""));
        });
        bus.OnPlayState.Add([this](PlayStep step) { steps.push_back(step); });
    }

    void TearDown() override {
        engine::platform::Vibration::SetCurrent(nullptr);
        engine::audio::SetBackend(std::move(previousAudio_));
        NetFixture::TearDown();
    }

    // Seats a player on a slot, as the table manager does when he sits down.
    UserViewController& Seat(int slot, int id, const Decimal& stack) {
        UserViewController& seat = *table->ViewOfSlot(slot);
        seat.userId = id;
        seat.placeId = slot;
        seat.playerState = PlayerState::Play;
        seat.SetName("Player" + std::to_string(id));
        seat.SetUserStack(stack);
        if (id == kOwnId) table->playerController = &seat;
        RoomUser user;
        user.id = id;
        user.placeId = slot;
        user.stack = RoomUser::UserStack{stack};
        user.state = RoomUser::State{{}, "", "player"};
        Holder().gameInfo->players.push_back(user);
        return seat;
    }

    PlayerHolder& Holder() { return *PlayerHolder::Instance(); }

    // A component made by hand beside the table is handed the table's context, as the table's
    // own are when it is built.
    void HandContext(TableContextUser& component) { component.UseTableContext(context_); }

    // The messages of that kind told to the seats, as "id amount [text]".
    std::vector<std::string> Told(IncomingMessage kind) const {
        std::vector<std::string> told;
        for (const MessageData& m : messages) {
            if (m.message != kind) continue;
            std::string line = std::to_string(m.userId) + " " + m.amount.ToString();
            if (m.text) line += " " + *m.text;
            told.push_back(line);
        }
        return told;
    }

    // The table requests sent, by the last part of their path ("check", "fold", ...); the seats'
    // requests for the gift-block list are left out.
    std::vector<std::string> Requests() const {
        std::vector<std::string> sent;
        for (const auto& request : http.Sent()) {
            const std::string& url = request.url;
            if (url.find("/users/ignored") != std::string::npos) continue;
            sent.push_back(url.substr(url.find_last_of('/') + 1));
        }
        return sent;
    }

    bool Played(const std::string& clip) const {
        const auto played = sounds->Played();
        return std::find(played.begin(), played.end(), clip) != played.end();
    }

    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60) + 1;
        for (int i = 0; i < frames; ++i) Frame();
    }

    nettest::ScopedPrefs prefs;
    nettest::Calls calls;
    nettest::FakeApplication* application = nullptr;
    engine::audio::RecordingAudioBackend* sounds = nullptr;
    engine::platform::FakeVibration* vibrations = nullptr;
    RoomGameManager* table = nullptr;
    RoomHandler* handler = nullptr;
    SliderDataController* slider = nullptr;
    CheckBoxController* boxes = nullptr;
    std::vector<MessageData> messages;
    std::vector<std::string> chat;      // the dealer-chat lines
    std::vector<std::string> speakers;  // and their speakers' names, "" for none
    std::vector<PlayStep> steps;

  private:
    void AddAudio(engine::GameObject& main) {
        auto& audio = main.AddComponent<AudioManager>();
        audio.sfx = &main.AddComponent<engine::audio::AudioSource>();
        for (std::size_t i = 0; i < kAudioClipNames.size(); ++i)
            audio.audioClip[i] = sounds->MakeClip(std::string(kAudioClipNames[i]), 0.5);
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return world.CreateObject(name, &parent);
    }

    void BuildTable() {
        // Built as a table screen is: its components awake once they hold the table's context.
        std::optional<engine::World::BuildScope> scope(std::in_place, world);
        engine::GameObject& room = world.CreateObject("Room");
        table = &room.AddComponent<RoomGameManager>();
        table->gameUI = &Child(room, "GameUI");
        table->waitUi = &Child(room, "WaitUI");
        table->rebuyButton = &Child(room, "Rebuy");
        table->Call = &Child(*table->gameUI, "Call");
        table->Check = &Child(*table->gameUI, "Check");
        table->Bet = &Child(*table->gameUI, "Bet");
        table->AllIn = &Child(*table->gameUI, "AllIn");
        table->Fold = &Child(*table->gameUI, "Fold");
        table->Raise = &Child(*table->gameUI, "Rase");
        table->gameUI->SetActive(false);
        for (int slot = 0; slot < Mask::kMaxPlaces; ++slot) {
            engine::GameObject& place = Child(room, "Place" + std::to_string(slot));
            auto& seat = place.AddComponent<UserViewController>();
            seat.stack.money = &Child(place, "Money").AddComponent<engine::ui::Text>();
            seat.identity.myName = &Child(place, "Name").AddComponent<engine::ui::Text>();
            seat.stack.shapeData = &Child(place, "ShapeData").AddComponent<engine::ui::Text>();
            seat.stack.shape = &Child(place, "Shape");
            seat.stack.targetChips = &Child(place, "TargetChips");
            table->placesGame.push_back(PlaceGame{&place});
        }
        table->State().Reset(Mask::kMaxPlaces);
        handler = &room.AddComponent<RoomHandler>();
        slider = &room.AddComponent<SliderDataController>();
        boxes = &room.AddComponent<CheckBoxController>();
        context_ = ::table::HandTableContext(world, room);
        scope.reset();
        Frame();
    }

    std::shared_ptr<const TableContext> context_;

    std::unique_ptr<engine::audio::AudioBackend> previousAudio_;
};

}  // namespace roomtest
