// The challenge button on another player's profile.
#include "core/AntiSpamManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Button.h"
#include "lobby/PvpRequestButton.h"
#include "net/ConstantData.h"
#include "net/PlayerChannelFixture.h"

namespace {

// Signs a player in and puts the challenge button on an object of the fixture's world, then runs a
// frame before the test taps it.
class PvpRequestButtonTest : public nettest::PlayerChannelFixture {
  protected:
    void SetUp() override {
        PlayerChannelFixture::SetUp();
        SignIn();
        engine::GameObject& object = world.CreateObject("Challenge");
        object.AddComponent<engine::ui::Button>();
        button = &object.AddComponent<lobby::PvpRequestButton>();
        button->receiverPhoto = "b.png";
        Frame();
    }

    // Counts private messages sent since the start of the test, because a challenge goes out as
    // one. The total never falls, so an unchanged count means that a tap sent nothing.
    std::size_t Challenges() const {
        std::size_t count = 0;
        for (const auto& sent : http.Sent())
            count += sent.request.url.ends_with(ConstantData::SEND_PRIVATE_MESSAGE);
        return count;
    }

    lobby::PvpRequestButton* button = nullptr;
};

TEST_F(PvpRequestButtonTest, ATapChallengesThePlayerOfTheOpenProfileUnlessHeRefusedLately) {
    button->component->Click();
    EXPECT_EQ(Challenges(), 0u) << "no profile open";

    // The numeric receiver id comes back as the text "6001" in the pending challenge, and the same
    // text is the key for the hold below.
    PlayerHolder::Instance()->SetMessageReceiverId(6001);
    button->component->Click();
    EXPECT_EQ(Challenges(), 1u);
    ASSERT_TRUE(PlayerHolder::Instance()->pvpPending);
    EXPECT_EQ(PlayerHolder::Instance()->pvpPending->opponentId, "6001");
    EXPECT_TRUE(calls.empty());

    services::AntiSpam()->AddToMyPvpRequestList("6001");
    button->component->Click();
    EXPECT_EQ(Challenges(), 1u) << "nothing sent within the hold";
    // The refused tap still answers the player: first the waiting popup is closed, then the
    // declined notice appears with the photo from SetUp.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Popups.ClosePvPGameRequestWait",
                         "Popups.Buddy_Notification PvpDeclined b.png|p.png|pvp_declined"}));
}

}  // namespace
