/*
 * Pages a three-panel carousel through a numbered list and checks the page, the panel positions
 * and the texts shown. Build creates the objects and installs a load function, which answers at
 * once through PageOf or, while deferred is set, stores the reply callback in waiting, so that a
 * test can deliver a page or a failure at a frame of its choice. The tests click, run frames until
 * the carousel rests and compare Shown with Expected. Both PageOf and Expected read entries, so a
 * test sets it before it loads pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/PagedCarousel.h"

namespace {

using engine::GameObject;

constexpr int kPerPage = 4;
constexpr int kFrameCap = 600;  // far above what one slide takes (about 1.5 s at 60 frames/s)

// The index of the last page counted from 0, with a part-filled page counted as one: 5 entries
// give (5 + 3) / 4 - 1 = 1. An empty list gives -1.
int LastPage(int entries) { return (entries + kPerPage - 1) / kPerPage - 1; }

class PagedCarouselTest : public ::testing::Test {
  protected:
    engine::World world;
    PagedCarousel* carousel = nullptr;
    std::array<CarouselPanel*, 3> panels{};
    int entries = 0;
    // Pages asked for but not answered yet (a server list); empty for a list held in memory.
    bool deferred = false;
    std::vector<PagedCarousel::PageDone> waiting;

    GameObject* root = nullptr;

    // A carousel of three panels of four slots; a new one takes the place of the last.
    void Build(const CarouselSettings& settings) {
        if (root) {
            world.Destroy(*root);
            world.RunFrames(1);
        }
        // Replies held for the previous carousel go with it. Deferral is switched off too, so the
        // first pages load at once; tests switch it on after ShowFirst.
        waiting.clear();
        deferred = false;
        root = &world.CreateObject("Carousel");
        root->AddComponent<engine::ui::RectTransform>();
        carousel = &root->AddComponent<PagedCarousel>();
        carousel->settings = settings;
        const std::array positions{FramePosition::Left, FramePosition::Center, FramePosition::Right};
        for (int p = 0; p < 3; ++p) {
            GameObject& panel = world.CreateObject("Panel" + std::to_string(p), root);
            panel.AddComponent<engine::ui::RectTransform>().anchoredPosition = {
                CarouselPanel::RestingX(positions[p], settings.step), 0};
            for (int s = 0; s < kPerPage; ++s)
                world.CreateObject("Slot" + std::to_string(s), &panel)
                    .AddComponent<engine::ui::Text>();
            panels[p] = &panel.AddComponent<CarouselPanel>();
            panels[p]->curPosition = positions[p];
            carousel->panels.emplace_back(panels[p]);
        }
        carousel->load = [this](int page, PagedCarousel::PageDone done) {
            if (deferred)
                waiting.push_back(std::move(done));
            else
                done(PageOf(page));
        };
    }

    // A page of the list: each shown slot reads the number of its entry.
    PagedCarousel::PageFill PageOf(int page) const {
        // Pages count from settings.firstPage, entries from 0: with a first page of 1, page 3
        // starts at entry (3 - 1) * 4 = 8.
        const int first = (page - carousel->settings.firstPage) * kPerPage;
        // A page past the end counts 0 entries; a negative count would turn into a huge one in the
        // cast to size_t below.
        const int count = std::clamp(entries - first, 0, kPerPage);
        // Holds its two numbers by value, so a reply can be delivered after this function has
        // returned.
        return [first, count](CarouselPanel& panel) {
            panel.Fill(static_cast<std::size_t>(count), [first](GameObject& slot, std::size_t i) {
                slot.GetComponent<engine::ui::Text>()->text = std::to_string(first + int(i));
            });
        };
    }

    // What a panel shows: the entry numbers of its shown slots.
    static std::vector<std::string> Shown(CarouselPanel& panel) {
        std::vector<std::string> shown;
        // Hidden slots are skipped, as they may still hold the text of an earlier page.
        for (const auto& slot : panel.Slots())
            if (slot->activeSelf()) shown.push_back(slot->GetComponent<engine::ui::Text>()->text);
        return shown;
    }
    std::vector<std::string> Expected(int page) const {
        std::vector<std::string> expected;
        const int first = (page - carousel->settings.firstPage) * kPerPage;
        for (int i = first; i < std::min(entries, first + kPerPage); ++i)
            expected.push_back(std::to_string(i));
        return expected;
    }

    void Settle() {
        // The frame cap turns a slide that never ends into a failed assertion instead of an
        // endless loop. That assertion leaves this helper only; the calling test goes on.
        for (int i = 0; i < kFrameCap && carousel->isMoving(); ++i) world.RunFrames(1);
        ASSERT_FALSE(carousel->isMoving());
    }
    // Waits for the panels alone. Settle also waits for isMoving, which stays true while a page is
    // still owed, so it cannot be used before a held reply is delivered.
    void SlideToItsEnd() {
        for (int i = 0; i < kFrameCap && std::any_of(panels.begin(), panels.end(),
                                                        [](auto* p) { return p->Sliding(); });
             ++i)
            world.RunFrames(1);
    }

    // At rest, exactly one panel stands at each position, at its x.
    void ExpectOnePanelAtEachPosition() {
        const float step = carousel->settings.step;
        for (auto position : {FramePosition::Left, FramePosition::Center, FramePosition::Right}) {
            const auto at = std::count_if(panels.begin(), panels.end(),
                                          [&](auto* p) { return p->curPosition == position; });
            ASSERT_EQ(at, 1) << "position " << int(position);
        }
        for (auto* panel : panels)
            EXPECT_FLOAT_EQ(panel->GetComponent<engine::ui::RectTransform>()->LocalPosition().x,
                            CarouselPanel::RestingX(panel->curPosition, step));
    }
};

TEST_F(PagedCarouselTest, ABoardPagesToItsLastPageAndBackAndIgnoresClicksDuringASlide) {
    struct Case {
        int entries;
        int moves;  // the right clicks that move, from the first page to the last
    };
    // Up to 4 entries fit the first page and allow no move; a fifth needs a second page; 100
    // entries make 25 pages, so 24 moves.
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{100, 24}}) {
        SCOPED_TRACE(c.entries);
        entries = c.entries;
        Build(carousels::kOlderLeaderboard);
        carousel->ShowFirst(LastPage(entries));
        EXPECT_EQ(Shown(*carousel->PanelAt(FramePosition::Center)), Expected(0));

        int moved = 0;
        // Two clicks more than there are moves, so that the last page is also asked to go further
        // and has to stay.
        for (int click = 0; click < c.moves + 2; ++click) {
            const int before = carousel->page();
            carousel->RightClick();
            if (carousel->page() == before) continue;
            ++moved;
            world.RunFrames(3);
            // Three frames into the slide, a click to each side must leave the page where the
            // first click put it.
            carousel->RightClick();
            carousel->LeftClick();
            EXPECT_EQ(carousel->page(), before + 1) << "a click during the slide moved the list";
            Settle();
            EXPECT_EQ(Shown(*carousel->PanelAt(FramePosition::Center)), Expected(before + 1));
        }
        EXPECT_EQ(moved, c.moves);
        for (int click = 0; click < c.moves + 2; ++click) {
            carousel->LeftClick();
            Settle();
        }
        EXPECT_EQ(carousel->page(), 0);
        EXPECT_EQ(Shown(*carousel->PanelAt(FramePosition::Center)), Expected(0));
        ExpectOnePanelAtEachPosition();
    }
}

TEST_F(PagedCarouselTest, AfterAThousandRandomMovesEachPositionHoldsOnePanelAndTheCentreItsPage) {
    // 37 entries fill ten pages, 0 to 9, with a single entry on the last; hence the bound of 9
    // below.
    entries = 37;
    Build(carousels::kClubBadges);
    carousel->ShowFirst(LastPage(entries));
    // A fixed seed gives the same engine output on each run, so a failure at a given move can be
    // repeated.
    std::mt19937 random(20261227);
    // At most 40 frames between clicks is less than the 90 or so of a slide, so clicks also land
    // while the panels move.
    std::uniform_int_distribution<int> side(0, 1), frames(0, 40);
    int expectedPage = 0;
    for (int move = 0; move < 1000; ++move) {
        const bool left = side(random) == 1;
        // Worked out before the click, because an accepted click itself sets the carousel moving.
        const bool takes = !carousel->isMoving() && (left ? expectedPage > 0 : expectedPage < 9);
        if (takes) expectedPage += left ? -1 : 1;
        left ? carousel->LeftClick() : carousel->RightClick();
        ASSERT_EQ(carousel->page(), expectedPage) << "move " << move;
        world.RunFrames(frames(random));
        if (!carousel->isMoving()) {
            ExpectOnePanelAtEachPosition();
            ASSERT_EQ(Shown(*carousel->PanelAt(FramePosition::Center)), Expected(expectedPage));
        }
    }
    Settle();
    ExpectOnePanelAtEachPosition();
}

TEST_F(PagedCarouselTest, AFailedPageReleasesTheLockAndStepsThePageBack) {
    // The two settings cover both orders: the slide starting before the content is in, and the
    // slide waiting for the reply.
    for (const CarouselSettings& settings : {carousels::kClubList, carousels::kClubMembers}) {
        SCOPED_TRACE(settings.slideBeforeContent ? "slide first" : "reply first");
        entries = 12;
        Build(settings);
        carousel->ShowFirst(settings.firstPage + 2);
        deferred = true;
        CarouselPanel* centre = carousel->PanelAt(FramePosition::Center);

        carousel->RightClick();
        ASSERT_EQ(waiting.size(), 1u);
        EXPECT_TRUE(carousel->isMoving());
        world.RunFrames(5);
        // An empty reply means that the page could not be loaded. It arrives five frames after the
        // click, when a slide that does not wait for it is already under way.
        waiting.front()(std::nullopt);
        waiting.clear();
        Settle();
        EXPECT_EQ(carousel->page(), settings.firstPage);
        // The same panel must be back in the centre with its old content, not another one refilled
        // to look alike.
        EXPECT_EQ(carousel->PanelAt(FramePosition::Center), centre);
        EXPECT_EQ(Shown(*centre), Expected(settings.firstPage));
        ExpectOnePanelAtEachPosition();

        // The list takes the next click and pages on.
        carousel->RightClick();
        // The list was emptied above, so this one entry is a new request and shows that the lock
        // is released.
        ASSERT_EQ(waiting.size(), 1u);
        waiting.front()(PageOf(settings.firstPage + 1));
        Settle();
        EXPECT_EQ(carousel->page(), settings.firstPage + 1);
        EXPECT_EQ(Shown(*carousel->PanelAt(FramePosition::Center)),
                  Expected(settings.firstPage + 1));
    }
}

TEST_F(PagedCarouselTest, AReplyAfterItsSlideEndedFillsThePanelItWasAskedFor) {
    entries = 12;
    Build(carousels::kClubMembers);
    carousel->ShowFirst(2);
    deferred = true;
    // The panel to the right is the one that the new page is loaded into; the slide then carries
    // it to the centre.
    CarouselPanel* asked = carousel->PanelAt(FramePosition::Right);
    carousel->RightClick();
    SlideToItsEnd();
    ASSERT_EQ(carousel->PanelAt(FramePosition::Center), asked);
    EXPECT_TRUE(carousel->isMoving()) << "the page is not in yet";

    // Another panel stands on the right by now. Its content is noted so that a late reply filling
    // by position instead of by panel would show up.
    const std::vector<std::string> besideBefore = Shown(*carousel->PanelAt(FramePosition::Right));
    ASSERT_EQ(waiting.size(), 1u);
    waiting.front()(PageOf(1));
    // No frame runs after the reply: with the slide already over, the reply itself has to end the
    // move.
    EXPECT_FALSE(carousel->isMoving());
    EXPECT_EQ(Shown(*asked), Expected(1));
    EXPECT_EQ(Shown(*carousel->PanelAt(FramePosition::Right)), besideBefore);
}

TEST_F(PagedCarouselTest, APanelHiddenDuringASlideStillEndsItsMove) {
    entries = 12;
    Build(carousels::kOlderLeaderboard);
    carousel->ShowFirst(2);
    carousel->RightClick();
    world.RunFrames(2);
    // Hidden two frames into the slide, this panel must still reach its resting place, or the
    // carousel would stay locked and Settle would fail.
    panels[0]->gameObject().SetActive(false);
    Settle();
    EXPECT_EQ(carousel->page(), 1);
    ExpectOnePanelAtEachPosition();
}

}  // namespace
