/*
 * Builds and tears down the scene that the popup tests run in. SetUp points the layout library at
 * scratch layouts on disk, swaps in a recording sound backend, then creates the provider,
 * application controller, sound manager and popup manager in one world. The library root, the
 * backend and the provider's wiring are shared by the whole process, so TearDown puts the first
 * two back and empties the third. Open and Close run a frame after each request, and the name
 * queries then report what the popup manager holds.
 */
#include "PopupFixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "application/ApplicationComponents.h"
#include "core/AudioClipName.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Layout.h"
#include "ui/ResourcesLoader.h"

namespace popups_test {
namespace {

// Each fragment begins with a comma because WriteLayout puts it straight after the data component
// inside the JSON array; an empty string leaves that component alone there.
std::string ExtraComponents(WindowType type) {
    switch (type) {
        case WindowType::SNG_Winner:
            return R"(, {"type": "TestSitNGoWinner"})";
        case WindowType::ProClubManager_FindClub:
            return R"(, {"type": "JoinClub"})";
        case WindowType::ProClubManager_StartPage:
            return R"(, {"type": "CreateJoinClubPage"})";
        case WindowType::ProClubManager_CreateClub:
            return R"(, {"type": "CreateClub"})";
        default:
            return {};
    }
}

// The data component of a kind: the request popups take their own data.
std::string DataComponent(WindowType type) {
    switch (type) {
        case WindowType::Buddy_Request:
            return R"({"type": "BuddyRequstPopUp"})";
        case WindowType::PvPGameRequest:
            return R"({"type": "PvpGameRequestPopUp"})";
        default:
            return R"({"type": "RecordedData"})";
    }
}

// For BuyNow and FromRoot this writes {"name": "BuyNow", "components": [{"type": "RecordedData"}],
// "children": [{"name": "FromRoot"}]}. Names go in unescaped, so they must not contain quotes or
// backslashes.
void WriteLayout(const std::filesystem::path& file, WindowType type, const std::string& marker) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << R"({"name": ")" << WindowTypeName(type) << R"(", "components": [)" << DataComponent(type)
        << ExtraComponents(type) << R"(], "children": [{"name": ")" << marker << R"("}]})";
}

}  // namespace

std::filesystem::path WriteKindLayouts() {
    // The process id separates test processes running at once, and the counter separates calls
    // within one process: the third call in process 1234 gets popup-layouts-1234-3.
    static int run = 0;
    const auto root = std::filesystem::temp_directory_path() /
                      ("popup-layouts-" + std::to_string(getpid()) + "-" + std::to_string(++run));
    const auto folder = root / "CasinoTandrel" / "Layouts";
    for (int i = 1; i < kWindowTypeCount; ++i) {
        const auto type = static_cast<WindowType>(i);
        const std::string name(WindowTypeName(type));
        // Both folders get every kind, and only the marker child differs, so a built popup reveals
        // which copy it came from.
        WriteLayout(folder / "PopUp" / (name + ".json"), type, "FromPopUp");
        WriteLayout(folder / "Root" / (name + ".json"), type, "FromRoot");
    }
    return root;
}

void RegisterTestComponents() {
    RegisterApplicationComponents();
    // The registered names must match the type strings in the written layouts.
    engine::ui::ComponentRegistry::Register<RecordedData>("RecordedData");
    engine::ui::ComponentRegistry::Register<TestSitNGoWinner>("TestSitNGoWinner");
}

void PopupFixture::SetUp() {
    RegisterTestComponents();
    auto& library = engine::ui::LayoutLibrary::Instance();
    previousLayoutRoot_ = library.root();
    library.SetRoot(WriteKindLayouts());
    library.ClearCache();

    auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
    // Taken before the move hands ownership over; the pointer is good only while this backend
    // stays installed.
    sound = recording.get();
    previousBackend_ = engine::audio::SetBackend(std::move(recording));

    Provider::Wiring wiring;
    wiring.addResourcesLoader = [](engine::GameObject& o) {
        return &o.AddComponent<ResourcesLoader>();
    };
    // Derived fixtures add their hooks here, before the wiring is moved away and the Provider
    // component is created.
    Wire(wiring);
    Provider::SetWiring(std::move(wiring));
    world.CreateObject("Provider").AddComponent<Provider>();
    application = &world.CreateObject("Application").AddComponent<ApplicationManager>();

    engine::GameObject& audioObject = world.CreateObject("Audio");
    auto& audio = audioObject.AddComponent<AudioManager>();
    audio.sfx = &audioObject.AddComponent<engine::audio::AudioSource>();
    for (std::size_t i = 0; i < kAudioClipNames.size(); ++i)
        audio.audioClip[i] = sound->MakeClip(std::string(kAudioClipNames[i]), 0.5);

    // Subscribed before the popup manager exists, so values raised while it starts are recorded
    // too. Bus() needs the Provider created above.
    Bus().OnShowPopup.Add([this](bool open) { showPopupRaised.push_back(open); });
    popups = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
    Frames();  // the manager starts and subscribes
}

void PopupFixture::TearDown() {
    // Read before the old root returns, as the fixture keeps no other record of the scratch
    // folder. The library must be back on that folder by now, because whatever root it reports is
    // deleted.
    const auto root = engine::ui::LayoutLibrary::Instance().root();
    engine::ui::LayoutLibrary::Instance().SetRoot(previousLayoutRoot_);
    engine::ui::LayoutLibrary::Instance().ClearCache();
    std::filesystem::remove_all(root);
    engine::audio::SetBackend(std::move(previousBackend_));
    Provider::SetWiring({});
}

void PopupFixture::Open(WindowType type) {
    popups->OpenPopup(type);
    Frames();
}

void PopupFixture::Open(WindowType type, WindowState state, std::vector<std::string> msg) {
    popups->OpenPopup(type, state, std::move(msg));
    Frames();
}

void PopupFixture::Close() {
    popups->ClosePopup();
    Frames();
}

namespace {

// An empty or dying entry becomes "-" instead of being dropped, so positions still match the
// manager's list.
std::vector<std::string> Names(const std::vector<engine::Ref<engine::GameObject>>& list) {
    std::vector<std::string> names;
    for (const auto& popUp : list)
        names.push_back(popUp && !popUp->IsDestroyPending() ? popUp->name() : "-");
    return names;
}

}  // namespace

std::string PopupFixture::Current() const {
    const engine::GameObject* current = popups->GetOpenedPopup();
    return current ? current->name() : "";
}

std::vector<std::string> PopupFixture::Held() const {
    return Names(popups->gamePopUpHolder);
}

std::vector<std::string> PopupFixture::Stack() const {
    return Names(popups->_stack);
}

std::vector<std::string> PopupFixture::Shown() const {
    std::vector<std::string> names;
    // Compared by object, not name: a popup with two components is listed once, while two popups
    // of the same kind are both listed.
    std::vector<const engine::GameObject*> seen;
    for (const auto* component : world.FindObjectsOfType<engine::Component>()) {
        const engine::GameObject* object = &component->gameObject();
        // Only parentless objects count, so a child that shares a kind's name is left out.
        if (object->parent() || !WindowTypeFromName(object->name())) continue;
        if (std::find(seen.begin(), seen.end(), object) != seen.end()) continue;
        seen.push_back(object);
        names.push_back(object->name());
    }
    return names;
}

TestTable& PopupFixture::AddTable() {
    return world.CreateObject("Table").AddComponent<TestTable>();
}

// Changes only the controller's state; a table object comes from AddTable.
void PopupFixture::SetAtTable(bool atTable) {
    application->WindowState = atTable ? WindowState::Room : WindowState::Null;
}

}  // namespace popups_test
