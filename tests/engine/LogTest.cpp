/*
 * Checks what a log line holds once it leaves the logger: its masked text, the place of the call
 * that wrote it and its form on the console. Most checks read lines through a sink added for the
 * test, while the console line is read from the captured error stream. The log is shared by the
 * whole program, so each test that adds a sink or turns the console off undoes that before it
 * ends.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

TEST(LogTest, MasksSecretsAndTokenFieldsAndLeavesMarkupAsItIs) {
    std::vector<std::string> lines;
    int sink = engine::Log::AddSink(
        [&](engine::LogLevel, const std::string&, const std::string& l) { lines.push_back(l); });
    engine::Log::SetConsoleEnabled(false);
    // Two ways of masking meet in the next line: a registered value is hidden wherever it stands,
    // and authToken is hidden for its field name, up to the next &. The second line has a JSON
    // password, which no one registered; its name field stays readable.
    engine::Log::AddSecret("s3cr3t-value");
    engine::Log::Info(
        "[A][B] <color=red>url</color> ws://h/sockets?authToken=abc123&x=1 s3cr3t-value");
    engine::Log::Info(R"([A][B] {"password":"hunter22","name":"bob"})");
    engine::Log::ForgetSecret("s3cr3t-value");
    // The sink writes to a vector local to this test, so it must be removed before the vector goes
    // away.
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "[A][B] <color=red>url</color> ws://h/sockets?authToken=***&x=1 ***");
    EXPECT_EQ(lines[1], R"([A][B] {"password":"***","name":"bob"})");
}

}  // namespace

namespace {

struct PlaceCase {
    const char* function;
    const char* place;
};

TEST(LogPlaceTest, ShortensTheCompilersFunctionNameToClassAndMethodOrFileAndFunction) {
    const char* const file = "/src/net/SocketIOManager.cpp";
    // The last two name parts are kept, so Outer::Inner::Step gives Inner::Step. Return types,
    // arguments, template parameters and lambda or coroutine suffixes are dropped. The operators
    // are there because their own brackets and < could be taken for arguments or templates.
    // Without a class, the file name stands in front; without a usable function name, it stands
    // alone.
    const PlaceCase cases[] = {
        {"void SocketIOManager::SendFakeMessage()", "SocketIOManager::SendFakeMessage"},
        {"void engine::ws::WebSocketClient::Pump(int) const", "WebSocketClient::Pump"},
        {"static T engine::ws::Client::Get(T) [with T = int]", "Client::Get"},
        {"std::map<int, std::string> Table::Seats(const std::vector<int>&)", "Table::Seats"},
        {"void Singleton<T, Base>::Awake() [with T = PlayerHolder; Base = engine::Component]",
         "Singleton::Awake"},
        {"engine::ws::Client::Pump(int) const::<lambda()>", "Client::Pump"},
        {"void A::Run(A::Run(int)::_ZN1A3RunEi.Frame*)", "A::Run"},
        {"bool Seat::operator==(const Seat&) const", "Seat::operator=="},
        {"void Seat::operator()(int)", "Seat::operator()"},
        {"bool Seat::operator<(const Seat&) const", "Seat::operator<"},
        {"Seat::~Seat()", "Seat::~Seat"},
        {"void Outer::Inner::Step()", "Inner::Step"},
        {"void {anonymous}::Bus(const std::function<void()>&)", "SocketIOManager.cpp:Bus"},
        {"void (anonymous namespace)::Bus()", "SocketIOManager.cpp:Bus"},
        {"int main()", "SocketIOManager.cpp:main"},
        {"Pump", "SocketIOManager.cpp:Pump"},
        {"<lambda()>", "SocketIOManager.cpp"},
        {"", "SocketIOManager.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(engine::ShortPlace(c.function, file), c.place);
    }
    // A path without a slash is used whole.
    EXPECT_EQ(engine::ShortPlace("int main()", "main.cpp"), "main.cpp:main");
}

struct Reporter {
    // The place expected below is this method and not the test that calls it, since the call to
    // the log stands here.
    void Report(engine::LogLevel level) { engine::Log::Write(level, "reported"); }
    void ReportShortened() { engine::Log::WriteShortened(engine::LogLevel::Info, "0123456789", 4); }
};

TEST(LogPlaceTest, EachLineCarriesThePlaceOfTheCallThatWroteIt) {
    std::vector<std::pair<std::string, std::string>> lines;
    int sink =
        engine::Log::AddSink([&](engine::LogLevel, const std::string& place,
                                 const std::string& line) { lines.emplace_back(place, line); });
    engine::Log::SetConsoleEnabled(false);
    Reporter reporter;
    reporter.Report(engine::LogLevel::Warning);
    reporter.ReportShortened();
    engine::Log::Error("direct");
    engine::Log::RemoveSink(sink);
    engine::Log::SetConsoleEnabled(true);
#ifdef __cpp_lib_source_location
    // With source location support the full function name is known and gives class and method. The
    // test body's class is the one that gtest builds from the suite and test names.
    const std::string report = "Reporter::Report";
    const std::string shortened = "Reporter::ReportShortened";
    const std::string direct =
        "LogPlaceTest_EachLineCarriesThePlaceOfTheCallThatWroteIt_Test::TestBody";
#else  // the compiler's bare function name
    // A bare name has no class to show, so the file name takes its place.
    const std::string report = "LogTest.cpp:Report";
    const std::string shortened = "LogTest.cpp:ReportShortened";
    const std::string direct = "LogTest.cpp:TestBody";
#endif
    using Line = std::pair<std::string, std::string>;
    // The shortened line keeps the first 4 characters of "0123456789" and adds the full length, 10
    // bytes.
    EXPECT_EQ(lines,
              (std::vector<Line>{
                  {report, "reported"}, {shortened, "0123... (10 bytes)"}, {direct, "direct"}}));
}

TEST(LogPlaceTest, TheConsoleLineStartsWithTheLevelAndThePlace) {
    // The capture has to begin before the write. The console is on here because the tests before
    // this one turned it back on.
    testing::internal::CaptureStderr();
    Reporter().Report(engine::LogLevel::Error);
    const std::string written = testing::internal::GetCapturedStderr();
#ifdef __cpp_lib_source_location
    EXPECT_EQ(written, "E [Reporter::Report] reported\n");
#else
    EXPECT_EQ(written, "E [LogTest.cpp:Report] reported\n");
#endif
}

}  // namespace
