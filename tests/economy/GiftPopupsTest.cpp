// The received-gift popup: what it shows of the sender and the gift from the server.
#include <gtest/gtest.h>

#include <string>

#include "economy/GiftPopups.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace {

TEST(GiftPopupsTest, TheSenderAndTheGiftShowAsTypedAndABadPictureNameIsNotLoaded) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("NewGift");
    // The popup's labels and image are plain pointers, set by hand here because no layout is
    // loaded. All of them are needed before InitMessage, which writes to them.
    auto& popup = root.AddComponent<NewGiftPopUp>();
    popup.senderName = &world.CreateObject("SenderName", &root).AddComponent<engine::ui::Text>();
    popup.gift = &world.CreateObject("GiftName", &root).AddComponent<engine::ui::Text>();
    popup.image = &world.CreateObject("Gift", &root).AddComponent<engine::ui::Image>();

    // shownSender is the text as the label stores it, so it is already cut and escaped, while gift
    // is the raw name.
    struct Case {
        const char* sender;
        const char* gift;
        const char* pic;
        std::string shownSender;
        bool pictureRefused;
    };
    // The sender is cut to 10 characters first and escaped afterwards:
    // "<color=red>Mallory</color>" becomes "<color=red", and only that is escaped. The other way
    // round, the escape characters would use up part of the 10.
    const Case cases[] = {
        {"Ann", "Rose", "rose.png", "Ann", false},
        {"<color=red>Mallory</color>", "<b>Rose</b>", "../../x.png",
         engine::ui::EscapeRichText("<color=red"), true},
        {"Bartholomew-Maximilian", "Rose", "http://elsewhere/x.png", "Bartholome", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        testsupport::LogCapture log;
        // The values are read by position: photo address, sender, picture name, gift name, gift
        // id. The popup is reused, so each call has to overwrite what the last one left.
        popup.InitMessage(WindowState::Null, {"http://photo", c.sender, c.pic, c.gift, "7"});
        EXPECT_EQ(popup.senderName->text, c.shownSender);
        // The gift's name is not cut: "<b>Rose</b>" has 11 characters, one more than a sender may
        // show, and appears whole.
        EXPECT_EQ(popup.gift->text, engine::ui::EscapeRichText(c.gift));
        EXPECT_EQ(popup.giftId, "7");
        EXPECT_EQ(log.All().find("not a gift picture name") != std::string::npos, c.pictureRefused);
    }
    // The popup's layout has labels that read no markup: there the texts show as they came.
    popup.senderName->richText = false;
    popup.gift->richText = false;
    // The message has to be given again after the flags change, because escaping happens when the
    // text is written and the labels still hold escaped text.
    popup.InitMessage(WindowState::Null,
                      {"http://photo", "<color=red>Mallory</color>", "rose.png", "<b>Rose</b>", "8"});
    // The cut to 10 characters applies whether or not the label reads markup.
    EXPECT_EQ(popup.senderName->text, "<color=red");
    EXPECT_EQ(popup.gift->text, "<b>Rose</b>");
}

}  // namespace
