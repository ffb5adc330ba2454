/*
 * Sets up the war tab's surroundings and drives it through the hub, with a fixed time zone and
 * clock so that times do not depend on the machine. Opening the frame marks how many requests its
 * first tab made; the log helpers return only what came after that mark. The node helpers look the
 * tab up afresh on each call and cope with its absence.
 */
#include "tests/Classes/scene/countrywar/WarTabFixture.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "Classes/scene/sublayer/countrywar/CCountryWarFightDataMgr.h"
#include "Classes/scene/sublayer/countrywar/CWarDefaultView.h"
#include "Classes/scene/sublayer/countrywar/CWarInfoView.h"
#include "Classes/utils/GameClock.h"
#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "tests/support/Singletons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>

namespace arenatest {

void WarTabTest::SetUp()
{
    const char* zone = std::getenv("TZ");
    // Whether the variable was set is kept apart from its text, so that TearDown can tell an unset
    // zone from an empty one. The text is copied because setenv may invalidate the pointer from
    // getenv.
    m_hadZone = zone != nullptr;
    m_zone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed zone before the base fixture starts.
    tzset();
    ArenaTest::SetUp();
    folder = "countrywar/";
    CCountryWarFightDataMgr::s_instance = new CCountryWarFightDataMgr();
    // 20 * 3600 is 72000 seconds after midnight, which is 20:00:00.
    clockAt(20 * 3600);
    answer("/qx_r_warresult", 8100, "result_none.xml");
    answer("/qx_r_warmsg", 7700, "tab_warmsg.xml");
    for (int cmd : {4203, 4201, 4204})
        answer("/qx_r_countryrank", cmd, "tab_countryrank.xml");
}

void WarTabTest::TearDown()
{
    // The base fixture is torn down first, while the manager and the set clock are still there.
    ArenaTest::TearDown();
    gxtest::dropInstance(CCountryWarFightDataMgr::s_instance);
    GameClock::Reset();
    if (m_hadZone)
        setenv("TZ", m_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void WarTabTest::clockAt(int secondsAfterMidnight)
{
    GameClock::SetNow(kMidnight + secondsAfterMidnight);
}

// The first file answers the first request and the others queue up behind it in order. The list
// must not be empty, since its first entry is read unchecked.
void WarTabTest::answerWar(std::initializer_list<const char*> files)
{
    gxtest::FakeRoute route("/qx_r_war", CWarInfoView::kLoadWar, folder + *files.begin());
    for (auto later = files.begin() + 1; later != files.end(); ++later)
        route.laterFiles.push_back(folder + *later);
    server.addRoute(route);
}

bool WarTabTest::openFrame()
{
    // The frame opens on the my-country tab, which asks for its offices and
    // then the war state; the war tab's own answers start after them.
    hub->ChangeToSub(E_COUNTRYWARDEFAULT);
    // These checks are non-fatal because gtest's fatal ones need a function returning void. The
    // return value tells the caller whether the frame is there.
    EXPECT_TRUE(until([&] { return warFrame() != nullptr; }));
    EXPECT_TRUE(until([&] { return !requestsTo("/qx_r_war").empty(); }));
    EXPECT_TRUE(untilReplied(server.requestCount()));
    seconds(1);
    // Requests up to here belong to the first tab. If it made 3 and the log later holds 5,
    // warTabRequests() returns the last two.
    m_firstTabRequests = server.requestCount();
    return warFrame() != nullptr;
}

CWarInfoView* WarTabTest::openTab(std::initializer_list<const char*> files)
{
    if (!openFrame())
        return nullptr;
    // Added only after the frame has settled, so that the first tab's war request does not use up
    // the first file.
    answerWar(files);
    const size_t before = server.requestCount();
    tapNode(warFrame()->GetTabButton(CWarDefaultView::E_COUNTRYWAR));
    EXPECT_TRUE(untilReplied(before + 1));
    return tab();
}

CWarDefaultView* WarTabTest::warFrame() const
{
    return dynamic_cast<CWarDefaultView*>(hub->GetCurrentSubMenu());
}

CWarInfoView* WarTabTest::tab() const
{
    CWarDefaultView* war = warFrame();
    return war ? dynamic_cast<CWarInfoView*>(war->GetTabScreen()) : nullptr;
}

gx::GXNode* WarTabTest::node(const char* name) const
{
    CWarInfoView* war = tab();
    return war ? war->getNode(name) : nullptr;
}

// A missing node gives a text of its own, so a failed comparison shows it apart from an empty
// label.
std::string WarTabTest::label(const char* name) const
{
    gx::GXNode* found = node(name);
    return found ? textOf(found) : "(no node)";
}

bool WarTabTest::shown(const char* name) const
{
    gx::GXNode* found = node(name);
    return found && found->isVisible();
}

// False also for a missing node or one that is not a control, so a false result alone does not
// prove a disabled button.
bool WarTabTest::enabled(const char* name) const
{
    auto* control = dynamic_cast<gx::extension::GXControl*>(node(name));
    return control && control->isEnabled();
}

void WarTabTest::tapTab(const char* name)
{
    const size_t before = server.requestCount();
    tapNode(node(name));
    frame(2);
    EXPECT_TRUE(untilReplied(before));
}

std::vector<gxtest::RecordedRequest> WarTabTest::warTabRequests() const
{
    const std::vector<gxtest::RecordedRequest> all = server.requests();
    // The mark is capped at the log's size to keep the start within the copied list. Before
    // openFrame() the mark is 0 and the whole log is returned.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(m_firstTabRequests, all.size())), all.end()};
}

std::vector<std::string> WarTabTest::cmdsTo(const std::string& path) const
{
    std::vector<std::string> cmds;
    for (const gxtest::RecordedRequest& request : warTabRequests()) {
        if (request.path == path)
            cmds.push_back(request.field("Cmd"));
    }
    return cmds;
}

// Each entry is the path, a space and the Cmd, such as "/qx_r_warresult 8100", so one comparison
// covers both the order and the kind of the requests.
std::vector<std::string> WarTabTest::tabLog() const
{
    std::vector<std::string> log;
    for (const gxtest::RecordedRequest& request : warTabRequests()) {
        if (request.path != "/qx_r_warmsg")
            log.push_back(request.path + " " + request.field("Cmd"));
    }
    return log;
}

std::string WarTabTest::menu(int id)
{
    return uifile::MenuString(id, 1024);
}

}  // namespace arenatest
