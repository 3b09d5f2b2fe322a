// The chat tap catchers, the jackpot label and the Sit'n'Go result's close button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Graphic.h"
#include "net/ConstantData.h"
#include "table/JackpotViewer.h"
#include "table/SNG_Winner.h"
#include "ui/table/ChatButtons.h"

namespace tablechat_test {
namespace {

class TableControlsTest : public ChatFixture {
  protected:
    void SetUp() override {
        addresses.game = "https://game";
        PlayerHolder::Instance()->gameType = "poker";
    }
    // Compares the whole address, so a request with anything added to it is not counted.
    std::size_t SentTo(const std::string& url) const {
        std::size_t count = 0;
        for (const auto& sent : http.Sent())
            if (sent.request.url == url) ++count;
        return count;
    }
};

TEST_F(TableControlsTest, ATapCatcherTakesTapsWhileItsPanelIsShown) {
    // own shows or hides the panel the catcher belongs to, other does the same for the other
    // panel. As pointers to members they let one loop body check both directions.
    struct Case {
        ChatCollider::Chat chat;
        void (EventManager::*own)(bool) const;
        void (EventManager::*other)(bool) const;
    };
    const Case cases[] = {
        {ChatCollider::Chat::Dealer, &EventManager::ShowDealerChat, &EventManager::ShowPlayerChat},
        {ChatCollider::Chat::Player, &EventManager::ShowPlayerChat, &EventManager::ShowDealerChat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.chat));
        engine::GameObject& object = world.CreateObject("Catcher");
        // Inactive while it is put together, so the catcher is first enabled when its chat is
        // already set.
        object.SetActive(false);
        auto& image = object.AddComponent<engine::ui::Image>();
        image.raycastTarget = false;
        object.AddComponent<ChatCollider>().chat = c.chat;
        object.SetActive(true);

        (Bus().*c.own)(true);
        EXPECT_TRUE(image.raycastTarget);
        (Bus().*c.other)(false);
        // The other event is raised with false: a catcher that listened to both panels would
        // switch off here.
        EXPECT_TRUE(image.raycastTarget) << "the other panel is not followed";
        (Bus().*c.own)(false);
        EXPECT_FALSE(image.raycastTarget);

        // The catcher was just switched off, so the true that follows would show if it still
        // listened while hidden.
        object.SetActive(false);
        (Bus().*c.own)(true);
        EXPECT_FALSE(image.raycastTarget) << "hidden, it follows nothing";
    }
}

TEST_F(TableControlsTest, TheJackpotLabelAsksOnceAndShowsWhatItHearsWhileShown) {
    engine::GameObject& object = world.CreateObject("Jackpot");
    engine::ui::Text* text = nullptr;
    {
        // As the table screen is built: the context is handed before the label awakes.
        engine::World::BuildScope building(world);
        text = &object.AddComponent<engine::ui::Text>();
        object.AddComponent<JackpotViewer>().jackpotValue = text;
        table::HandTableContext(world, object);
    }
    const engine::ui::Text& label = *text;
    // One request in all: neither handing over the context nor the label's awakening may ask a
    // second time.
    EXPECT_EQ(http.Sent().size(), 1u);
    EXPECT_NE(http.Last().url.find("/lobby/get_jackpots"), std::string::npos);

    Bus().UpdateJackpot("1250000");
    // The expected number comes from the same helper, so the test fixes the display mode and the "
    // $" after it but not how the digits are written.
    const std::string number =
        Provider::Instance()->Helper()->ConvertMoney("1250000", MoneyDisplayMode::MODE_NUMBER, 0);
    EXPECT_EQ(label.text, number + " $");
    object.SetActive(false);
    // A label still listening would now show the 7, so the old text staying is the proof that it
    // does not.
    Bus().UpdateJackpot("7");
    EXPECT_EQ(label.text, number + " $");
}

TEST_F(TableControlsTest, ClosingTheFirstPlaceLeavesTheRoom) {
    // Second place goes first because both rounds count in the same request record: 0 after the
    // second place, then 1 after the first. The other way round, the request of the first place
    // would still be counted in the later round.
    for (int place : {2, 1}) {
        SCOPED_TRACE(place);
        PlayerHolder::Instance()->AddSNGWinner(
            SitNGoWinner("100", "0", "7", "Ann", "g", "r", "5", place, ""));
        std::string error;
        auto document = engine::ui::LayoutLibrary::Instance().Load(
            "CasinoTandrel/Layouts/PopUp/SNG_Winner", &error);
        ASSERT_TRUE(document) << error;
        engine::GameObject* popup = engine::ui::Instantiate(world, document);
        ASSERT_NE(popup, nullptr);
        world.RunFrames(1);  // shown: the popup takes its result
        popup->GetComponentInChildren<CloseSNGPopUp_Button>()->component->Click();
        EXPECT_EQ(SentTo("https://game/poker/leave_room"), place == 1 ? 1u : 0u);
        // Taken away at once, so it is no longer in the world when the next place's popup is
        // built.
        world.DestroyImmediate(*popup);
    }
}

}  // namespace
}  // namespace tablechat_test
