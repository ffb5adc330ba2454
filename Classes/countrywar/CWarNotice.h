/*
 * A modal dialog that also serves as the callback object of the UI file reader, which hands it
 * named nodes and asks it for button handlers. The text is copied into the label once, during
 * init, so a later SetContent changes the stored string but not what is on screen.
 */
#ifndef CLASSES_COUNTRYWAR_CWARNOTICE_H
#define CLASSES_COUNTRYWAR_CWARNOTICE_H

#include "Classes/scene/dlg/CModalLayer.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"

#include <map>
#include <string>

// The country-war bulletin: its text in "labelDescription"; "dialogClose"
// closes the dialog, "rightHandler" closes it and opens the war screen.
class CWarNotice : public CModalLayer,
                   public gx::extension::GXBSelectorResolver,
                   public gx::extension::GXBMemberVariableAssigner {
public:
    static constexpr const char* kUIFile = "dlg_ui/WarNotice.ccbi";

    // Set before init.
    void SetContent(const std::string& text) { m_content = text; }
    const std::string& GetContent() const { return m_content; }

    bool init() override;
    // Null when the file gave no node of that name, so callers must allow for it.
    gx::GXNode* GetNode(const char* name) const;

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnGoToWar(gx::GXObject* sender, unsigned int event);

    gx::ObjectSelector onResolveGXBGXMenuItemSelector(gx::GXObject* target, const char* name) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;
    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;

private:
    // Filled during init; an entry is usable only while its node is still alive in the dialog's
    // tree.
    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::string m_content;
};

#endif
