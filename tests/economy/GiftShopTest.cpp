// The gift shop over a catalogue answer: the first category's first page, the arrows, and what it
// shows of names and pictures from the server; a tap sends the gift to the receiver.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/GiftShop.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace {

// A catalogue entry as the server writes it.
std::string Entry(const std::string& id, const std::string& category, const std::string& name,
                  const std::string& pic = "rose.png") {
    // The name goes in as raw JSON, so callers pass its quotes themselves, while the other values
    // are quoted here. Nothing is escaped: a quote inside an id or a category would break the
    // answer.
    return R"({"id":")" + id + R"(","name":)" + name + R"(,"price":100,"price_usd":0,"pic":")" +
           pic + R"(","category":")" + category + R"("})";
}

std::string Answer(const std::vector<std::string>& entries) {
    std::string list;
    // The comma goes before each entry except the first, so no entries at all give a valid empty
    // array.
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return R"({"success":true,"gifts":[)" + list + "]}";
}

// Each test gets its own world with a shop and ten frames, wired by hand. Tests feed it through
// GetGifts with the answer as text, so no network is involved.
class GiftShopTest : public ::testing::Test {
  protected:
    GiftShopTest() {
        engine::GameObject& root = world.CreateObject("GiftsShop");
        shop = &root.AddComponent<GiftShop>();
        // Ten frames match the ten gifts of a page; the paging expectations below rest on that
        // number.
        for (std::size_t i = 0; i < 10; ++i) {
            engine::GameObject& object = world.CreateObject("Gift" + std::to_string(i), &root);
            // A frame that is active later was therefore switched on by the shop.
            object.SetActive(false);  // as the layout leaves them
            auto& frame = object.AddComponent<GiftShopFrame>();
            frame.my_name = &world.CreateObject("Name", &object).AddComponent<engine::ui::Text>();
            frame.price = &world.CreateObject("Price", &object).AddComponent<engine::ui::Text>();
            frame.photo = &world.CreateObject("Photo", &object).AddComponent<engine::ui::Image>();
            shop->giftFrames.emplace_back(&frame);
        }
    }

    // The names shown, frame by frame, of the frames shown.
    std::vector<std::string> Shown() const {
        // The active flag decides, not the text: a frame hidden on a short last page is left out
        // even if it still holds an older name.
        std::vector<std::string> names;
        for (const auto& frame : shop->giftFrames)
            if (frame->gameObject().activeSelf()) names.push_back(frame->my_name->text);
        return names;
    }

    // Declared before the world, the capture is destroyed after it, so it still takes what is
    // logged while the world's objects go.
    testsupport::LogCapture log;
    engine::World world;
    GiftShop* shop = nullptr;
};

TEST_F(GiftShopTest, TheFirstCategoryShowsInPagesOfTenAndTheArrowsStopAtItsEnds) {
    std::vector<std::string> entries;
    // The drink comes right after "F3", inside what would be the first page. Paging the whole
    // catalogue and filtering afterwards would lose a flower there, so "F4" following "F3" shows
    // that the category is picked first.
    for (int i = 0; i < 23; ++i) {
        entries.push_back(Entry(std::to_string(i), "flowers", "\"F" + std::to_string(i) + "\""));
        if (i == 3) entries.push_back(Entry("d", "drinks", "\"Drink\""));
    }
    shop->GetGifts(Answer(entries));
    EXPECT_EQ(shop->categories, (std::vector<std::string>{"flowers", "drinks"}));
    const std::vector<std::string> first = {"F0", "F1", "F2", "F3", "F4",
                                            "F5", "F6", "F7", "F8", "F9"};
    EXPECT_EQ(Shown(), first);
    shop->LeftButtonClick();
    EXPECT_EQ(shop->page, 0) << "no page before the first";
    shop->RightButtonClick();
    // Two steps lead to page 2, which starts at gift 20 and has 23 - 20 = 3 left. The other seven
    // frames have to be hidden again.
    shop->RightButtonClick();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"F20", "F21", "F22"}));
    // A fourth page would start at 30, past the 23 gifts, so the page must stay where it is.
    shop->RightButtonClick();
    EXPECT_EQ(shop->page, 2) << "the right arrow stops at the third page";
    // The change is made from page 2 on purpose: if the page were not reset to 0, the single drink
    // would lie outside it and nothing would show.
    shop->SetGifts("drinks");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Drink"}));
    EXPECT_EQ(shop->page, 0);
}

TEST_F(GiftShopTest, NamesFromTheServerShowAsTypedAndOnlyPlainPictureNamesAreLoaded) {
    // The second gift has a refused picture name but is still shown with its name. The third is in
    // another category, which is why two frames are expected and not three.
    shop->GetGifts(Answer({Entry("1", "flowers", R"("<color=red>Rose</color>")"),
                           Entry("2", "flowers", R"("Tulip")", "../../etc/passwd"),
                           Entry("3", "<b>cars</b>", R"("Car")")}));
    // This has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], engine::ui::EscapeRichText("<color=red>Rose</color>"));
    EXPECT_NE(log.All().find("not a gift picture name"), std::string::npos)
        << "the second gift's picture is not asked for";
    // The category text is also what SetGifts is given to pick the gifts, so an escaped copy would
    // no longer equal the category in the gifts themselves.
    EXPECT_EQ(shop->categories.back(), "<b>cars</b>") << "kept as the server wrote it";
}

TEST_F(GiftShopTest, ACatalogueThatDoesNotReadOrHasNoGiftsShowsNothing) {
    // The three answers fail at different stages: text that is not JSON, a success with an empty
    // list, and a refusal with no list at all.
    for (const char* answer : {"not json", R"({"success":true,"gifts":[]})", R"({"success":false})"}) {
        SCOPED_TRACE(answer);
        shop->GetGifts(answer);
        EXPECT_TRUE(Shown().empty());
        EXPECT_TRUE(shop->categories.empty());
        // A failed or empty answer counts as loaded too, so this flag alone does not say that
        // there are gifts to show.
        EXPECT_TRUE(shop->loaded);
    }
}

}  // namespace
