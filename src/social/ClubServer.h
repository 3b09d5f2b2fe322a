#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "ui/WindowType.h"

namespace engine {
class GameObject;
}

// What the club screens ask of the rest of the client, handed to them as functions so that each
// comes from the feature that owns it (the requests, the popups, the picture loader, the wall
// posts). Every request's reply comes to its own handler: "" after a failure (which the request
// layer reports), else the reply text. LiveClubServer() gives the running client's.
struct ClubServer {
    using Reply = std::function<void(const std::string&)>;
    std::function<void(Reply)> images;                                          // badge pictures
    std::function<void(const std::string& name, const std::string& pic, Reply)> create;
    std::function<void(int page, const std::string& search, Reply)> clubs;     // 4 a page
    std::function<void(const std::string& clubId, Reply)> join;
    std::function<void(const std::string& clubId, Reply)> leave;
    std::function<void(const std::string& clubId, Reply)> details;
    std::function<void(int page, const std::string& clubId, Reply)> people;    // 4 a page, by xp
    // Reads the player's club again into the directory; the reply as for the others.
    std::function<void(Reply)> userClub;
    // The popups: a window with its texts (state Null), closing the window on top.
    std::function<void(WindowType, std::vector<std::string>)> popup;
    std::function<void()> closePopup;
    // Starts the download of a picture into the object's picture; `owner` runs the download.
    std::function<void(const std::string& url, engine::Ref<engine::GameObject> picture)> picture;
    // The wall post of that kind: the club's name for "[name]" and the post's picture.
    std::function<void(const std::string& kind, const std::string& clubName,
                       const std::string& picture)>
        post;
};

ClubServer LiveClubServer();

namespace clubs {

inline constexpr int kPageSize = 4;
inline constexpr const char* kSmallSize = "120x120/";
inline constexpr const char* kLargeSize = "256x256/";

// What the player is told when a club action does not go through.
inline constexpr const char* kCreateRefused = "The club could not be created";
inline constexpr const char* kJoinRefused = "You could not join this club";
inline constexpr const char* kLeaveRefused = "You could not leave the club";
inline constexpr const char* kClubNotRead =
    "Your club could not be loaded. Please open the club page again";

// The clubs' base address: the path of the last configured address of type "clubs", or empty.
std::string BaseAddress();
// The club's large picture: base + "256x256/" + pic; without a base, "120x120/" + pic. None
// (logged) for a pic that is not a plain file name.
std::optional<std::string> EmblemAddress(const std::string& pic);
// The text after the last "/" of an address.
std::string FileName(const std::string& address);
// The pages a list of `total` entries fills at `perPage` (> 0) a page; none for a total below 1.
int PageCount(int total, int perPage);

// How a create, join or leave reply ends its wait.
enum class Outcome {
    Done,     // success
    Refused,  // success false, or a reply that does not read: the player is told
    Failed,   // no reply: the request layer's connection popup tells the player
};
Outcome ReadOutcome(const std::string& reply);

// The end of a club action that went through: the player's club is read again and, once that
// reply has read, the start page opens (then `after` runs, for its wall post); a re-read that
// fails tells the player. For a refused action the player gets `refusal`.
void FinishAction(const ClubServer& server, const std::string& reply, const char* refusal,
                  std::function<void()> after = {});

}  // namespace clubs
