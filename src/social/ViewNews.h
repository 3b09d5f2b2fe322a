#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/News.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace social {

// The most news items the ticker takes from one reply; the rest are left out with a log line.
inline constexpr std::size_t kMaxNewsItems = 100;

// The news list of a reply: the items of a readable reply that says it succeeded and holds at
// least one, at most kMaxNewsItems of them; nothing otherwise.
std::optional<std::vector<News>> ReadNews(std::string_view reply);

// The line the ticker shows for an item's text: the text before its first "[" (the blank before
// it included), escaped for a rich-text label.
std::string NewsLine(std::string_view text);

}  // namespace social

// The one-line news ticker of the lobby: the items of the account server's news list scroll
// from right to left, one after another, with a short blank between two, for as long as the
// ticker lives. A tap acts on the link of the item shown last (social::NewsLinkActionOf). The
// list is asked for when the ticker starts, and again after the player renames himself.
//
// The text's pivot stands at its left edge: an item enters with its left edge at the start
// marker's x (the strip's right end) and has left once its right edge is past the finish
// marker's x. The strip's mask cuts it to the strip, so only the strip is drawn again while it
// moves.
class ViewNews : public engine::Component {
  public:
    // The blank between two items, in seconds.
    static constexpr double kPauseSeconds = 0.5;

    engine::Ref<engine::ui::Text> text;  // the label that scrolls
    float speed = 120;                   // logical units per second
    engine::Ref<engine::ui::RectTransform> startTextPos;
    engine::Ref<engine::ui::RectTransform> finishTextPos;

    int newsIndex = 0;  // the item that comes next
    std::vector<News> currentNews;
    std::string link;  // the link of the item shown last

    // The live ticker, or none (quietly: the screens without one ask too).
    static ViewNews* Instance() { return instance_.Get(); }

    // The news list's reply (the empty text on a transport error). A readable list replaces the
    // one shown; the ticker starts on it when it was not running, and otherwise goes on to the
    // new list's items after the one on screen. Anything else leaves the ticker as it is.
    void GetNewsResponse(const std::string& reply);
    // Asks the account server for the news list, whose reply comes to GetNewsResponse.
    void RequestNews();
    // Bound to the strip's tap.
    void ActivateLink();
    // Whether an item is scrolling or the blank after one runs.
    bool Running() const { return !chain_.Done(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Shows the items one after another until the list is empty or the ticker goes.
    engine::Task RunNews();
    // The next item: its line, and its link as the one a tap acts on; nothing without items.
    std::optional<std::string> NextItem();
    engine::Task MoveMessage(std::string message);

    engine::TaskHandle chain_;
    static inline engine::Ref<ViewNews> instance_;
};
