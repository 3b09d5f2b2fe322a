#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/World.h"
#include "ui/IPopUpMsg.h"
#include "ui/PopupViewManager.h"
#include "ui/TableInterfaces.h"

namespace popups_test {

// Remembers the data a popup was given and whether it was enabled and active at that moment.
class RecordedData : public engine::Component, public IPopUpMsg {
  public:
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override {
        ++calls;
        givenState = state;
        given = msg;
        enabledWhenGiven = enableCount > 0;
    }
    int calls = 0;
    WindowState givenState = WindowState::Null;
    std::vector<std::string> given;
    bool enabledWhenGiven = false;
    int enableCount = 0;

  protected:
    void OnEnable() override { ++enableCount; }
};

// The Sit'n'Go winner popup as the popup framework recognises it.
class TestSitNGoWinner : public engine::Component, public SitNGoWinnerPopup {};

// A table manager with the flags the popup framework reads.
class TestTable : public engine::Component, public TableManagerFlags {};

// Writes one small layout for every window kind into a scratch folder: each names its kind and
// carries a RecordedData; some kinds carry the components the popup manager looks for.
std::filesystem::path WriteKindLayouts();

// Registers the framework's components and the test ones; call before loading any layout.
void RegisterTestComponents();

// A main scene for the popup manager: the locator (with the layout loader), the application
// controller, the sound manager over a recording backend with a clip for every sound, and the
// popup manager itself, started.
class PopupFixture : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;
    // Adds what a fixture needs besides the layout loader to the locator's wiring.
    virtual void Wire(Provider::Wiring&) {}

    // Runs n frames of 1/60 s.
    void Frames(int n = 1) { world.RunFrames(n); }
    // Opens and runs the frame in which it is placed.
    void Open(WindowType type);
    void Open(WindowType type, WindowState state, std::vector<std::string> msg);
    void Close();

    EventManager& Bus() { return *Provider::Instance()->EventManager(); }
    // Name of the current popup, "" when none.
    std::string Current() const;
    std::vector<std::string> Held() const;
    std::vector<std::string> Stack() const;
    // Names of the popups that exist and are active, in creation order.
    std::vector<std::string> Shown() const;
    std::vector<std::string> SoundsPlayed() const { return sound->Played(); }
    // The ShowPopup values raised since the fixture started.
    std::vector<bool> showPopupRaised;
    TestTable& AddTable();
    void SetAtTable(bool atTable);

    engine::World world;
    engine::audio::RecordingAudioBackend* sound = nullptr;
    ApplicationManager* application = nullptr;
    PopupViewManager* popups = nullptr;

  private:
    std::unique_ptr<engine::audio::AudioBackend> previousBackend_;
    std::filesystem::path previousLayoutRoot_;
};

}  // namespace popups_test
