#ifndef TESTS_CLASSES_FIGHT_FIGHTTRACE_H
#define TESTS_CLASSES_FIGHT_FIGHTTRACE_H

#include <string>
#include <vector>

class CMainMenu;
class CNewFightCardView;

namespace gx {
class GXNode;
}

namespace replaytest {

// The text a bitmap-font or system-font label shows; "" for any other node.
std::string LabelText(gx::GXNode* label);
// Whether the node draws with the grey program.
bool IsGrey(gx::GXNode* node);

// One frame of a fight presentation as the player sees and hears it.
struct FightFrame {
    int frame = 0;
    bool intro = false;   // the intro is on the hub
    bool replay = false;  // the replay is on the hub
    bool sheet = false;   // the result sheet is at z 3 in the dialog layer
    int state = -1;
    int round = -1;
    int myFront = -1, enemyFront = -1;
    int myFallen = 0, enemyFallen = 0;
    std::string myValue, enemyValue;  // the front cards' "label_effectval"
    bool myLit = false, enemyLit = false;
    bool myGrey = false, enemyGrey = false;
    std::string myAnim, enemyAnim;  // the front cards' running timelines
    std::string overlays;  // "name:timeline" of each shown overlay and the effect
    std::string myCount, enemyCount;
    bool pass = false;
    bool music = false;
    int effectsStarted = 0;  // sound effects that began since the last frame

    std::string Line() const;
};

// Records a presentation frame by frame.
class FightTrace {
public:
    // Notes the sounds already playing, so they do not count as started.
    void Baseline();
    void Record(CMainMenu* hub, int frame);
    const std::vector<FightFrame>& Frames() const { return m_frames; }
    std::string Text() const;

private:
    int startedEffects();

    std::vector<FightFrame> m_frames;
    std::vector<bool> m_playing;
};

}  // namespace replaytest

#endif
