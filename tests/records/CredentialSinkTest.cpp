/*
 * Reads login replies with a credential sink installed and compares the values it received with an
 * expected list, which fixes both what is reported and in which order. The sink is set for the
 * whole process, so each test installs it on an empty list and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/json/JsonReader.h"
#include "data/records/CredentialSink.h"
#include "data/records/LoginSocket.h"
#include "data/records/User.h"
#include "data/records/UserInfo.h"

namespace {

// The list lives outside the fixture because the sink's lambda captures nothing.
std::vector<std::string>& Reported() {
    static std::vector<std::string> values;
    return values;
}

class CredentialSinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Reported().clear();
        SetCredentialSink([](std::string_view value) { Reported().emplace_back(value); });
    }
    // Without this, reads in later tests would go on adding to the list.
    void TearDown() override { SetCredentialSink(nullptr); }

    template <class T>
    static void Read(const std::string& text) {
        ASSERT_TRUE(core::json::Read<T>(text)) << text;
    }
};

TEST_F(CredentialSinkTest, EveryCredentialOfAReplyIsReportedAsItIsRead) {
    Read<User>(R"({"success":true,"userId":7,"authToken":"acc-1","serverLogin":"login-7",)"
               R"("serverPass":"pass-7","serverId":2,"xref":"xref-7","xsig":"xsig-7"})");
    // The server login is part of the reply but is not reported.
    EXPECT_EQ(Reported(), (std::vector<std::string>{"acc-1", "pass-7", "xref-7", "xsig-7"}));

    Reported().clear();
    Read<PokerUser>(R"({"userId":5,"authToken":"game-5"})");
    Read<LoginSocket>(R"({"gameType":"QZ_POKER","userId":"5","authToken":"game-6"})");
    Read<UserInfo>(R"({"userName":"Ann","id":5,"authToken":"info-5","balance":10})");
    EXPECT_EQ(Reported(), (std::vector<std::string>{"game-5", "game-6", "info-5"}));
}

TEST_F(CredentialSinkTest, AbsentCredentialsReportNothing) {
    Read<User>(R"({"success":false,"cause":"banned"})");
    Read<LoginSocket>(R"({"gameType":"QZ_POKER"})");
    EXPECT_TRUE(Reported().empty());
}

}  // namespace
