/*
 * Fills one grid cell from its server record and picks the state picture, a step the pop-up's
 * recent slots share. The layout is read before InitUI, which looks its nodes up by name. A
 * recycled cell runs InitUI alone with a new record.
 */
#include "Classes/launch/CServerInfoCell.h"

#include "Classes/utils/LabelHelper.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

namespace {

constexpr const char* kStateSheet = "serverinfo/server_state.plist";

}  // namespace

void ShowServerState(gx::GXNode* node, int state)
{
    // A null node or one that is not a sprite ends here, so callers can pass a lookup's result
    // unchecked.
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    if (!sprite)
        return;
    const char* name = state == 1 ? "server_new" : "server_full";
    gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
    gx::GXSpriteFrame* frame = frames->spriteFrameByName(name);
    // Another view may have given the sheet back meanwhile.
    if (!frame) {
        frames->addSpriteFramesWithFile(kStateSheet);
        frame = frames->spriteFrameByName(name);
    }
    if (frame)
        sprite->setDisplayFrame(frame);
}

bool CServerInfoCell::init()
{
    GXLayer::init();
    ReadUIFile("serverinfo/ServerInfoCell.ccbi", m_parentSize, false);
    InitUI();
    return true;
}

void CServerInfoCell::InitUI()
{
    LabelHelper::setLabelText(getNode("label_servername"), m_serverInfo.m_name.c_str());
    ShowServerState(getNode("sprite_serverstate"), m_serverInfo.m_state);
    // A recycled cell may still show the mark of its former server, so the mark starts hidden and
    // the selector shows it again where needed.
    if (gx::GXNode* mark = getNode("sprite_selectstate"))
        mark->setVisible(false);
}

bool CServerInfoCell::onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node)
{
    return ISubView::onAssignGXBMemberVariable(target, name, node);
}
