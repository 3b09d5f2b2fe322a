// The club screens on their layouts, with the client's requests over a fake HTTP client: the
// start page's two states and its leave, the create window's badge carousel, checks and reply,
// the find window's search pause (key times on the engine's clock) and join, and the manager's
// details, tab depths and members by role. A refused or unreadable create, join or leave tells
// the player; each action ends on its own reply and no other request's event ends it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "net/SignInFixture.h"
#include "social/ClubComponents.h"
#include "social/ClubCreate.h"
#include "social/ClubFind.h"
#include "social/ClubManager.h"
#include "social/ClubStartPage.h"
#include "ui/UiComponents.h"

namespace {

using engine::GameObject;

// The markup in the name lets tests see that it is escaped before it is shown. The owner, 2001, is
// not the signed-in player, 1001, so the player is an ordinary member of this club and the
// creator's colour can be told from his own.
Club Aces() {
    Club club;
    club.id = "11";
    club.user_id = "2001";
    club.name = "Aces <b>High</b>";
    club.users = "5";
    club.pic = "badge1.png";
    return club;
}

class ClubScreensTest : public nettest::SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
        // The component types are registered before any test loads a layout, because instantiating
        // a layout has to find the types that it names.
        RegisterUiComponents();
        RegisterClubComponents();
        const char* source = std::getenv("POKER_SOURCE_DIR");
        engine::ui::LayoutLibrary::Instance().SetRoot(std::filesystem::path(source ? source : ".") /
                                                      "assets/layouts");
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto urls = std::make_shared<config::Urls>();
        urls->urls = {{"clubs", "https://old/"}, {"clubs", "https://pics/clubs/"}};
        configuration->urls = urls;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
        // Fresh user data without a club, so no membership is carried over from another test. It
        // also has to be present before InClub or a club reset is used, as both reach through it
        // without a check.
        DirectoryHolder::Instance()->userData = UseData{};
        UserInfo me;
        me.id = 1001;
        me.userName = "Guest 1001";
        PlayerHolder::Instance()->SetUserInfo(me);
    }

    // The client's club server, with the popups, pictures and posts recorded.
    ClubServer Server() {
        // Starts from the live server, so that requests still run through the connection to the
        // fake HTTP client, and replaces just the four outward effects with recorders.
        ClubServer server = LiveClubServer();
        // A window is recorded as its type name, followed by its first text if it has one: a
        // message becomes "ViewMessage: You could not leave the club", a plain window just
        // "ProClubManager". Further texts are dropped.
        server.popup = [this](WindowType type, std::vector<std::string> texts) {
            opened.push_back(std::string(WindowTypeName(type)) +
                             (texts.empty() ? "" : ": " + texts.front()));
        };
        server.closePopup = [this] { opened.push_back("close"); };
        server.picture = [this](const std::string& url, engine::Ref<GameObject>) {
            pictures.push_back(url);
        };
        server.post = [this](const std::string& kind, const std::string& name,
                             const std::string& picture) {
            posts.push_back(kind + " " + name + " " + picture);
        };
        return server;
    }

    template <class T>
    T& Open(const std::string& layout) {
        std::string error;
        auto doc = engine::ui::LayoutLibrary::Instance().Load(
            "CasinoTandrel/Layouts/PopUp/" + layout, &error);
        EXPECT_TRUE(doc) << error;
        GameObject* root = engine::ui::Instantiate(world, doc);
        T* screen = root->GetComponent<T>();
        // The recording server is put in before the frame runs, so what the screen does in that
        // frame, such as its first request or picture, already goes through it.
        screen->server = Server();
        Frame();
        return *screen;
    }

    // The last request whose URL holds `part`, that is not answered yet.
    engine::HttpRequestId PendingFor(const std::string& part) {
        // The sent list keeps answered requests too, so an entry counts only if its id is still
        // pending. The search runs from the newest back, which picks the latest of several
        // requests to one address. Without a match the test fails and gets 0, which Answer takes
        // as nothing to reply to.
        const auto pending = http.Pending();
        for (auto it = http.Sent().rbegin(); it != http.Sent().rend(); ++it)
            if (it->url.find(part) != std::string::npos &&
                std::find(pending.begin(), pending.end(), it->id) != pending.end())
                return it->id;
        ADD_FAILURE() << "no pending request to " << part;
        return 0;
    }
    void Answer(const std::string& part, const std::string& body) {
        const auto id = PendingFor(part);
        if (!id) return;
        // An empty body stands for a request that fails in transport, as opposed to a reply that
        // arrives and is refused or unreadable. The test tables use "" in this sense.
        if (body.empty())
            http.Fail(id, "Connection refused");
        else
            http.Reply(id, body);
        Frame();
        Frame();
    }
    // Counts answered and pending requests since the test began. It never goes down, so tests that
    // loop over cases compare it with an earlier reading or add up what the former cases sent.
    std::size_t SentTo(const std::string& part) const {
        return static_cast<std::size_t>(
            std::count_if(http.Sent().begin(), http.Sent().end(),
                          [&](const auto& s) { return s.url.find(part) != std::string::npos; }));
    }
    // Walks the path one child at a time: "a/b" looks for "a", then for "b" below it. On the last
    // part next is npos, and substr cuts the overlong length at the end of the text. A missing
    // object throws, which ends the test instead of handing out a null reference.
    static GameObject& At(GameObject& root, const std::string& path) {
        GameObject* object = &root;
        std::size_t from = 0;
        while (object && from <= path.size()) {
            const std::size_t next = path.find('/', from);
            object = object->FindChild(path.substr(from, next - from));
            if (next == std::string::npos) break;
            from = next + 1;
        }
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    static void InClub(const Club& club) { DirectoryHolder::Instance()->userData->club = club; }

    std::vector<std::string> opened;
    std::vector<std::string> pictures;
    std::vector<std::string> posts;
};

// ---- start page -------------------------------------------------------------------------------

TEST_F(ClubScreensTest, TheStartPageShowsTheClubOrTheWaysInAndItsButtonsOpenTheirWindows) {
    // The case without a club has to come first: InClub writes to the shared user data, and
    // nothing in the loop takes the club out again.
    for (bool member : {false, true}) {
        SCOPED_TRACE(member);
        opened.clear();
        pictures.clear();
        if (member) InClub(Aces());
        auto& page = Open<ClubStartPage>("ProClubManager_StartPage");
        EXPECT_EQ(page.inClubState->activeSelf(), member);
        EXPECT_EQ(page.withoutClubState->activeSelf(), !member);
        if (member) {
            EXPECT_EQ(page.clubName->text, engine::ui::EscapeRichText("Aces <b>High</b>"));
            EXPECT_EQ(pictures, std::vector<std::string>{"https://pics/clubs/256x256/badge1.png"});
        }
        page.OpenCreateClub();
        page.OpenFindClub();
        page.ShowProClubManager();
        EXPECT_EQ(opened, (std::vector<std::string>{"ProClubManager_CreateClub",
                                                    "ProClubManager_FindClub", "ProClubManager"}));
        world.Destroy(page.gameObject());
        Frame();
    }
}

TEST_F(ClubScreensTest, ALeaveFromTheStartPageEndsOnItsOwnReplyAndARefusalIsTold) {
    struct Case {
        const char* reply;  // "" : the request fails
        bool inClubAfter;
        std::vector<std::string> opened;
        std::size_t clubReads;
    };
    // Only a success takes the player out of the club, and it alone asks for the club again. A
    // refusal and an unreadable reply give the same message, while a failed transport leaves the
    // club and records no window at all.
    const Case cases[] = {
        {R"({"success":true})", false, {}, 1},
        {R"({"success":false})", true, {"ViewMessage: You could not leave the club"}, 0},
        {"<html>", true, {"ViewMessage: You could not leave the club"}, 0},
        {"", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        opened.clear();
        InClub(Aces());
        auto& page = Open<ClubStartPage>("ProClubManager_StartPage");
        const std::size_t readsBefore = SentTo("list=club");
        page.Leave();
        page.Leave();  // a second tap while the first is under way
        // The index of the case is the number of leaves sent by earlier cases. In the third case
        // the index is 2, so three are expected; a second tap that got through would make it four.
        EXPECT_EQ(SentTo("/clubs/11/leave"), 1u + static_cast<std::size_t>(&c - cases));
        // Another request's leave event does not end this one.
        connection->OnClubLeave.Raise(*connection, ConnectionManager::ClubResponse(true));
        EXPECT_TRUE(page.inClubState->activeSelf());
        Answer("/clubs/11/leave", c.reply);
        EXPECT_FALSE(page.Leaving());
        EXPECT_EQ(page.inClubState->activeSelf(), c.inClubAfter);
        EXPECT_EQ(page.withoutClubState->activeSelf(), !c.inClubAfter);
        EXPECT_EQ(opened, c.opened);
        // The read that follows a successful leave is only counted and never answered here, so the
        // page has to change its state on the leave's reply alone.
        EXPECT_EQ(SentTo("list=club") - readsBefore, c.clubReads);
        world.Destroy(page.gameObject());
        Frame();
    }
}

// ---- create club ------------------------------------------------------------------------------

TEST_F(ClubScreensTest, TheBadgePagesFollowThePictureCount) {
    struct Case {
        int pictures;
        int pageCount;
        std::size_t shownOnFirstPage;
    };
    // A panel holds four badges, and this count is of the pages after the first: 4 pictures give
    // 0, 5 give 1 and 9 give 2. The club list's carousel counts differently, with 2 for five
    // clubs.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{4, 0, 4}, Case{5, 1, 4}, Case{9, 2, 4}}) {
        SCOPED_TRACE(c.pictures);
        auto& window = Open<CreateClubWindow>("ProClubManager_CreateClub");
        std::string list;
        for (int i = 0; i < c.pictures; ++i)
            list += (i ? "," : "") + std::string("\"b") + std::to_string(i) + ".png\"";
        Answer("/clubs/images", R"({"success":true,"pics":[)" + list + "]}");
        EXPECT_EQ(window.carousel->pageCount(), c.pageCount);
        std::size_t shown = 0;
        for (const auto& slot : window.carousel->PanelAt(FramePosition::Center)->Slots())
            shown += slot->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shownOnFirstPage);
        if (c.pictures > 0) {
            EXPECT_EQ(pictures.front(), "https://pics/clubs/120x120/b0.png");
        }
        // Emptied for the next case, whose check of the first picture would otherwise read this
        // window's.
        pictures.clear();
        world.Destroy(window.gameObject());
        Frame();
    }
}

TEST_F(ClubScreensTest, ABadgeWhoseNameIsNotAPlainFileNameKeepsItsDefaultPicture) {
    auto& window = Open<CreateClubWindow>("ProClubManager_CreateClub");
    // Joined to the picture address, a name with a slash would point into another folder and one
    // with a question mark would start a query. Such names still take up their slots, so the panel
    // shows four badges, of which one can be chosen.
    Answer("/clubs/images", R"({"success":true,"pics":["b0.png","../x","a?b","a/b"]})");
    EXPECT_EQ(pictures, std::vector<std::string>{"https://pics/clubs/120x120/b0.png"});
    std::vector<std::string> badges;
    for (const auto& slot : window.carousel->PanelAt(FramePosition::Center)->Slots())
        if (const ClubBadge* badge = slot->GetComponentInChildren<ClubBadge>(true))
            badges.push_back(badge->pic);
    EXPECT_EQ(badges, (std::vector<std::string>{"b0.png", "", "", ""}))
        << "a badge without a plain name cannot be chosen";
}

TEST_F(ClubScreensTest, CreateChecksTheNameThenTheBadgeAndEveryPageMoveEmptiesTheChoice) {
    auto& window = Open<CreateClubWindow>("ProClubManager_CreateClub");
    Answer("/clubs/images", R"({"success":true,"pics":["a.png","b.png","c.png","d.png","e.png"]})");
    GameObject& root = window.gameObject();
    // The centre panel is looked up at each call, because a page move can put another panel in the
    // centre. A toggle kept from before the move could belong to a panel that is no longer shown.
    const auto badge = [&](int i) -> engine::ui::Toggle& {
        GameObject* centre = &window.carousel->PanelAt(FramePosition::Center)->gameObject();
        return *centre->FindChild("Slot" + std::to_string(i))->GetComponent<engine::ui::Toggle>();
    };
    const std::string noName = "ViewMessage: " + window.emptyNameErrMsg;
    const std::string noBadge = "ViewMessage: " + window.emptyClubErrMsg;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string pic;  // the choice after the step
        std::vector<std::string> opened;  // by a tap on create after the step
    };
    // The steps build on one another in one window, so their order matters. The first leaves the
    // name empty with a badge chosen, which shows that the name is checked. From the second on the
    // name stays, so only the badge can be at fault.
    const Step steps[] = {
        {"nothing typed, badge 1 on", [&] { badge(1).SetIsOn(true); }, "b.png", {noName}},
        {"a name", [&] { window.clubName->SetText("Night Owls"); }, "b.png", {}},
        {"badge 2 on", [&] { badge(2).SetIsOn(true); }, "c.png", {}},
        {"badge 2 off", [&] { badge(2).SetIsOn(false); }, "", {noBadge}},
        {"badge 0 on, then a page on", [&] {
             badge(0).SetIsOn(true);
             window.RightClick();
             // A page move takes several frames. The limit of 200 keeps a carousel that never
             // stops from hanging the test.
             for (int i = 0; i < 200 && window.carousel->isMoving(); ++i) Frame();
         }, "", {noBadge}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(window.clubPic(), step.pic);
        // An empty list means that create is not tapped. At these steps the name and the badge are
        // both valid, so a tap would send the request and close the window before the remaining
        // steps.
        if (step.opened.empty()) continue;
        opened.clear();
        window.createButton_OnClick();
        EXPECT_EQ(opened, step.opened);
    }
    EXPECT_EQ(SentTo("/clubs/create"), 0u);
    EXPECT_TRUE(At(root, "Panel").activeSelf());
    // On the second page, its one badge; create sends and closes at once.
    window.carousel->PanelAt(FramePosition::Center)->gameObject().FindChild("Slot0")
        ->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    // Five pictures fill the first page with a to d, which leaves e.png alone in the first slot of
    // the second.
    EXPECT_EQ(window.clubPic(), "e.png");
    opened.clear();
    window.createButton_OnClick();
    // The window closes although the request has no reply yet, so the outcome has to be told
    // without it.
    EXPECT_EQ(opened, std::vector<std::string>{"close"});
    ASSERT_EQ(SentTo("/clubs/create"), 1u);
    EXPECT_EQ(http.Sent().back().request.form,
              (engine::HttpFields{{"authToken", "account-token-1001"},
                                  {"name", "Night Owls"},
                                  {"pic", "e.png"}}));
}

TEST_F(ClubScreensTest, ACreateReplyOpensTheStartPageOnlyAfterItsOwnClubReadAndARefusalIsTold) {
    const std::string created =
        R"({"success":true,"club":{"id":"17","user_id":"1001","name":"Night Owls","pic":"e.png"}})";
    // The club reply has three meanings: a null pointer says that no read may be sent, an empty
    // text lets the read fail in transport, and any other text is the body of its answer.
    struct Case {
        const char* reply;
        const char* clubReply;  // nullptr: no re-read is asked for
        std::vector<std::string> opened;
        std::size_t posts;
    };
    const Case cases[] = {
        {R"({"success":true})", created.c_str(), {"ProClubManager_StartPage"}, 1},
        {R"({"success":true})", R"({"success":false})",
         {"ViewMessage: Your club could not be loaded. Please open the club page again"}, 0},
        {R"({"success":true})", "", {}, 0},
        {R"({"success":false})", nullptr, {"ViewMessage: The club could not be created"}, 0},
        {"not json", nullptr, {"ViewMessage: The club could not be created"}, 0},
        {"", nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " / " + (c.clubReply ? c.clubReply : "-"));
        // The first case's read stores a club for the player, so each case starts by taking it out
        // again.
        DirectoryHolder::Instance()->userData->club.reset();
        auto& window = Open<CreateClubWindow>("ProClubManager_CreateClub");
        Answer("/clubs/images", R"({"success":true,"pics":["a.png"]})");
        window.clubName->SetText("Night Owls");
        window.carousel->PanelAt(FramePosition::Center)->gameObject().FindChild("Slot0")
            ->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
        window.createButton_OnClick();
        world.Destroy(window.gameObject());  // the window has gone when the reply comes
        Frame();
        opened.clear();
        posts.clear();
        // Other requests' club events end nothing of this create.
        connection->SendGetUserDataEvent(RequestStatus::Done);
        // A successful join of some other request is the hardest event to ignore, since a create
        // that listened to it would take it for its own success.
        connection->OnJoinClub.Raise(*connection, ConnectionManager::ClubResponse(true));
        EXPECT_TRUE(opened.empty());
        const std::size_t reads = SentTo("list=club");
        Answer("/clubs/create", c.reply);
        EXPECT_EQ(SentTo("list=club") - reads, c.clubReply ? 1u : 0u);
        if (c.clubReply) Answer("list=club", c.clubReply);
        EXPECT_EQ(opened, c.opened);
        ASSERT_EQ(posts.size(), c.posts);
        if (c.posts) {
            // The badge chosen was a.png, but the club read answers with e.png. The post therefore
            // has to take its picture from the club that was read back, not from the window's
            // choice.
            EXPECT_EQ(posts[0], "club-create Night Owls https://pics/clubs/256x256/e.png");
        }
    }
}

// ---- find and join ----------------------------------------------------------------------------

TEST_F(ClubScreensTest, TheSearchIsSentOneLookAfterTheTypingWithTheTextOfThatMoment) {
    struct Key {
        double at;  // seconds after the window's start
        const char* text;
    };
    struct Sent {
        double at;
        std::string q;
        bool operator==(const Sent&) const = default;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<Sent> sent;  // after the first page's request
    };
    // The looks at the text come a second apart. With "a" at 0.5 and "ab" at 1.5, the look at 1
    // finds a change, so at 2 a search goes out with the text of that moment, "ab". The look at 2
    // also finds a change from "a", which sends "ab" once more at 3. A text typed and cleared
    // before the look at 1 is never noticed.
    const Case cases[] = {
        {"one letter", {{0.5, "a"}}, {{2, "a"}}},
        {"a second letter before the query", {{0.5, "a"}, {1.5, "ab"}}, {{2, "ab"}, {3, "ab"}}},
        {"typed and cleared between two looks", {{0.25, "a"}, {0.75, ""}}, {}},
        {"typed, then cleared later", {{0.5, "x"}, {2.5, ""}}, {{2, "x"}, {4, ""}}},
        {"the same text again", {{0.5, "a"}, {2.5, "a"}}, {{2, "a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& window = Open<JoinClubWindow>("ProClubManager_FindClub");
        const double start = world.clock().Time();
        // Each window opened asks for its first page, and the searches of earlier cases stay in
        // the list. The third case has index 2 and follows cases that sent 1 and 2 searches, so it
        // expects 1 + 2 + 3 = 6.
        ASSERT_EQ(SentTo("/clubs/?"), 1u + static_cast<std::size_t>(&c - cases) +
                                          [&] {
                                              std::size_t n = 0;
                                              for (const Case* p = cases; p < &c; ++p) n += p->sent.size();
                                              return n;
                                          }());
        std::vector<Sent> sent;
        std::size_t next = 0;
        // Starts behind the first page's request, so only what is sent from now on is taken for a
        // search.
        std::size_t seen = http.Sent().size();
        while (world.clock().Time() - start < 5.0) {
            const double now = world.clock().Time() - start;
            // Keys are typed before the frame runs, so the frame already sees them. The small
            // tolerance keeps a key whose time equals the clock's from slipping to the next frame
            // through rounding.
            while (next < c.keys.size() && c.keys[next].at <= now + 1e-9)
                window.search->SetText(c.keys[next++].text);
            // Steps of a quarter second can be held exactly in binary and fall on the whole
            // seconds at which the looks come, so send times can be compared almost exactly.
            Frame(0.25);
            for (; seen < http.Sent().size(); ++seen) {
                const std::string& url = http.Sent()[seen].url;
                if (url.find("/clubs/?") == std::string::npos) continue;
                // The search text is taken to be the last parameter, as everything behind "&q="
                // counts as text. An address without it is a search for the empty text.
                const std::size_t q = url.find("&q=");
                sent.push_back({world.clock().Time() - start,
                                q == std::string::npos ? "" : url.substr(q + 3)});
            }
        }
        EXPECT_EQ(sent.size(), c.sent.size());
        for (std::size_t i = 0; i < sent.size() && i < c.sent.size(); ++i) {
            EXPECT_NEAR(sent[i].at, c.sent[i].at, 1e-9) << i;
            EXPECT_EQ(sent[i].q, c.sent[i].q) << i;
        }
        world.Destroy(window.gameObject());
        Frame();
    }
}

TEST_F(ClubScreensTest, TheClubListPagesFromTheServerAndAJoinEndsOnItsOwnReply) {
    auto& window = Open<JoinClubWindow>("ProClubManager_FindClub");
    // Ids start at 20 on each page made here, so the first page has 20 to 23, and E, alone on the
    // second page, is 20 again. That is why tapping E sends a join for club 20.
    const auto page = [](int total, std::vector<std::string> names) {
        std::string list;
        for (std::size_t i = 0; i < names.size(); ++i)
            list += std::string(i ? "," : "") + R"({"id":")" + std::to_string(20 + i) +
                    R"(","name":")" + names[i] + R"(","users":"3","pic":"p.png"})";
        return R"({"success":true,"total":)" + std::to_string(total) +
               R"(,"perPage":4,"list":[)" + list + "]}";
    };
    const auto shown = [&] {
        std::vector<std::string> names;
        for (const auto& slot : window.carousel->PanelAt(FramePosition::Center)->Slots())
            if (slot->activeSelf())
                names.push_back(slot->GetComponent<ClubFrame>()->Name->text);
        return names;
    };
    Answer("/clubs/?", page(5, {"A<i>", "B", "C", "D"}));
    EXPECT_EQ(window.carousel->pageCount(), 2);
    EXPECT_EQ(shown(), (std::vector<std::string>{engine::ui::EscapeRichText("A<i>"), "B", "C", "D"}));
    EXPECT_EQ(window.carousel->PanelAt(FramePosition::Center)->Slots()[1]->GetComponent<ClubFrame>()
                  ->members->text, "3 members");
    window.LeftClick();  // page 1: nothing
    EXPECT_EQ(SentTo("/clubs/?"), 1u);
    // Five clubs at four a page make two pages. The second is requested only when the player moves
    // to it, so its reply has to be given before the carousel is run to rest.
    window.RightClick();
    Answer("page=2", page(5, {"E"}));
    for (int i = 0; i < 200 && window.carousel->isMoving(); ++i) Frame();
    EXPECT_EQ(shown(), std::vector<std::string>{"E"});
    window.RightClick();  // the last page: nothing
    EXPECT_EQ(SentTo("/clubs/?"), 2u);

    // A join: other joins' replies and another request's user-data event end nothing of it.
    window.carousel->PanelAt(FramePosition::Center)->Slots()[0]->GetComponent<ClubFrame>()->Click();
    // The tap names another club, 21, so the lock has to hold for the whole window and not just
    // for the club being joined.
    window.JoinSomeClub("21");  // a second tap while the join is under way
    EXPECT_EQ(SentTo("/join"), 1u);
    // Sent through the connection and not the window, so the reply is a real success for another
    // club. Neither it nor the user-data event may close the window or end the join of club 20.
    connection->JoinClub("99");
    Answer("/clubs/99/join", R"({"success":true})");
    connection->SendGetUserDataEvent(RequestStatus::Done);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(window.Joining());
    Answer("/clubs/20/join", R"({"success":false})");
    EXPECT_FALSE(window.Joining());
    EXPECT_EQ(opened, std::vector<std::string>{"ViewMessage: You could not join this club"});
    opened.clear();
    // A refusal has to release the lock, or this second try would send nothing and the answer
    // below would find no pending request.
    window.JoinSomeClub("20");
    Answer("/clubs/20/join", R"({"success":true})");
    // The join's success only starts a read of the club. The start page and the post follow that
    // read, and the post takes its name and picture from it.
    Answer("list=club", R"({"success":true,"club":{"id":"20","name":"E","pic":"p.png"}})");
    EXPECT_EQ(opened, std::vector<std::string>{"ProClubManager_StartPage"});
    EXPECT_EQ(posts, std::vector<std::string>{"club-join E https://pics/clubs/256x256/p.png"});
}

// The server's total gives the pages, the largest total and a negative one too.
TEST_F(ClubScreensTest, TheClubListsPagesFollowAnyTotalTheServerGives) {
    struct Case {
        int total;
        int perPage;
        int pages;
    };
    // Pages are rounded up, so 5 at 4 gives 2, and a negative total gives none. The largest int at
    // 4 a page is 536870911.75, hence 536870912; adding 3 to the total before dividing would
    // overflow. The smallest int is written as a subtraction because 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {0, 4, 0}, {4, 4, 1}, {5, 4, 2}, {-7, 4, 0},
        {2147483647, 4, 536870912}, {2147483647, 1, 2147483647}, {-2147483647 - 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " at " + std::to_string(c.perPage));
        auto& window = Open<JoinClubWindow>("ProClubManager_FindClub");
        Answer("/clubs/?", R"({"success":true,"total":)" + std::to_string(c.total) +
                               R"(,"perPage":)" + std::to_string(c.perPage) + R"(,"list":[]})");
        EXPECT_EQ(window.carousel->pageCount(), c.pages);
        world.Destroy(window.gameObject());
        Frame();
    }
}

// ---- manager ----------------------------------------------------------------------------------

TEST_F(ClubScreensTest, AMembersRoleGoesOwnThenCreatorThenLeader) {
    using clubs::Role;
    struct Case {
        const char* member;
        const char* creator;
        const char* leader;
        Role role;
    };
    // The first match wins: the player's own id comes before the creator's, and that before the
    // leader's, even when all three are equal. Empty ids match nothing, so a member without an id
    // is a plain member although creator and leader are empty as well.
    const Case cases[] = {
        {"1001", "1001", "1001", Role::Own},  {"7", "7", "7", Role::Creator},
        {"7", "8", "7", Role::Leader},        {"7", "8", "9", Role::Member},
        {"7", "", "", Role::Member},          {"", "", "", Role::Member},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clubs::MemberRole(c.member, "1001", c.creator, c.leader), c.role)
            << c.member << " " << c.creator << " " << c.leader;
}

// Balances come with cents ("180000.25"); the frame shows the short form of the whole chips,
// as it does for a balance without them.
TEST_F(ClubScreensTest, AMembersBalanceShowsInTheShortFormOfHisWholeChips) {
    Helper formatter;
    // The unit is chosen by the number of thousands groups: 999 takes the blank, 250000 the K and
    // 1234567 the M. Cents are cut off and not rounded, so 999.99 stays 999 and does not become
    // 1K.
    formatter.convertDataKeys = {" ", "K", "M", "B"};
    struct Case {
        const char* balance;
        const char* shown;
    };
    const Case cases[] = {
        {"250000", "250K"}, {"180000.25", "180K"},    {"1500.5", "1,5K"},   {"999.99", "999 "},
        {"0.75", "0 "},     {"1234567.89", "1,234M"}, {"-1500.75", "1,5K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clubs::MemberBalance(formatter, Decimal::Parse(c.balance)), c.shown) << c.balance;
}

TEST_F(ClubScreensTest, SelectingATabSetsTheDepthsAndShowsItsContentAlone) {
    struct Case {
        std::size_t tapped;
        std::vector<float> depths;
    };
    // Tab i lies at depth 2i, negative up to and including the tapped tab and positive after it.
    // With tab 1 of three tapped that gives 0, -2 and 4; the first tab stays at 0 in each case.
    for (const Case& c : {Case{1, {0, -2, 4}}, Case{0, {0, 2, 4}}, Case{2, {0, -2, -4}}})
        EXPECT_EQ(clubs::TabDepths(3, c.tapped), c.depths) << c.tapped;

    InClub(Aces());
    auto& manager = Open<ProClubManagerController>("ProClubManager");
    ASSERT_EQ(manager.buttons.size(), 3u);
    const auto shownContent = [&] {
        std::string shown;
        for (const auto& tab : manager.buttons)
            shown += tab->data->activeSelf() ? "1" : "0";
        return shown;
    };
    EXPECT_EQ(shownContent(), "100");
    // The second tap on tab 1 shows that tapping the selected tab leaves it selected. The step
    // from 2 to 0 then shows that a tab can be reached from one that is not its neighbour.
    for (std::size_t tapped : {1u, 1u, 2u, 0u}) {
        manager.buttons[tapped]->Click();
        Frame();
        // Three zeros with the tapped place set to 1: tab 2 expects "001", so exactly one content
        // may be shown.
        EXPECT_EQ(shownContent(), std::string(3, '0').replace(tapped, 1, "1")) << tapped;
        std::vector<float> depths;
        for (const auto& tab : manager.buttons) depths.push_back(tab->depth);
        EXPECT_EQ(depths, clubs::TabDepths(3, tapped));
        EXPECT_TRUE(manager.buttons[tapped]->activState->activeSelf());
        EXPECT_FALSE(manager.buttons[tapped]->startState->activeSelf());
        // The selected tab is drawn over the others.
        EXPECT_EQ(&manager.buttons[tapped]->gameObject(),
                  manager.buttons[tapped]->gameObject().parent()->children().back());
    }
}

TEST_F(ClubScreensTest, TheManagerShowsTheDetailsAndColoursTheMembersByRole) {
    InClub(Aces());
    auto& manager = Open<ProClubManagerController>("ProClubManager");
    Answer("/clubs/11/info",
           R"({"success":true,"info":{"id":"11","user_id":"2001","name":"Aces <b>High</b>",)"
           R"("users":"5","rank":"3","bonus":"5%","respect":"1200","multiplier":"1.5","pic":"badge1.png"}})");
    const std::string escaped = engine::ui::EscapeRichText("Aces <b>High</b>");
    EXPECT_EQ(manager.details->header->text, escaped);
    EXPECT_EQ(manager.leave->clubName->text, escaped);
    EXPECT_EQ(manager.details->clubMembers->text, "5");
    EXPECT_EQ(manager.details->multiplier->text, "1.5");
    EXPECT_EQ(pictures.back(), "https://pics/clubs/120x120/badge1.png");

    manager.buttons[1]->Click();  // the members tab: its list asks for page 1 when first shown
    Frame();
    const auto person = [](const char* id, const char* name) {
        return std::string(R"({"id":")") + id + R"(","name":")" + name +
               R"(","level":"4","photo":"https://pics/p.png","balance":1500})";
    };
    // The four people cover the four roles: 2001 is the creator known from the club, 2002 the
    // leader named in this very reply, 1001 the signed-in player and 2004 none of these.
    Answer("/clubs/11/people", R"({"success":true,"total":5,"perPage":4,"leader":{"id":"2002"},"people":[)" +
                                   person("2001", "Maria") + "," + person("2002", "Tom") + "," +
                                   person("1001", "Me") + "," + person("2004", "<b>Ivo</b>") + "]}");
    auto* list = manager.gameObject().GetComponentInChildren<ProClubViewMembers>();
    ASSERT_TRUE(list);
    // This carousel, like the badges' one, counts the pages after the first, so five members at
    // four a page give 1 and one move to the right is possible.
    EXPECT_EQ(list->carousel->pageCount(), 1);
    const auto colours = [&] {
        std::vector<std::string> out;
        for (const auto& slot : list->carousel->PanelAt(FramePosition::Center)->Slots()) {
            if (!slot->activeSelf()) continue;
            auto* frame = slot->GetComponent<ClubMemberFrame>();
            std::string shown;
            // The names of all lit backgrounds are joined, so a frame that left a former colour on
            // would read "red+blue" and fail instead of passing on the first match.
            for (auto [bg, name] : {std::pair{frame->redBg, "red"}, {frame->bluBg, "blue"},
                                    {frame->greenBg, "green"}, {frame->yellowBg, "yellow"}})
                if (bg->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
            out.push_back(frame->memberName->text + " " + shown);
        }
        return out;
    };
    EXPECT_EQ(colours(), (std::vector<std::string>{"Maria blue", "Tom green", "Me red",
                                                   engine::ui::EscapeRichText("<b>Ivo</b>") + " yellow"}));
    list->RightClick();
    // The second page's reply names no leader, and its one member is neither the creator nor the
    // player, so her frame has to be yellow although its slot may have had another colour before.
    Answer("page=2", R"({"success":true,"total":5,"perPage":4,"people":[)" + person("2005", "Sara") + "]}");
    for (int i = 0; i < 200 && list->carousel->isMoving(); ++i) Frame();
    EXPECT_EQ(colours(), std::vector<std::string>{"Sara yellow"});
}

TEST_F(ClubScreensTest, ALeaveFromTheManagerOpensAFreshStartPageOrTellsTheRefusal) {
    struct Case {
        const char* reply;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {R"({"success":true})", {"ProClubManager_StartPage"}},
        {R"({"success":false})", {"ViewMessage: You could not leave the club"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        opened.clear();
        InClub(Aces());
        auto& manager = Open<ProClubManagerController>("ProClubManager");
        manager.Leave();
        Answer("/clubs/11/leave", c.reply);
        // Only a successful leave sends a club read, and the start page opens after its answer. In
        // the refused case there is no such request, and trying to answer one would fail the test.
        if (c.opened.front() == "ProClubManager_StartPage")
            Answer("list=club", R"({"success":true,"club":null})");
        EXPECT_EQ(opened, c.opened);
        // The stored club has to agree with the window shown: gone after a successful leave,
        // untouched after a refusal.
        EXPECT_EQ(DirectoryHolder::Instance()->userData->club.has_value(),
                  c.opened.front() != "ProClubManager_StartPage");
        world.Destroy(manager.gameObject());
        Frame();
    }
}

}  // namespace
