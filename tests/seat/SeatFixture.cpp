/*
 * Builds the small world the seat tests run in: settings, recorded sound, a table manager and
 * seats wired up by hand in place of the shipped layout. SetUp creates the services first, then
 * the table, then one seat, because BuildSeat uses the table for the seat's place and context.
 * After that a test occupies seats, sends records with Act or over the bus, and compares the chips
 * drawn with those PileFor draws. Every seat built is remembered in seats, so HandContext can give
 * them all a fresh context.
 */
#include "SeatFixture.h"

#include <unistd.h>

#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "data/records/UserInfo.h"
#include "engine/prefs/Prefs.h"

namespace seat_test {

void SeatFixture::SetUp() {
    // The game kind is a stored setting: kept in a folder of this process, never the user's.
    const auto settings = std::filesystem::path(::testing::TempDir()) /
                          ("seat-" + std::to_string(getpid())) / "settings.json";
    // The folder is shared by the tests of one process, so a file left by an earlier test is
    // removed before the settings are opened.
    std::filesystem::remove(settings);
    engine::Prefs::Get().Open(settings);
    auto recording = std::make_unique<engine::audio::RecordingAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio system; tests use it to read
    // and clear what was played. The backend that was in place is kept for TearDown.
    backend = recording.get();
    previousAudio = engine::audio::SetBackend(std::move(recording));
    engine::GameObject& main = world.CreateObject("Provider");
    main.AddComponent<Provider>();
    auto& audio = main.AddComponent<AudioManager>();
    audio.sfx = &main.AddComponent<engine::audio::AudioSource>();
    for (std::size_t i = 0; i < kAudioClipNames.size(); ++i)
        audio.audioClip[i] = backend->MakeClip(std::string(kAudioClipNames[i]), 0.1);
    // Keeps a copy of every chat line sent, in order, for the tests to compare. The handler holds
    // this, so it relies on the fixture outliving the bus's use of it.
    Bus().OnSendChatMsg.Add(
        [this](const EventManager&, const ChatData& line) { chat.push_back(line); });

    engine::GameObject& room = world.CreateObject("Room");
    {
        // As the table screen is built: the table manager awakes holding the table's context.
        engine::World::BuildScope scope(world);
        table = &room.AddComponent<RoomGameManager>();
        ::table::HandTableContext(world, room);
    }
    // All three sprites come from one picture but have names of their own, which is what lets Pile
    // tell the chips apart.
    for (int i = 0; i < 3; ++i)
        table->Chips.push_back(
            engine::ui::Sprite::FromFile("chip" + std::to_string(i), "chip.png"));
    table->chipsMask = ChipStack::BuildDenominations();
    // The seats' stacks are the table state's: a seat's place is its slot.
    table->State().Reset(TableState::kMaxPlaces);
    UserInfo own;
    own.id = kOwnId;
    Holder().SetUserInfo(own);
    Holder().SetPokerType("omaha");  // the lobby's variant; the room's own type rules
    Holder().roomInfo->roomType = "texas";

    seat = &BuildSeat("Place0");
    seatObject = &seat->gameObject();
}

// Makes a seat with its parts as child objects, sets each on the view's field, registers the seat
// with the table and shows it last. It needs the table to exist, and may be called again for more
// seats.
UserViewController& SeatFixture::BuildSeat(const std::string& name) {
    using View = UserViewController;
    engine::GameObject& object = world.CreateObject(name);
    auto& view = object.AddComponent<View>();
    object.AddComponent<engine::ui::RectTransform>();
    // Every part has its rectangle, as in the table's layout (the chip flights start and end at
    // them).
    const auto child = [&](const std::string& part) -> engine::GameObject& {
        // Created under the seat's object, so hiding or showing the seat affects every part.
        engine::GameObject& made = world.CreateObject(part, &object);
        made.AddComponent<engine::ui::RectTransform>();
        return made;
    };
    const auto image = [&](const std::string& part) -> engine::ui::Image& {
        return child(part).AddComponent<engine::ui::Image>();
    };
    // Each object of the seat or of one of its parts, by the field it is set on.
    using ObjectField = engine::Ref<engine::GameObject>& (*)(View&);
    using TextField = engine::Ref<engine::ui::Text>& (*)(View&);
    using ImageField = engine::Ref<engine::ui::Image>& (*)(View&);
    using CardsField = std::vector<engine::Ref<engine::GameObject>>& (*)(View&);
    // The accessors capture nothing and take the view as an argument, so these static tables,
    // built once, serve every seat.
    static const std::vector<std::pair<const char*, ObjectField>> kObjects = {
        {"UserPhoto", [](View & v) -> auto& {return v.identity.userPhoto;
}
}  // namespace seat_test
, {"UIElements", [](View& v) -> auto& {return v.UIElements;
}
}
, {"PhotoBg", [](View& v) -> auto& {return v.identity.photoBg;
}
}
, {"ButtonPlay", [](View& v) -> auto& {return v.identity.buttonPlay;
}
}
, {"Gift", [](View& v) -> auto& {return v.identity.gift;
}
}
, {"Chips", [](View& v) -> auto& {return v.stack.chips;
}
}
, {"Dealer", [](View& v) -> auto& {return v.dealer;
}
}
, {"Shape", [](View& v) -> auto& {return v.stack.shape;
}
}
, {"TargetChips", [](View& v) -> auto& {return v.stack.targetChips;
}
}
, {"AfkState", [](View& v) -> auto& {return v.afkState;
}
}
, {"GiftPlace", [](View& v) -> auto& {return v.identity.giftPlace;
}
}
, {"UserMenu", [](View& v) -> auto& {return v.userMenu;
}
}
, {"SbIcon", [](View& v) -> auto& {return v.sbIcon;
}
}
, {"BbIcon", [](View& v) -> auto& {return v.bBIcon;
}
}
, {"WinnerAnimator", [](View& v) -> auto& {return v.clock.winnerAnimator;
}
}
, {"StartStep", [](View& v) -> auto& {return v.clock.startStep;
}
}
,
}
;
static const std::vector<std::pair<const char*, TextField>> kTexts = {
    {"Name", [](View& v) -> auto& {return v.identity.myName;
}
}
, {"Money", [](View& v) -> auto& {return v.stack.money;
}
}
, {"ShapeData", [](View& v) -> auto& {return v.stack.shapeData;
}
}
, {"MovingText", [](View& v) -> auto& {return v.clock.movingText;
}
}
,
}
;
static const std::vector<std::pair<const char*, ImageField>> kImages = {
    {"Timer", [](View& v) -> auto& {return v.clock.timer;
}
}
, {"VipIcon", [](View& v) -> auto& {return v.identity.vipIcon;
}
}
,
}
;
// The card lists: the backs are plain objects, the face-up cards images.
static const std::vector<std::tuple<const char*, int, bool, CardsField>> kCards = {
    {"Back", 4, false, [](View& v) -> auto& {return v.cards.movingCards;
}
}
, {"Texas", 2, true, [](View& v) -> auto& {return v.cards.texasCards;
}
}
, {"Omaha", 4, true, [](View& v) -> auto& {return v.cards.omahaCards;
}
}
,
}
;
// Each row makes one part and stores it in the field its accessor returns, so a new part needs
// only a new row.
for (const auto& [part, field] : kObjects) field(view) = &child(part);
for (const auto& [part, field] : kTexts)
    field(view) = &child(part).AddComponent<engine::ui::Text>();
for (const auto& [part, field] : kImages) field(view) = &image(part);
// Names get the index added: Back0 to Back3, Texas0 and Texas1, Omaha0 to Omaha3. They are added
// in that order, so movingCards[0] is Back0.
for (const auto& [part, count, faces, field] : kCards)
    for (int i = 0; i < count; ++i) {
        std::string card = part;
        card += std::to_string(i);
        field(view).push_back(faces ? &image(card).gameObject() : &child(card));
    }
// The field holds the object and not the image, which is why tests fetch the Image component from
// it.
view.identity.photo = &image("Photo").gameObject();
engine::GameObject& chat = child("Chat");
auto& bubble = chat.AddComponent<ChatField>();
bubble.chatField = &world.CreateObject("Bubble", &chat);
bubble.textField =
    &world.CreateObject("Text", bubble.chatField.Get()).AddComponent<engine::ui::Text>();
// The bubble starts hidden, as does the sit-out marker below, so a new seat shows neither speech
// nor absence.
bubble.chatField->SetActive(false);
view.chatField = &bubble;
view.afkState->SetActive(false);
// Read before the seat is added, so the id equals the seat's index in placesGame: 0 for the first
// seat, 1 for the second.
view.placeId = static_cast<int>(table->placesGame.size());
table->placesGame.push_back(PlaceGame{&object});
seats.emplace_back(&view);
// Handed over before the seat is shown below, so the context is in place when the seat subscribes
// to the bus.
view.UseTableContext(
    std::make_shared<const TableContext>(TableContext::Gather(world, &table->gameObject())));
// The bus subscription is made when the seat is shown, with its objects in place.
object.SetActive(false);
object.SetActive(true);
return view;
}

// Gathers the context again and shares the one result between all seats. Call it after adding an
// object to the world that the seats must find through their context.
void SeatFixture::HandContext() {
    auto context =
        std::make_shared<const TableContext>(TableContext::Gather(world, &table->gameObject()));
    // Seats are held by reference and may have been destroyed by a test; those are passed over.
    for (const auto& built : seats)
        if (built) built->UseTableContext(context);
}

// Plays one record as the table would: the state changes first, then the record goes out. A test
// that wants the seat's reaction without a change of state sends on the bus directly.
void Act(TableState& state, const MessageData& record) {
    using M = IncomingMessage;
    switch (record.message) {
        case M::Bet:
            state.Bet(record.userId, record.amount);
            break;
        case M::Raise:
            // A raise has two amounts: the chips that leave the stack and the figure raised to or
            // by, which the state receives apart.
            state.Raise(record.userId, record.amount, record.raiseAmount);
            break;
        case M::Call:
            state.Call(record.userId, record.amount);
            break;
        case M::AllIn:
            state.AllIn(record.userId, record.amount);
            break;
        case M::SmallBlind:
        // Both blinds are the same move for the state and differ only in the amount and in the
        // record sent on.
        case M::BigBlind:
            state.Blind(record.userId, record.amount);
            break;
        case M::Fold:
            state.Fold(record.userId);
            break;
        // Other records, such as a check, a win or a restored bet, change nothing here and are
        // only sent on.
        default:
            break;
    }
    // Sent last so that listeners already find the stack and bet as they are after the action.
    Provider::Instance()->EventManager()->SendIncomingMessage(record);
}

void SeatFixture::TearDown() {
    // Puts back the backend that SetUp replaced, so later tests do not play into this one's
    // recording. The backend pointer must not be used after this.
    engine::audio::SetBackend(std::move(previousAudio));
}

// Lets the table draw the amount on a scratch object and reads the result, so expected piles
// follow the table's own denominations and are not written out in tests.
std::vector<std::string> SeatFixture::PileFor(const Decimal& amount) {
    engine::GameObject& scratch = world.CreateObject("Scratch");
    table->ViewChips(scratch, amount);
    std::vector<std::string> pile = Pile(scratch);
    // Removed at once and not at the end of the frame, so the scratch pile is gone before the test
    // goes on.
    world.DestroyImmediate(scratch);
    return pile;
}

// Lists the sprite names of the holder's children in child order, so two piles are equal only if
// chips and order both match.
std::vector<std::string> SeatFixture::Pile(const engine::GameObject& holder) {
    std::vector<std::string> out;
    for (const engine::GameObject* chip : holder.children()) {
        // A pile rebuilt in this frame can still have its old chips as children until they are
        // destroyed; counting them would show both piles.
        if (chip->IsDestroyPending()) continue;
        const auto* image = chip->GetComponent<engine::ui::Image>();
        // A child without an image or sprite is listed as "?", so it makes a comparison fail
        // instead of going unnoticed.
        out.push_back(image && image->sprite ? image->sprite->name() : "?");
    }
    return out;
}

void SeatFixture::Occupy(int id, const Decimal& stack) {
    Occupy(*seat, id, stack);
}

// Seats a player by setting the view directly, with no record sent. It leaves an existing bet, the
// cards and the clock alone, so a test that reuses a seat resets those itself.
void SeatFixture::Occupy(UserViewController& view, int id, const Decimal& stack) {
    view.SetButtonPlayState(false);
    view.userId = id;
    view.SetName("Player" + std::to_string(id));
    view.SetMoney(stack);
    // Only kOwnId makes the seat the player's own. Seating someone else does not undo it.
    if (id == kOwnId) table->playerController = &view;
}

}  // namespace seat_test
