/*
 * Plays a player's use of the table's chat panel on a built PlayerChat layout: tapping ready
 * phrases, filling the field and clicking the send button. Results are read from the field's text,
 * the panel's active state and the requests recorded in http. SetUp gives the server address and
 * the game type, the two parts SentMessages expects in the address of a sent message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConstantData.h"
#include "table/PlayerChat.h"
#include "ui/table/ChatLimits.h"

namespace tablechat_test {
namespace {

class PlayerChatTest : public ChatFixture {
  protected:
    void SetUp() override {
        addresses.game = "https://game";
        PlayerHolder::Instance()->gameType = "poker";
        root = &Build("PlayerChat");
        chat = root->GetComponent<PlayerChat>();
        ASSERT_NE(chat, nullptr);
        chat->SetActive(true);
    }
    void TapPhrase(int index) {
        root->FindChild("Phrases")
            ->FindChild("Phrase" + std::to_string(index))
            ->GetComponent<engine::ui::Button>()
            ->Click();
    }
    std::vector<std::string> SentMessages() const {
        std::vector<std::string> messages;
        for (const auto& sent : http.Sent()) {
            if (sent.request.url != "https://game/poker/game/send_message") continue;
            for (const auto& [key, value] : sent.request.form)
                if (key == "message") messages.push_back(value);
        }
        return messages;
    }

    engine::GameObject* root = nullptr;
    PlayerChat* chat = nullptr;
};

TEST_F(PlayerChatTest, PhrasesAreAppendedWithABlankBeforeEach) {
    TapPhrase(0);
    TapPhrase(3);
    // A blank goes before the first phrase too, although the field is still empty, so the text
    // starts with one.
    EXPECT_EQ(chat->inputText->text(), " Hello! Thanks!");
}

TEST_F(PlayerChatTest, SendingSendsTheFieldOnceEmptiesItAndHidesThePanel) {
    chat->button->Click();
    EXPECT_THAT(SentMessages(), ::testing::IsEmpty());
    EXPECT_TRUE(chat->isActive()) << "an empty field sends nothing and stays open";

    // Enabled again: the send button still sends once.
    root->SetActive(false);
    root->SetActive(true);
    chat->inputText->SetText("gg <b>wp</b> & more");
    chat->button->Click();
    // Exactly one element: a click handler added a second time on enabling would send the message
    // twice. The tags and the ampersand must arrive unchanged.
    EXPECT_THAT(SentMessages(), ::testing::ElementsAre("gg <b>wp</b> & more"));
    EXPECT_EQ(chat->inputText->text(), "");
    EXPECT_FALSE(chat->isActive());
}

TEST_F(PlayerChatTest, TheFieldHoldsAtMostTheLetterLimit) {
    EXPECT_EQ(chat->inputText->characterLimit, static_cast<int>(kMaxChatLetters));
    // Leaves room for three letters. " Hello!" has seven, so the phrase is cut to " He" and not
    // refused.
    chat->inputText->SetText(std::string(kMaxChatLetters - 3, 'a'));
    TapPhrase(0);
    EXPECT_EQ(chat->inputText->text(), std::string(kMaxChatLetters - 3, 'a') + " He");
}

}  // namespace
}  // namespace tablechat_test
