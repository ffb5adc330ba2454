// The bulletin store: the reply it reads, the marks it keeps per user and
// per run, and its request against the fake game server.
#include "Classes/gameevent/CRoundEventMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/notice/CSystemADMgr.h"
#include "extensions/network/GXHttpClient.h"
#include "extensions/network/GXHttpTransport.h"
#include "extensions/network/GXTransportPolicy.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "tests/Classes/network/GameNetworkFixture.h"
#include "tests/support/NestedXml.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using gxtest::FakeRoute;

// A file that cannot be opened gives an empty string.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The store's singleton on a fresh writable folder, a user signed in.
class BulletinStoreTest : public gxtest::GameNetworkTest {
protected:
    // The user comes from the base's CNetUser, so the base is set up first. The writable root is
    // set before the store is made, so its marks file lies in this test's folder.
    void SetUp() override
    {
        GameNetworkTest::SetUp();
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        Singleton<CNetUser>::s_instance->SetUserID("10042");
        Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    }
    // The store goes before the root is reset and before the base counts the live objects.
    void TearDown() override
    {
        delete Singleton<CSystemADMgr>::s_instance;
        Singleton<CSystemADMgr>::s_instance = nullptr;
        gx::GXFileUtilsIOS::setWritableRoot("");
        GameNetworkTest::TearDown();
    }

    // Looks the singleton up at each call, so it follows the tests that delete the store and make
    // a new one.
    CSystemADMgr& store() { return *Singleton<CSystemADMgr>::s_instance; }
    // Hands the fixture's text straight to the reader, without a request.
    bool read(const std::string& fixture)
    {
        const std::string text = gxtest::networkFixture(fixture);
        return store().ReadNoticeReply(text.data(), text.size());
    }
    std::vector<int> ids()
    {
        std::vector<int> list;
        for (int i = 0; i < store().GetNoticeCount(); ++i) {
            ADData data;
            store().GetNotice(i, data);
            list.push_back(data.m_id);
        }
        return list;
    }
    std::string marksFile() const { return m_writable.file(CSystemADMgr::kMarksFile); }
    // Loads the bulletins from the route and waits for the reply.
    void loadFrom(const FakeRoute& route)
    {
        m_server.addRoute(route);
        m_servers->setNoticeListUrl(m_server.baseURL() + route.path);
        // Earlier loads of the same test are counted too, so the wait is for one request more than
        // before.
        const size_t before = m_server.requestCount();
        store().LoadNotice();
        ASSERT_TRUE(m_server.waitForRequests(before + 1, 10));
        ASSERT_TRUE(settle());
    }

    gxtest::TempDir m_writable;
};

TEST_F(BulletinStoreTest, AReplyGivesTheBulletinsInIdOrderAndTheServerTime)
{
    ASSERT_TRUE(read("notices.xml"));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store().GetLastServerTime(), 1000);
    ADData war;
    store().GetNotice(1, war);
    EXPECT_EQ(war.m_type, ADData::kCountryWar);
    EXPECT_EQ(war.m_beginTime, 999);
    EXPECT_EQ(war.m_endTime, 1001);
    EXPECT_EQ(war.m_content, "War at eight");

    // A position outside 0 to 2 leaves the caller's data alone: the content set here stays and the
    // id remains at its default of -1. Position 3 is the first past the end.
    ADData untouched;
    untouched.m_content = "kept";
    for (int position : {-1, 3, 1000}) {
        store().GetNotice(position, untouched);
        EXPECT_EQ(untouched.m_id, -1) << position;
        EXPECT_EQ(untouched.m_content, "kept") << position;
    }
}

TEST_F(BulletinStoreTest, NumbersAreDecimalAndClampedAndMissingFieldsTakeTheDefaults)
{
    ASSERT_TRUE(read("notices_odd.xml"));
    ASSERT_EQ(store().GetNoticeCount(), 2);
    // A number too large for an int becomes the largest int and does not wrap round.
    EXPECT_EQ(store().GetLastServerTime(), 2147483647);
    ADData noId;
    store().GetNotice(0, noId);
    EXPECT_EQ(noId.m_id, -1) << "no id reads as no bulletin";
    EXPECT_EQ(noId.m_content, "no id");
    ADData odd;
    store().GetNotice(1, odd);
    EXPECT_EQ(odd.m_id, 7);
    // The smallest int, written as a difference because 2147483648 does not fit an int literal.
    EXPECT_EQ(odd.m_beginTime, -2147483647 - 1);
    EXPECT_EQ(odd.m_endTime, 12);
    EXPECT_EQ(odd.m_content, "");
}

// The reader takes a reply whole or not at all: broken XML, a missing root or a refusing code
// leaves both the three bulletins and the server time of 1000 in place.
TEST_F(BulletinStoreTest, ARefusedReplyChangesNothing)
{
    ASSERT_TRUE(read("notices.xml"));
    for (const char* fixture : {"malformed.xml", "truncated.xml", "notices_rootless.xml", "code101.xml"}) {
        EXPECT_FALSE(read(fixture)) << fixture;
        EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3})) << fixture;
        EXPECT_EQ(store().GetLastServerTime(), 1000) << fixture;
    }
    EXPECT_FALSE(store().ReadNoticeReply(nullptr, 0));
    EXPECT_FALSE(store().ReadNoticeReply("", 0));
}

TEST_F(BulletinStoreTest, TheRequestGetsTheConfiguredURLAndAGoodReplyReplacesTheList)
{
    loadFrom(FakeRoute("/notice/list", FakeRoute::kAnyCmd, "notices.xml"));
    // The bulletins are fetched with a plain GET from the configured URL, unlike the message
    // lists, which are posted with a Cmd.
    const gxtest::RecordedRequest request = m_server.requests().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/notice/list");
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store().GetLastServerTime(), 1000);
}

TEST_F(BulletinStoreTest, AFailedOrRefusedRequestChangesNothingAndOpensNoDialog)
{
    ASSERT_TRUE(read("notices.xml"));
    // The 500 and the cut-off body serve another file than the one already read, so that taking
    // them could show in the list.
    const FakeRoute routes[] = {
        FakeRoute("/notice/500", FakeRoute::kAnyCmd, "notices_level5.xml", 500),
        FakeRoute("/notice/malformed", FakeRoute::kAnyCmd, "malformed.xml"),
        FakeRoute("/notice/code", FakeRoute::kAnyCmd, "code101.xml"),
        FakeRoute("/notice/short", FakeRoute::kAnyCmd, "notices_level5.xml", 200, 0, FakeRoute::Fault::ShortBody),
    };
    for (const FakeRoute& route : routes) {
        loadFrom(route);
        EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3})) << route.path;
        EXPECT_EQ(store().GetLastServerTime(), 1000) << route.path;
    }
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr) << "no time-out event";
}

TEST_F(BulletinStoreTest, BulletinsFromPlainHttpElsewhereAreNotAskedForDirectOrRedirected)
{
    // A name that is not this machine's, resolved to the fake server.
    const std::string port = std::to_string(m_server.port());
    // Maps the made-up host name to this machine, so a request sent by mistake would reach the
    // fake server and be counted.
    setenv(gx::extension::kResolveVariable, ("news.velmora.test:" + port + ":127.0.0.1").c_str(), 1);
    // A value left in the environment of the test run could otherwise permit plain HTTP and defeat
    // the test.
    unsetenv(gx::extension::kAllowPlainHttpVariable);
    gx::extension::GXHttpClient::destroyInstance();  // the client reads the setting when it is made
    ASSERT_TRUE(read("notices.xml"));
    const std::string elsewhere = "http://news.velmora.test:" + port + "/notice/list";
    m_server.addRoute(FakeRoute("/notice/list", FakeRoute::kAnyCmd, "notices_level5.xml"));
    m_server.addRoute(FakeRoute("/notice/moved", FakeRoute::kAnyCmd, "", 307, 0, FakeRoute::Fault::None, elsewhere));
    // The direct URL is refused before anything is sent, hence 0 requests. The redirect comes from
    // this machine, which may be asked, so the server sees that 1 request, but the client does not
    // follow it to the other host.
    const struct {
        std::string url;
        const char* said;
        size_t asked;
    } cases[] = {
        {elsewhere, "not sending the request to news.velmora.test", 0},
        {m_server.baseURL() + "/notice/moved", "not sending the redirected request to news.velmora.test", 1},
    };
    for (const auto& c : cases) {
        m_server.clearRequests();
        m_servers->setNoticeListUrl(c.url);
        testing::internal::CaptureStdout();
        store().LoadNotice();
        // The result is kept and checked only after the capture has ended, so a failure does not
        // leave the output captured.
        const bool settled = settle();
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(settled) << c.url;
        // Comparing the whole output also shows that the refusal is logged once and nothing else
        // is printed.
        EXPECT_EQ(log, std::string("GX: ") + c.said + ": only https or this machine may receive it\n") << c.url;
        EXPECT_EQ(m_server.requestCount(), c.asked) << c.url;
        EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3})) << c.url;
    }
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr);
    // The variable belongs to the process, and the clients of later tests would read it as well.
    unsetenv(gx::extension::kResolveVariable);
}

TEST_F(BulletinStoreTest, ATimedOutRequestChangesNothing)
{
    ASSERT_TRUE(read("notices.xml"));
    // With the fixture's read time-out of 5 the delayed reply would still arrive; with 1 the
    // request gives up first.
    gx::extension::GXHttpClient::getInstance()->setTimeoutForRead(1);
    loadFrom(FakeRoute("/notice/slow", FakeRoute::kAnyCmd, "notices_level5.xml", 200, 3000));
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Singleton<CRoundEventMgr>::s_instance->TopMsg(), nullptr);
}

// The fixture configures no bulletin URL, and LoadNotice then returns without using the client.
TEST_F(BulletinStoreTest, WithoutAConfiguredURLNothingIsSent)
{
    store().LoadNotice();
    EXPECT_TRUE(settle());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

// The store is replaced while its request is open. The reply must reach neither the deleted store
// nor the new one that now stands in the same singleton, so the new one stays empty.
TEST_F(BulletinStoreTest, AReplyAfterTheStoreHasGoneIsDropped)
{
    m_server.addRoute(FakeRoute("/notice/lag", FakeRoute::kAnyCmd, "notices.xml", 200, 200));
    m_servers->setNoticeListUrl(m_server.baseURL() + "/notice/lag");
    store().LoadNotice();
    // Makes sure the request is really under way before its store is deleted.
    ASSERT_TRUE(m_server.waitForRequests(1, 10));
    delete Singleton<CSystemADMgr>::s_instance;
    Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    ASSERT_TRUE(settle());
    EXPECT_EQ(store().GetNoticeCount(), 0);
}

// Marks are kept under the id of the current user, which is looked up at each call: changing the
// id in CNetUser switches the set of marks without a reload.
TEST_F(BulletinStoreTest, SavedMarksArePerUserAndSurviveANewStore)
{
    store().LoadLocalCache();
    EXPECT_FALSE(store().HasSaved(3));
    store().SaveLocalNotice(3);
    store().SaveLocalNotice(5);
    EXPECT_TRUE(store().HasSaved(3));
    Singleton<CNetUser>::s_instance->SetUserID("20077");
    EXPECT_FALSE(store().HasSaved(3)) << "another user";
    // Written for user 20077, while 3 and 5 belong to 10042; the file must hold both users at
    // once.
    store().SaveLocalNotice(9);

    // A new store stands in for a restart of the game, so what it knows can only come from the
    // file.
    delete Singleton<CSystemADMgr>::s_instance;
    Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    EXPECT_FALSE(store().HasSaved(9)) << "nothing before the marks are loaded";
    store().LoadLocalCache();
    EXPECT_TRUE(store().HasSaved(9));
    EXPECT_FALSE(store().HasSaved(3));
    Singleton<CNetUser>::s_instance->SetUserID("10042");
    EXPECT_TRUE(store().HasSaved(3));
    EXPECT_TRUE(store().HasSaved(5));
    EXPECT_FALSE(store().HasSaved(9));

    // Checks the layout on disk: one user element for each user id, holding one ad element for
    // each saved bulletin.
    const std::string text = fileText(marksFile());
    EXPECT_NE(text.find("<ADMsg>"), std::string::npos) << text;
    EXPECT_NE(text.find("<user id=\"10042\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<ad id=\"3\" />"), std::string::npos) << text;
    EXPECT_FALSE(std::ifstream(marksFile() + ".tmp").good()) << "the temporary file is renamed";
}

// Something already lies at the marks file's name with .tmp added, first a folder and then a link.
// A write through that name would fail on the folder, or overwrite the link's target.
TEST_F(BulletinStoreTest, WhatLiesAtAFixedTemporaryNameNeitherStopsNorReceivesTheWrite)
{
    const std::string fixedName = marksFile() + ".tmp";
    const std::string other = marksFile() + ".other";
    for (bool folder : {true, false}) {
        SCOPED_TRACE(folder ? "a folder" : "a link to another file");
        // Clears the folder left by the first round, so that the link can be made under the same
        // name.
        std::filesystem::remove_all(fixedName);
        std::filesystem::remove(marksFile());
        std::ofstream(other) << "someone else's";
        if (folder)
            std::filesystem::create_directory(fixedName);
        else
            std::filesystem::create_symlink(other, fixedName);
        store().LoadLocalCache();
        // Each round saves another id, so the second cannot pass on the mark of the first.
        store().SaveLocalNotice(folder ? 3 : 4);
        delete Singleton<CSystemADMgr>::s_instance;
        Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
        store().LoadLocalCache();
        EXPECT_TRUE(store().HasSaved(folder ? 3 : 4)) << "the mark was written";
        // The link was not followed: the file it points to keeps its text.
        EXPECT_EQ(fileText(other), "someone else's");
    }
    // Removes the link itself, not the file it points to.
    std::filesystem::remove_all(fixedName);
}

TEST_F(BulletinStoreTest, AMalformedMarksFileReadsAsNoMarks)
{
    const char* const files[] = {
        "<ADMsg><user id=\"10042\"><ad id=\"3\"/></user>",          // cut short
        "<Other><user id=\"10042\"><ad id=\"3\"/></user></Other>",  // another root
        "not xml at all",
    };
    // One store loads all three files in turn; none may be read in part, although the first two
    // contain the mark 3 for the current user.
    for (const char* text : files) {
        std::ofstream(marksFile()) << text;
        store().LoadLocalCache();
        EXPECT_FALSE(store().HasSaved(3)) << text;
    }
    // In a well-formed file only the faulty entries are passed over: the user without an id and
    // the ad without an id are skipped, while 4 beside them is still read.
    std::ofstream(marksFile()) << "<ADMsg><user><ad id=\"3\"/></user><user id=\"10042\"><ad/><ad id=\"4\"/></user></ADMsg>";
    store().LoadLocalCache();
    EXPECT_FALSE(store().HasSaved(3)) << "a user without id is skipped";
    EXPECT_TRUE(store().HasSaved(4));
}

// Found by fuzzing the marks file: one the old reader took in part, with an
// attribute unquoted and not UTF-8, was written back so that a mark saved
// after it did not read back.
TEST_F(BulletinStoreTest, AMarkSavedOverADamagedFileReadsBack)
{
    // Written in binary mode so that the raw bytes reach the file unchanged. The current user,
    // 10042, does not appear in it.
    std::ofstream(marksFile(), std::ios::binary)
        << "<??ml version=\"?>\n<ADMsg>\n  <user id=\"1001\"><\"/></user>\n"
           "  <user id=\xe0\xdd><ad id=\"2\"/></user>\n</ADMsg>\n";
    store().LoadLocalCache();
    EXPECT_FALSE(store().HasSaved(2));
    // Saving must produce a file that can be read again, whatever was there before. The new store
    // below shows this by finding 7 in it.
    store().SaveLocalNotice(7);
    delete Singleton<CSystemADMgr>::s_instance;
    Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    store().LoadLocalCache();
    EXPECT_TRUE(store().HasSaved(7));
}

// Covers both readers, the one for replies and the one for the marks file. Each must turn down
// deep nesting with a single log line and not run out of stack.
TEST_F(BulletinStoreTest, DocumentsNestedTooDeepAreRefusedWithOneLine)
{
    ASSERT_TRUE(read("notices.xml"));
    const std::vector<int> before = ids();
    // The text also holds a complete bulletin with id 9, which would show up in the list if the
    // reply were taken in part.
    const std::string reply = gxtest::NestedXml(50000, "<VELMORA code=\"0\"><noticelist><notice><id>9</id></notice>",
                                                "</noticelist></VELMORA>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(store().ReadNoticeReply(reply.data(), reply.size()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), gxtest::TooDeepLine("reply"));
    EXPECT_EQ(ids(), before);

    // A file of 100,000 unclosed elements reads as no marks, at every start.
    std::ofstream(marksFile()) << gxtest::NestedXml(100000, "<ADMsg><user id=\"10042\"><ad id=\"3\"/></user>", "",
                                                    false, "user");
    // Loading twice shows that the refusal is repeated: the file is still turned down, and the
    // line printed again, at the second load.
    for (int start = 0; start < 2; ++start) {
        testing::internal::CaptureStdout();
        store().LoadLocalCache();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), gxtest::TooDeepLine(CSystemADMgr::kMarksFile));
        EXPECT_FALSE(store().HasSaved(3));
    }
}

TEST_F(BulletinStoreTest, ShownMarksLiveInMemoryOnly)
{
    EXPECT_FALSE(store().IsHasShowed(2));
    store().SetHasShowed(2);
    EXPECT_TRUE(store().IsHasShowed(2));
    EXPECT_FALSE(store().IsHasShowed(3));
    // Marking a bulletin as shown writes no file, unlike SaveLocalNotice.
    EXPECT_FALSE(std::ifstream(marksFile()).good());
    // A new store starts with no shown marks, so a bulletin counts as not yet shown after a
    // restart.
    delete Singleton<CSystemADMgr>::s_instance;
    Singleton<CSystemADMgr>::s_instance = new CSystemADMgr();
    EXPECT_FALSE(store().IsHasShowed(2));
}

}  // namespace
