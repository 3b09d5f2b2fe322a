/*
 * Draws the viewed profile on the profile tab and handles the guest's rename. Start does the full
 * draw through InitProfileData; later balance and VIP events redraw just their own part. The
 * methods look the profile up afresh through Viewed and ViewedInfo instead of holding a pointer to
 * it. ShowName, OnStartEditName and UpdateName share profileName. A rename is shown at once,
 * before the server answers, and is undone if the reply does not report success.
 */
#include "social/ProfilePage.h"

#include <algorithm>
#include <cctype>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "data/records/BaseResponse.h"
#include "economy/GiftShop.h"
#include "engine/log/Log.h"
#include "engine/loop/Task.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Sprite.h"
#include "net/ConnectionManager.h"
#include "social/LevelProgress.h"
#include "social/OwnName.h"
#include "social/ViewNews.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// The stored login kind of a guest.
constexpr int kGuestLogin = 2;
constexpr const char* kWelcome = "WELCOME, ";

// The pointer leads into the holder's own data. Use it at once and do not keep it across frames,
// since another profile may take its place.
const UserProfile* Viewed() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player && player->userProfile ? &*player->userProfile : nullptr;
}

const CurrentUserInfo* ViewedInfo() {
    const UserProfile* profile = Viewed();
    return profile && profile->info ? &*profile->info : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

bool SameNoCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The limit form of an amount: "0" for zero.
std::string Amount(const Decimal& amount) {
    return amount.IsZero() ? "0" : services::FormatterOrPlain().ConvertMoney(amount, 9, true);
}

const std::vector<config::Levels::Level>& ConfiguredLevels() {
    // A static empty list, so that the returned reference stays valid when there is no
    // configuration.
    static const std::vector<config::Levels::Level> none;
    const ConfigurationData* data = ConfigurationData::Instance();
    if (!data || !data->pokerConfiguration || !data->pokerConfiguration->levels) return none;
    return data->pokerConfiguration->levels->levels;
}

// Whether a rename's reply says the name was taken.
bool RenameAccepted(const std::string& reply) {
    // A reply that cannot be read as a BaseResponse counts as a refusal, just like one whose
    // success is false.
    auto answer = core::json::Read<BaseResponse>(reply);
    return answer && answer->success;
}

}  // namespace

void Profile_Page::Awake() {
    instance_ = this;
}

void Profile_Page::Start() {
    InitProfileData();
    InitButtonData({Button::SendGift});
    // Runs last, so that the corrector works on texts that are already filled in.
    if (statsSizeCorrector) statsSizeCorrector->Correct();
}

void Profile_Page::OnEnable() {
    EventManager* events = services::Bus();
    if (!events) return;
    events->OnUserBalanceUpdate.Add(this, &Profile_Page::UserBalanceUpdate);
    events->OnUserVipUpdate.Add(this, &Profile_Page::OnUserVipUpdate);
}

void Profile_Page::OnDisable() {
    EventManager* events = services::Bus();
    if (!events) return;
    events->OnUserBalanceUpdate.Remove(this, &Profile_Page::UserBalanceUpdate);
    events->OnUserVipUpdate.Remove(this, &Profile_Page::OnUserVipUpdate);
}

bool Profile_Page::IsOwn() const {
    const CurrentUserInfo* info = ViewedInfo();
    // Without a viewed record the answer is false, so the name is then shown without the greeting.
    return info && ConnectionManager::IsOwnPlayer(info->id);
}

void Profile_Page::ShowName() {
    if (!userName) return;
    const std::string first = social::FirstWord(profileName);
    // Written without notice, so that the input does not report this as an edit. With profileName
    // "Ann Lee" the own page shows "WELCOME, Ann" and another's page "Ann".
    userName->SetTextWithoutNotify(IsOwn() ? kWelcome + first : first);
}

void Profile_Page::ShowMoney() {
    const CurrentUserInfo* info = ViewedInfo();
    if (!info || !money) return;
    money->SetText(info->balance.IsZero()
                       ? "0"
                       : services::FormatterOrPlain().ConvertMoney(
                             info->balance.ToString(), MoneyDisplayMode::MODE_SHORT_CUT, 0, ""));
}

void Profile_Page::ShowFlag(const std::string& country) {
    if (!flag) return;
    // The code is the part before the bar: "de|Germany" gives "de". A country without a bar hides
    // the flag, while an empty code leaves it as it is.
    const std::size_t bar = country.find('|');
    if (bar == std::string::npos) {
        flag->gameObject().SetActive(false);
        return;
    }
    const std::string code = country.substr(0, bar);
    if (code.empty()) return;
    // Cleared before the search, so that a code missing from the list does not leave an earlier
    // country's flag on show.
    flag->sprite = nullptr;
    for (const std::string& name : flags) {
        const std::size_t slash = name.rfind('/');
        // The part after the last slash, or the whole name if there is none: "flags/DE" gives
        // "DE", which matches "de". The view points into the list's own string, which outlives it.
        const std::string_view last =
            std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
        if (!SameNoCase(last, code)) continue;
        flag->sprite = engine::ui::SpriteRegistry::Instance().Find(name);
        break;
    }
}

void Profile_Page::InitProfileData() {
    const UserProfile* profile = Viewed();
    const CurrentUserInfo* info = ViewedInfo();
    // Testing info covers profile too, because ViewedInfo goes through Viewed. The loader is
    // closed on this path as well, or it could stay up with nothing left to load.
    if (!info) {
        Log::Warning("the profile page has no profile to show");
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenRequestLoader(false);
        return;
    }
    const bool own = IsOwn();
    if (DataLoadManager* loader = DataLoadManager::Instance(); loader && photo)
        StartCoroutine(loader->LoadPhoto(info->photo, photo), "LoadPhoto");

    profileName = social::FirstWord(info->name);
    ShowName();
    if (uid) uid->SetWrittenText(info->facebookId);
    ShowFlag(info->country);
    ShowMoney();

    const social::LevelProgress progress =
        social::ProgressOf(info->level, info->experience, ConfiguredLevels());
    if (level) level->SetWrittenText(progress.caption);
    SetText(expa.Get(), progress.experience);
    if (expirienceSlider) expirienceSlider->SetValueWithoutNotify(progress.fill);

    // Renaming and the login button need both the own profile and a stored guest login; the gift
    // and challenge buttons depend only on the profile being another's.
    const bool guest = engine::Prefs::Get().GetInt("LoginType") == kGuestLogin;
    SetShown(openGiftShopButton.Get(), !own);
    SetShown(pvpButton.Get(), !own);
    SetShown(loginWithFacebookButton.Get(), own && guest);
    if (userName) userName->interactable = own && guest;

    // The conditional makes a temporary: a copy of the statistics, or an empty optional. Binding
    // it to a const reference keeps it alive to the end of the method.
    const std::optional<UserProfile::Common>& common =
        profile->stats ? profile->stats->common : std::nullopt;
    SetText(memberSitngo.Get(), common ? common->sitngo_games.ToString() : "0");
    SetText(winnerSitngo.Get(), common ? common->sitngo_wins.ToString() : "0");
    SetShown(vip.Get(), info->vip != 0);
    SetText(statText1.Get(), (common ? common->games.ToString() : "0") + " Games");
    SetText(winsAmount.Get(), common ? common->wins.ToString() : "0 Wins");
    SetText(chips.Get(), Amount(info->max_amount));
    if (gaine) {
        const std::string gain = common ? Amount(common->max_gain) : "0";
        gaine->SetText(gain.size() == 1 ? "0" : gain);
    }
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // A missing catalogue counts as 0. Three achievements reached show as "3/40" with a catalogue
    // of 40 and as "3/0" without one.
    const std::size_t catalogue =
        directory && directory->achievements ? directory->achievements->achievements.size() : 0;
    SetText(achievements.Get(),
            std::to_string(profile->achievements.size()) + "/" + std::to_string(catalogue));
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(false);
}

void Profile_Page::InitButtonData(const std::vector<Button>& buttons) {
    for (Button button : buttons) SetupButtonData(button);
}

void Profile_Page::SetupButtonData(Button button) {
    if (button != Button::SendGift) return;
    const CurrentUserInfo* info = ViewedInfo();
    if (!info) return;
    // The player's id is kept as text and also handed to the shop button's own component, so the
    // button carries its target itself. Without a viewed record the earlier values stay.
    giftPlayerId = std::to_string(info->id);
    giftPlayerName = info->name;
    if (engine::GameObject* button = openGiftShopButton.Get())
        if (auto* opener = button->GetComponent<OpenGiftShopButton>()) opener->playerId = giftPlayerId;
}

void Profile_Page::OnStartEditName() {
    if (!userName) return;
    userName->ActivateInputField();
    // Replaces the greeting, so that "WELCOME, " is not part of the text being edited.
    userName->SetTextWithoutNotify(profileName);
}

void Profile_Page::UpdateName(const std::string& name) {
    const int ownId = social::OwnPlayerId();
    // Has to be copied before profileName is overwritten below; both ways of undoing the rename
    // use it.
    const std::string before = profileName;
    social::OwnNameShown shown = social::ShowOwnName(ownId, name);
    profileName = name;
    // ShowOwnName writes to the start screen and the table seats but not to this page's input, so
    // the page redraws that itself.
    ShowName();
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager: the rename is not sent");
        social::RestoreOwnName(ownId, shown);
        profileName = before;
        ShowName();
        return;
    }
    // The reply may arrive after the page is gone, so the callback holds a reference it can test
    // instead of a bare this. The id, the old name and the saved values are captured as copies,
    // because the locals of this call have ended by then.
    engine::Ref<Profile_Page> self(this);
    connection->UpdateProfile(name, [self, ownId, before, shown](const std::string& reply) {
        if (RenameAccepted(reply)) {
            Log::Info("Name updated");
            // The news may greet the player by name: the ticker asks for them again.
            if (ViewNews* ticker = ViewNews::Instance()) ticker->RequestNews();
            return;
        }
        Log::Error("the account server did not take the new name; the name shown before is back");
        // Done before and apart from the test of self: the start screen, the seats and the records
        // need the old name back even if the page has gone.
        social::RestoreOwnName(ownId, shown);
        if (self) {
            self->profileName = before;
            self->ShowName();
        }
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kRenameRefused});
    });
}

void Profile_Page::UserBalanceUpdate(const std::string& userId, const Decimal&) {
    const CurrentUserInfo* info = ViewedInfo();
    if (!info || std::to_string(info->id) != userId) return;
    // ProfileController adds the amount to the balance in its own handler of the same event.
    // Drawing right here would show the old sum if this handler ran first.
    StartCoroutine(RedrawMoneyAtEndOfFrame(), "RedrawMoney");
}

engine::Task Profile_Page::RedrawMoneyAtEndOfFrame() {
    co_await engine::EndOfFrame();
    ShowMoney();
}

void Profile_Page::OnUserVipUpdate(const std::string& userId, const std::string& vipStatus) {
    const CurrentUserInfo* info = ViewedInfo();
    if (!info || std::to_string(info->id) != userId) return;
    // Uses the status from the event and not info->vip, which the window's handler may not have
    // updated yet, so the order of the two handlers does not matter.
    SetShown(vip.Get(), vipStatus != "0");
}
