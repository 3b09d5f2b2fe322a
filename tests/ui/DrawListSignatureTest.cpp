/*
 * Checks that the signatures of a small screen's draw items stay the same while nothing changes
 * and differ after each visible change. Signature() builds the draw list afresh from the world and
 * takes one number per item. The test then changes the same scene step by step and compares
 * neighbouring results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine::ui;

class DrawListSignatureTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        GameObject& root = Panel("Root", {0, 0, 400, 300});
        root.AddComponent<Canvas>();
        image = root.GetComponent<Image>();
        GameObject& label = Box("Label", {10, 10, 200, 40}, &root);
        text = &label.AddComponent<Text>();
        text->text = "Guest 1001";
    }
    // The whole list is compared in its order, so an item that is gone counts as a difference too,
    // as when the label is hidden.
    std::vector<std::uint64_t> Signature() {
        std::vector<DrawItem> items;
        BuildDrawList(world, items);
        std::vector<std::uint64_t> signatures;
        for (const DrawItem& item : items) signatures.push_back(DrawItemSignature(item));
        return signatures;
    }
    using GameObject = engine::GameObject;
    Image* image = nullptr;
    Text* text = nullptr;
};

// The drawing draws an item again only when its signature changes: every change a player would
// see changes it, and nothing else does.
TEST_F(DrawListSignatureTest, ChangesWithWhatIsShownAndOnlyThen) {
    const auto still = Signature();
    EXPECT_EQ(Signature(), still) << "an unchanged screen";

    // Hiding the label stands last, because a change to a hidden text would not show.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { text->text = "$ 25K"; }},
        {"font size", [&] { text->fontSize = 30; }},
        {"colour",
         [&] {
             image->color = Color{0.5f, 0.5f, 0.5f, 1};
         }},
        {"fill", [&] { image->fillAmount = 0.5f; }},
        {"sprite", [&] { image->SetSprite(Sprite::FromPixels("red", nullptr)); }},
        {"place",
         [&] {
             text->gameObject().GetComponent<RectTransform>()->anchoredPosition = {50, 50};
         }},
        {"hidden", [&] { text->gameObject().SetActive(false); }},
    };
    // The changes are not undone, so each is compared with the state just before it. Against the
    // first signature, a change without effect would pass on the strength of the earlier ones.
    auto before = still;
    for (const auto& [what, change] : changes) {
        change();
        const auto after = Signature();
        EXPECT_NE(after, before) << what;
        before = after;
    }
}

}  // namespace
