#ifndef TESTS_CLASSES_SCENE_COUNTRYWAR_MYCOUNTRYTABFIXTURE_H
#define TESTS_CLASSES_SCENE_COUNTRYWAR_MYCOUNTRYTABFIXTURE_H

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CMyCountryInfo.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tests/Classes/scene/arena/ArenaFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace arenatest {

// The tab's writes.
constexpr const char* kMyCountryWrites = "/qx_w_country";

// The my-country tab of the country-war frame on the hub, against the war's
// reply files; the player (10042, "Nomae") is of country 0 and no war is on.
class CMyCountryInfoTest : public ArenaTest {
protected:
    using Tab = CMyCountryInfo;

    static constexpr const char* kList = "/qx_r_country";
    static constexpr const char* kWar = "/qx_r_war";
    static constexpr const char* kWrite = kMyCountryWrites;

    static std::string menu(int id) { return uifile::MenuString(id, 256); }

    void SetUp() override
    {
        ArenaTest::SetUp();
        folder = "countrywar/";
        profile()->m_uid = "10042";
        profile()->m_name = "Nomae";
        profile()->m_countrytype = 0;
        answer(kWar, 7200, "mycountry_war_none.xml");
    }

    // The frame opened on the tab, its office list (from `list`) and the
    // war state after it answered.
    Tab* open(const char* list)
    {
        answer(kList, 7100, list);
        hub->ChangeToSub(E_COUNTRYWARDEFAULT);
        EXPECT_TRUE(until([&] { return dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu()) != nullptr; }));
        EXPECT_TRUE(until([&] { return !requestsTo(kList).empty(); }));
        settle();
        return tab();
    }
    Tab* tab() const
    {
        auto* frame = dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu());
        return frame ? dynamic_cast<Tab*>(frame->GetTabScreen()) : nullptr;
    }
    // Until every request sent so far, and what their replies sent, is answered.
    void settle()
    {
        for (int round = 0; round < 4; ++round) {
            ASSERT_TRUE(untilReplied(server.requestCount()));
            frame(2);
        }
        ASSERT_TRUE(untilReplied(server.requestCount()));
    }
    std::string label(const char* format, int n)
    {
        char name[40];
        std::snprintf(name, sizeof name, format, n);
        return textOf(tab()->getNode(name));
    }
    bool shown(const char* format, int n)
    {
        char name[40];
        std::snprintf(name, sizeof name, format, n);
        gx::GXNode* node = tab()->getNode(name);
        return node && node->isVisible();
    }
    // The picture of a target button's container is that frame.
    bool showsFrame(int container, const std::string& frame)
    {
        char name[40];
        std::snprintf(name, sizeof name, "node_ctr%d_container", container);
        gx::GXNode* holder = tab()->getNode(name);
        if (!holder || holder->getChildrenCount() != 1)
            return false;
        auto* sprite = dynamic_cast<gx::GXSprite*>(holder->getChildren()->objectAtIndex(0));
        gx::GXSpriteFrame* wanted =
            gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str());
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    void useWar(const char* file)
    {
        answer(kWar, 7200, file);
        hub->ShowLoadingDlg();
        tab()->LoadWarInfo();
        settle();
    }
    void closeDialogs() { hub->ClearDialogLayer(); }
    std::string lastTip() const { return tips().empty() ? std::string() : tips().back(); }
};

}  // namespace arenatest

#endif
