#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

// The client's road at the development server's tables: the player taps what the table draws
// through the UI input queue, as his finger would, and the test waits for the dealer's answer to
// the request a tap sent. Header only, like ClientRoad.h.
namespace testsupport {

// The frames of one event type in a record the development server wrote (--record): lobby and
// player frames and the events of room batches alike, in order; each as its "data".
inline std::vector<nlohmann::json> RecordedEvents(const std::filesystem::path& record,
                                                  const std::string& eventType) {
    std::vector<nlohmann::json> found;
    std::ifstream lines(record);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
        if (frame.is_discarded()) continue;
        if (frame.value("eventType", "") == eventType) found.push_back(frame["data"]);
        if (frame.value("eventType", "") != "RoomEvent") continue;
        for (const nlohmann::json& event : frame["data"]["events"])
            if (event.value("eventType", "") == eventType) found.push_back(event["data"]);
    }
    return found;
}

class SeatedRoadTest : public ClientRoadTest {
  protected:
    // The heads-up room of the development server: one computer player, a big blind of 50.
    static constexpr const char* kHeadsUpRoom = "103";

    explicit SeatedRoadTest(std::vector<std::string> serverArguments = {})
        : ClientRoadTest(std::move(serverArguments)) {}

    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    // The action panel is up for the own turn.
    static bool OwnTurnShown() {
        RoomGameManager* table = Table();
        return table && table->userMove && table->isGameUIActive();
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // From now on, counts the own turns that the table opens the action panel for. Once the
    // player is signed in.
    void CountOwnTurns() {
        ownTurns_ = std::make_shared<int>(0);
        Provider::Instance()->EventManager()->PlayTurnEvent.Add([turns = ownTurns_](int id) {
            const RoomGameManager* table = Table();
            if (table && table->userMove && table->playerController &&
                table->playerController->userId == id)
                ++*turns;
        });
    }

    // Waits for an own turn that the test has not played yet (the turn after an own move can
    // open before the dealer's answer to it arrives), or until `instead` holds. A turn that came
    // counts as played; true when its action panel is up.
    bool WaitForOwnTurn(const std::function<bool()>& instead = [] { return false; }) {
        RunUntil([&] { return *ownTurns_ > turnsPlayed_ || instead(); });
        if (*ownTurns_ <= turnsPlayed_) return false;
        ++turnsPlayed_;
        return OwnTurnShown();
    }

    // A tap in the middle of the object as it is drawn.
    void Tap(engine::GameObject& object) {
        const engine::ui::Rect rect = engine::ui::RectOf(object)->WorldRect();
        const engine::ui::Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
        ui.input().QueuePointerDown(point);
        ui.input().QueuePointerUp(point);
        world.RunFrames(2);
    }

    // Taps the button and waits for the dealer's answer to the request to `path` that it sent;
    // true when the answer is a yes.
    bool TapAndAnswered(engine::GameObject& button, const std::string& path) {
        const std::size_t before = Answers(path).size();
        Tap(button);
        if (!RunUntilAnswered(path, before)) return false;
        const std::vector<std::string> answers = Answers(path);
        return answers.size() == before + 1 && answers.back() == kYes;
    }

    // A control hook of the development server with a body sent as it stands (a stacked deck);
    // its status, 0 when the server did not answer.
    int HookWithBody(const std::string& target, const std::string& body) {
        return AskHook(server.Port(), "POST", target, body).status;
    }

    engine::ui::UiSystem ui{world};

  private:
    std::shared_ptr<int> ownTurns_ = std::make_shared<int>(0);
    int turnsPlayed_ = 0;
};

}  // namespace testsupport
