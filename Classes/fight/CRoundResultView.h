#ifndef CLASSES_FIGHT_CROUNDRESULTVIEW_H
#define CLASSES_FIGHT_CROUNDRESULTVIEW_H

#include "Classes/scene/dlg/CModalClickOnceLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

class CFightResultData;

// The sheet that ends a fight presentation: won or lost, exp and silver,
// both sides, and by fight kind the adventure drop or the country-war kills
// and feats. Its one tap opens the pop-ups of the first kind of reward the
// fight gave, or ends the presentation, and refreshes the screen below.
class CRoundResultView : public CModalClickOnceLayer,
                         public gx::extension::GXBSelectorResolver,
                         public gx::extension::GXBMemberVariableAssigner {
public:
    ~CRoundResultView() override;

    bool init() override;
    void OnClicked() override;

    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

    // Null for a name the file does not have.
    gx::GXNode* GetNode(const char* name) const;

private:
    void InitUI();

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    CFightResultData* m_fightData = nullptr;
    bool m_clicked = false;  // a second touch end of the same tap does nothing
};

#endif
