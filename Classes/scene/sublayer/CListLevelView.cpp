/*
 * Shows the story chapters as a scrolling grid and sends a tap either to the step screen or to a
 * Lua dialog. init fixes the row count, reads the layout, sends the progress request and then
 * builds the table, which afterwards pulls its sizes, counts and cells from this object. A
 * successful reply goes into the player data, and tableCellTouched reads the chapter's record back
 * from there. m_table is null before InitUI and after onExit, so the reply handler tests it before
 * a redraw.
 */
#include "Classes/scene/sublayer/CListLevelView.h"

#include "Classes/fight/FightViewNodes.h"
#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/network/CNetUser.h"
#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXReply.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/sublayer/CLevelView.h"
#include "Classes/scene/sublayer/CRunLevelView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/CConfigMgr.h"
#include "gx/platform/GXCommon.h"
#include "gx/script_support/GXScriptSupport.h"
#include "gx/support/GXXmlReader.h"
#include "libs/gamedata/src/DatabaseMgr.h"
#include "libs/gamedata/src/records/Struct_Storyinfo.h"
#include "libs/lua/gx_support/GXLuaEngine.h"

#include <cstring>

namespace {

constexpr int kProgress = 1400;
constexpr int kNormalRangeSetting = 59;
constexpr const char* kRenewalScript = "script/ReNewLevel.lua";
constexpr const char* kRenewalFunction = "ShowReNewDlg";

gx::GXSize SizeOf(gx::GXNode* node)
{
    return node ? node->getContentSize() : gx::GXSize();
}

// Hands a renewal chapter to its script: (chapter id, name, this screen).
void RunRenewal(int chapter, const std::string& name, CListLevelView* screen)
{
    gx::GXLuaEngine* engine = gx::GXLuaEngine::defaultEngine();
    if (engine->executeScriptFile(kRenewalScript) != 0)
        return;  // the engine has logged the missing file
    // startCallFunction opens a call that endCallFunction has to close, so the failing branch
    // closes it too, with 0 arguments.
    if (!engine->startCallFunction(kRenewalFunction)) {
        engine->endCallFunction(0);
        gx::GXLog("the renewal script has no %s", kRenewalFunction);
        return;
    }
    gx::GXLuaStack* stack = engine->getLuaStack();
    // The push order is the order of the Lua function's parameters, and the 3 passed to
    // endCallFunction has to equal the number of pushes.
    stack->pushInt(chapter);
    stack->pushString(name.c_str());
    stack->pushGXObject(screen, "CListLevelView");
    engine->endCallFunction(3);
}

}  // namespace

CListLevelView::~CListLevelView()
{
    // The children go while this object is still a whole CListLevelView; in the base destructor
    // its own members would already be gone.
    removeAllChildrenWithCleanup(true);
}

bool CListLevelView::init()
{
    if (!ISubMenu::init())
        return false;
    m_columns = kColumns;
    DatabaseMgr* tables = DatabaseMgr::s_instance;
    CTableCache<Struct_Storyinfo>* stories = tables ? tables->GetTable<Struct_Storyinfo>() : nullptr;
    // Whole rows of three: 30 records give 10 rows. Without the tables the count is 0 and the grid
    // stays empty.
    m_rows = stories ? stories->GetNumRows() / m_columns : 0;
    uifile::Read read = uifile::ReadFile("sub_ui/ListLevelView.ccbi", this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, 1);
    SendProgress();
    InitUI();
    ISubMenu::InitNormalHeader();
    return true;
}

void CListLevelView::InitUI()
{
    gx::GXNode* content = getNode("node_tablecontent");
    m_cellSize = SizeOf(getNode("node_cardcontent"));
    m_touchSize = SizeOf(getNode("node_touchcontent"));
    if (!content)
        return;
    // Sizes and row count have to be stored by now, since the table asks this object for them.
    // Without the content node m_table stays null and no grid is built.
    m_table = GXMyTableView::create(this, content->getContentSize());
    m_table->setDirection(gx::extension::kGXScrollViewDirectionVertical);
    m_table->setDelegate(this);
    m_table->setVerticalFillOrder(gx::extension::kGXTableViewFillTopDown);
    content->addChild(m_table);
}

void CListLevelView::SendProgress()
{
    // Without a login neither the request nor the busy overlay starts: the overlay is taken down
    // in onHttpRequestCompleted, so it goes up only when a reply can follow.
    CNetUser* session = CNetUser::s_instance;
    if (!session || !session->IsLogin()) {
        gx::GXLog("no session to load the adventure progress with");
        return;
    }
    session->LoadRoundInfo(this, this);
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CListLevelView::ReFreshRoundInfo()
{
    SendProgress();
    // Set even when SendProgress found no session, so the next successful progress reply redraws
    // the grid whoever asked for it.
    m_refreshOnReply = true;
}

void CListLevelView::onEnter()
{
    ISubMenu::onEnter();
}

void CListLevelView::onExit()
{
    // If a reply comes in after the exit, the cleared pointer lets it update the player data and
    // skip the redraw.
    ISubMenu::onExit();
    m_table = nullptr;  // gone with the base's exit
}

void CListLevelView::onEnterTransitionDidFinish()
{
    ISubMenu::onEnterTransitionDidFinish();
}

void CListLevelView::onBtnBack(gx::GXObject*, unsigned int)
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(E_GAMEROUND);
}

void CListLevelView::onMenuItem(gx::GXObject*) {}

void CListLevelView::onHttpRequestCompleted(CQXRequest* request)
{
    // Done before any test, so a failed or unrelated reply also frees the screen from the overlay.
    if (CMainMenu* hub = GetMainMenu())
        hub->CloseLoadding();
    if (!request || request->GetState() != CQXRequest::kStateReceived || request->GetCMD() != kProgress)
        return;
    pugi::xml_document document;
    pugi::xml_node root = QXReply::ParseRoot(document, request->GetResponseData());
    // A reply without the code attribute counts as failed, like any code other than 0: the player
    // data stays as it was.
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (!code || std::strcmp(code, "0") != 0)
        return;
    if (CPlayerDataMgr* player = CPlayerDataMgr::s_instance)
        player->InitRoundInfoFromXML(root);
    if (m_refreshOnReply && m_table)
        m_table->reloadData();
}

gx::GXSize CListLevelView::cellSizeForTable(GXMyTableView*)
{
    return m_cellSize;
}

gx::GXSize CListLevelView::cellTouchedSize(GXMyTableView*)
{
    return m_touchSize;
}

int CListLevelView::numberOfRowsInTableView(GXMyTableView*)
{
    return m_rows;
}

int CListLevelView::numberOfColumsInTableView(GXMyTableView*)
{
    return m_columns;
}

gx::extension::GXTableViewCell* CListLevelView::tableCellAtIndex(GXMyTableView* table, unsigned int idx)
{
    // Table indexes start at 0 and chapter ids at 1, so idx 4 shows chapter 5.
    const int level = static_cast<int>(idx) + 1;
    gx::extension::GXTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell) {
        if (auto* view = dynamic_cast<CLevelView*>(cell->getChildByTag(CLevelView::kTag))) {
            view->SetLevelID(level);
            view->InitUI();
        }
        return cell;
    }
    cell = new gx::extension::GXTableViewCell();
    auto* view = new CLevelView();
    view->SetLevelID(level);
    view->SetParentSize(m_cellSize);
    view->init();
    view->setTag(CLevelView::kTag);
    cell->addChild(view);
    // addChild holds its own reference, so the creation one is given back and the view lives as
    // long as its cell keeps it.
    view->release();
    cell->autorelease();
    return cell;
}

void CListLevelView::tableCellTouched(GXMyTableView*, gx::extension::GXTableViewCell* cell, const gx::GXPoint&)
{
    auto* view = cell ? dynamic_cast<CLevelView*>(cell->getChildByTag(CLevelView::kTag)) : nullptr;
    if (!view || !view->IsUnLocked())
        return;
    CPlayerDataMgr* player = CPlayerDataMgr::s_instance;
    const CChapterList record = player ? player->GetChapterInfo(view->GetLevelID()) : CChapterList();
    // The limit itself still counts as normal: with a setting of 3, hard level 3 opens the step
    // screen and 4 goes to the script. The story row is read just for the name; without it nothing
    // opens.
    if (record.m_hardLevel > CConfigMgr::GetValue(kNormalRangeSetting)) {
        Struct_Storyinfo story;
        if (fightview::TableRow(view->GetLevelID(), story))
            RunRenewal(record.m_id, story.m_name, this);
        return;
    }
    auto* screen = new CRunLevelView();
    screen->SetStoryID(record.m_id, record.m_roundid, record.m_subroundid, record.m_hardLevel);
    // The hub takes the creation reference.
    if (CMainMenu* hub = GetMainMenu())
        hub->ChangeToSub(screen, E_GAMEROUND);
    else
        screen->release();
}

void CListLevelView::tableCellHighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) {}

void CListLevelView::tableCellUnhighlight(GXMyTableView*, gx::extension::GXTableViewCell*, const gx::GXPoint&) {}

void CListLevelView::scrollViewDidScroll(gx::extension::GXScrollView*) {}

void CListLevelView::scrollViewDidZoom(gx::extension::GXScrollView*) {}

gx::ObjectSelector CListLevelView::onResolveGXBGXMenuItemSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "onMenuItem") == 0)
        return static_cast<gx::ObjectSelector>(&CListLevelView::onMenuItem);
    return nullptr;
}

gx::extension::SEL_GXControlHandler CListLevelView::onResolveGXBGXControlSelector(gx::GXObject*, const char* name)
{
    if (name && std::strcmp(name, "BtnBack") == 0)
        return static_cast<gx::extension::SEL_GXControlHandler>(&CListLevelView::onBtnBack);
    return nullptr;
}
