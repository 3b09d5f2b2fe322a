/*
 * Shows the server's clubs page by page, narrows them by the search text and sends a join for the
 * tapped tile. Each page the carousel wants goes through LoadPage, which sends the current search
 * text and hands back a function that fills the tiles. A coroutine feeds that text to
 * ClubSearchPause and reloads the list when it says so. A tile passes its club's id back to the
 * window, which lets one join run at a time.
 */
#include "social/ClubFind.h"

#include "data/json/JsonReader.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "ui/PictureName.h"
#include "ui/widgets/CustomButton.h"

bool ClubSearchPause::Tick(const std::string& text) {
    bool restart = false;
    // The countdown runs before the text is compared, so a change can't fire at the look that
    // notices it. If "ab" appears at look 2, look 3 returns true; if look 3 finds "abc", it still
    // returns true and also arms look 4.
    if (!first_ && waitCycle_ > 0) restart = --waitCycle_ == 0;
    first_ = false;
    if (!text.empty() && text != previous_) {
        previous_ = text;
        waitCycle_ = 1;
    } else if (text.empty() && !previous_.empty()) {
        previous_.clear();
        waitCycle_ = 1;
    }
    return restart;
}

void ClubFrame::Setup(const Club& club, const std::string& urlPath, const ClubServer& server) {
    if (Name) Name->SetWrittenText(club.name);
    if (members) members->SetWrittenText(club.users + kMembers);
    clubId = club.id;
    if (!photo || !server.picture) return;
    // The id and texts are already set by now, so a club whose picture has no address can still be
    // joined.
    if (const std::optional<std::string> address = pictures::Address(urlPath, club.pic))
        server.picture(*address, engine::Ref<engine::GameObject>(photo));
}

void ClubFrame::Click() {
    if (JoinClubWindow* owner = window.Get()) owner->JoinSomeClub(clubId);
}

void JoinClubWindow::Start() {
    if (!server.popup) server = LiveClubServer();
    // The small-size part is already included here, so the tiles add just the picture's name.
    urlPath_ = clubs::BaseAddress() + clubs::kSmallSize;
    if (auto* swipe = gameObject().GetComponentInChildren<SwipeController>(true)) {
        engine::Ref<JoinClubWindow> self(this);
        swipe->OnSwipeLeft = [self] { if (self) self->LeftClick(); };
        swipe->OnSwipeRight = [self] { if (self) self->RightClick(); };
    }
    if (carousel) {
        carousel->settings = carousels::kClubList;
        engine::Ref<JoinClubWindow> self(this);
        carousel->load = [self](int page, PagedCarousel::PageDone done) {
            if (JoinClubWindow* window = self.Get())
                window->LoadPage(page, std::move(done));
            else
                done(std::nullopt);
        };
        // The loader must be in place before this call, which asks for the first page.
        carousel->ShowFirst(carousel->settings.firstPage);
    }
    StartCoroutine(SearchTicks(), "SearchTicks");
}

std::string JoinClubWindow::SearchText() const {
    return search ? search->text() : std::string();
}

engine::Task JoinClubWindow::SearchTicks() {
    for (;;) {
        // The text is looked at before the wait, so the first look comes as soon as the coroutine
        // starts.
        if (pause_.Tick(SearchText())) UpdateSearch();
        co_await engine::WaitSeconds(kSearchTick);
    }
}

void JoinClubWindow::UpdateSearch() {
    // The present page count stands until the reply brings the new total through SetPageCount.
    if (carousel) carousel->ShowFirst(carousel->pageCount());
}

void JoinClubWindow::LoadPage(int page, PagedCarousel::PageDone done) {
    // Every path out of LoadPage answers the carousel, with nothing when the page can't be had, so
    // no page is left waiting.
    if (!server.clubs) return done(std::nullopt);
    engine::Log::Info("GetClub");
    engine::Ref<JoinClubWindow> self(this);
    server.clubs(page, SearchText(), [self, done](const std::string& reply) {
        JoinClubWindow* window = self.Get();
        if (!window || reply.empty()) return done(std::nullopt);
        auto answer = core::json::Read<Clubs>(reply);
        if (!answer) {
            engine::Log::Warning("the club list does not read: " + answer.error().Describe());
            return done(std::nullopt);
        }
        // The directory gets its copy before the list is moved out of the answer further down;
        // swapped, it would store an emptied list.
        if (DirectoryHolder* directory = DirectoryHolder::Instance()) directory->clubs = *answer;
        const int perPage = answer->perPage > 0 ? answer->perPage : clubs::kPageSize;
        if (window->carousel)
            window->carousel->SetPageCount(clubs::PageCount(answer->total, perPage));
        // Shared, so the filling function can be copied and kept after this reply returns without
        // copying the clubs.
        auto list = std::make_shared<std::vector<Club>>(std::move(answer->list));
        done([self, list](CarouselPanel& panel) {
            JoinClubWindow* owner = self.Get();
            if (!owner) return;
            panel.Fill(list->size(), [owner, list](engine::GameObject& slot, std::size_t i) {
                if (ClubFrame* frame = slot.GetComponentInChildren<ClubFrame>(true)) {
                    frame->window = owner;
                    frame->Setup((*list)[i], owner->urlPath_, owner->server);
                }
            });
        });
    });
}

void JoinClubWindow::LeftClick() {
    if (carousel) carousel->LeftClick();
}

void JoinClubWindow::RightClick() {
    if (carousel) carousel->RightClick();
}

void JoinClubWindow::JoinSomeClub(const std::string& clubId) {
    if (joining_ || clubId.empty() || !server.join) return;
    // Set before the request goes out, so even a reply that comes during the call finds it set and
    // clears it.
    joining_ = true;
    engine::Ref<JoinClubWindow> self(this);
    const ClubServer copy = server;
    const std::string kind = postKind;
    server.join(clubId, [self, copy, kind](const std::string& reply) {
        // Any reply releases the guard, a refusal or an empty one included, so the player can tap
        // again.
        if (JoinClubWindow* window = self.Get()) window->joining_ = false;
        clubs::FinishAction(copy, reply, clubs::kJoinRefused, [copy, kind] {
            const DirectoryHolder* directory = DirectoryHolder::Instance();
            if (!copy.post || !directory || !directory->userData || !directory->userData->club)
                return;
            const Club& club = *directory->userData->club;
            copy.post(kind, club.name, clubs::EmblemAddress(club.pic).value_or(""));
        });
    });
}
