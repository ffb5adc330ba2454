/*
 * Checks how the server list manager reads "baseconfig.json", keeps the list of recent servers and
 * picks the one to preselect. The fixture gives each test its own folders and drops the shared
 * settings and file objects, so nothing carries over. Loading the configuration sets the limit of
 * the recent list, so tests that need another limit than the initial 2 load it before touching
 * that list. Recent servers are stored as ids in the "userlocal" setting and are turned back into
 * full entries by looking them up in the server list, which must be filled first.
 */
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/CServerListMgr.h"
#include "Classes/network/QXRequestFiller.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXUserDefaultStore.h"
#include "gx/support/GXUserDefault.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Fresh settings, and a bundle folder holding the test's "baseconfig.json".
class ServerListMgrTest : public ::testing::Test {
protected:
    void SetUp() override { use(m_writable.path(), m_bundle.path()); }
    // Runs before the temporary folders are destroyed with the fixture, so the shared objects are
    // dropped while their folders still exist.
    void TearDown() override
    {
        unsetenv(CServerListMgr::kBaseURLVariable);
        use("", "");
    }

    // The shared objects are purged before the roots change, so that the next use makes them anew
    // from the new folders. The last call then drops file lookups cached by the file utilities.
    static void use(const std::string& writable, const std::string& bundle)
    {
        gx::GXUserDefault::purgeSharedUserDefault();
        gx::GXUserDefaultStore::purgeStandardStore();
        gx::GXFileUtils::purgeFileUtils();
        gx::GXFileUtilsIOS::setWritableRoot(writable);
        gx::GXFileUtilsIOS::setBundleRoot(bundle);
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
    // The temporary stream is closed at the end of the statement, so the text is completely
    // written on return. A second call replaces the former content.
    void writeConfig(const std::string& text) { std::ofstream(m_bundle.file("baseconfig.json")) << text; }
    static void setRecent(const std::string& text)
    {
        gx::GXUserDefault::sharedUserDefault()->setStringForKey("userlocal", text);
    }
    static std::string recent() { return gx::GXUserDefault::sharedUserDefault()->getStringForKey("userlocal"); }

    static ServerInfoData server(int id, const std::string& name, int para1 = 0)
    {
        ServerInfoData made;
        made.m_id = id;
        made.m_name = name;
        made.m_domain = "http://" + name + ".example";
        made.m_para1 = para1;
        return made;
    }
    // Reduces a list to its ids in order, so that one comparison checks content, order and length.
    static std::vector<int> ids(const std::vector<ServerInfoData>& list)
    {
        std::vector<int> found;
        for (const ServerInfoData& entry : list)
            found.push_back(entry.m_id);
        return found;
    }

    gxtest::TempDir m_writable;
    gxtest::TempDir m_bundle;
};

TEST_F(ServerListMgrTest, TheConfigurationFillsEveryField)
{
    writeConfig(R"({"server": {"url": "http://acct.example:81", "cgi": "qx_w_devicelogin", "cmd": 3, "Pt": 4,
                    "GroupID": 5},
                    "localCache": 3, "Recommend": 2, "AreaUrl": "http://list.example/qx_r_serverlist",
                    "VersionURL": "http://ver.example/v", "NoticeListURL": "http://news.example/list"})");
    CServerListMgr servers;
    const ServerConfig config = servers.LoadServerConfig();
    EXPECT_EQ(config.m_url, "http://acct.example:81");
    EXPECT_EQ(config.m_cgi, "qx_w_devicelogin");
    EXPECT_EQ(config.m_cmd, 3);
    EXPECT_EQ(config.m_platform, 4);
    EXPECT_EQ(config.m_groupid, 5);
    EXPECT_EQ(servers.GetGroupID(), "") << "a number gives an empty text";
    EXPECT_EQ(servers.GetAreaUrl(), "http://list.example/qx_r_serverlist");
    EXPECT_EQ(servers.GetVersionUrl(), "http://ver.example/v");
    EXPECT_EQ(servers.GetNoticeListUrl(), "http://news.example/list");
    // With limit 3 the list grows to 4; adding the fifth first cuts it to 4, 3, 2 and then puts 5
    // in front, which makes 4 again.
    for (int id = 1; id <= 5; ++id)
        servers.AddCacheData(server(id, "s" + std::to_string(id)));
    EXPECT_EQ(servers.GetChacheList().size(), 4u) << "limit 3, cut before the insertion";
    servers.AddData(server(1, "a", 1));
    servers.AddData(server(2, "b", 2));
    // A remembered server takes precedence over a recommended one, so the recent list is emptied
    // before the recommendation is checked.
    servers.ClearCacheData(ServerInfoData());
    EXPECT_EQ(servers.GetRecommendServer().m_id, 2) << "\"Recommend\" 2";
}

// Two outcomes are told apart. If the file is missing, does not parse, or its root or "server" has
// the wrong type, the initial values stay (cmd 1, platform 1, limit 2) and even a valid
// "localCache" is ignored. Otherwise the file is taken, and each missing or mistyped number
// becomes 0, each such text empty.
TEST_F(ServerListMgrTest, BadOrMissingConfigurationsChangeNothingAndWrongTypesReadAsMissing)
{
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* url;
        int cmd;
        int platform;
        int group;
        const char* groupText;
        int cacheLimit;
    };
    // A number must be whole and fit 32 bits: 2.0 reads as 2, while 2.5, 4294967296 and
    // -2147483649 read as 0. The lowest value is written as -2147483647 - 1 because 2147483648
    // does not fit an int. A "GroupID" given as text fills the text and leaves the number 0.
    const Case cases[] = {
        {"no file", nullptr, "", 1, 1, 0, "", 2},
        {"not JSON", "{\"server\": ", "", 1, 1, 0, "", 2},
        {"a root array", "[1, 2]", "", 1, 1, 0, "", 2},
        {"a root number", "7", "", 1, 1, 0, "", 2},
        {"a server text", R"({"server": "http://x", "localCache": 5})", "", 1, 1, 0, "", 2},
        {"a server array", R"({"server": [1], "localCache": 5})", "", 1, 1, 0, "", 2},
        {"no server", R"({"localCache": 5})", "", 0, 0, 0, "", 5},
        {"the group as text", R"({"server": {"url": "http://a", "Pt": 3, "GroupID": "12"}})", "http://a", 0,
         3, 0, "12", 0},
        {"wrong types", R"({"server": {"url": 5, "cmd": "2", "Pt": true, "GroupID": [1]}, "localCache": "4"})", "",
         0, 0, 0, "", 0},
        {"beyond 32 bits", R"({"server": {"Pt": 4294967296, "GroupID": -2147483649, "cmd": 2.5}, "localCache": 3})",
         "", 0, 0, 0, "", 3},
        {"the extremes", R"({"server": {"Pt": 2147483647, "GroupID": -2147483648, "cmd": 2.0}})", "", 2,
         2147483647, -2147483647 - 1, "", 0},
        {"comments", "// the base configuration\n{\"server\": {\"Pt\": 6} /* six */}", "", 0, 6, 0, "", 0},
    };
    for (const Case& c : cases) {
        if (c.text)
            writeConfig(c.text);
        else
            std::remove(m_bundle.file("baseconfig.json").c_str());
        // The file appears, changes or vanishes between cases, so cached lookups are dropped each
        // time. The manager is new in each round as well, or values from the previous case would
        // pass for initial ones.
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
        CServerListMgr servers;
        const ServerConfig config = servers.LoadServerConfig();
        EXPECT_EQ(config.m_url, c.url) << c.what;
        EXPECT_EQ(config.m_cmd, c.cmd) << c.what;
        EXPECT_EQ(config.m_platform, c.platform) << c.what;
        EXPECT_EQ(config.m_groupid, c.group) << c.what;
        EXPECT_EQ(servers.GetGroupID(), c.groupText) << c.what;
        EXPECT_EQ(servers.GetVersionUrl(), "") << c.what;
        EXPECT_EQ(servers.GetNoticeListUrl(), "") << c.what;
        // The limit shows in how many remembered servers are kept.
        for (int id = 1; id <= 8; ++id)
            servers.AddCacheData(server(id, "s"));
        // Cutting comes before inserting, so limit 5 keeps 6 of the 8 servers. Limit 0 switches
        // the cutting off and all 8 stay.
        const size_t kept = c.cacheLimit == 0 ? 8u : static_cast<size_t>(c.cacheLimit) + 1;
        EXPECT_EQ(servers.GetChacheList().size(), kept) << c.what << ": limit " << c.cacheLimit;
        EXPECT_EQ(servers.LoadServerConfig().m_platform, c.platform) << c.what << ": a second read is the same";
    }
}

TEST_F(ServerListMgrTest, TheBaseURLSettingReplacesTheOriginOfEveryURL)
{
    writeConfig(R"({"server": {"url": "http://127.0.0.1:8470"}, "AreaUrl": "http://127.0.0.1:8470/qx_r_serverlist?x=1",
                    "VersionURL": "https://cdn.example/ver/qx_r_version",
                    "NoticeListURL": "http://127.0.0.1:8470/qx_r_notice"})");
    setenv(CServerListMgr::kBaseURLVariable, "http://127.0.0.1:9001/", 1);
    CServerListMgr servers;
    EXPECT_EQ(servers.LoadServerConfig().m_url, "http://127.0.0.1:9001");
    EXPECT_EQ(servers.GetAreaUrl(), "http://127.0.0.1:9001/qx_r_serverlist?x=1");
    EXPECT_EQ(servers.GetVersionUrl(), "http://127.0.0.1:9001/ver/qx_r_version");
    EXPECT_EQ(servers.GetNoticeListUrl(), "http://127.0.0.1:9001/qx_r_notice");
}

// The text "7" leaves the numeric group at 0, and that number is what reaches the post data by way
// of the user object.
TEST_F(ServerListMgrTest, TheGroupAsTextSendsGroupZeroInTheGameRequests)
{
    writeConfig(R"({"server": {"GroupID": "7"}})");
    CServerListMgr servers;
    CNetUser* user = new CNetUser();
    // The filler takes the group from the shared user, so the instance must be in place before
    // FillThird. The pointer is cleared after the delete so that later tests do not find a
    // destroyed user.
    Singleton<CNetUser>::s_instance = user;
    user->SetGroupID(servers.LoadServerConfig().m_groupid);
    CQXRequest request;
    QXRequestFiller().FillThird(&request);
    // A non-fatal check, so that the clean-up below runs even when it fails.
    EXPECT_NE(request.GetPostData().find("&GroupID=0"), std::string::npos) << request.GetPostData();
    delete user;
    Singleton<CNetUser>::s_instance = nullptr;
}

// The list is newest first and may hold one more than the limit, because the cut happens before
// the new entry goes in.
TEST_F(ServerListMgrTest, RememberingCutsBeforeInsertingAndMovesARepeatToTheHead)
{
    CServerListMgr servers;  // limit 2
    servers.AddCacheData(server(11, "K"));
    servers.AddCacheData(server(12, "L"));
    servers.AddCacheData(server(13, "M"));
    EXPECT_EQ(ids(servers.GetChacheList()), (std::vector<int>{13, 12, 11})) << "M, L, K";
    servers.AddCacheData(server(14, "N"));
    EXPECT_EQ(ids(servers.GetChacheList()), (std::vector<int>{14, 13, 12})) << "cut to M, L, then N in front";
    servers.AddCacheData(server(12, "L"));
    EXPECT_EQ(ids(servers.GetChacheList()), (std::vector<int>{12, 14, 13})) << "moved, not duplicated";
}

// The limit counts positions in the stored array, not usable entries. In [7, 3, 9] the positions
// of 7 and 3 are read, 7 is not in the server list, and 9 is not tried in its place.
TEST_F(ServerListMgrTest, TheRecentListIsRebuiltFromTheSettingAndTheServerList)
{
    CServerListMgr servers;  // limit 2
    servers.AddData(server(3, "three"));
    servers.AddData(server(9, "nine"));
    struct Case {
        const char* setting;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {R"({"servers": [7, 3, 9]})", {3}},  // 7 and 3 read, 7 no longer listed
        {R"({"servers": [9, 3, 7]})", {9, 3}},
        {R"({"servers": ["9", 3, 9]})", {3}},  // a text is skipped, the index still counts
        {R"({"servers": [3.5, 9]})", {9}},
        {R"({"servers": 9})", {}},
        {R"([9, 3])", {}},
        {"not json", {}},
        {"", {}},
    };
    // One manager serves all cases, so the empty results also show that each call discards the
    // list built by the previous one.
    for (const Case& c : cases) {
        setRecent(c.setting);
        servers.PrecessCacheServer();
        EXPECT_EQ(ids(servers.GetChacheList()), c.expected) << c.setting;
    }
    // The setting holds nothing but the id, so the name can only have come from the server list.
    setRecent(R"({"servers": [9]})");
    servers.PrecessCacheServer();
    ASSERT_EQ(servers.GetChacheList().size(), 1u);
    EXPECT_EQ(servers.GetChacheList()[0].m_name, "nine") << "the entry becomes the listed server";
}

// Here 0 means that no stored position is read, whereas for AddCacheData the same limit means that
// nothing is cut.
TEST_F(ServerListMgrTest, ARecentListLimitOfZeroReadsNothing)
{
    writeConfig(R"({"localCache": 0})");
    CServerListMgr servers;
    servers.LoadServerConfig();
    servers.AddData(server(3, "three"));
    setRecent(R"({"servers": [3]})");
    servers.PrecessCacheServer();
    EXPECT_TRUE(servers.GetChacheList().empty());
}

// The choice goes from the newest remembered server, to the first listed one whose para1 equals
// "Recommend", to the highest id, to a default entry. The steps below add candidates from the
// weakest to the strongest, so each new one has to displace the former winner.
TEST_F(ServerListMgrTest, ThePreselectedServerFollowsItsOrderOfChoices)
{
    CServerListMgr servers;
    EXPECT_EQ(servers.GetRecommendServer().m_id, 0) << "nothing listed: a new server";
    EXPECT_EQ(servers.GetRecommendServer().m_name, "");
    writeConfig(R"({"Recommend": 5})");
    servers.LoadServerConfig();
    servers.AddData(server(4, "a"));
    servers.AddData(server(8, "first eight"));
    servers.AddData(server(8, "second eight"));
    servers.AddData(server(2, "b"));
    EXPECT_EQ(servers.GetRecommendServer().m_name, "first eight") << "the highest id, the first of equals";
    // Id 1 now wins over id 8 because its para1 is 5; the second match with id 6 comes later in
    // the list and is passed over.
    servers.AddData(server(1, "recommended", 5));
    servers.AddData(server(6, "also recommended", 5));
    EXPECT_EQ(servers.GetRecommendServer().m_name, "recommended");
    servers.AddCacheData(server(2, "b"));
    EXPECT_EQ(servers.GetRecommendServer().m_name, "b") << "the most recent first";
    servers.SetSelectConfig(server(6, "chosen"));
    EXPECT_EQ(servers.GetSelectConfig().m_name, "chosen");
}

// The setting is compared character by character, including the indentation and the final line
// break. An empty list is written as an empty array, not left out.
TEST_F(ServerListMgrTest, SavingWritesTheStyledTextOfTheFirstIds)
{
    CServerListMgr servers;  // limit 2
    servers.SaveCacheServer();
    EXPECT_EQ(recent(), "{\n   \"servers\" : []\n}\n");
    servers.AddCacheData(server(3, "three"));
    servers.AddCacheData(server(7, "seven"));
    servers.SaveCacheServer();
    EXPECT_EQ(recent(), "{\n   \"servers\" : [ 7, 3 ]\n}\n");
    // The list is now 1, 9, 7, one more than the limit of 2. Saving writes the first two, which is
    // also as many as PrecessCacheServer would read back.
    servers.AddCacheData(server(9, "nine"));
    servers.AddCacheData(server(1, "one"));
    ASSERT_EQ(servers.GetChacheList().size(), 3u);
    servers.SaveCacheServer();
    EXPECT_EQ(recent(), "{\n   \"servers\" : [ 1, 9 ]\n}\n") << "at most the limit";
}

}  // namespace
