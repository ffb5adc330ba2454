/*
 * Applies the properties shared by controls: the enabled and selected flags and the event handler.
 * A node that is not a GXControl, or a name not known here, is passed to GXNodeLoader with the
 * arguments untouched, which lets derived loaders chain through this one.
 */
#include "extensions/GXBReader/GXControlLoader.h"

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "extensions/GXBReader/GXBPropertyChecks.h"

namespace gx {
namespace extension {

void GXControlLoader::onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                            GXBReader* reader)
{
    GXControl* control = dynamic_cast<GXControl*>(node);
    if (control && propertyIs(propertyName, "enabled")) {
        control->setEnabled(check);
    } else if (control && propertyIs(propertyName, "selected")) {
        control->setSelected(check);
    } else {
        GXNodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
    }
}

void GXControlLoader::onHandlePropTypeBlockGXControl(GXNode* node, GXNode* parent, const char* propertyName,
                                                     BlockGXControlData* blockGXControlData, GXBReader* reader)
{
    GXControl* control = dynamic_cast<GXControl*>(node);
    if (control && propertyIs(propertyName, "ccControl")) {
        // The block must not be null once the name matches, as its target, handler and event set
        // are read directly. The handler is added to the control by this call, separately from the
        // flags above.
        control->addTargetWithActionForControlEvents(blockGXControlData->m_pTarget,
                                                     blockGXControlData->m_controlHandler,
                                                     static_cast<unsigned int>(blockGXControlData->m_nControlEvents));
    } else {
        GXNodeLoader::onHandlePropTypeBlockGXControl(node, parent, propertyName, blockGXControlData, reader);
    }
}

}  // namespace extension
}  // namespace gx
