/*
 * Carries the shared work of screens that read a layout, refresh every frame and send one request
 * per attempt. init reads the layout, then calls the subclass's InitMessage and InitUI, and last
 * starts the tick that forwards to Update. The helpers look nodes up by name and skip a missing
 * one, and those that need the hub do without it quietly. Control names of the layout are resolved
 * from the handler table given to the constructor.
 */
#include "Classes/scene/sublayer/CGrowthScreen.h"

#include "Classes/network/CQXRequest.h"
#include "Classes/network/QXRequestFiller.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/UIMessager.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/sprite_nodes/GXSprite.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kRootZ = 1;
constexpr int kTipSize = 64;

}  // namespace

CGrowthScreen::CGrowthScreen(const char* layout, std::vector<uifile::Handler> handlers)
    : m_layout(layout), m_handlers(std::move(handlers))
{
}

CGrowthScreen::~CGrowthScreen()
{
    unschedule(static_cast<gx::ScheduleSelector>(&CGrowthScreen::tick));
}

bool CGrowthScreen::init()
{
    if (!GXLayer::init())
        return false;
    uifile::Read read = uifile::ReadFile(m_layout, this, this, this, GetParentSize());
    AddPlist(read.sheets);
    if (read.root)
        addChild(read.root, kRootZ);
    // InitMessage comes first so that InitUI can build from the state it read. The tick is
    // scheduled last, so Update does not run before both are done.
    InitMessage();
    InitUI();
    schedule(static_cast<gx::ScheduleSelector>(&CGrowthScreen::tick));
    return true;
}

void CGrowthScreen::tick(float dt)
{
    Update(dt);
}

void CGrowthScreen::Show(const char* name, bool shown)
{
    if (gx::GXNode* node = getNode(name))
        node->setVisible(shown);
}

void CGrowthScreen::Tip(int id)
{
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowTextTip(uifile::MenuString(id, kTipSize).c_str(), -1);
}

void CGrowthScreen::RunAnim(const char* node, const char* ccbi)
{
    gx::GXNode* holder = getNode(node);
    if (!holder)
        return;
    auto* layer = new CAnimLayer();
    // Size and file are set before init. After addChild the holder owns the layer, and release
    // gives up the reference that new took.
    layer->SetParentSize(holder->getContentSize());
    layer->SetCCBIFile(ccbi);
    layer->init(false);
    layer->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    layer->setPosition(gx::GXPoint(0, 0));
    layer->RunAnim("action");
    holder->addChild(layer);
    layer->release();
}

void CGrowthScreen::PutIcon(gx::GXNode* holder, gx::GXSpriteFrame* frame)
{
    // The old content is removed only once the new sprite exists, so a null frame leaves the
    // holder as it was.
    if (!holder || !frame)
        return;
    gx::GXSprite* icon = gx::GXSprite::createWithSpriteFrame(frame);
    if (!icon)
        return;
    holder->removeAllChildrenWithCleanup(true);
    const gx::GXSize size = holder->getContentSize();
    icon->setPosition(gx::GXPoint(size.width / 2, size.height / 2));
    icon->setAnchorPoint(gx::GXPoint(0.5f, 0.5f));
    const gx::GXSize own = icon->getContentSize();
    // The smaller ratio keeps the whole picture inside: a 50 by 20 sprite in a 100 by 80 holder
    // has ratios 2 and 4, is scaled by 2 and covers 100 by 40. A zero size would divide by zero or
    // scale to nothing, so the scale then stays unset.
    if (own.width > 0 && own.height > 0 && size.width > 0 && size.height > 0)
        icon->setScale(std::min(size.width / own.width, size.height / own.height));
    holder->addChild(icon);
}

void CGrowthScreen::sendAttempt(CQXRequest* request, const char* path)
{
    // Address, data and delegate must all be set before Start.
    request->SetURL(GetAeraURL() + path);
    request->FillNormalData();
    request->SetDelegate(this, this);
    request->AutoRelease();
    request->Start();
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowLoadingDlg();
}

void CGrowthScreen::openPicker(const std::function<ISubMenu*()>& make,
                               std::initializer_list<std::pair<const char*, int>> bag)
{
    CMainMenu* hub = GetMainMenu();
    if (!hub)
        return;
    auto* messager = new CUIMessger();
    for (const auto& entry : bag)
        messager->AddData(entry.first, entry.second);
    // make must return a picker, as its result is used at once. The hub is told E_GAMEOBJLISTVIEW
    // whichever picker that is.
    ISubMenu* picker = make();
    picker->SetInitMessager(messager);
    messager->release();
    hub->ChangeToSub(picker, E_GAMEOBJLISTVIEW);
}

gx::extension::SEL_GXControlHandler CGrowthScreen::onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                                 const char* name)
{
    return target == this ? uifile::FindHandler(name, m_handlers.data(), m_handlers.size()) : nullptr;
}
