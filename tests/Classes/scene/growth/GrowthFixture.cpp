/*
 * Builds the world in which the growth screen tests run and the inputs they feed to it. SetUp adds
 * singletons, server answers and a store catalogue on top of the card fixture, and TearDown takes
 * the singletons away again. The catalogue and the ninjas are written as server XML and go through
 * the game's own loaders, so tests start from data read the way the game reads it. The static
 * helpers reach the managers through s_instance and therefore work only between SetUp and
 * TearDown.
 */
#include "tests/Classes/scene/growth/GrowthFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/network/QXReply.h"
#include "Classes/notice/CNoticeDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/userdefault/CUserDefaultMgr.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Ninjafiveprop.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <sstream>

namespace growthtest {

void GrowthTest::SetUp()
{
    cardstest::CardScreensTest::SetUp();
    // What the home screen needs and asks for whenever a test goes home.
    CUserDefaultMgr::s_instance = new CUserDefaultMgr();
    CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
    CNoticeDataMgr::s_instance = new CNoticeDataMgr();
    OnlineHubTest::answer({{"/qx_r_wheel", 1400, "../home/wheel.xml"},
                           {"/qx_r_war", 7200, "../home/war_off.xml"},
                           {"/qx_w_invitecode", 1, "../home/invite.xml"}});
    CTradeMgr::s_instance = new CTradeMgr();
    // Needs the trade manager created just above. Item 2 is listed with none owned, so owned(2) is
    // 0, while owned(4) is -1 because the catalogue has no such id.
    catalogue({{1, 2}, {2, 0}, {3, 1}, {7, 10}, {8, 10}, {11, 10}});
    profile()->m_silver = 100000;
}

void GrowthTest::TearDown()
{
    // The base goes down while these managers still exist; they are then dropped in the reverse
    // order of their creation.
    cardstest::CardScreensTest::TearDown();
    gxtest::dropInstance(CTradeMgr::s_instance);
    gxtest::dropInstance(CNoticeDataMgr::s_instance);
    gxtest::dropInstance(CCountryWarFightDataMgr::s_instance);
    gxtest::dropInstance(CUserDefaultMgr::s_instance);
}

void GrowthTest::catalogue(const std::vector<std::pair<int, int>>& consumables)
{
    std::ostringstream xml;
    xml << "<VELMORA code=\"0\"><shoplist>";
    for (const auto& item : consumables)
        xml << "<goods><propid>" << item.first << "</propid><prop_name>Item " << item.first
            << "</prop_name><prop_icon>prop_" << item.first << "</prop_icon><bagnum>" << item.second
            << "</bagnum></goods>";
    xml << "</shoplist></VELMORA>";
    CTradeMgr::s_instance->LoadShopInfo(1601, xml.str());
}

int GrowthTest::owned(int id)
{
    CTradeMgr* trade = CTradeMgr::s_instance;
    const int position = trade->FindConsumPosition(id);
    // Position 0 stands for "not found", so it must not be passed on as a real place in the list.
    return position ? trade->GetConsumItemCount(position) : -1;
}

CPlayerNinja* GrowthTest::addNinja(int seq, int dataId, int level, int strength, int rebirth, bool inUse)
{
    std::ostringstream xml;
    xml << "<card><seq>" << seq << "</seq><type>1</type><id>" << dataId << "</id><level>" << level
        << "</level><exp>0</exp><attri>1</attri><starlevel>" << strength << "</starlevel><newlife>" << rebirth
        << "</newlife><status>" << (inUse ? 1 : 0) << "</status></card>";
    pugi::xml_document document;
    // The node is only a handle into the document, so the document has to live until AddObjFromXML
    // has read the card.
    pugi::xml_node card = QXReply::ParseRoot(document, xml.str());
    CPlayerDataMgr::s_instance->AddObjFromXML(card);
    return ninja(seq);
}

CPlayerNinja* GrowthTest::ninja(int seq)
{
    return dynamic_cast<CPlayerNinja*>(CPlayerDataMgr::s_instance->GetObjectByID(seq, e_obj_ninja));
}

CUIMessger* GrowthTest::bagOf(const std::vector<std::pair<const char*, int>>& keys)
{
    auto* bag = new CUIMessger();
    for (const auto& key : keys)
        bag->AddData(key.first, key.second);
    return bag;
}

std::string GrowthTest::menu(int id)
{
    return uifile::MenuString(id, 64);
}

std::vector<std::string> GrowthTest::tipsSince(size_t from) const
{
    std::vector<std::string> texts;
    const auto& tips = hub->GetShownTips();
    // A tip with a nonzero code is turned into its menu string, any other gives its own text. A
    // `from` at or past the end yields an empty list.
    for (size_t i = from; i < tips.size(); ++i)
        texts.push_back(tips[i].code ? menu(tips[i].code) : tips[i].text);
    return texts;
}

int GrowthTest::basePercent()
{
    Struct_Ninjafiveprop row;
    DatabaseMgr::s_instance->GetTable<Struct_Ninjafiveprop>()->GetEntry(1, &row);
    // The cast cuts toward zero: a stored 0.255 gives 25.
    return static_cast<int>(row.m_restrain * 100);
}

Struct_Newlifeprop GrowthTest::prop(int id)
{
    Struct_Newlifeprop row;
    DatabaseMgr::s_instance->GetTable<Struct_Newlifeprop>()->GetEntry(id, &row);
    return row;
}

CUIMessger* GrowthTest::pickerAnswer(CUIMessger* pickerBag, int select)
{
    auto* bag = new CUIMessger();
    // Works on a copy, so the picker's own bag does not receive the two added keys.
    pickerBag->CopyTo(bag);
    bag->AddData("select", select);
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    return bag;
}

}  // namespace growthtest
