#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ApplicationState.h"
#include "core/AudioClipName.h"
#include "core/EventTypes.h"
#include "core/UserState.h"
#include "data/Decimal.h"
#include "data/records/GameInfo.h"
#include "data/records/RoomInfo.h"

class EventManager;
class PlayerHolder;
class RoomGameManager;

// What the room handler's steps read and raise around the table: the player's state, the room
// kind, the event bus and the sounds. Each accessor reads as absent (or a neutral value) while
// its owner does not exist.
namespace room {

PlayerHolder* Holder();
// The running hand and the room; created empty when the holder has none.
GameInfo* Game();
const RoomInfo* Room();
RoomGameManager* Table();
const EventManager* Bus();

int OwnId();
UserState OwnState();
void SetOwnState(UserState state);
ApplicationState AppState();
CurrentRoom RoomKind();
// A tournament table: Sit'n'Go or Spin'n'Go, where the table treats the two alike.
bool IsSitAndGo();
// A Sit'n'Go table alone: a Spin'n'Go table keeps its empty seats, greys its players without
// chips, applies a stop at once during a result and keeps the sit-out toggle and auto rebuy.
bool IsSitnGo();
bool IsAllInRoom();

void Message(const MessageData& message);
void Chat(const ChatData& line);
void PlayStep(::PlayStep step);
void Play(AudioClipName clip, float delay = 0);

// The new balance of the own player: the balance event and the player's record. A balance that
// is missing or no number leaves both unchanged and says so in the log, naming the event.
void SetOwnBalance(std::string_view balanceText, std::string_view eventName);

}  // namespace room
