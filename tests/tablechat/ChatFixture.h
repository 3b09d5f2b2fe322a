#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "net/ConnectionManager.h"
#include "net/RecordingPopups.h"
#include "table/TableContext.h"
#include "table/TableOverlayComponents.h"
#include "ui/UiComponents.h"

namespace tablechat_test {

// A scene with the locator (the event bus, and a connection manager over a fake HTTP client) that
// builds the table's chat parts from the shipped layouts.
class ChatFixture : public ::testing::Test {
  protected:
    ChatFixture() {
        RegisterUiComponents();
        RegisterTableOverlayComponents();
        auto& library = engine::ui::LayoutLibrary::Instance();
        previousRoot_ = library.root();
        const char* source = std::getenv("POKER_SOURCE_DIR");
        library.SetRoot(std::filesystem::path(source ? source : ".") / "assets" / "layouts");
        library.ClearCache();
        Provider::Wiring wiring;
        wiring.addConnectionManager = [this](engine::GameObject& o) {
            return &o.AddComponent<ConnectionManager>(http, popups, addresses);
        };
        Provider::SetWiring(std::move(wiring));
        world.CreateObject("Provider").AddComponent<Provider>();
        world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });
    }
    ~ChatFixture() override {
        Provider::SetWiring({});
        auto& library = engine::ui::LayoutLibrary::Instance();
        library.SetRoot(previousRoot_);
        library.ClearCache();
    }

    // Builds a part of the table screen ("DealerChat", "PlayerChat") and runs a frame.
    engine::GameObject& Build(const std::string& part) {
        std::string error;
        auto document = engine::ui::LayoutLibrary::Instance().Load(
            "CasinoTandrel/Layouts/Parts/" + part, &error);
        EXPECT_TRUE(document) << error;
        engine::GameObject* root = document ? engine::ui::Instantiate(world, document) : nullptr;
        if (!root) {
            ADD_FAILURE() << part << " was not built";
            root = &world.CreateObject(part);
        }
        // As the application hands the table's parts their context.
        table::HandTableContext(world, *root);
        world.RunFrames(1);
        return *root;
    }

    EventManager& Bus() { return *Provider::Instance()->EventManager(); }

    // Declared before the world, so that they outlive the managers.
    engine::FakeHttpClient http;
    nettest::RecordingPopups popups;
    ServerAddresses addresses;
    engine::World world;

  private:
    std::filesystem::path previousRoot_;
};

}  // namespace tablechat_test
