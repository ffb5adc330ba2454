/*
 * Helpers for the arena screens: they judge a reply by its root's "code", format a clock, rebuild
 * the current screen's header and play the click sound.
 */
#include "Classes/scene/sublayer/arena/ArenaReply.h"

#include "Classes/gameobj/CPlayerDataMgr.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CShowTipView.h"
#include "Classes/sound/CSoundMgr.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>

namespace arenareply {

bool Accepted(pugi::xml_node root)
{
    // The code is compared as text, so just "0" passes; Accepted reports a refusal itself, and
    // callers simply return on false.
    const char* code = root ? gx::GXXmlReader::Attribute(root, "code") : nullptr;
    if (code && std::strcmp(code, "0") == 0)
        return true;
    if (CMainMenu* hub = GetMainMenu())
        hub->ShowErrorTip(code ? ParseDecimal(code) : CShowTipView::kUnreadableReplyId, -1);
    return false;
}

std::string Clock(int seconds)
{
    return CPlayerDataMgr::GetTimeText(seconds);
}

void RefreshHeader()
{
    CMainMenu* hub = GetMainMenu();
    if (ISubMenu* screen = hub ? hub->GetCurrentSubMenu() : nullptr)
        screen->InitNormalHeader();
}

void PlayClick()
{
    CSoundMgr::Play(CSoundMgr::kClickSound);
}

}  // namespace arenareply
