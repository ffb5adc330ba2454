// The store, its records and the payment entry as scripts reach them.
#include "Classes/network/CNetUser.h"
#include "Classes/purchase/CTradeMgr.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/Classes/script/ScriptHost.h"
#include "tests/gx/director/DirectorFixture.h"
#include "tests/support/Singletons.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

namespace {

// Gives each test its own script host and a store loaded with three consumables. Scripts and
// trade() both reach the store through CTradeMgr::s_instance, so a value written on one side can
// be checked on the other.
class StoreLuaTest : public gxtest::DirectorTest {
protected:
    void SetUp() override
    {
        gxtest::DirectorTest::SetUp();
        // Autoreleased objects made during a test gather in this pool, which TearDown pops before
        // the director fixture goes.
        gx::GXPoolManager::sharedPoolManager()->push();
        host = new scripttest::ScriptHost();
        CTradeMgr::s_instance = new CTradeMgr();
        // Consumables 1 to 3 holding 4, 0 and 6.
        std::string reply = "<VELMORA code=\"0\"><shoplist>";
        // Ids start at 1 and positions at 0: the goods at position 2 have id 3 and a count of 6.
        const int held[] = {4, 0, 6};
        for (int i = 0; i < 3; ++i) {
            const std::string id = std::to_string(i + 1);
            reply += "<goods><propid>" + id + "</propid><prop_name>item " + id + "</prop_name><bagnum>" +
                     std::to_string(held[i]) + "</bagnum></goods>";
        }
        CTradeMgr::s_instance->LoadShopInfo(1601, reply + "</shoplist></VELMORA>");
    }
    void TearDown() override
    {
        // The host goes first, while the store its script handles point to still exists.
        delete host;
        gxtest::dropInstance(CTradeMgr::s_instance);
        // Without this, user id 10042 from the catalogue test would reach the next test's
        // GetUID().
        gxtest::dropInstance(CNetUser::s_instance);
        gx::GXPoolManager::sharedPoolManager()->pop();
        gxtest::DirectorTest::TearDown();
    }
    CTradeMgr* trade() const { return CTradeMgr::s_instance; }

    scripttest::ScriptHost* host = nullptr;
};

// missing() is expected to return the names that scripts cannot reach, so an empty list passes.
// Fields are looked up on a new instance, functions on the class.
TEST_F(StoreLuaTest, EveryOperationAndFieldIsBound)
{
    EXPECT_EQ(host->missing("CTradeMgr", {"instance", "GetConsumCount", "GetGiftPackCount", "GetRetObj", "SetConsum",
                                          "GetGift", "GetConsum", "GetUseConsume", "HasConsum", "GetUID", "GetCMD",
                                          "GetStatus", "SetStatus", "GetConsumItemCount", "SetConsumItemCount"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("ConsumeInfo:new_local()",
                            {"m_id", "m_namestr", "m_icon", "m_needgold", "m_needsilver", "m_consumedesc",
                             "m_consumetype", "m_bagnum", "m_para1", "m_para2", "m_para3", "m_para4", "m_para5"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("Struct_Useconsume:new_local()", {"m_remainConsume", "m_addSilver", "m_addAp", "m_addSp"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("Struct_RetObj:new_local()", {"m_retType", "m_costGold", "m_costSilver", "m_retID",
                                                          "m_retCount"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("Struct_Giftinfo", {"new", "new_local", "delete"}), std::vector<std::string>{});
    EXPECT_EQ(host->missing("PayHelperForLua", {"goldPay", "monthCardPay"}), std::vector<std::string>{});
    // The two lists of the purchase result stay native.
    EXPECT_EQ(host->run("return Struct_RetObj:new_local().m_bagIds"), "nil");
}

TEST_F(StoreLuaTest, TheCatalogueQueriesAnswerWhatTheStoreHolds)
{
    // The answers come back as one joined string. The fixed part, 60false, is 6 held of id 3, 0
    // for id 0, which the list lacks, and false from HasConsum(1). GetCMD(99) gives -1; the rest
    // is compared with what the native calls return.
    EXPECT_EQ(host->run("local t = CTradeMgr:instance() return t:GetConsumCount() .. t:GetGiftPackCount() .. "
                        "t:GetStatus() .. t:GetConsumItemCount(3) .. t:GetConsumItemCount(0) .. "
                        "tostring(t:HasConsum(1)) .. t:GetCMD(0) .. t:GetCMD(99)"),
              std::to_string(trade()->GetConsumCount()) + std::to_string(trade()->GetGiftPackCount()) +
                  std::to_string(trade()->GetStatus()) + "60false" + std::to_string(trade()->GetCMD(0)) + "-1");
    // GetConsum fills a record the script made, and SetConsum writes it back by position. Position
    // 2 holds id 3, hence 3renamed. SetConsumItemCount goes by id: the count of id 1 rises from 4
    // to 9.
    EXPECT_EQ(host->run("local t = CTradeMgr:instance() local c = ConsumeInfo:new_local() t:GetConsum(2, c) "
                        "c.m_needgold = 12 c.m_namestr = 'renamed' t:SetConsum(2, c) t:SetConsumItemCount(1, 9) "
                        "t:SetStatus(7) return c.m_id .. c.m_namestr"),
              "3renamed");
    ConsumeInfo third;
    trade()->GetConsum(2, third);
    EXPECT_EQ(third.m_needgold, 12u);
    EXPECT_EQ(third.m_namestr, "renamed");
    EXPECT_EQ(trade()->GetConsumItemCount(1), 9);
    EXPECT_EQ(trade()->GetStatus(), 7);
    // A position outside the list leaves the script's record as it was.
    EXPECT_EQ(host->run("local g = Struct_Giftinfo:new_local() g.m_id = 5 CTradeMgr:instance():GetGift(0, g) "
                        "return g.m_id"),
              "5");
    EXPECT_EQ(host->run("local r = Struct_RetObj:new_local() CTradeMgr:instance():GetRetObj(r) "
                        "local u = Struct_Useconsume:new_local() CTradeMgr:instance():GetUseConsume(u) "
                        "return r.m_retType .. u.m_addAp"),
              "00");
    // With no CNetUser the id is an empty string, not an error. It is read at the call, so a user
    // made later shows up.
    EXPECT_EQ(host->run("return CTradeMgr:instance():GetUID()"), "");
    CNetUser::s_instance = new CNetUser();
    CNetUser::s_instance->SetUserID("10042");
    EXPECT_EQ(host->run("return CTradeMgr:instance():GetUID()"), "10042");
}

TEST_F(StoreLuaTest, AGiftPackIsReadAndWrittenMemberByMember)
{
    // The unsigned fields take Lua numbers modulo 2^32 with the fraction cut off: -1 becomes
    // 4294967295, 4294967298 becomes 2 and 2.9 becomes 2. The variable is global, so the native
    // code below can fetch it by name.
    ASSERT_EQ(host->run("gift = Struct_Giftinfo:new() gift.m_id = 4294967295 gift.m_price_gold = -1 "
                        "gift.m_price_silver = 4294967298 gift.m_gifttype = 2.9 gift.m_para1 = 1.5 "
                        "gift.m_para2 = -2 gift.m_para3 = 0.25 gift.m_para4 = 1e6 gift.m_giftname = 'Pack' "
                        "gift.m_icon = 'icon_7' gift.m_giftdesc = 'seven' return gift.m_price_gold"),
              "4294967295");
    lua_getglobal(host->state(), "gift");
    // The global still refers to the pack, so the pointer stays good after the pop, until
    // gift:delete() below.
    const auto* gift = static_cast<const Struct_Giftinfo*>(tolua_tousertype(host->state(), -1, nullptr));
    lua_pop(host->state(), 1);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->m_id, 4294967295u);
    EXPECT_EQ(gift->m_price_gold, 4294967295u);
    EXPECT_EQ(gift->m_price_silver, 2u);
    EXPECT_EQ(gift->m_gifttype, 2u);
    EXPECT_FLOAT_EQ(gift->m_para1, 1.5f);
    EXPECT_FLOAT_EQ(gift->m_para2, -2.0f);
    EXPECT_FLOAT_EQ(gift->m_para3, 0.25f);
    EXPECT_FLOAT_EQ(gift->m_para4, 1e6f);
    EXPECT_EQ(gift->m_giftname, "Pack");
    EXPECT_EQ(gift->m_icon, "icon_7");
    EXPECT_EQ(gift->m_giftdesc, "seven");
    // Joined without separators: 4294967295, 2, 2, 1.5, 1000000 for 1e6, then the three texts.
    EXPECT_EQ(host->run("return gift.m_id .. gift.m_price_silver .. gift.m_gifttype .. gift.m_para1 .. "
                        "gift.m_para4 .. gift.m_giftname .. gift.m_icon .. gift.m_giftdesc"),
              "4294967295221.51000000Packicon_7seven");

    // Each way of making one; a deleted one is an empty handle, freed once.
    EXPECT_EQ(host->run("return Struct_Giftinfo:new_local().m_id .. Struct_Giftinfo().m_giftname .. 'x'"), "0x");
    EXPECT_EQ(host->run("gift:delete() return pcall(function() return gift.m_id end)"), "false");
    EXPECT_NE(host->run("return gift.m_id").find("invalid 'self' in accessing variable 'm_id'"), std::string::npos);
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "gift:delete()", "delete"));
    // The call form makes a pack that the collector owns, so an early delete must also take it
    // from the collector, or it would be freed twice.
    EXPECT_EQ(host->run("local g = Struct_Giftinfo() g:delete() g = nil collectgarbage() return 'ok'"), "ok");
    EXPECT_EQ(host->run("for i = 1, 100 do Struct_Giftinfo:new_local() end collectgarbage() return 'ok'"), "ok");
}

TEST_F(StoreLuaTest, WrongArgumentsAreRefusedBeforeTheStoreSeesThem)
{
    // Each chunk breaks one rule, such as a missing record, a record of another class, text that
    // is no number, an extra argument, or a dot where a colon is needed. goldPay with four strings
    // shows that a fifth argument is required.
    const struct {
        const char* chunk;
        const char* function;
    } cases[] = {
        {"CTradeMgr:instance():GetConsum(0)", "GetConsum"},
        {"CTradeMgr:instance():GetConsum(0, Struct_Giftinfo:new_local())", "GetConsum"},
        {"CTradeMgr:instance():SetConsum('a', ConsumeInfo:new_local())", "SetConsum"},
        {"CTradeMgr:instance():GetGift(0, nil)", "GetGift"},
        {"CTradeMgr:instance():SetStatus(true)", "SetStatus"},
        {"CTradeMgr:instance():GetStatus(1)", "GetStatus"},
        {"CTradeMgr.instance()", "instance"},
        {"Struct_Giftinfo:new(1)", "new"},
        {"Struct_Giftinfo.new_local()", "new_local"},
        {"PayHelperForLua:goldPay('1', '2', '3', '4')", "goldPay"},
        {"PayHelperForLua:monthCardPay('1', '2', '3', '4', nil)", "monthCardPay"},
        {"PayHelperForLua:goldPay('1', '2', '3', '4', {})", "goldPay"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    // A nil self is not reported as a wrong argument but by the separate check for an empty
    // handle.
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CTradeMgr.GetUID(nil)", "GetUID"));
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "Struct_Giftinfo.delete(nil)", "delete"));
    EXPECT_NE(host->run("Struct_Giftinfo:new_local().m_giftname = {}").find("invalid type in variable assignment"),
              std::string::npos);
    EXPECT_EQ(trade()->GetStatus(), CTradeMgr::kStatusNotLoaded);
}

TEST_F(StoreLuaTest, AHandleOfAStoreThatWasReplacedIsEmpty)
{
    // store is a global, so the handle outlives this chunk and can be used again after the swap.
    ASSERT_EQ(host->run("store = CTradeMgr:instance() return store:GetConsumCount()"), "3");
    CTradeMgr* fresh = new CTradeMgr();  // made first, so that it lies elsewhere
    delete CTradeMgr::s_instance;
    CTradeMgr::s_instance = fresh;
    // The old handle must not pass on its pointer to the deleted store. A new instance() call
    // reaches the fresh one, which has no goods and so counts 0.
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return store:GetConsumCount()", "GetConsumCount"));
    EXPECT_EQ(host->run("return CTradeMgr:instance():GetConsumCount()"), "0");
}

}  // namespace
