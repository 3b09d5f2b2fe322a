/*
 * Fills the badge carousel from a single reply that holds all the picture names, keeps one badge
 * chosen at a time, and turns the typed name and the chosen picture into a create request. Start
 * sets the carousel's loader first and then asks for the names; SetImagesPaths stores them and
 * shows the first page, whose slots FillPage cuts from the stored list without another request.
 * The toggles report to OnToggle, which shares the chosen badge and its picture name with
 * ClearChoice, and the create button reads that name. Replies may outlive the window, so callbacks
 * hold a checked reference or a copy of the server.
 */
#include "social/ClubCreate.h"

#include "data/json/JsonReader.h"
#include "data/records/Club.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "ui/PictureName.h"
#include "ui/widgets/CustomButton.h"

void ClubBadge::OnToggle(bool on) {
    CreateClubWindow* owner = window.Get();
    if (!owner) return;
    ClubBadge* active = owner->activeBadge_.Get();
    // The old badge is forgotten before its toggle goes off, because that change can come back
    // into OnToggle. With A chosen and B tapped, the inner call for A finds no active badge and
    // empties the choice, and the lines below then record B. In the other order the choice would
    // still name A during the inner call.
    if (active && active != this && active->toggle && on) {
        owner->activeBadge_ = nullptr;
        active->toggle->SetIsOn(false);
    }
    if (on) {
        owner->clubPic_ = pic;
        owner->activeBadge_ = this;
    } else if (owner->activeBadge_.Get() == this || !owner->activeBadge_) {
        // Only the chosen badge, or any badge while none is chosen, may empty the choice; an off
        // from another badge leaves it as it is.
        owner->clubPic_.clear();
        owner->activeBadge_ = nullptr;
    }
}

void CreateClubWindow::Start() {
    // An unset popup marks a server that was not handed in, and the whole set of calls is then
    // replaced.
    if (!server.popup) server = LiveClubServer();
    urlPath_ = clubs::BaseAddress();
    if (auto* swipe = gameObject().GetComponentInChildren<SwipeController>(true)) {
        engine::Ref<CreateClubWindow> self(this);
        swipe->OnSwipeLeft = [self] { if (self) self->LeftClick(); };
        swipe->OnSwipeRight = [self] { if (self) self->RightClick(); };
    }
    if (carousel) {
        carousel->settings = carousels::kClubBadges;
        engine::Ref<CreateClubWindow> self(this);
        carousel->load = [self](int page, PagedCarousel::PageDone done) {
            if (!self) return done(std::nullopt);
            done([self, page](CarouselPanel& panel) {
                if (self) self->FillPage(panel, page);
            });
        };
    }
    if (!server.images) return;
    engine::Ref<CreateClubWindow> self(this);
    server.images([self](const std::string& reply) {
        if (CreateClubWindow* window = self.Get()) window->SetImagesPaths(reply);
    });
}

void CreateClubWindow::SetImagesPaths(const std::string& reply) {
    if (reply.empty()) return;
    auto answer = core::json::Read<ClubImages>(reply);
    if (!answer) {
        engine::Log::Warning("the club pictures do not read: " + answer.error().Describe());
        return;
    }
    if (!answer->success) {
        engine::Log::Error("Error load image path: " + reply);
        return;
    }
    images_ = answer->pics;
    const int size = columCount > 0 ? columCount : clubs::kPageSize;
    const int count = static_cast<int>(images_.size());
    // This is the index of the last page, not the number of pages: 9 pictures at 4 a page give (9
    // + 3) / 4 - 1 = 2, for pages 0 to 2. No pictures give 0, the same as a single page.
    const int pageCount = count == 0 ? 0 : (count + size - 1) / size - 1;
    if (carousel) carousel->ShowFirst(pageCount);
}

void CreateClubWindow::FillPage(CarouselPanel& panel, int page) {
    const std::size_t size = static_cast<std::size_t>(columCount > 0 ? columCount : clubs::kPageSize);
    const std::size_t from = static_cast<std::size_t>(page) * size;
    // With 9 pictures at 4 a page, page 2 starts at 8 and takes min(4, 1) = 1. The test on the
    // start keeps the unsigned subtraction from wrapping when a page lies past the end.
    const std::size_t count = from < images_.size() ? std::min(size, images_.size() - from) : 0;
    panel.Fill(count, [this, from](engine::GameObject& slot, std::size_t i) {
        ClubBadge* badge = slot.GetComponentInChildren<ClubBadge>(true);
        if (!badge) return;
        const std::optional<std::string> address =
            pictures::Address(urlPath_ + clubs::kSmallSize, images_[from + i]);
        badge->window = this;
        // A picture without an address leaves an empty name, so choosing its slot counts as no
        // choice when the create button is pressed.
        badge->pic = address ? clubs::FileName(*address) : std::string();
        // Set silently, since a notified change would run OnToggle and could empty the window's
        // choice while the page is being filled.
        if (badge->toggle) badge->toggle->SetIsOnWithoutNotify(false);
        if (address && badge->picture && server.picture)
            server.picture(*address, engine::Ref<engine::GameObject>(badge->picture));
    });
}

void CreateClubWindow::ClearChoice() {
    ClubBadge* active = activeBadge_.Get();
    activeBadge_ = nullptr;
    clubPic_.clear();
    if (active && active->toggle) active->toggle->SetIsOnWithoutNotify(false);
}

void CreateClubWindow::LeftClick() {
    // The guards come before ClearChoice, so an arrow that cannot move the carousel keeps the
    // chosen badge.
    if (!carousel || carousel->isMoving() || carousel->page() <= 0) return;
    ClearChoice();
    carousel->LeftClick();
}

void CreateClubWindow::RightClick() {
    // The page count held here is the last index, hence a stop at equality.
    if (!carousel || carousel->isMoving() || carousel->page() >= carousel->pageCount()) return;
    ClearChoice();
    carousel->RightClick();
}

void CreateClubWindow::createButton_OnClick() {
    const std::string name = clubName ? clubName->text() : std::string();
    // The name is tested before the badge, so one message shows at a time, and the window stays
    // open after either.
    if (name.empty()) {
        if (server.popup) server.popup(WindowType::ViewMessage, {emptyNameErrMsg});
        return;
    }
    if (clubPic_.empty()) {
        if (server.popup) server.popup(WindowType::ViewMessage, {emptyClubErrMsg});
        return;
    }
    if (server.create) {
        // The window closes below without waiting for the reply, so the callback works on this
        // copy and never touches the window.
        const ClubServer copy = server;
        server.create(name, clubPic_, [copy](const std::string& reply) {
            clubs::FinishAction(copy, reply, clubs::kCreateRefused, [copy] {
                // The post takes the club from the player's stored data when this runs, not from
                // the typed name; without a club there, nothing is posted.
                const DirectoryHolder* directory = DirectoryHolder::Instance();
                const auto* club = directory && directory->userData && directory->userData->club
                                       ? &*directory->userData->club
                                       : nullptr;
                if (club && copy.post)
                    copy.post("club-create", club->name,
                              clubs::EmblemAddress(club->pic).value_or(""));
            });
        });
    }
    if (server.closePopup) server.closePopup();
}

void CreateClubWindow::closeButton_OnClick() {
    if (server.closePopup) server.closePopup();
}
