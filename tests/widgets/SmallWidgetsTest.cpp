/*
 * Checks three small UI components, each in a world of its own: one that gives a set of texts a
 * common font size, one that resets canvas groups, and one that lets a decoration rise and copy
 * itself. The first does its work when a frame runs, the second within the call, and the third
 * over about 70 s of simulated time. The last is built from a layout text, where its component is
 * named by a string.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/UiComponents.h"
#include "ui/widgets/BubbleMove.h"
#include "ui/widgets/RootCanvasManager.h"
#include "ui/widgets/TextSizeCorrector.h"

namespace {

using engine::GameObject;

TEST(TextSizeCorrectorTest, EveryTextTakesTheSmallestFittedSizeAtTheEndOfTheFrame) {
    engine::World world;
    GameObject& panel = world.CreateObject("Panel");
    auto& corrector = panel.AddComponent<TextSizeCorrector>();
    std::vector<engine::ui::Text*> texts;
    // The smallest size stands in the middle, so taking the first or the last text's size would
    // not pass.
    for (int fitted : {24, 20, 22}) {
        GameObject& object = world.CreateObject("Label", &panel);
        object.AddComponent<engine::ui::RectTransform>().sizeDelta = {600, 200};
        auto& text = object.AddComponent<engine::ui::Text>();
        text.text = "TEXAS";
        text.bestFit = true;
        text.minSize = 10;
        text.maxSize = fitted;  // room enough: fitted at its largest size
        corrector.AddText(text);
        texts.push_back(&text);
    }
    corrector.Correct();
    // Correct only asks for the change: best fit is still on here and goes off when the frame
    // runs.
    EXPECT_TRUE(texts[0]->bestFit);
    world.RunFrames(1);
    for (const engine::ui::Text* text : texts) {
        EXPECT_FALSE(text->bestFit);
        EXPECT_EQ(text->fontSize, 20);
    }

    auto& empty = world.CreateObject("Empty").AddComponent<TextSizeCorrector>();
    empty.Correct();
    world.RunFrames(1);  // nothing to do, nothing breaks
}

TEST(RootCanvasManagerTest, GroupsAreHiddenAndTheManagerGoesOnlyWithTheButtonBarGroup) {
    for (bool withButtons : {false, true}) {
        SCOPED_TRACE(withButtons ? "with the button bar group" : "without it");
        engine::World world;
        GameObject& object = world.CreateObject("RootCanvas");
        auto& manager = object.AddComponent<RootCanvasManager>();
        auto group = [&](const char* name) {
            return &world.CreateObject(name).AddComponent<engine::ui::CanvasGroup>();
        };
        engine::ui::CanvasGroup* chat = group("DealerChat");
        engine::ui::CanvasGroup* menu = group("RoomMenu");
        // Set to true beforehand, so that the check for false below proves a reset.
        chat->ignoreParentGroups = true;
        manager.dealerChatGroup = chat;
        manager.roomMenuGroup = menu;
        engine::ui::CanvasGroup* buttons = withButtons ? group("RoomButtons") : nullptr;
        manager.roomButtonsGroup = buttons;

        manager.SetCanvasToDefault();
        for (engine::ui::CanvasGroup* g : {chat, menu, buttons}) {
            // The button bar group is null in the first pass, which also shows that the manager
            // copes without it.
            if (!g) continue;
            EXPECT_EQ(g->alpha, 0);
            EXPECT_FALSE(g->blocksRaycasts);
            EXPECT_FALSE(g->interactable);
            EXPECT_FALSE(g->ignoreParentGroups);
        }
        EXPECT_EQ(object.activeSelf(), !withButtons);
    }
}

TEST(BubbleMoveTest, ARisingDecorationLeavesOneCopyBelowAndGoesAtTheTop) {
    // Comes before the layout is parsed and instantiated, because the layout refers to its
    // component by a registered type name.
    RegisterUiComponents();
    engine::World world;
    std::string error;
    auto document = engine::ui::LayoutDocument::Parse(R"({
        "name": "Band", "rect": "stretch",
        "children": [
            { "name": "Booble",
              "rect": { "sizeDelta": [80, 50] },
              "components": [ { "type": "BoobleMove" } ] }
        ] })",
                                                      "band", error);
    ASSERT_TRUE(document) << error;
    GameObject* band = engine::ui::Instantiate(world, document);
    ASSERT_TRUE(band);
    // A Ref tests false once its object is destroyed, which the last check relies on; a plain
    // pointer would be left dangling.
    engine::Ref<GameObject> first = band->FindChild("Booble");

    world.AdvanceSeconds(19.9, 0.1);
    EXPECT_EQ(band->children().size(), 1u);
    // Steps from 19.9 s to 20.1 s, so the copy has to appear at about 20 s, and only one of it.
    world.AdvanceSeconds(0.2, 0.1);
    ASSERT_EQ(band->children().size(), 2u);
    GameObject* copy = band->children()[1];
    const float firstY = first->GetComponent<engine::ui::RectTransform>()->LocalPosition().y;
    const float copyY = copy->GetComponent<engine::ui::RectTransform>()->LocalPosition().y;
    // The copy follows 50 below the first, which is also the height given in the layout; the
    // tolerance allows for the steps of 0.1 s.
    EXPECT_NEAR(firstY - copyY, 50, 1.1);
    EXPECT_FALSE(copy->GetComponent<BubbleMove>()->_clone);

    world.AdvanceSeconds(49.7, 0.1);  // 69.8 s
    EXPECT_TRUE(first);
    // Ends at 70.2 s, so the first decoration has to go between 69.8 s and then.
    world.AdvanceSeconds(0.4, 0.1);
    EXPECT_FALSE(first);
}

}  // namespace
