/*
 * Gathers handles to the main scene's services and the table screen's parts in one go, then
 * answers questions through them. HandTableContext makes a single read-only context and gives the
 * same shared pointer to each TableContextUser under the root. The accessors resolve their handle
 * on each call, so an answer can turn to null, or to a neutral value such as 0 or Public, once an
 * owner has gone. A component that was handed nothing reads an empty context through the same
 * calls.
 */
#include "table/TableContext.h"

#include "core/AudioManager.h"
#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "net/ApplicationControl.h"
#include "table/CheckBoxController.h"
#include "table/LeftUIController.h"
#include "table/RaiseController.h"
#include "table/RightUIController.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/SliderDataController.h"
#include "table/WaitingPositionUpdater.h"
#include "ui/DataLoadManager.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"

TableContext TableContext::Gather(engine::World& world, engine::GameObject* root) {
    TableContext context;
    context.locator_ = Provider::Instance();
    context.holder_ = PlayerHolder::Instance();
    context.popups_ = PopupViewManager::Instance();
    context.configuration_ = ConfigurationData::Instance();
    context.directory_ = DirectoryHolder::Instance();
    // The sounds and the pictures only as they are: a blank one would play or fetch nothing.
    context.audio_ = world.FindObjectOfType<AudioManager>();
    context.loader_ = world.FindObjectOfType<DataLoadManager>();
    context.errors_ = ErrorHandler::Instance();
    // The controller is kept twice: as a plain pointer for its calls and as a handle to its
    // component for its lifetime. If the cast yields null, the handle stays empty and
    // Application() answers null.
    if (auto* application = world.FindObjectOfType<ApplicationControl>()) {
        context.application_ = application;
        context.applicationComponent_ = dynamic_cast<engine::Component*>(application);
    }
    // Without a root the parts stay absent, while the services above are still filled in.
    if (root) {
        context.table_ = root->GetComponentInChildren<RoomGameManager>(true);
        context.bar_ = root->GetComponentInChildren<RoomButtonsController>(true);
        context.rightPanel_ = root->GetComponentInChildren<RightUIController>(true);
        context.leftPanel_ = root->GetComponentInChildren<LeftUIController>(true);
        context.waitingLabels_ = root->GetComponentInChildren<WaitingPositionUpdater>(true);
        context.preSelection_ = root->GetComponentInChildren<CheckBoxController>(true);
        context.amountPanels_ = root->GetComponentInChildren<RaiseController>(true);
        context.amountModel_ = root->GetComponentInChildren<SliderDataController>(true);
        context.handler_ = root->GetComponentInChildren<RoomHandler>(true);
    }
    return context;
}

ConnectionManager* TableContext::Requests() const {
    const Provider* locator = locator_.Get();
    return locator ? locator->ConnectionManager() : nullptr;
}

EventManager* TableContext::Bus() const {
    const Provider* locator = locator_.Get();
    return locator ? locator->EventManager() : nullptr;
}

Helper* TableContext::Formatter() const {
    const Provider* locator = locator_.Get();
    return locator ? locator->Helper() : nullptr;
}

// The state sits inside the table manager, so the pointer is good for as long as that manager
// lives and should not be stored.
TableState* TableContext::State() const {
    RoomGameManager* table = Table();
    return table ? &table->State() : nullptr;
}

ApplicationControl* TableContext::Application() const {
    // application_ is not cleared when the controller goes; the handle beside it tells whether the
    // pointer may still be used.
    return applicationComponent_ ? application_ : nullptr;
}

const RoomInfo* TableContext::Room() const {
    const PlayerHolder* holder = Holder();
    return holder && holder->roomInfo ? &*holder->roomInfo : nullptr;
}

GameInfo* TableContext::Game() const {
    PlayerHolder* holder = Holder();
    if (!holder) return nullptr;
    // Reading creates the hand here, so a caller can write to the result at once; null means there
    // is no holder.
    if (!holder->gameInfo) holder->gameInfo.emplace();
    return &*holder->gameInfo;
}

int TableContext::OwnId() const {
    const PlayerHolder* holder = Holder();
    // 0 stands for no player, and TableState::SeatOf finds no seat for it.
    return holder && holder->info ? holder->info->id : 0;
}

UserState TableContext::OwnState() const {
    const PlayerHolder* holder = Holder();
    return holder ? holder->userState : UserState::None;
}

CurrentRoom TableContext::RoomKind() const {
    const ApplicationControl* application = Application();
    return application ? application->GetCurrentRoom() : CurrentRoom::Public;
}

bool TableContext::IsSitAndGo() const {
    const CurrentRoom kind = RoomKind();
    // A Spin'n'Go counts here but not in IsSitnGo(); without a controller the kind is Public and
    // both are false.
    return kind == CurrentRoom::SitnGo || kind == CurrentRoom::SpinNGo;
}

ApplicationState TableContext::AppState() const {
    const ApplicationControl* application = Application();
    return application ? application->State() : ApplicationState::None;
}

bool TableContext::IsSitnGo() const {
    return RoomKind() == CurrentRoom::SitnGo;
}

bool TableContext::IsAllInRoom() const {
    const ApplicationControl* application = Application();
    return application && application->IsAllInRoom();
}

void TableContext::Play(AudioClipName clip, float delay) const {
    if (AudioManager* audio = Audio()) audio->PlaySFX_WithoutStop(clip, delay);
}

const TableContext& TableContextUser::context() const {
    // The reference returned needs an object that outlives the call, so users without a context
    // share this one.
    static const TableContext empty;
    return context_ ? *context_ : empty;
}

std::shared_ptr<const TableContext> TableContextUser::sharedContext() const {
    return context_ ? context_ : std::make_shared<const TableContext>();
}

namespace table {

std::shared_ptr<const TableContext> HandTableContext(engine::World& world,
                                                     engine::GameObject& root) {
    // Filled before the first user hears of it, because UseTableContext runs TableContextHanded at
    // once.
    auto context = std::make_shared<const TableContext>(TableContext::Gather(world, &root));
    for (TableContextUser* user : root.GetComponentsInChildren<TableContextUser>(true))
        user->UseTableContext(context);
    return context;
}

void HandTableContextAtStart::Start() {
    // Parts are searched for below this object, so those elsewhere are absent from the context
    // handed out here.
    HandTableContext(world(), gameObject());
}

}  // namespace table
