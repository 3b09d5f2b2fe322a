// The player chat at the dealer's starter table in a real window, with the mouse and the
// keyboard: the seated guest opens it with CHAT, types a long line whose text is markup (the
// field shows the end of it, where he types) and sends it with Send; the table relays it, his
// seat's bubble shows it as typed and the dealer chat keeps it under his name. The field and the
// bubble are saved as pictures.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/StarterTable.h"
#include "table/PlayerChat.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/table/ChatField.h"
#include "ui/table/DealerChat.h"

namespace {

class TableChatWindowTest : public WindowRoadTest {
  protected:
    TableChatWindowTest() : WindowRoadTest("Poker table chat test", {"--seed", "7"}) {}

    static constexpr const char* kLine =
        "<color=red>Ada</color>, nice river! Shall we play another round after this one?";

    // Clicks the object and waits until the window has taken the click.
    bool ClickAndWait(engine::GameObject& object) {
        return Click(object) && RunUntil([&] { return MouseReleased(); });
    }
};

TEST_F(TableChatWindowTest, TheSeatedPlayerTypesALineAndHisSeatAndTheDealerChatShowIt) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    Provider::Instance()->ApplicationManager()->PutInRoom(testsupport::kStarterRoom, Decimal(1000),
                                                          "", "poker");
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        return table && table->playerController && testsupport::ComputerPlayerSeat();
    })) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    engine::Ref<UserViewController> own = RoomGameManager::Instance()->playerController;

    // CHAT opens the panel once the bar takes clicks.
    auto* chat = world.FindObjectOfType<PlayerChat>(true);
    ASSERT_NE(chat, nullptr);
    engine::GameObject& chatButton = At("Room/RightUI/ChatButton");
    ASSERT_TRUE(RunUntil([&] {
        if (chat->isActive()) return true;
        const RoomButtonsController* bar = RoomButtonsController::Instance();
        if (!bar || bar->blockClick || !chatButton.activeInHierarchy()) return false;
        return ClickAndWait(chatButton) && (world.RunFrames(2), chat->isActive());
    })) << log.All();

    ASSERT_TRUE(ClickAndWait(At("PlayerChat/Input")));
    ASSERT_TRUE(WindowTool(std::string("type --window %1 '") + kLine + "'"));
    ASSERT_TRUE(RunUntil([&] { return chat->inputText->text() == kLine; })) << log.All();
    // The line is wider than the field: the field shows its end on one line, where he types.
    const engine::ui::Text& typed = *chat->inputText->textComponent;
    ASSERT_EQ(typed.Layout().lines.size(), 1u);
    std::string shown;
    for (const auto& run : typed.Layout().lines[0].runs) shown += run.text;
    EXPECT_LT(shown.size(), std::string(kLine).size());
    EXPECT_TRUE(std::string(kLine).ends_with(shown)) << shown;
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("table-chat-typing.png"));
    ASSERT_TRUE(ClickAndWait(At("PlayerChat/Send")));
    world.RunFrames(2);
    EXPECT_FALSE(chat->isActive()) << "the panel closes as the line goes";
    EXPECT_TRUE(chat->inputText->text().empty());

    // The table relays the line: the own seat's bubble scrolls through it, written as typed.
    ChatField& bubble = *own->chatField;
    ASSERT_TRUE(RunUntil([&] {
        return own && bubble.chatField->activeInHierarchy() &&
               bubble.textField->text ==
                   std::string(kLine).substr(0, static_cast<std::size_t>(bubble.letterCount));
    })) << log.All();
    EXPECT_FALSE(bubble.textField->richText);
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("table-chat-bubble.png"));
    const DealerChat& dealer = *world.FindObjectOfType<DealerChat>(true);
    // Its markup is escaped there, so that it shows as typed.
    const std::string written = engine::ui::EscapeRichText(kLine);
    bool logged = false;
    for (const std::string& entry : dealer.chatText())
        logged = logged || entry.find(written) != std::string::npos;
    EXPECT_TRUE(logged) << "the dealer chat keeps the line";
}

}  // namespace
