/*
 * Checks how layouts are turned into objects: a kind becomes a path under the folder of the skin
 * in use, the path gives a document, and GetPopUp or GetRoot builds a new object from it. Load and
 * LoadAsync stop at the document and leave the world unchanged. A missing layout gives null and an
 * error line, or no callback when loading asynchronously.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"
#include "ui/ResourcesLoader.h"

namespace popups_test {
namespace {

using ResourcesLoaderTest = PopupFixture;

// The result is dereferenced unchecked, so the provider must already hold a loader when a test
// calls this.
ResourcesLoader& Loader() {
    return *Provider::Instance()->ResourcesLoader();
}

TEST_F(ResourcesLoaderTest, APopupComesFromThePopupFolderOfTheSkinInUseNamedAfterItsKind) {
    EXPECT_EQ(Loader().skin, GameSkinType::CasinoTandrel);
    EXPECT_EQ(Loader().PathOf(Loader().popUp, WindowType::DailyBonus),
              "CasinoTandrel/Layouts/PopUp/DailyBonus");
    engine::GameObject* popUp = Loader().GetPopUp(WindowType::DailyBonus);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->name(), "DailyBonus");
    // The marker child tells which folder the layout came from; screen roots carry FromRoot
    // instead.
    EXPECT_NE(popUp->FindChild("FromPopUp"), nullptr);
    // The object is handed over active and without a parent, so placing it is left to the caller.
    EXPECT_EQ(popUp->parent(), nullptr);
    EXPECT_TRUE(popUp->activeSelf());
}

TEST_F(ResourcesLoaderTest, AScreenRootComesFromTheRootFolder) {
    engine::GameObject* loader = Loader().GetRoot(WindowType::RequestLoader);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->name(), "RequestLoader");
    EXPECT_NE(loader->FindChild("FromRoot"), nullptr);
}

TEST_F(ResourcesLoaderTest, TwoCallsMakeTwoObjectsOfTheSameName) {
    engine::GameObject* first = Loader().GetPopUp(WindowType::Leaderboard);
    engine::GameObject* second = Loader().GetPopUp(WindowType::Leaderboard);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), second->name());
    // Destroying one object must not touch the other: nothing built is shared between two calls.
    world.DestroyImmediate(*first);
    EXPECT_TRUE(second->activeInHierarchy());
}

TEST_F(ResourcesLoaderTest, AKindWithoutLayoutGivesNoneAndALogLine) {
    std::vector<std::string> errors;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel level, const std::string&, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    std::filesystem::remove(engine::ui::LayoutLibrary::Instance().root() /
                            "CasinoTandrel/Layouts/PopUp/Jackpot.json");
    const std::size_t objects = world.ObjectCount();
    EXPECT_EQ(Loader().GetPopUp(WindowType::Jackpot), nullptr);
    // A value outside the known kinds has to fail in the same way as a missing layout.
    EXPECT_EQ(Loader().GetPopUp(static_cast<WindowType>(99)), nullptr);
    EXPECT_EQ(Loader().Load("CasinoTandrel/Layouts/PopUp/../../secrets"), nullptr);
    // A failed call must not leave a half-built object in the world.
    EXPECT_EQ(world.ObjectCount(), objects);
    // The sink writes to the local errors list by reference, so it has to be removed before that
    // list goes out of scope.
    engine::Log::RemoveSink(sink);
    // At least one error line for each of the three failed calls; the first must name the path
    // that was looked for.
    ASSERT_GE(errors.size(), 3u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("CasinoTandrel/Layouts/PopUp/Jackpot"));
}

TEST_F(ResourcesLoaderTest, LoadGivesTheDocumentWithoutBuildingIt) {
    const std::size_t objects = world.ObjectCount();
    auto document = Loader().Load("CasinoTandrel/Layouts/PopUp/News");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->rootName(), "News");
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(ResourcesLoaderTest, LoadAsyncHandsOnTheDocumentLaterAndNothingForAMissingPath) {
    std::vector<std::string> loaded;
    // Uses the document without a null check, which works because a missing path leads to no call
    // at all. Code waiting for an answer cannot count on one.
    auto remember = [&](std::shared_ptr<const engine::ui::LayoutDocument> document) {
        loaded.push_back(document->rootName());
    };
    const std::size_t objects = world.ObjectCount();
    Loader().LoadAsync("CasinoTandrel/Layouts/PopUp/News", remember);
    Loader().LoadAsync("CasinoTandrel/Layouts/PopUp/NoSuchKind", remember);
    EXPECT_THAT(loaded, ::testing::IsEmpty()) << "nothing is handed on while it is asked for";
    Frames(2);
    EXPECT_THAT(loaded, ::testing::ElementsAre("News"));
    EXPECT_EQ(world.ObjectCount(), objects) << "loaded, not built";
}

}  // namespace
}  // namespace popups_test
