#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "roomhandler/RoomFixture.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/TableContext.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/ApplicationFlags.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"

namespace bartest {

// The application's flags as the popups read them: a table is running, so messages become red
// dealer-chat lines.
class AtTable : public engine::Component, public ApplicationFlags {
  public:
    AtTable() { WindowState = WindowState::Room; }
};

inline constexpr std::array<std::string_view, kRoomButtonCount> kItemNames = {
    "OpenMenu", "Exit", "JoinWL", "LeaveWL", "Rebuy", "Play", "Stop"};

// The room fixture's table with the button bar beside it as the room layout builds it: the bar's
// seven items (each a button with its RoomButton name), the chat button with its image and the
// two waiting-list labels. Build() sets the bar up from the game state held at that moment and,
// unless told otherwise, shows the room.
class BarFixture : public roomtest::RoomFixture {
  protected:
    void Build(bool roomShown = true) {
        world.CreateObject("Flags").AddComponent<AtTable>();
        // The main scene's popups and error mapping, through which the bar's messages go.
        world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        world.CreateObject("ErrorHandler").AddComponent<ErrorHandler>();
        {
            // As the table screen is built: its parts are handed the table's context before
            // they awake.
            engine::World::BuildScope scope(world);
            BuildBar();
        }
        Frame();
        if (roomShown) Bus().ShowRoom();
    }

    void BuildBar() {
        engine::GameObject& right = world.CreateObject("RightUI", &table->gameObject());
        chatButton = &world.CreateObject("ChatButton", &right);
        chatImage = &world.CreateObject("Icon", chatButton).AddComponent<engine::ui::Image>();
        chatButton->SetActive(false);
        engine::GameObject& barObject = world.CreateObject("Bar", &right);
        view = &barObject.AddComponent<engine::ui::CanvasGroup>();
        for (std::size_t i = 0; i < kItemNames.size(); ++i) {
            engine::GameObject& item = world.CreateObject(std::string(kItemNames[i]), &barObject);
            item.AddComponent<engine::ui::Button>();
            item.AddComponent<RoomButton>().m_name = static_cast<RoomButtonName>(i);
        }
        bar = &barObject.AddComponent<RoomButtonsController>();
        bar->m_view = view;
        engine::GameObject& labelsObject = world.CreateObject("WaitLabels", &right);
        labels = &labelsObject.AddComponent<WaitingPositionUpdater>();
        labels->waitingPlayers =
            &world.CreateObject("WaitingPlayers", &labelsObject).AddComponent<engine::ui::Text>();
        labels->yourPosition =
            &world.CreateObject("YourPosition", &labelsObject).AddComponent<engine::ui::Text>();
        labels->waitingPlayers->gameObject().SetActive(false);
        labels->yourPosition->gameObject().SetActive(false);
        controller = &right.AddComponent<RightUIController>();
        controller->chatButton = chatButton;
        controller->chatButtonImg = chatImage;
        ::table::HandTableContext(world, table->gameObject());
    }

    // The bar's items shown, in bar order, separated by blanks.
    std::string Shown() const {
        std::string shown;
        for (std::size_t i = 0; i < kItemNames.size(); ++i) {
            if (!bar->IsShown(static_cast<RoomButtonName>(i))) continue;
            if (!shown.empty()) shown += ' ';
            shown += kItemNames[i];
        }
        return shown;
    }

    // A tap on the item, shown first if the bar hides it.
    void Tap(RoomButtonName name) {
        bar->ShowButton({name});
        bar->roomButton[static_cast<std::size_t>(name)]->button()->Click();
    }

    // A label's text while it is shown, "-" while it is hidden.
    static std::string Label(const engine::Ref<engine::ui::Text>& label) {
        return label->gameObject().activeSelf() ? label->text : "-";
    }

    EventManager& Bus() { return *provider->EventManager(); }

    engine::GameObject* chatButton = nullptr;
    engine::ui::Image* chatImage = nullptr;
    engine::ui::CanvasGroup* view = nullptr;
    RoomButtonsController* bar = nullptr;
    WaitingPositionUpdater* labels = nullptr;
    RightUIController* controller = nullptr;
};

}  // namespace bartest
