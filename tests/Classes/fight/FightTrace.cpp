/*
 * Turns a running fight presentation into plain values, one FightFrame per Record call, which
 * tests compare or search as text. Record finds the intro and the replay among the hub's children
 * and the sheet in the dialog layer, then reads the replay's strips, overlays and counts. Sound
 * starts come from comparing the playing sources with those of the previous call, so Baseline goes
 * first and Record runs once a frame. Text joins the frames' lines into the trace.
 */
#include "tests/Classes/fight/FightTrace.h"

#include "Classes/fight/CNewFightCardView.h"
#include "Classes/fight/CRoundFightView.h"
#include "Classes/fight/CRoundTeamFightView.h"
#include "Classes/fight/FightTableView.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "Classes/scene/anim/FightEffectView.h"
#include "Classes/sound/CSoundMgr.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/cocoa/GXArray.h"
#include "gx/label_nodes/GXLabelBMFont.h"
#include "gx/label_nodes/GXLabelTTF.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gxaudio/GAAudioManager.h"
#include "gxaudio/GASoundEngine.h"

#include <sstream>

namespace replaytest {

// A null node falls through both casts to the empty string, so callers pass GetNode's result
// straight in.
std::string LabelText(gx::GXNode* label)
{
    if (auto* ttf = dynamic_cast<gx::GXLabelTTF*>(label))
        return ttf->getString();
    if (auto* bmf = dynamic_cast<gx::GXLabelBMFont*>(label))
        return bmf->getString();
    return "";
}

bool IsGrey(gx::GXNode* node)
{
    // A node without a program is turned away first; otherwise null would equal the null of an
    // unregistered grey program.
    return node && node->getShaderProgram() &&
           node->getShaderProgram() == gx::GXShaderCache::sharedShaderCache()->programForKey("greysprite");
}

namespace {

// Without a front card the outputs keep their defaults, so an empty anim means no card, while "-"
// means a card with no running timeline.
void card(CNewFightCardView* view, std::string& value, bool& lit, bool& grey, std::string& anim)
{
    if (!view)
        return;
    const char* running = view->GetAnimationManager() ? view->GetAnimationManager()->getRunningSequenceName() : nullptr;
    anim = running ? running : "-";
    value = LabelText(view->GetNode("label_effectval"));
    gx::GXNode* border = view->GetNode("sprite_redbounder");
    lit = border && border->isVisible();
    gx::GXNode* holder = view->GetNode("node_fightcardicon");
    grey = IsGrey(holder ? holder->getChildByTag(CNewFightCardView::kPictureTag) : nullptr);
}

void overlay(std::ostringstream& out, const char* name, CAnimLayer* layer)
{
    // A hidden layer leaves no entry, while a shown one with nothing running is written as
    // "name:-".
    if (!layer || !layer->isVisible())
        return;
    const char* running =
        layer->GetAnimationManager() ? layer->GetAnimationManager()->getRunningSequenceName() : nullptr;
    out << name << ":" << (running ? running : "-") << " ";
}

}  // namespace

std::string FightFrame::Line() const
{
    std::ostringstream out;
    out << frame << " intro=" << intro << " replay=" << replay << " sheet=" << sheet;
    // These fields are written while the replay is on the hub, so a search for "round=0" can't hit
    // an intro-only frame. Flags print as 1 or 0: "lit=10" is the player's card lit and the
    // enemy's not.
    if (replay) {
        out << " state=" << state << " round=" << round << " front=" << myFront << "/" << enemyFront
            << " fallen=" << myFallen << "/" << enemyFallen << " value=" << myValue << "/" << enemyValue
            << " lit=" << myLit << enemyLit << " grey=" << myGrey << enemyGrey << " anim=" << myAnim << "/" << enemyAnim << " count=" << myCount << "|"
            << enemyCount << " pass=" << pass << " [" << overlays << "]";
    }
    out << " music=" << music << " effects=" << effectsStarted;
    return out.str();
}

void FightTrace::Record(CMainMenu* hub, int frame)
{
    FightFrame f;
    f.frame = frame;
    CRoundTeamFightView* view = nullptr;
    if (hub && hub->getChildren()) {
        for (unsigned int i = 0; i < hub->getChildren()->count(); ++i) {
            gx::GXObject* child = hub->getChildren()->objectAtIndex(i);
            f.intro = f.intro || dynamic_cast<CRoundFightView*>(child);
            if (auto* replay = dynamic_cast<CRoundTeamFightView*>(child))
                view = replay;
        }
    }
    if (gx::GXNode* layer = hub ? hub->GetDialogLayer() : nullptr) {
        if (layer->getChildren()) {
            for (unsigned int i = 0; i < layer->getChildren()->count(); ++i)
                f.sheet = f.sheet || static_cast<gx::GXNode*>(layer->getChildren()->objectAtIndex(i))->getZOrder() == 3;
        }
    }
    f.replay = view != nullptr;
    if (view) {
        f.state = view->GetState();
        f.round = view->GetRoundIndex();
        if (FightTableView* mine = view->GetMyTable()) {
            f.myFront = mine->GetFrontIndex();
            f.myFallen = mine->GetFallenCount();
            card(mine->GetFrontCard(), f.myValue, f.myLit, f.myGrey, f.myAnim);
        }
        if (FightTableView* theirs = view->GetEnemyTable()) {
            f.enemyFront = theirs->GetFrontIndex();
            f.enemyFallen = theirs->GetFallenCount();
            card(theirs->GetFrontCard(), f.enemyValue, f.enemyLit, f.enemyGrey, f.enemyAnim);
        }
        std::ostringstream out;
        overlay(out, "limit", view->GetLimitLayer());
        overlay(out, "myskill", view->GetMySkillLayer());
        overlay(out, "enemyskill", view->GetEnemySkillLayer());
        overlay(out, "ray", view->GetRayLayer());
        overlay(out, "numbers", view->GetEffectLayer());
        if (FightEffectView* effect = view->GetEffectView()) {
            // The flip shows as a negative y scale on the effect's first child; the count is
            // tested first because an empty view has no child 0.
            const bool flipped = effect->getChildrenCount() > 0 &&
                                 static_cast<gx::GXNode*>(effect->getChildren()->objectAtIndex(0))->getScaleY() < 0;
            // The trailing space ends the entry, so a search for
            // "effect:animations/skill_fire.ccbi " with its space matches the unflipped effect and
            // not one followed by "(flipped)".
            out << "effect:" << effect->GetCCBIFile() << (flipped ? "(flipped)" : "") << " ";
        }
        f.overlays = out.str();
        f.myCount = LabelText(view->GetNode("label_myteamcount"));
        f.enemyCount = LabelText(view->GetNode("label_enemyteamcount"));
        gx::GXNode* pass = view->GetNode("ctrl_pass");
        f.pass = pass && pass->isVisible();
    }
    f.music = CSoundMgr::s_instance && CSoundMgr::s_instance->IsBackgroundSoundPlaying();
    // This call updates the stored source flags, so a second one in the same frame would miss the
    // starts already counted.
    f.effectsStarted = startedEffects();
    m_frames.push_back(f);
}

void FightTrace::Baseline()
{
    startedEffects();
}

// Counts sources that play now and did not at the last call: flags {off, on} followed by {on, on}
// give 1. A sound that replaces another on the same source between two calls is not counted.
int FightTrace::startedEffects()
{
    int started = 0;
    if (gx::GASoundEngine* engine = gx::GAAudioManager::sharedManager()->soundEngine()) {
        // Old flags are kept, and sources added since the last call begin as silent.
        m_playing.resize(static_cast<size_t>(engine->sourceTotal()), false);
        for (int i = 0; i < engine->sourceTotal(); ++i) {
            const bool playing = engine->isSourcePlaying(engine->sourceIdAtIndex(i));
            if (playing && !m_playing[static_cast<size_t>(i)])
                ++started;
            m_playing[static_cast<size_t>(i)] = playing;
        }
    }
    return started;
}

std::string FightTrace::Text() const
{
    std::string text;
    for (const FightFrame& f : m_frames)
        text += f.Line() + "\n";
    return text;
}

}  // namespace replaytest
