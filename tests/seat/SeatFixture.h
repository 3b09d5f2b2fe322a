#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

namespace seat_test {

// An action record as the room handler gives it: the table's state takes the action (the stack
// and the bet are the state's), then the seat hears the record.
void Act(TableState& state, const MessageData& record);

// One seat with every scene object it can use, on a world with the locator (its event bus and
// formatting helper), the player holder, the table manager and the sounds (recorded), driven by
// the test clock; the seats reach them through the table's context. The dealer-chat lines the bus carries are kept.
class SeatFixture : public ::testing::Test {
  protected:
    static constexpr int kOwnId = 7;

    void SetUp() override;
    void TearDown() override;

    // A seat with every scene object, shown, in the table manager's next slot, handed the
    // table's context.
    UserViewController& BuildSeat(const std::string& name);
    // Gathers the table's context again, as the table screen does when it is built (the
    // services of the world, the table's parts under the table manager's object), and hands it
    // to every seat built: after a test adds a part or a service.
    void HandContext();
    // Seats the player with that id (and a stack) the way the table manager fills a seat; the
    // own player's seat becomes the table's own seat.
    void Occupy(int id, const Decimal& stack = 0);
    void Occupy(UserViewController& view, int id, const Decimal& stack = 0);
    PlayerHolder& Holder() { return *PlayerHolder::Instance(); }
    EventManager& Bus() { return *Provider::Instance()->EventManager(); }
    void SetTurnSeconds(int seconds) { Holder().roomInfo->autoFold = seconds; }
    // The sounds started so far, by clip name, in order (a delayed one once its delay is over).
    std::vector<std::string> Played() const { return backend->Played(); }
    // The chip pictures the table manager draws for an amount, bottom first.
    std::vector<std::string> PileFor(const Decimal& amount);
    // The chip pictures of a pile, bottom first.
    static std::vector<std::string> Pile(const engine::GameObject& holder);

    testsupport::LogCapture log;
    std::unique_ptr<engine::audio::AudioBackend> previousAudio;
    engine::audio::RecordingAudioBackend* backend = nullptr;
    engine::World world;
    RoomGameManager* table = nullptr;
    engine::GameObject* seatObject = nullptr;
    UserViewController* seat = nullptr;
    std::vector<engine::Ref<UserViewController>> seats;  // every seat built
    std::vector<ChatData> chat;  // the dealer-chat lines sent
};

}  // namespace seat_test
