#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/widgets/PageEvents.h"

namespace engine {
class GameObject;
}

// A list browsed one page at a time by sliding: three panels side by side, the centre one in
// view; a page is written into the panel waiting on the side the list moves towards, the three
// slide one step together, and the panel that left on the far side jumps over to the other side.
// Every paged list of the social screens is one PagedCarousel; what differs between them is a
// CarouselSettings value and the fill of a slot.

// How one list slides and where its pages come from.
struct CarouselSettings {
    float step = 0;           // the distance between two panel positions (the panel width)
    float smoothTime = 0.2f;  // seconds, of the damped-spring smoothing
    float delta = 0.8f;       // a slide ends (snaps) this close to its end position
    int firstPage = 0;        // the number of the first page (the find-club list counts from 1)
    // The panels slide at once and the page's reply fills its panel later (the members list);
    // otherwise the page is written into its panel first and the slide follows (a local list,
    // or a server page whose reply is awaited).
    bool slideBeforeContent = false;
};

// The copies of the client, each with its own values.
namespace carousels {
inline constexpr CarouselSettings kClubBadges{.step = 1480};
inline constexpr CarouselSettings kClubList{.step = 1460, .firstPage = 1};
inline constexpr CarouselSettings kClubMembers{.step = 1470, .slideBeforeContent = true};
inline constexpr CarouselSettings kOlderLeaderboard{.step = 1520};
}  // namespace carousels

class PagedCarousel;

// One of the three panels: it owns a fixed set of slots (its children, hidden ones included, in
// child order) and slides itself.
class CarouselPanel : public engine::Component {
  public:
    FramePosition curPosition = FramePosition::Center;  // set in the layout

    // The slots; gathered from the children the first time they are asked for.
    const std::vector<engine::Ref<engine::GameObject>>& Slots();
    // Shows slots 0 to count - 1, hands each to fillSlot with its index, and hides the rest.
    void Fill(std::size_t count, const std::function<void(engine::GameObject&, std::size_t)>& fillSlot);
    bool Sliding() const { return sliding_; }
    // The x of a resting position in the panel's parent.
    static float RestingX(FramePosition position, float step);

  private:
    friend class PagedCarousel;
    std::vector<engine::Ref<engine::GameObject>> slots_;
    bool slotsGathered_ = false;
    bool sliding_ = false;
    std::uint64_t ticket_ = 0;  // the latest page addressed to this panel
    float pendingEndX_ = 0;
    bool pendingMoveLeft_ = false;
    float pendingStep_ = 0;
    std::function<void()> pendingEnd_;

  protected:
    void OnDisable() override;

  private:
    // Slides one step (moveLeft: back a page, the panels go right) and reports its end.
    void Slide(bool moveLeft, const CarouselSettings& settings, std::function<void()> ended);
    engine::Task MoveNow(float endX, bool moveLeft, CarouselSettings settings);
    // The end of a slide: exactly at its end place, then the wrap, then the report.
    void Finish();
    // The wrap step: the panel takes its next position and stands exactly at it.
    void ClarifyPosition(bool moveLeft, float step);
    void PlaceAt(float x);
};

// The controller half: the page number, the lock, the bounds, the page loads.
class PagedCarousel : public engine::Component {
  public:
    // Writes a page into a panel; called with the panel the page was addressed to.
    using PageFill = std::function<void(CarouselPanel&)>;
    // The page's content, or nothing when its request failed or its reply did not read.
    using PageDone = std::function<void(std::optional<PageFill>)>;
    // Asks for a page; done is called once, at once for a list held in memory.
    using PageLoad = std::function<void(int page, PageDone done)>;

    CarouselSettings settings;
    std::vector<engine::Ref<CarouselPanel>> panels;  // three, from the layout
    PageLoad load;

    // Shows the first page in the centre panel; pageCount is the last page that may be reached.
    void ShowFirst(int pageCount);
    // A server's page reply tells how far the list now goes.
    void SetPageCount(int pageCount) { pageCount_ = pageCount; }
    void LeftClick();   // back one page (the left arrow; a finger moving to the right)
    void RightClick();  // forward one page (the right arrow; a finger moving to the left)

    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    bool isMoving() const { return isMoving_; }
    CarouselPanel* PanelAt(FramePosition position) const;

  private:
    int page_ = 0;
    int pageCount_ = -1;
    bool isMoving_ = false;  // the input lock: from a click until its slides and its page are in
    int moveEndCounter_ = 0;
    int expectedEnds_ = 0;
    bool sliding_ = false;
    bool slideMoveLeft_ = false;  // the direction of the slide under way
    bool moveLeft_ = false;       // the direction of the current move
    bool contentIn_ = true;       // the page of the current move has come (or failed)
    bool failed_ = false;         // it failed after its slide began: the panels come back
    bool returning_ = false;
    std::uint64_t tickets_ = 0;
    std::uint64_t currentTicket_ = 0;  // the page of the current move, 0 when none

    void Go(bool moveLeft);
    void StartSlide(bool moveLeft);
    void StartReturn();
    void SlideEnded();
    void Request(int page, CarouselPanel& target, bool forMove, std::function<void()> afterFill);
    void PageFailed();
    void FinishIfSettled();
};
