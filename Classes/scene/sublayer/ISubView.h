#ifndef CLASSES_SCENE_SUBLAYER_ISUBVIEW_H
#define CLASSES_SCENE_SUBLAYER_ISUBVIEW_H

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "extensions/GXBReader/GXBMemberVariableAssigner.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"

#include <map>
#include <set>
#include <string>

class CMainMenu;
class CUIMessger;

// The base of every scene layer, screen, panel and cell built from a UI
// file: its named nodes by name (first of a name wins), the sheets its file
// loaded (given back when the view dies), the area it is laid out in and
// the hub it belongs to.
class ISubView : public gx::GXLayer,
                 public gx::extension::GXBSelectorResolver,
                 public gx::extension::GXBMemberVariableAssigner {
public:
    ISubView() = default;
    ~ISubView() override;

    std::map<std::string, gx::GXNode*>& GetSubMenuNodes() { return m_nodes; }
    // Null for a name the file did not have.
    gx::GXNode* getNode(const char* name);
    void AddPlist(std::set<std::string>& names);
    const std::set<std::string>& GetPlists() const { return m_plists; }

    // "%d" of the value.
    void setLabelText(gx::GXNode* node, int value);
    // Bitmap-font or system-font labels; any other node, or null, is left alone.
    void setLabelText(gx::GXNode* node, const char* text);

    // A screen's refresh after a fight presented over it; nothing by default.
    virtual void onMenuCallBack(CUIMessger* bag);
    virtual void SetParentSize(const gx::GXSize& size) { m_parentSize = size; }
    const gx::GXSize& GetParentSize() const { return m_parentSize; }
    void SetMainMenu(CMainMenu* hub) { m_mainMenu = hub; }
    CMainMenu* GetOwnMainMenu() const { return m_mainMenu; }

    bool onAssignGXBMemberVariable(gx::GXObject* target, const char* name, gx::GXNode* node) override;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

protected:
    // Reads the file with the view as owner, resolver and assigner, adds its
    // root at `z` (centred on the window when asked) and records its sheets.
    // A file that does not read leaves the view empty.
    uifile::Read ReadUIFile(const char* path, const gx::GXSize& parentSize, bool centre);

    std::map<std::string, gx::GXNode*> m_nodes;  // not retained
    std::set<std::string> m_plists;
    gx::GXSize m_parentSize;
    CMainMenu* m_mainMenu = nullptr;  // not retained
};

#endif
