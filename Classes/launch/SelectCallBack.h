#ifndef CLASSES_LAUNCH_SELECTCALLBACK_H
#define CLASSES_LAUNCH_SELECTCALLBACK_H

#include "Classes/network/ServerInfoData.h"

namespace gx {
class GXLayer;
}

// Told the server the player chose, and the pop-up that chose it.
class SelectCallBack {
public:
    virtual void OnSelect(const ServerInfoData& server, gx::GXLayer* selector) = 0;

protected:
    SelectCallBack() = default;
    SelectCallBack(const SelectCallBack&) = default;
    SelectCallBack& operator=(const SelectCallBack&) = default;
    ~SelectCallBack() = default;
};

#endif
