#include "tests/Classes/scene/growth/GrowthFixture.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/purchase/CTradeMgr.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/network/QXReply.h"

#include <gtest/gtest.h>

#include <sstream>

namespace growthtest {

void GrowthTest::SetUp()
{
    cardstest::CardScreensTest::SetUp();
    CTradeMgr::s_instance = new CTradeMgr();
    catalogue({{1, 2}, {2, 0}, {3, 1}, {7, 10}, {8, 10}, {11, 10}});
    profile()->m_silver = 100000;
}

void GrowthTest::TearDown()
{
    cardstest::CardScreensTest::TearDown();
    delete CTradeMgr::s_instance;
    CTradeMgr::s_instance = nullptr;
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
    return position ? trade->GetConsumItemCount(position) : -1;
}

CPlayerNinja* GrowthTest::addNinja(int seq, int dataId, int level, int strength, int rebirth, bool inUse)
{
    std::ostringstream xml;
    xml << "<card><seq>" << seq << "</seq><type>1</type><id>" << dataId << "</id><level>" << level
        << "</level><exp>0</exp><attri>1</attri><starlevel>" << strength << "</starlevel><newlife>" << rebirth
        << "</newlife><status>" << (inUse ? 1 : 0) << "</status></card>";
    pugi::xml_document document;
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
    for (size_t i = from; i < tips.size(); ++i)
        texts.push_back(tips[i].code ? menu(tips[i].code) : tips[i].text);
    return texts;
}

CUIMessger* GrowthTest::pickerAnswer(CUIMessger* pickerBag, int select)
{
    auto* bag = new CUIMessger();
    pickerBag->CopyTo(bag);
    bag->AddData("select", select);
    bag->AddData("from", E_GAMEOBJLISTVIEW);
    return bag;
}

}  // namespace growthtest
