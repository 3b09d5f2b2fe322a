#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "engine/log/Log.h"
#include "engine/ui/Layout.h"

namespace popups_test {
namespace {

// Every layout the app ships: it reads, builds and wires, names a window kind in its own folder,
// and mentions no sprite, type, field or object that does not exist (those log a line).
TEST(LayoutDocumentsTest, EveryShippedLayoutBuildsWithoutAComplaint) {
    RegisterTestComponents();
    const ShippedAssets assets;
    auto& library = engine::ui::LayoutLibrary::Instance();

    std::vector<std::string> complaints;
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel level, const std::string&, const std::string& line) {
            if (level != engine::LogLevel::Info) complaints.push_back(line);
        });
    const std::vector<std::string> paths = library.AllPaths();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        auto document = library.Load(path, &error);
        ASSERT_TRUE(document) << error;
        EXPECT_EQ(engine::ui::Verify(document), "");

        const std::filesystem::path file(path);
        const std::string kind = file.filename().string();
        EXPECT_EQ(document->rootName(), kind);
        const std::string folder = file.parent_path().string();
        // Parts/ holds pieces that scenes build themselves (the picture spinner); every other
        // layout is a window kind in its own folder.
        if (folder == "CasinoTandrel/Layouts/Parts") continue;
        EXPECT_TRUE(WindowTypeFromName(kind)) << kind << " is not a window kind";
        EXPECT_TRUE(folder == "CasinoTandrel/Layouts/PopUp" ||
                    folder == "CasinoTandrel/Layouts/Root")
            << folder;
    }
    engine::Log::RemoveSink(sink);
    EXPECT_THAT(complaints, ::testing::IsEmpty());
    EXPECT_THAT(paths, ::testing::Contains("CasinoTandrel/Layouts/PopUp/ViewMessage"));
    EXPECT_THAT(paths, ::testing::Contains("CasinoTandrel/Layouts/Root/RequestLoader"));
}

}  // namespace
}  // namespace popups_test
