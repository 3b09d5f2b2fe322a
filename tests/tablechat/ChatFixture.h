#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "ui/UiComponents.h"

namespace tablechat_test {

// A scene with the locator (and so the event bus) that builds the table's chat parts from the
// shipped layouts.
class ChatFixture : public ::testing::Test {
  protected:
    ChatFixture() {
        RegisterUiComponents();
        auto& library = engine::ui::LayoutLibrary::Instance();
        previousRoot_ = library.root();
        const char* source = std::getenv("POKER_SOURCE_DIR");
        library.SetRoot(std::filesystem::path(source ? source : ".") / "assets" / "layouts");
        library.ClearCache();
        Provider::SetWiring({});
        world.CreateObject("Provider").AddComponent<Provider>();
    }
    ~ChatFixture() override {
        auto& library = engine::ui::LayoutLibrary::Instance();
        library.SetRoot(previousRoot_);
        library.ClearCache();
    }

    // Builds a part of the table screen ("DillerChat", "PlayerChat") and runs a frame.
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
        world.RunFrames(1);
        return *root;
    }

    EventManager& Bus() { return *Provider::Instance()->EventManager(); }

    engine::World world;

  private:
    std::filesystem::path previousRoot_;
};

}  // namespace tablechat_test
