/*
 * Runs the club manager's tabs, details, member list and leave request. The controller's Start
 * gathers the tabs and asks for the club's details, which SetClubDetails keeps and writes into the
 * details and leave pages. The member list finds the controller among its parents and uses its
 * server for one request per page; to colour the frames it joins the kept details with the page's
 * leader and the player's own id. A tapped tab goes through Select, which switches the tabs and
 * reorders them for drawing. Replies reach their component through checked references, so one that
 * comes after it is gone changes nothing in it.
 */
#include "social/ClubManager.h"

#include <algorithm>

#include "core/Services.h"
#include "core/Helper.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "ui/PictureName.h"
#include "ui/widgets/CustomButton.h"

namespace clubs {

Role MemberRole(const std::string& memberId, const std::string& ownId,
                const std::string& creatorId, const std::string& leaderId) {
    // The first match wins, so a creator looking at his own frame gets Own. An empty id is skipped
    // because it means not known; otherwise a member with an empty id would match it.
    if (!ownId.empty() && memberId == ownId) return Role::Own;
    if (!creatorId.empty() && memberId == creatorId) return Role::Creator;
    if (!leaderId.empty() && memberId == leaderId) return Role::Leader;
    return Role::Member;
}

std::string MemberBalance(const Helper& formatter, const Decimal& balance) {
    return formatter.ConvertMoney(balance.Truncate(), 0, false);
}

std::vector<float> TabDepths(std::size_t count, std::size_t tapped) {
    std::vector<float> depths(count);
    // With 5 tabs and tab 2 tapped the depths are 0, -2, -4, 6, 8, so the tapped tab is the
    // lowest. The index is made signed before it is multiplied, since -2 times an unsigned value
    // would wrap to a huge number.
    for (std::size_t i = 0; i < count; ++i)
        depths[i] = static_cast<float>(i <= tapped ? -2 * static_cast<int>(i) : 2 * static_cast<int>(i));
    return depths;
}

}  // namespace clubs

namespace {

template <class T>
T* InParents(engine::GameObject& object) {
    // The search begins at the object itself and climbs, so the nearest match wins; running out of
    // parents gives null.
    for (engine::GameObject* at = &object; at; at = at->parent())
        if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetWrittenText(value);
}

}  // namespace

// ---- tabs -------------------------------------------------------------------------------------

void ProClubTabButton::Start() {
    // The controller's Start also sets this, so the tab finds its manager whichever of the two
    // starts first.
    if (!manager) manager = InParents<ProClubManagerController>(gameObject());
    // A tab marked active in the layout never passes through TurnOn at the start, so its content
    // is shown here.
    if (isActive && data) data->SetActive(true);
}

void ProClubTabButton::Click() {
    if (isActive) return;
    if (ProClubManagerController* owner = manager.Get()) owner->Select(*this);
}

void ProClubTabButton::TurnOff() {
    if (activState) activState->SetActive(false);
    if (startState) startState->SetActive(true);
    if (data) data->SetActive(false);
    isActive = false;
}

void ProClubTabButton::TurnOn() {
    if (data) data->SetActive(true);
    if (activState) activState->SetActive(true);
    if (startState) startState->SetActive(false);
    isActive = true;
}

// ---- manager ----------------------------------------------------------------------------------

std::string ProClubManagerController::ClubId() {
    // Read afresh at each call, so a change of club is seen at once; a gap anywhere along the
    // chain counts as having no club.
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->userData || !directory->userData->club) return {};
    return directory->userData->club->id;
}

void ProClubManagerController::Start() {
    if (!server.popup) server = LiveClubServer();
    // Emptied first, so that running Start again would not list a tab twice.
    buttons.clear();
    for (ProClubTabButton* tab : gameObject().GetComponentsInChildren<ProClubTabButton>(true)) {
        tab->manager = this;
        buttons.emplace_back(tab);
    }
    const std::string id = ClubId();
    // The tabs are gathered before this exit, so they can be switched even when the player has no
    // club.
    if (id.empty() || !server.details) return;
    engine::Ref<ProClubManagerController> self(this);
    server.details(id, [self](const std::string& reply) {
        if (ProClubManagerController* manager = self.Get()) manager->SetClubDetails(reply);
    });
}

void ProClubManagerController::SetClubDetails(const std::string& reply) {
    if (reply.empty()) return;
    auto answer = core::json::Read<ClubInfo>(reply);
    if (!answer) {
        engine::Log::Warning("the club's details do not read: " + answer.error().Describe());
        return;
    }
    // Kept even when the server refused, so a reader has to test the inner info as well, as the
    // member list does. A reply that is empty or can't be read leaves the earlier details in
    // place.
    clubInfo = *answer;
    if (!answer->success || !answer->info) return;
    const ClubInfo::ClubInfoData& info = *answer->info;
    if (ProClubDetails* shown = details.Get()) {
        SetText(shown->header, info.name);
        SetText(shown->clubName, info.name);
        SetText(shown->clubRank, info.rank);
        SetText(shown->clubBonus, info.bonus);
        SetText(shown->clubMembers, info.users);
        SetText(shown->clubRespect, info.respect);
        SetText(shown->multiplier, info.multiplier);
        if (shown->image && server.picture)
            if (const std::optional<std::string> address =
                    pictures::Address(clubs::BaseAddress() + clubs::kSmallSize, info.pic))
                server.picture(*address, engine::Ref<engine::GameObject>(shown->image));
    }
    // Outside the details block, so the leave page gets the name even when there is no details
    // page.
    if (LeaveProClubPage* page = leave.Get()) SetText(page->clubName, info.name);
}

void ProClubManagerController::Select(ProClubTabButton& tapped) {
    // A tab that is not in the list leaves the index at 0, and the depths are then those of a tap
    // on the first tab.
    std::size_t index = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].Get() == &tapped) index = i;
    // All active tabs go off before the tapped one goes on at the end, so a content object shared
    // by two tabs would end up shown.
    for (const auto& tab : buttons)
        if (tab && tab->isActive) tab->TurnOff();
    const std::vector<float> depths = clubs::TabDepths(buttons.size(), index);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->depth = depths[i];
    // The nearest tab is drawn last: the tabs of one row take their drawing order from depth.
    std::vector<ProClubTabButton*> order;
    for (const auto& tab : buttons)
        if (tab) order.push_back(tab.Get());
    // Sorted from far to near: depths 0, -2, -4, 6, 8 give the tab order 4, 3, 0, 1, 2, which puts
    // tapped tab 2 last. Only this temporary list is sorted; the buttons keep the order found at
    // Start, so the next tap computes its depths from the same positions.
    std::stable_sort(order.begin(), order.end(),
                     [](const ProClubTabButton* a, const ProClubTabButton* b) {
                         return a->depth > b->depth;
                     });
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->gameObject().SetSiblingIndex(i);
    tapped.TurnOn();
}

void ProClubManagerController::Leave() {
    const std::string id = ClubId();
    if (leaving_ || id.empty() || !server.leave) return;
    // Marked before the request is sent, and cleared by any reply, so a refused player can try
    // again.
    leaving_ = true;
    engine::Ref<ProClubManagerController> self(this);
    // The reply is finished with this copy, so its outcome is still handled if the manager is gone
    // by then.
    const ClubServer copy = server;
    server.leave(id, [self, copy](const std::string& reply) {
        if (ProClubManagerController* manager = self.Get()) manager->leaving_ = false;
        clubs::FinishAction(copy, reply, clubs::kLeaveRefused);
    });
}

// ---- members ----------------------------------------------------------------------------------

void ClubMemberFrame::Show(const ClubPeople::People& member, clubs::Role role,
                           const ClubServer& server) {
    SetText(level, member.level);
    SetText(memberName, member.name);
    if (balance) balance->text = clubs::MemberBalance(services::FormatterOrPlain(), member.balance);
    if (photo && server.picture) server.picture(member.photo, engine::Ref<engine::GameObject>(photo));
    // A slot can be filled again for another member, so all four backgrounds go off before the one
    // for this role goes on.
    for (const auto* bg : {&redBg, &greenBg, &bluBg, &yellowBg})
        if (*bg) (*bg)->SetActive(false);
    const engine::Ref<engine::GameObject>& shown = role == clubs::Role::Own       ? redBg
                                                   : role == clubs::Role::Creator ? bluBg
                                                   : role == clubs::Role::Leader  ? greenBg
                                                                                  : yellowBg;
    if (shown) shown->SetActive(true);
}

void ProClubViewMembers::Start() {
    // The manager has to be found before ShowFirst below, because LoadPage answers with nothing
    // when it has none.
    if (!manager) manager = InParents<ProClubManagerController>(gameObject());
    if (auto* swipe = gameObject().GetComponentInChildren<SwipeController>(true)) {
        engine::Ref<ProClubViewMembers> self(this);
        swipe->OnSwipeLeft = [self] { if (self) self->LeftClick(); };
        swipe->OnSwipeRight = [self] { if (self) self->RightClick(); };
    }
    if (!carousel) return;
    carousel->settings = carousels::kClubMembers;
    engine::Ref<ProClubViewMembers> self(this);
    carousel->load = [self](int page, PagedCarousel::PageDone done) {
        if (ProClubViewMembers* list = self.Get())
            list->LoadPage(page, std::move(done));
        else
            done(std::nullopt);
    };
    // Zero is the last page's index until the first reply brings the real total.
    carousel->ShowFirst(0);
}

void ProClubViewMembers::LeftClick() {
    if (carousel) carousel->LeftClick();
}

void ProClubViewMembers::RightClick() {
    if (carousel) carousel->RightClick();
}

void ProClubViewMembers::LoadPage(int page, PagedCarousel::PageDone done) {
    ProClubManagerController* owner = manager.Get();
    const std::string id = ProClubManagerController::ClubId();
    if (!owner || id.empty() || !owner->server.people) return done(std::nullopt);
    engine::Ref<ProClubViewMembers> self(this);
    // The carousel counts these pages from 0 and the server from 1, so page 0 asks for page 1.
    owner->server.people(page + 1, id, [self, done](const std::string& reply) {
        ProClubViewMembers* list = self.Get();
        if (!list || reply.empty()) return done(std::nullopt);
        auto answer = core::json::Read<ClubPeople>(reply);
        if (!answer) {
            engine::Log::Warning("the club's members do not read: " + answer.error().Describe());
            return done(std::nullopt);
        }
        if (!answer->success) {
            engine::Log::Error("the club's members were refused: " + reply);
            return done(std::nullopt);
        }
        const int perPage = answer->perPage > 0 ? answer->perPage : clubs::kPageSize;
        // The carousel is given the last page's index, one less than the number of pages: 3 pages
        // become 2. The floor keeps an empty list at 0 instead of -1.
        if (list->carousel)
            list->carousel->SetPageCount(
                std::max(0, clubs::PageCount(answer->total, perPage) - 1));
        // The total and page size are read before this move empties the answer. The shared copy
        // keeps the members alive until the panel is filled.
        auto people = std::make_shared<ClubPeople>(std::move(*answer));
        done([self, people](CarouselPanel& panel) {
            // The panel may be filled later than the reply, so the list and its manager are looked
            // up again here.
            ProClubViewMembers* shown = self.Get();
            ProClubManagerController* manager = shown ? shown->manager.Get() : nullptr;
            if (!manager) return;
            const PlayerHolder* player = PlayerHolder::Instance();
            // Member ids are text, so the player's number is turned into text to compare; with no
            // player it stays empty and matches nobody.
            const std::string ownId = player && player->userInfo()
                                          ? std::to_string(player->userInfo()->id)
                                          : std::string();
            // The creator comes from the separate details request. If the page is filled before
            // that reply, this is empty and the creator is coloured by the remaining tests.
            const std::string creator = manager->clubInfo && manager->clubInfo->info
                                            ? manager->clubInfo->info->user_id
                                            : std::string();
            const std::string leader = people->leader ? people->leader->id : std::string();
            const ClubServer& server = manager->server;
            // The function refers to locals of this block, so it is valid only while Fill is
            // running and must not be kept.
            panel.Fill(people->people.size(), [&](engine::GameObject& slot, std::size_t i) {
                if (ClubMemberFrame* frame = slot.GetComponentInChildren<ClubMemberFrame>(true)) {
                    const auto& member = people->people[i];
                    frame->Show(member, clubs::MemberRole(member.id, ownId, creator, leader),
                                server);
                }
            });
        });
    });
}
