// The sample world that `./dev.sh run` serves (resources/server/): every
// request path the game's sources build has a route on both of its servers,
// and its replies are English, agree with each other and with the sample
// tables.
#include "tests/proj.linux/SampleWorld.h"
#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoratest::sampleworld;
using velmoratest::fileText;

// Paths of the account side, asked at the base URL whichever server is chosen.
const std::set<std::string> kAccountPaths = {"/qx_r_serverlist", "/qx_r_version", "/qx_w_report", "/vq_w_reg",
                                             "/vq_w_login",      "/vq_w_dir",     "/qx_r_notice"};

// Every "/qx_..." and "/vq_..." literal of the game's sources, and the
// bulletins' path of the bundle's base configuration.
std::set<std::string> requestPathsOfTheSources()
{
    std::set<std::string> paths;
    const std::regex literal("\"(/(qx|vq)_[a-z0-9_]+)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SOURCE_DIR "/Classes")) {
        if (entry.path().extension() != ".cpp")
            continue;
        const std::string text = fileText(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            paths.insert((*it)[1].str());
    }
    const std::string config = fileText(VELMORA_SOURCE_DIR "/resources/files/baseconfig.json");
    std::smatch notices;
    if (std::regex_search(config, notices, std::regex("\"NoticeListURL\": *\"[a-z]+://[^/\"]+(/[^\"]*)\"")))
        paths.insert(notices[1].str());
    return paths;
}

// The text of every element named `name` in the reply, in order.
std::vector<std::string> texts(const std::string& file, const std::string& name)
{
    std::vector<std::string> found;
    const std::string reply = fileText(kWorld + "/" + file);
    const std::regex element("<" + name + ">([^<]*)</" + name + ">");
    for (std::sregex_iterator it(reply.begin(), reply.end(), element), end; it != end; ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::vector<std::string> attributes(const std::string& file, const std::string& name)
{
    std::vector<std::string> found;
    const std::string reply = fileText(kWorld + "/" + file);
    const std::regex attribute("\\b" + name + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(reply.begin(), reply.end(), attribute), end; it != end; ++it)
        found.push_back((*it)[1].str());
    return found;
}

int sum(const std::vector<std::string>& values)
{
    int total = 0;
    for (const std::string& value : values)
        total += std::atoi(value.c_str());
    return total;
}

// The ids of a sample table's rows.
std::set<std::string> tableIds(const std::string& table)
{
    std::set<std::string> ids;
    std::istringstream lines(fileText(VELMORA_SOURCE_DIR "/resources/tables/" + table + ".table"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string row;
        std::string id;
        if (words >> row >> id && row == "row")
            ids.insert(id);
    }
    return ids;
}

// The files of a route, in the order its requests get them.
std::vector<std::string> filesOf(const std::string& path, const std::string& cmd)
{
    for (const Route& route : readRoutes()) {
        if (route.path == path && route.cmd == cmd)
            return route.files;
    }
    return {};
}

TEST(VelmoraSampleWorldTest, EveryRequestPathTheGameBuildsHasARouteOnBothServers)
{
    const std::vector<Route> routes = readRoutes();
    ASSERT_GT(routes.size(), 20u);
    const std::set<std::string> paths = requestPathsOfTheSources();
    ASSERT_GT(paths.size(), 20u);
    EXPECT_EQ(paths.count("/qx_w_adventure"), 1u);
    EXPECT_EQ(paths.count("/qx_r_notice"), 1u) << "the bulletins' path";
    for (const std::string& path : paths) {
        EXPECT_TRUE(hasRoute(routes, path, "")) << path;
        if (kAccountPaths.count(path) == 0) {
            EXPECT_TRUE(hasRoute(routes, kNewAccount + path, "")) << kNewAccount + path;
        }
    }
    // Replies the world has, and no failure on purpose.
    for (const Route& route : routes) {
        SCOPED_TRACE(route.path + " " + route.cmd);
        // A login starts the world again; nothing fails on purpose.
        for (const std::string& option : route.options)
            EXPECT_TRUE(option == "restart" && route.path.find("/qx_w_login2") != std::string::npos) << option;
        for (const std::string& file : route.files)
            EXPECT_TRUE(std::filesystem::is_regular_file(kWorld + "/" + file)) << file;
    }
}

// The replies' texts are English, in plain ASCII.
TEST(VelmoraSampleWorldTest, EveryPlayerVisibleTextOfTheRepliesIsEnglish)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kWorld)) {
        if (!entry.is_regular_file())
            continue;
        const std::string text = fileText(entry.path().string());
        for (unsigned char c : text)
            ASSERT_LT(c, 0x80) << entry.path() << " holds a character outside ASCII";
    }
}

// Each reward sheet shows something a player can read: a card of the sample
// tables (cards need a drop id) or one of their consumables.
TEST(VelmoraSampleWorldTest, TheRewardRepliesCarryCardsOrItemsOfTheSampleTables)
{
    const std::set<std::string> ninjas = tableIds("ninjainfo");
    const std::set<std::string> gear = tableIds("equipmentinfo");
    const std::set<std::string> items = tableIds("consumeinfo");
    for (const char* file : {"sportpack.xml", "war_exchange.xml", "country_pack.xml", "invitecode.xml",
                             "award_chapter1.xml"}) {
        SCOPED_TRACE(file);
        const std::string reply = fileText(kWorld + "/" + file);
        size_t shown = 0;
        const std::regex card("<card><id>([0-9]+)</id><type>([0-9]+)</type>");
        for (std::sregex_iterator it(reply.begin(), reply.end(), card), end; it != end; ++it) {
            const std::string id = (*it)[1].str();
            const std::string type = (*it)[2].str();
            EXPECT_TRUE(type == "1" ? ninjas.count(id) : type == "2" ? gear.count(id) : false) << type << " " << id;
            ++shown;
        }
        if (shown > 0) {
            ASSERT_EQ(attributes(file, "dropid").size(), 1u);
            EXPECT_NE(attributes(file, "dropid")[0], "0") << "cards of drop 0 are not read";
        }
        const std::regex prop("<prop><id>([0-9]+)</id><num>([0-9]+)</num></prop>");
        for (std::sregex_iterator it(reply.begin(), reply.end(), prop), end; it != end; ++it) {
            EXPECT_EQ(items.count((*it)[1].str()), 1u) << (*it)[1].str();
            EXPECT_GT(std::atoi((*it)[2].str().c_str()), 0);
            ++shown;
        }
        EXPECT_GT(shown, 0u) << "nothing for the sheet to show";
    }
}

TEST(VelmoraSampleWorldTest, TheWorldAgreesWithItself)
{
    // One country for the player: the profile's, the war's, the declaration's, the messages'.
    const std::vector<std::string> countries = texts("mainpage.xml", "country");
    ASSERT_EQ(countries.size(), 1u);
    const std::string mine = countries[0];
    EXPECT_EQ(texts("mainpage_later.xml", "country"), countries);
    EXPECT_EQ(attributes("war.xml", "myCountryID"), countries);
    ASSERT_EQ(attributes("war.xml", "oppeCountryID").size(), 1u);
    const std::string enemy = attributes("war.xml", "oppeCountryID")[0];
    EXPECT_NE(enemy, mine);
    EXPECT_EQ(texts("country.xml", "to"), countries) << "the declaration is on the player's country";
    for (const char* file : {"warmsg.xml", "warmsg_later.xml"}) {
        const std::vector<std::string> from = texts(file, "fromcountry");
        const std::vector<std::string> to = texts(file, "tocountry");
        ASSERT_EQ(from.size(), to.size()) << file;
        for (size_t i = 0; i < from.size(); ++i) {
            EXPECT_TRUE((from[i] == mine && to[i] == enemy) || (from[i] == enemy && to[i] == mine))
                << file << " message " << i + 1 << ": " << from[i] << " against " << to[i];
        }
    }
    // The profile's ranges are the team's rows summed.
    EXPECT_EQ(sum(texts("mainpage.xml", "attactlow")), sum(texts("ninjalist.xml", "attacklow")));
    EXPECT_EQ(sum(texts("mainpage.xml", "attacthigh")), sum(texts("ninjalist.xml", "attackhigh")));
    EXPECT_EQ(sum(texts("mainpage.xml", "defenselow")), sum(texts("ninjalist.xml", "defenselow")));
    EXPECT_EQ(sum(texts("mainpage.xml", "defensehigh")), sum(texts("ninjalist.xml", "defensehigh")));
    EXPECT_GT(sum(texts("mainpage.xml", "attactlow")), 0);
    // The hand-in moves what the player carries into the country's treasury.
    const std::vector<std::string> bank = filesOf("/qx_r_tear", "10000");
    ASSERT_EQ(bank.size(), 2u);
    EXPECT_EQ(sum(texts(bank[1], "count")), sum(texts(bank[0], "count")) + sum(attributes(bank[0], "num")));
    EXPECT_GT(sum(attributes("tear_handin.xml", "coin")), 0);
    // Each side of a war dialog has its own players and its own kills.
    for (const char* cmd : {"4201", "4203", "4204"}) {
        SCOPED_TRACE(cmd);
        const std::vector<std::string> files = filesOf("/qx_r_countryrank", cmd);
        ASSERT_GE(files.size(), 2u) << "the own side first, then the enemy's";
        const std::vector<std::string> ours = texts(files[0], "nick");
        const std::vector<std::string> theirs = texts(files[1], "nick");
        ASSERT_FALSE(ours.empty());
        for (const std::string& nick : theirs)
            EXPECT_EQ(std::count(ours.begin(), ours.end(), nick), 0) << nick << " fights on both sides";
        EXPECT_NE(texts(files[0], "realval"), texts(files[1], "realval"));
        for (size_t i = 2; i < files.size(); ++i)
            EXPECT_EQ(files[i], files[i % 2]) << "the sides take turns";
    }
    // Every duel opponent's level has stakes in the duel table.
    const std::set<std::string> levels = tableIds("duelinfo");
    for (const char* file : {"duel.xml", "duel_next.xml"}) {
        for (const std::string& level : texts(file, "level"))
            EXPECT_EQ(levels.count(level), 1u) << file << ": level " << level;
    }
}

// A second login against a server still running meets the same player as
// the first, not the later reads' profile without level and currencies.
TEST(VelmoraSampleWorldTest, ASecondLoginMeetsTheSamePlayer)
{
    gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", kWorld});
    httplib::Client client(server.baseURL());
    auto post = [&](const char* path, const char* cmd) {
        const httplib::Result reply =
            client.Post(path, std::string("Cmd=") + cmd, "application/x-www-form-urlencoded");
        return reply && reply->status == 200 ? reply->body : std::string("no reply");
    };
    for (int login = 1; login <= 2; ++login) {
        SCOPED_TRACE(login);
        EXPECT_NE(post("/qx_w_login2", "2200").find("<login_info>"), std::string::npos);
        const std::string loaded = post("/qx_r_mainpage", "1301");
        EXPECT_NE(loaded.find("<level>30</level>"), std::string::npos) << loaded;
        EXPECT_NE(loaded.find("<coin>"), std::string::npos) << loaded;
        const std::string later = post("/qx_r_mainpage", "1301");
        EXPECT_EQ(later.find("<level>"), std::string::npos) << "a later read keeps what play made\n" << later;
    }
}

}  // namespace
