#include "Classes/scene/dlg/CPlayerLevelUp.h"

#include "Classes/scene/sublayer/UIFileSupport.h"
#include "gx/label_nodes/GXLabelTTF.h"

#include <string>

bool CPlayerLevelUp::init()
{
    if (!CModalClickOnceLayer::init())
        return false;
    const std::string text = std::to_string(m_from) + " -> " + std::to_string(m_to);
    if (gx::GXLabelTTF* label = gx::GXLabelTTF::create(text.c_str(), "Arial", 24)) {
        const gx::GXSize window = uifile::WindowSize();
        label->setPosition(gx::GXPoint(window.width / 2, window.height / 2));
        addChild(label);
    }
    return true;
}
