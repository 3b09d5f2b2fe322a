/*
 * Shows one game's achievements page by page on a fixed set of tiles and tints those the shown
 * player has earned. Start copies the game's entries out of the directory; after that the arrows
 * and a renewed showing only settle the page and call Fill. Fill restarts a single named
 * coroutine, which sets up a tile per frame and releases the arrows at its end.
 */
#include "social/AchievementsPage.h"

#include <algorithm>

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/RichText.h"
#include "social/ListPaging.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

constexpr const char* kFillTask = "FillPage";

// Empty when the configuration or its address list is missing; the page fills all the same, with
// picture paths that then begin at the size folder.
std::string IconsAddress() {
    const ConfigurationData* config = ConfigurationData::Instance();
    if (!config || !config->pokerConfiguration || !config->pokerConfiguration->urls) return {};
    std::string path;
    for (const auto& url : config->pokerConfiguration->urls->urls)
        if (url.type == "achievements") path = url.path;
    return path;
}

// Without a profile nothing counts as earned, and a record that carries no achievement is passed
// over.
bool Earned(int id) {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile) return false;
    const auto& earned = player->userProfile->achievements;
    return std::any_of(earned.begin(), earned.end(), [id](const auto& entry) {
        return entry.achievement && entry.achievement->id == id;
    });
}

void Tint(AchievementFrame& tile, const engine::ui::Color& color) {
    for (auto* image : tile.gameObject().GetComponentsInChildren<engine::ui::Image>(true))
        image->color = color;
}

void CloseRequestLoader() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(false);
}

}  // namespace

void AchievementFrame::ShowDescription() {
    // A second call starts the wait afresh; otherwise the earlier run would hide the description
    // before its time.
    StopCoroutine("Description");
    StartCoroutine(DescriptionTask(), "Description");
}

engine::Task AchievementFrame::DescriptionTask() {
    if (frameButton) frameButton->interactable = false;
    if (descriptionObject) descriptionObject->SetActive(true);
    co_await engine::WaitSeconds(kDescriptionSeconds);
    if (frameButton) frameButton->interactable = true;
    if (descriptionObject) descriptionObject->SetActive(false);
}

void AchievementsPage::Start() {
    // From here on OnEnable fills the page itself; before this the list is still empty.
    started_ = true;
    urlPath = IconsAddress();
    achievements.clear();
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (directory && directory->achievements)
        for (const auto& entry : directory->achievements->achievements)
            if (entry.game == kGame) achievements.push_back(entry);
    CloseRequestLoader();
    Fill(0);
}

void AchievementsPage::OnEnable() {
    if (!started_) return;  // the first time, Start fills the page
    // Reset before Fill, because FillTask takes its end from page: page 1 ends at entry 10 at the
    // latest.
    page = 1;
    CloseRequestLoader();
    Fill(0);
}

void AchievementsPage::LeftClick() {
    // blockClick is tested first, so a tap during a fill never reaches the call that works on
    // page.
    if (blockClick || !paging::Back(page)) return;
    blockClick = true;
    Fill(static_cast<int>(paging::FirstEntry(page, kPerPage)));
}

void AchievementsPage::RightClick() {
    if (blockClick || !paging::Forward(page, kPerPage, achievements.size())) return;
    blockClick = true;
    Fill(static_cast<int>(paging::FirstEntry(page, kPerPage)));
}

void AchievementsPage::Fill(int start) {
    // Two fills running at once would write different entries into the same tiles.
    StopCoroutine(kFillTask);
    StartCoroutine(FillTask(start), kFillTask);
}

void AchievementsPage::TintEarned() {
    // Goes over all the tiles each time; the activeSelf test leaves out hidden ones, which may
    // still hold an id from another page.
    for (const auto& ref : frames)
        if (AchievementFrame* tile = ref.Get();
            tile && tile->gameObject().activeSelf() && Earned(tile->id))
            Tint(*tile, activeColor);
}

engine::Task AchievementsPage::FillTask(int start) {
    // With 23 entries, page 3 ends at min(30, 23) = 23, so a start of 20 fills three tiles and the
    // others stay hidden.
    const int end = std::min(page * kPerPage, static_cast<int>(achievements.size()));
    for (const auto& ref : frames)
        if (AchievementFrame* tile = ref.Get()) tile->gameObject().SetActive(false);
    DataLoadManager* pictures = DataLoadManager::Instance();
    for (int i = start; i < end; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - start);
        // An entry beyond the last tile is skipped, though it still takes its frame.
        AchievementFrame* tile = k < frames.size() ? frames[k].Get() : nullptr;
        if (tile) {
            const Achievements::Achievement& entry = achievements[static_cast<std::size_t>(i)];
            tile->gameObject().SetActive(true);
            if (tile->my_name) tile->my_name->SetWrittenText(entry.name);
            tile->id = entry.id;
            // Tiles are reused, so the tint, picture and open description of the entry shown
            // before are undone first; TintEarned then colours the earned ones again.
            Tint(*tile, defaultColor);
            if (tile->photo) tile->photo->SetSprite(tile->defaultPhoto);
            if (tile->frameButton) tile->frameButton->interactable = true;
            if (tile->descriptionObject) tile->descriptionObject->SetActive(false);
            if (pictures && tile->photo) {
                // The callback holds a Ref and looks it up on arrival, since the tile may be gone
                // by then.
                engine::Ref<engine::GameObject> picture(&tile->photo->gameObject());
                tile->StartCoroutine(
                    pictures->LoadPhoto(urlPath + kImageSize + entry.pic, picture,
                                        [picture] {
                                            if (engine::GameObject* shown = picture.Get())
                                                shown->SetActive(true);
                                        },
                                        tile->defaultPhoto),
                    "LoadIcon");
            }
            TintEarned();
        }
        co_await engine::EndOfFrame();
    }
    blockClick = false;
}
