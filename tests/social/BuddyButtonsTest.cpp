// The buddy buttons that layouts place by a player: a tap sends the buddy request or the removal
// for the player the button names, and only while the button is enabled.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "net/SignInFixture.h"
#include "social/BuddyPage.h"

namespace {

class BuddyButtonsTest : public nettest::SignInFixture {
  protected:
    // The requests sent to that path, each with its "id" field.
    std::vector<std::string> IdsSentTo(const std::string& path) const {
        std::vector<std::string> ids;
        for (const auto& sent : http.Sent()) {
            if (sent.url.find(path) == std::string::npos) continue;
            for (const auto& [name, value] : sent.request.form)
                if (name == "id") ids.push_back(value);
        }
        return ids;
    }

    template <class T>
    void ExpectTapsSendFor(const std::string& path) {
        // Made as a layout makes it: the fields are set before the object is shown.
        engine::GameObject& object = world.CreateObject("Button");
        object.SetActive(false);
        auto& button = object.AddComponent<engine::ui::Button>();
        auto& control = object.AddComponent<T>();
        control.component = &button;
        control.playerId = "42";
        object.SetActive(true);
        Frame();
        button.onClick.Raise();
        EXPECT_EQ(IdsSentTo(path), std::vector<std::string>{"42"});
        object.SetActive(false);
        button.onClick.Raise();
        EXPECT_EQ(IdsSentTo(path).size(), 1u) << "a disabled button sends nothing";
        object.SetActive(true);
        button.onClick.Raise();
        EXPECT_EQ(IdsSentTo(path).size(), 2u) << "enabled again, one request a tap";
    }
};

TEST_F(BuddyButtonsTest, ATapSendsTheRequestForTheNamedPlayerWhileTheButtonIsEnabled) {
    SignedIn();
    {
        SCOPED_TRACE("invite");
        ExpectTapsSendFor<InviteBuddyButton>("/api/v1/users/request");
    }
    {
        SCOPED_TRACE("delete");
        ExpectTapsSendFor<DeleteBuddy>("/api/v1/users/delete");
    }
}

}  // namespace
