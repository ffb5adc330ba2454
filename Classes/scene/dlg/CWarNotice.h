/*
 * Declares a dialog that shows a given text and answers two buttons, one of which leads to another
 * screen.
 */
#ifndef CLASSES_SCENE_DLG_CWARNOTICE_H
#define CLASSES_SCENE_DLG_CWARNOTICE_H

#include "Classes/scene/dlg/CUIFileDialog.h"

#include <map>
#include <string>

// The country-war bulletin: its text, a close button and the way to the
// country-war screen.
class CWarNotice : public CUIFileDialog {
public:
    // Call this before init, which puts the text into the label; a later call changes m_content
    // but not what is shown.
    void SetContent(std::string content) { m_content = std::move(content); }
    const std::string& GetContent() const { return m_content; }
    bool init() override;

    void onBtnClose(gx::GXObject* sender, unsigned int event);
    void onBtnGo(gx::GXObject* sender, unsigned int event);

    gx::GXNode* GetNode(const char* name);
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    std::string m_content;
};

#endif
