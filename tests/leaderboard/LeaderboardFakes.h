#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "social/LeaderboardServer.h"

// What both leaderboard screens ask of the outside, recorded by their tests: the popups opened,
// the calls made (chips limits, brags and the close, each with its id), and the chips limit that
// the server answers.
struct LeaderboardCalls {
    std::vector<std::pair<WindowType, std::vector<std::string>>> popups;
    std::vector<std::string> calls;
    std::string chipsAnswer;

    // Records the chips limit (answered with `chipsAnswer` at once), the brag, the popups and the
    // close of the screen's server.
    void Record(LeaderboardServer& server) {
        server.chipsLimit = [this](const std::string& id, LeaderboardServer::Reply reply) {
            calls.push_back("chips " + id);
            reply(chipsAnswer);
        };
        server.brag = [this](const std::string& id) { calls.push_back("brag " + id); };
        server.popup = [this](WindowType type, std::vector<std::string> texts) {
            popups.emplace_back(type, std::move(texts));
        };
        server.closePopup = [this] { calls.push_back("close"); };
    }

    // What a tap opened since `popups` was cleared: nothing, or one popup of that type with
    // those texts.
    void ExpectOpened(const std::optional<WindowType>& opens,
                      const std::vector<std::string>& texts) const {
        if (!opens) {
            EXPECT_TRUE(popups.empty());
            return;
        }
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].first, *opens);
        EXPECT_EQ(popups[0].second, texts);
    }
};

// The layout at that path of the shipped layouts (below assets/layouts), made in the world; null,
// with a failure, when it does not load.
inline engine::GameObject* InstantiateLayout(engine::World& world, const std::string& path) {
    const char* source = std::getenv("POKER_SOURCE_DIR");
    engine::ui::LayoutLibrary::Instance().SetRoot(std::filesystem::path(source ? source : ".") /
                                                  "assets/layouts");
    std::string error;
    auto doc = engine::ui::LayoutLibrary::Instance().Load(path, &error);
    EXPECT_TRUE(doc) << error;
    return doc ? engine::ui::Instantiate(world, doc) : nullptr;
}
