/*
 * Keeps the dealer chat's lines with their measured heights and shows them through a reused set of
 * row objects. Bus events become marked-up entries for Append, which measures and stores them.
 * Each Update measures again if the width or font metrics changed, then lays out just the rows in
 * view. entries_, heights_ and totalHeight_ must change together, since scrolling and row
 * placement rest on them. dirty_ forces a new layout when the contents changed but the visible
 * range did not.
 */
#include "ui/table/DealerChat.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "ui/table/ChatLimits.h"

namespace {

using engine::ui::EscapeRichText;
using engine::ui::RectTransform;

constexpr float kRepositionSeconds = 0.5f;

std::string_view ColorName(TextColor color) {
    switch (color) {
        case TextColor::green:
            return "green";
        case TextColor::yellow:
            return "yellow";
        case TextColor::blue:
            return "blue";
        case TextColor::red:
            return "red";
        case TextColor::empty:
            break;
    }
    return "white";
}

std::string Colored(std::string_view color, const std::string& text) {
    std::string out = "<color=";
    out.append(color).append(">").append(text).append("</color>");
    return out;
}

// Matches a part of the own user name, not just the whole: "Ann" matches "Annabel". An empty name
// would match too, so the caller handles that case first.
bool IsOwnName(const std::string& name) {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userInfo()) return false;
    return player->userInfo()->userName.find(name) != std::string::npos;
}

// Places a row at `top` below its parent's top edge, across the parent's width.
void PlaceRow(RectTransform& rect, float top, float height) {
    // Anchored to both top corners, the row stretches with its parent, so a width delta of 0 means
    // full width. y grows upward, hence the minus.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0, 1};
    rect.anchoredPosition = {0, -top};
    rect.sizeDelta = {0, height};
}

}  // namespace

bool DealerChat::isActive() const {
    const engine::ui::CanvasGroup* view = m_view.Get();
    // SetActive writes exactly 1 or 0, so the equality test is exact; a half-faded view counts as
    // hidden.
    return view && view->alpha == 1;
}

void DealerChat::SetActive(bool enable) {
    if (engine::ui::CanvasGroup* view = m_view.Get()) {
        view->alpha = enable ? 1.0f : 0.0f;
        view->interactable = enable;
        view->blocksRaycasts = enable;
    }
    // Sent after the view has changed, so a handler that asks isActive() gets the new state.
    if (EventManager* bus = bus_) bus->ShowDealerChat(enable);
}

// Row objects are kept; dirty_ makes the next LayOutRows hide them.
void DealerChat::Clear() {
    entries_.clear();
    heights_.clear();
    totalHeight_ = 0;
    dirty_ = true;
    ScrollToBottom();
}

void DealerChat::Start() {
    bus_ = services::Bus();
    if (bus_) {
        bus_->OnSendChatMsg.Add(this, &DealerChat::EventManager_OnSendChatMsg);
        bus_->OnAnnouncement.Add(this, &DealerChat::AnnouncementHandler);
    } else {
        engine::Log::Error("no event bus: the chat hears no lines");
    }
    // The layout's text is only a pattern: it is hidden, and its look is copied to the rows and to
    // the measuring text.
    if (engine::ui::Text* row = text.Get()) {
        row->gameObject().SetActive(false);
        if (engine::ui::ScrollRect* view = scroll.Get(); view && view->content) {
            engine::GameObject& copy =
                world().CreateObject("Measure", &view->content->gameObject());
            // Stretched across the content as the rows are, so the hidden copy wraps an entry into
            // the same lines.
            PlaceRow(copy.AddComponent<RectTransform>(), 0, 0);
            measure_ = &copy.AddComponent<engine::ui::Text>();
            copy.SetActive(false);
        }
    }
    if (RectTransform* content = scroll ? scroll->content.Get() : nullptr) {
        // With both anchors at one height, sizeDelta.y is the content's whole height, as
        // ScrollToBottom needs, and the top pivot makes it grow downward.
        content->anchorMin.y = content->anchorMax.y = content->pivot.y = 1;
        content->anchoredPosition.y = 0;
    }
    // Comes after bus_ is set, so closing a panel that the layout left visible is announced too.
    if (isActive()) SetActive(false);
}

void DealerChat::OnDestroy() {
    if (!bus_ || services::Bus() != bus_) return;
    bus_->OnSendChatMsg.Remove(this, &DealerChat::EventManager_OnSendChatMsg);
    bus_->OnAnnouncement.Remove(this, &DealerChat::AnnouncementHandler);
}

void DealerChat::EventManager_OnSendChatMsg(const EventManager&, const ChatData& data) {
    // Names and texts are shown as typed: the only markup is the colour put around them here.
    const std::string line = EscapeRichText(LimitChatMessage(data.text));
    const std::string name = data.name ? EscapeRichText(LimitChatMessage(*data.name)) : "";
    std::string entry;
    if (name.empty()) {
        // With neither name nor colour the entry starts with a line break, which is measured as
        // part of it.
        entry = data.color == TextColor::empty ? "\n" + line : Colored(ColorName(data.color), line);
    } else {
        // The name is compared as received, since its cut or escaped form could differ from the
        // stored one. The own name's green wins over the message's colour.
        const std::string_view color = IsOwnName(*data.name)            ? "green"
                                       : data.color != TextColor::empty ? ColorName(data.color)
                                                                        : "white";
        entry = Colored(color, name);
        entry.append(" ").append(line);
    }
    Append(std::move(entry));
}

void DealerChat::AnnouncementHandler(const std::string& msg) {
    if (msg.empty()) return;
    std::string entry = Colored("red", "Announcement: " + EscapeRichText(LimitChatMessage(msg)));
    entry.append(" ");
    Append(std::move(entry));
}

void DealerChat::Append(std::string entry) {
    // At the limit the oldest line makes room, and its height leaves the total with it.
    if (entries_.size() == maxLines) {
        totalHeight_ -= heights_.front();
        entries_.pop_front();
        heights_.pop_front();
    }
    const float height = MeasureEntry(entry);
    entries_.push_back(std::move(entry));
    heights_.push_back(height);
    totalHeight_ += height;
    dirty_ = true;
    ScrollToBottom();
    // Each line restarts the delay, so a quick run of lines ends in one late scroll after the
    // last.
    StopCoroutine("SetRepositionScroll");
    StartCoroutine(SetRepositionScroll(), "SetRepositionScroll");
}

void DealerChat::ScrollToBottom() {
    engine::ui::ScrollRect* view = scroll.Get();
    RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    // The height goes first, because the normalized position is a share of the scrollable height;
    // 0 is the bottom.
    content->sizeDelta.y = totalHeight_;
    view->SetVerticalNormalizedPosition(0);
}

engine::Task DealerChat::SetRepositionScroll() {
    co_await engine::WaitSeconds(kRepositionSeconds);
    if (engine::ui::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(0);
}

// Returns the line count times the line height: three wrapped lines of 20 give 60. The look is
// copied on each call, so a change to the pattern counts from the next measurement. Without a
// measuring text or a pattern the height is 0.
float DealerChat::MeasureEntry(const std::string& entry) {
    engine::ui::Text* measure = measure_.Get();
    const engine::ui::Text* look = text.Get();
    if (!measure || !look) return 0;
    measure->fontSize = look->fontSize;
    measure->bold = look->bold;
    measure->lineSpacing = look->lineSpacing;
    measure->richText = true;
    measure->verticalOverflow = true;
    measure->SetText(entry);
    const engine::ui::TextLayout& layout = measure->Layout();
    return layout.lineHeight * static_cast<float>(layout.lines.size());
}

void DealerChat::Measure() {
    engine::ui::ScrollRect* view = scroll.Get();
    const RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    const float width = content->Size().x;
    const unsigned font = engine::ui::FontMetricsGeneration();
    // Wrapping depends on the width and the font metrics; while both are unchanged the stored
    // heights hold, and the frame skips the costly pass.
    if (width == measuredWidth_ && font == measuredFont_) return;
    measuredWidth_ = width;
    measuredFont_ = font;
    totalHeight_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        heights_[i] = MeasureEntry(entries_[i]);
        totalHeight_ += heights_[i];
    }
    dirty_ = true;
    ScrollToBottom();
}

void DealerChat::Update() {
    // Heights must be current before LayOutRows adds them up to find the visible rows.
    Measure();
    LayOutRows();
}

void DealerChat::LayOutRows() {
    engine::ui::ScrollRect* view = scroll.Get();
    RectTransform* content = view ? view->content.Get() : nullptr;
    RectTransform* viewport =
        view ? (view->viewport ? view->viewport.Get()
                               : view->gameObject().GetComponent<RectTransform>())
             : nullptr;
    if (!content || !viewport) return;
    const engine::ui::Rect shown = viewport->WorldRect();
    // The view as distances below the content's top, with world y growing upward: content top 500,
    // viewport top 300 and height 200 give from 200 and to 400.
    const float from = content->WorldRect().max().y - shown.max().y;
    const float to = from + shown.height;

    // With rows 30 high in that example, rows 0 to 5 end by 180 and are skipped, so first is 6 and
    // top 180. The second loop adds rows until bottom is 420, so end is 14. A row cut by an edge
    // is included.
    std::size_t first = 0;
    float top = 0;
    while (first < entries_.size() && top + heights_[first] <= from) top += heights_[first++];
    std::size_t end = first;
    float bottom = top;
    while (end < entries_.size() && bottom < to) bottom += heights_[end++];
    // The rows are children of the content and move with it, so scrolling within the same range
    // needs no new layout.
    if (!dirty_ && first == firstShown_ && end == endShown_) return;
    dirty_ = false;
    firstShown_ = first;
    endShown_ = end;

    std::size_t slot = 0;
    for (std::size_t i = first; i < end; ++i, ++slot) {
        engine::ui::Text* row = Row(slot);
        if (!row) return;
        PlaceRow(*row->gameObject().GetComponent<RectTransform>(), top, heights_[i]);
        row->SetText(entries_[i]);
        row->gameObject().SetActive(true);
        top += heights_[i];
    }
    // Slots beyond the current range would still show old lines.
    for (; slot < rows_.size(); ++slot)
        if (engine::ui::Text* row = rows_[slot].Get()) row->gameObject().SetActive(false);
}

// Returns the slot's row, or makes it at the end of rows_. The caller counts slots up from 0, so a
// missing one is the next to add. Returns null when the pattern or the content is absent.
engine::ui::Text* DealerChat::Row(std::size_t slot) {
    if (slot < rows_.size()) return rows_[slot].Get();
    const engine::ui::Text* look = text.Get();
    engine::ui::ScrollRect* view = scroll.Get();
    if (!look || !view || !view->content) return nullptr;
    engine::GameObject& object = world().CreateObject("Row", &view->content->gameObject());
    // LayOutRows dereferences this component without a check, so every row needs it.
    object.AddComponent<RectTransform>();
    auto& row = object.AddComponent<engine::ui::Text>();
    row.color = look->color;
    row.fontSize = look->fontSize;
    row.bold = look->bold;
    row.alignment = look->alignment;
    row.lineSpacing = look->lineSpacing;
    row.richText = true;
    row.verticalOverflow = true;
    row.raycastTarget = false;
    rows_.emplace_back(&row);
    return &row;
}
