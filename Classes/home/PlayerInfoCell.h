/*
 * A table row that keeps its own copy of a rank record. SetRecord comes before init, or before
 * InitUI when the row is reused.
 */
#ifndef CLASSES_HOME_PLAYERINFOCELL_H
#define CLASSES_HOME_PLAYERINFOCELL_H

#include "Classes/scene/sublayer/ISubView.h"
#include "libs/gamedata/src/records/Struct_Playemedal.h"

// One merit rank in the player-information dialog's table.
class PlayerInfoCell : public ISubView {
public:
    bool init() override;
    void InitUI();
    // The labels keep their old text until InitUI runs.
    void SetRecord(const Struct_Playemedal& record) { m_record = record; }
    const Struct_Playemedal& GetRecord() const { return m_record; }

    // The row has no control handlers to offer.
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject*, const char*) override
    {
        return nullptr;
    }
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    Struct_Playemedal m_record;
};

#endif
