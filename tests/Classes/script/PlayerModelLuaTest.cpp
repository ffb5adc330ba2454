// The player model, its profile, rewards and card records as scripts reach them.
#include "Classes/gameobj/FightReward.h"
#include "Classes/gameobj/IGameCardBase.h"
#include "tests/Classes/gameobj/ModelFixture.h"
#include "tests/Classes/script/ScriptFixture.h"
#include "tests/support/Singletons.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <vector>

namespace {

// Adds a script host to the model fixture, so a test can change the model from Lua and check it
// through player() and profile(), or the other way round.
class PlayerModelLuaTest : public scripttest::ScriptTest<modeltest::ModelTest> {
protected:
    std::string run(const std::string& chunk) { return host->run(chunk); }
};

TEST_F(PlayerModelLuaTest, EveryOperationFieldAndConstantIsBound)
{
    // These are the names scripts call, so a changed spelling here means that the scripts must
    // change as well.
    EXPECT_EQ(host->missing("CPlayerDataMgr",
                            {"instance", "IsFirstTimeGameLoad", "InitDefaultData", "SavePlayerData", "LoadPlayerData",
                             "saveInfoData", "loadInfoData", "saveTeamInfo", "loadTeamInfo", "InitPlayerInfoData",
                             "GetLotteryProgress", "SetLotteryProgress", "SetTokaraOpened", "SetNanOpened",
                             "GetPlayerInfoData", "GetActiveTeam", "GetCountryType", "SetCountryType", "GetVipLevel",
                             "SetVipLevel", "GetMeritLevel", "GetMaxTeamMembers", "SetTotalLoginDay",
                             "GetTotalLoginDay", "SetContinueLoginDays", "GetContinueLoginDays", "SetActivityNewsNum",
                             "GetActivityNewsNum", "SetMoraOpen", "GetMoraOpen", "GetTokaraOpened", "GetNanOpened",
                             "AddSilver", "SetGold", "AddGold", "AddBodyValue", "SetBodyValue", "AddAttackVal",
                             "SetAttackVal", "FullRecover", "CanFight", "GetConsumableCount", "AddConsumableCount",
                             "AddExp", "AddMerit", "GetMaxBodyValue", "GetMaxAttackCount", "GetNextLevelExp",
                             "GetLevelRatio", "GetPlayerLevelInfo", "GetPlayerAttack", "GetPlayerDefense",
                             "GetCurrentMerit", "GetMeritIcon", "SetEnergyPassTime", "SetPkPassTime",
                             "UpdateEnergyPassTime", "UpdatePkPassTime", "GetTotalEnergyRestTime",
                             "GetTotalPkRestTime", "GetEnergyRestTimeText", "GetPkRestTimeText", "GetTimeText",
                             "GetChapterInfo", "IsNormalHardLevel", "SetHardCompleteprocess",
                             "SetNormalCompleteProcess", "GetNormalCompleteProcess", "GetHardCompleteProcess",
                             "GetHeroCompleteProcess", "ChapterProcessForward", "GetMaxChapter", "GetChapterProcess",
                             "AddObjFromNetCardData", "AddDataFromReward", "GetObjectByID", "GetObjectList",
                             "GetObjCount", "GetObjectNotUesedByIndex", "GetObjWithoutTarget",
                             "GetObjWithoutTargetNotInUse", "GetWithoutTargetNotInUseCount",
                             "GetEquipWithoutTargetNotInUse", "GetTargetCountByDataID",
                             "GetTargetNotInUseCountByDataID"}),
              std::vector<std::string>{});
    // The fields are looked up on the live profile, which the expression fetches from the model.
    EXPECT_EQ(host->missing("CPlayerDataMgr:instance():GetPlayerInfoData()",
                            {"m_name", "m_countrytype", "m_avatar", "m_level", "m_exp", "m_bodyvalue", "m_fightcount",
                             "m_gold", "m_silver", "m_maxmembersize", "m_uid", "m_maxTowerFloor", "m_meritlevel",
                             "m_meritexp", "m_runtowercount", "m_attactlow", "m_attacthigh", "m_defenselow",
                             "m_defensehigh", "m_chakralow", "m_chakrahigh", "m_caneat", "m_normalchapterid",
                             "m_normalroundid", "m_normalsubroundid", "m_normalrestback", "m_normalmaxround",
                             "m_warpower", "m_totallog", "m_continuelog"}),
              std::vector<std::string>{});
    // The VIP level has no field name for scripts.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetPlayerInfoData().m_viplevel"), "nil");
    EXPECT_EQ(host->missing("FightReward:new_local()",
                            {"m_dropid", "m_silver", "m_exp", "m_gold", "m_markchip", "m_bodyvalue", "m_fightvalue",
                             "m_merit", "m_rewardtype", "pushCard", "cardCount", "pushProp", "propCount"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("CardNetData:new_local()", {"m_dataid", "m_exp", "m_guid", "m_isused", "m_type", "m_count",
                                                        "m_level", "m_camp", "m_strengthLevel", "m_reincarnationLevel"}),
              std::vector<std::string>{});
    EXPECT_EQ(host->missing("DropProData:new_local()", {"m_id", "m_count"}), std::vector<std::string>{});

    // Two enumerations of seven, each in its numeric order and each starting at 0; the loop below
    // depends on this order.
    const char* constants[] = {"e_con_smallcheck", "e_con_bigcheck",  "e_con_smallbody", "e_con_bigbody",
                               "e_con_smallfight", "e_con_bigfight",  "e_con_typecount", "e_obj_ninja",
                               "e_obj_weapon",     "e_obj_armors",    "e_obj_accessori", "e_obj_ninjutsu",
                               "e_obj_marks",      "e_obj_count"};
    // The remainder restarts the count for the second enumeration: index 6, e_con_typecount, gives
    // 6, index 7, e_obj_ninja, gives 0, and index 13, e_obj_count, gives 6 again.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(run(std::string("return ") + constants[i]), std::to_string(i % 7)) << constants[i];
}

TEST_F(PlayerModelLuaTest, TheProfileIsTheModelsOwn)
{
    EXPECT_EQ(run("local p = CPlayerDataMgr:instance():GetPlayerInfoData() return p.m_gold .. ' ' .. p.m_name"),
              std::to_string(profile()->m_gold) + " " + profile()->m_name);
    // The script gets a handle to the model's own profile and not a copy, so its writes are seen
    // by a second GetPlayerInfoData and by native code.
    EXPECT_EQ(run("local p = CPlayerDataMgr:instance():GetPlayerInfoData() p.m_name = 'Kaze' p.m_warpower = 77 "
                  "return CPlayerDataMgr:instance():GetPlayerInfoData().m_name"),
              "Kaze");
    EXPECT_EQ(profile()->m_name, "Kaze");
    EXPECT_EQ(profile()->m_warpower, 77);
}

TEST_F(PlayerModelLuaTest, TheOperationsAnswerAsTheModelDoes)
{
    // The answer reads as 4, false, 3 and 0: the progress, the flag, the three items just added,
    // and 0 for the kind 99, which does not exist.
    EXPECT_EQ(run("local m = CPlayerDataMgr:instance() m:AddSilver(250) m:SetLotteryProgress(4) "
                  "m:SetTokaraOpened(false) m:SetNanOpened(true) m:AddConsumableCount(e_con_bigbody, 3) "
                  "return m:GetLotteryProgress() .. tostring(m:GetTokaraOpened()) .. "
                  "m:GetConsumableCount(e_con_bigbody) .. m:GetConsumableCount(99)"),
              "4false30");
    // The fixture's player starts with 1000 silver, and the script added 250.
    EXPECT_EQ(profile()->m_silver, 1250);
    EXPECT_FALSE(player()->GetTokaraOpened());
    EXPECT_EQ(player()->GetConsumableCount(e_con_bigbody), 3);
    // A static function, called on the class itself without a model.
    EXPECT_EQ(run("return CPlayerDataMgr:GetTimeText(3661)"), CPlayerDataMgr::GetTimeText(3661));
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetPlayerLevelInfo(1).m_maxenergy"),
              std::to_string(player()->GetPlayerLevelInfo(1).m_maxenergy));
    // The expected number goes through Lua as well, because the two print fractions differently:
    // to_string would write a half as 0.500000, Lua as 0.5.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetLevelRatio()"),
              run("return " + std::to_string(player()->GetLevelRatio())));
    // Two fields joined as text, m_id -1 and m_hardLevel 1, not minus eleven.
    EXPECT_EQ(run("local c = CPlayerDataMgr:instance():GetChapterInfo(5) return c.m_id .. c.m_hardLevel"), "-11");

    // The out-pointers come back as results.
    player()->SetNormalCompleteProcess(2, 3, 4);
    // The native function writes through three pointers, which Lua does not have. The binding
    // takes three starting values and returns three results, which the braces collect into a
    // table.
    EXPECT_EQ(run("return table.concat({CPlayerDataMgr:instance():GetNormalCompleteProcess(0, 0, 0)}, ' ')"), "2 3 4");
    // No hard progress was set, so the values passed in come back unchanged.
    EXPECT_EQ(run("return table.concat({CPlayerDataMgr:instance():GetHardCompleteProcess(7, 8, 9)}, ' ')"), "7 8 9");
}

TEST_F(PlayerModelLuaTest, RecordsAndRewardsReachTheModel)
{
    // The record's m_type is not an e_obj_ value: type 1 is filed under e_obj_ninja, which is 0.
    // The result is one object, a list of length one, and nil for the list 9, which does not
    // exist.
    EXPECT_EQ(run("local d = CardNetData:new_local() d.m_type = 1 d.m_dataid = 2 d.m_guid = 501 d.m_isused = true "
                  "local m = CPlayerDataMgr:instance() m:AddObjFromNetCardData(d) "
                  "return m:GetObjCount(e_obj_ninja) .. #m:GetObjectList(e_obj_ninja) .. "
                  "tostring(m:GetObjectList(9))"),
              "11nil");
    // Stops the test before the card is looked up if the record was not taken in.
    ASSERT_EQ(player()->GetObjCount(e_obj_ninja), 1);
    IGameCardBase* card = player()->GetObjectByID(501);
    ASSERT_NE(card, nullptr);
    // The raw state is needed here because run gives text, while this check is about the pointer
    // inside the handle.
    lua_State* L = host->state();
    for (const char* chunk : {"return CPlayerDataMgr:instance():GetObjectByID(501)",
                              "return CPlayerDataMgr:instance():GetObjectByID(501, e_obj_ninja)",
                              "return CPlayerDataMgr:instance():GetObjectList(e_obj_ninja)[1]"}) {
        ASSERT_EQ(luaL_dostring(L, chunk), 0) << chunk;
        // Whichever way the script reaches the card, by id, by id and kind or through the list,
        // the handle must hold the address of the model's own object.
        EXPECT_EQ(tolua_tousertype(L, -1, nullptr), static_cast<void*>(card)) << chunk;
        // Clears the result, so the stack is empty again for the next chunk.
        lua_settop(L, 0);
    }
    // The card 501 exists but is filed under another kind, and the second argument limits the
    // search to that kind.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetObjectByID(501, e_obj_weapon)"), "nil");

    // propCount counts the entries pushed, not their amounts: one prop with m_count 2 gives 1. The
    // records are made here by calling the class, the other form beside new_local.
    EXPECT_EQ(run("local r = FightReward:new_local() r.m_silver = 40 r.m_gold = 5 "
                  "local c = CardNetData() c.m_type = 4 c.m_dataid = 1 c.m_guid = 502 r:pushCard(c) "
                  "local p = DropProData() p.m_id = 1 p.m_count = 2 r:pushProp(p) "
                  "CPlayerDataMgr:instance():AddDataFromReward(r) return r:cardCount() .. r:propCount()"),
              "11");
    // 1000 silver at the start and 40 from the reward; the gold likewise goes from 100 to 105.
    EXPECT_EQ(profile()->m_silver, 1040);
    EXPECT_EQ(profile()->m_gold, 105);
    // A record of type 4 is filed under e_obj_ninjutsu, which is also 4, whereas type 1 above went
    // to 0. The kind cannot be had by subtracting one.
    EXPECT_NE(player()->GetObjectByID(502, e_obj_ninjutsu), nullptr);
}

TEST_F(PlayerModelLuaTest, TheSaveFilesAreTheScriptsToWriteAndRead)
{
    // The test relies on starting without a save; the same question is answered with false once
    // one is written.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():IsFirstTimeGameLoad()"), "true");
    // Lua evaluates the operands from left to right, so the save has happened before
    // IsFirstTimeGameLoad is asked.
    EXPECT_EQ(run("local m = CPlayerDataMgr:instance() m:GetPlayerInfoData().m_name = 'Saved' "
                  "return tostring(m:SavePlayerData()) .. tostring(m:IsFirstTimeGameLoad())"),
              "truefalse");
    // Changed behind the script's back, so the name 'Saved' can only come from the file.
    profile()->m_name = "changed";
    // Here too the order matters: loadInfoData on the left runs before the name on the right is
    // read.
    EXPECT_EQ(run("local m = CPlayerDataMgr:instance() return tostring(m:loadInfoData()) .. "
                  "m:GetPlayerInfoData().m_name"),
              "trueSaved");
}

TEST_F(PlayerModelLuaTest, WrongArgumentsAndAMissingModelAreRefused)
{
    // Among these, the number 1 is not taken for a boolean, a record of another class is not taken
    // for a card, and GetNormalCompleteProcess needs its starting values although they serve as
    // outputs.
    const struct {
        const char* chunk;
        const char* function;
    } cases[] = {
        {"CPlayerDataMgr:instance():AddSilver('many')", "AddSilver"},
        {"CPlayerDataMgr:instance():SetTokaraOpened(1)", "SetTokaraOpened"},
        {"CPlayerDataMgr:instance():SetNanOpened()", "SetNanOpened"},
        {"CPlayerDataMgr:instance():AddObjFromNetCardData(DropProData())", "AddObjFromNetCardData"},
        {"CPlayerDataMgr:instance():AddDataFromReward(nil)", "AddDataFromReward"},
        {"CPlayerDataMgr:instance():GetObjectByID('x')", "GetObjectByID"},
        {"CPlayerDataMgr:instance():GetObjectByID(1, 2, 3)", "GetObjectByID"},
        {"CPlayerDataMgr:instance():GetObjWithoutTarget(0, nil)", "GetObjWithoutTarget"},
        {"CPlayerDataMgr:instance():GetNormalCompleteProcess()", "GetNormalCompleteProcess"},
        {"FightReward:new_local():pushCard(FightReward:new_local())", "pushCard"},
        {"CPlayerDataMgr:GetTimeText()", "GetTimeText"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(scripttest::FailsNaming(*host, c.chunk, c.function));
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "CPlayerDataMgr.AddSilver(nil, 1)", "AddSilver"));
    // A field of type bool is as strict as a bool argument, and the assignment fails with tolua's
    // own message.
    EXPECT_NE(run("CardNetData:new_local().m_isused = 1").find("invalid type in variable assignment"),
              std::string::npos);
    // Still the starting amount: the refused AddSilver calls did not reach the model.
    EXPECT_EQ(profile()->m_silver, 1000);
    // Without a model, instance() answers nil and does not make a new one.
    gxtest::dropInstance(CPlayerDataMgr::s_instance);
    EXPECT_EQ(run("return CPlayerDataMgr:instance()"), "nil");
    // Puts a model back, so the fixture's teardown finds one as it does after the other tests.
    CPlayerDataMgr::s_instance = new CPlayerDataMgr();
}

TEST_F(PlayerModelLuaTest, HandlesIntoAModelThatWasReplacedAreEmpty)
{
    // Without local these are globals, so the four handles outlive this chunk and can be tried
    // again after the model has been replaced.
    ASSERT_EQ(run("model = CPlayerDataMgr:instance() profile = model:GetPlayerInfoData() team = model:GetActiveTeam() "
                  "local d = CardNetData() d.m_type = 1 d.m_dataid = 2 d.m_guid = 601 model:AddObjFromNetCardData(d) "
                  "card = model:GetObjectByID(601) return tostring(card ~= nil)"),
              "true");
    // With a live card the call is accepted and simply finds nothing. The same call below must
    // raise an error, so nil and a refusal can be told apart.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetObjWithoutTarget(0, card)"), "nil");
    // Log-out: a fresh model in place of the old one (made first, so that it
    // lies elsewhere; a model at the old address would be the one the
    // handles meet, which is still memory of a live model).
    CPlayerDataMgr* fresh = new CPlayerDataMgr();
    delete CPlayerDataMgr::s_instance;
    CPlayerDataMgr::s_instance = fresh;
    // The handle still exists in Lua, but the object behind it went with the old model, so it is
    // refused as self.
    EXPECT_TRUE(scripttest::RefusesSelf(*host, "return model:GetLotteryProgress()", "GetLotteryProgress"));
    // The profile belonged to the old model, so its handle is emptied along with the model's.
    // Reading and writing a field are refused with the same message.
    EXPECT_NE(run("return profile.m_gold").find("invalid 'self' in accessing variable 'm_gold'"), std::string::npos);
    EXPECT_NE(run("profile.m_gold = 1").find("invalid 'self' in accessing variable 'm_gold'"), std::string::npos);
    // Here the stale handle is an argument and not the self, so the error names the function that
    // was called.
    EXPECT_TRUE(scripttest::FailsNaming(*host, "return CPlayerDataMgr:instance():GetObjWithoutTarget(0, card)",
                                        "GetObjWithoutTarget"));
    // The current model is reachable as usual and holds its starting gold; the refused write of 1
    // did not land in it.
    EXPECT_EQ(run("return CPlayerDataMgr:instance():GetPlayerInfoData().m_gold"), "100");
    // An emptied handle is still a value and not nil, so a script cannot learn from a comparison
    // with nil that the model is gone.
    EXPECT_EQ(run("return tostring(team ~= nil)"), "true");
}

}  // namespace
