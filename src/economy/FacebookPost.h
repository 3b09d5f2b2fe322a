#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/ui/Sprite.h"
#include "ui/ScreenCapture.h"

// Social-network posts, the table's screenshot and invites, on the locator's object.
class FacebookPost : public engine::Component, public ScreenCapture {
  public:
    using TextTable = std::unordered_map<std::string, std::string>;

    static constexpr const char* kInviteMessage =
        "Join my high stakes poker table its free! Come and give it a try!";
    // The stored setting that holds the time of the last invite.
    static constexpr const char* kInviteTimeKey = "timespam";
    static constexpr const char* kPublishPermission = "publish_actions";
    static constexpr const char* kScreenshotFile = "Screenshot.png";
    // The longest message that goes with a screenshot, in bytes; a longer one is cut.
    static constexpr std::size_t kMaxInputMessageBytes = 500;
    // What the player is told when he does not let the game publish the picture.
    static constexpr const char* kPhotoNotAllowedMessage =
        "The picture was not shared: the game may not publish photos for you.";

    // The post templates of the feed-text file by key ("feed-welcome-name"); empty until read.
    TextTable feedDataList;
    // The posts handed to PostFbMessage before the network started, oldest first; each is shared
    // once the network has started, and then dropped.
    std::deque<engine::platform::SocialShare> pendingPosts;
    // The last screen capture (opaque RGBA, rows top to bottom); none once it was uploaded.
    std::shared_ptr<const engine::ui::Pixels> screenshotTexture;
    // The player's message for the screenshot; emptied after the upload.
    std::string inputMessage;

    // Reads the feed-text file at that address into feedDataList, which it replaces. The number
    // words of the same file (keys that contain "number") belong to the application controller,
    // which sits above this layer: they are handed back for it. After a failed fetch or read
    // (logged) both tables are empty.
    TextTable InitFeedDataList(const std::string& feedAddress);

    // Shares the post; a network that has not started is started first (once for all the posts
    // that wait for it), and the posts follow in order. A failed share is only logged.
    void PostFbMessage(engine::platform::SocialShare data);

    // Captures the screen as it is drawn and opens the screenshot preview over it.
    void SetScreenshotTexture() override;
    // Uploads the capture with inputMessage as a photo once the player has let the game publish
    // for him: the permission is asked for once per upload, and a refusal keeps the capture and
    // tells the player.
    void PostScreenshot();

    // Asks the social network to invite the friends who do not use the app yet. A failure is
    // only logged; a cancelled invite deletes the time of the last invite, so it does not count.
    void InviteToApp();

  private:
    // Whether a start of the network was asked for and has not ended yet.
    bool initPending = false;

    void SharePendingPosts();
    engine::Task Capture();
    void CheckPermission(bool askedAgain);
    void Upload();
    static void TellPlayer(const std::string& text);
};
