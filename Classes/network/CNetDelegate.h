#ifndef CLASSES_NETWORK_CNETDELEGATE_H
#define CLASSES_NETWORK_CNETDELEGATE_H

#include "gx/cocoa/GXObject.h"

namespace gx {
class GXNode;
}

// The engine-side receiver of a finished HTTP transfer: the HTTP client
// calls it on the main thread with its node (none) and the GXHttpResponse.
class CNetDelegate : public gx::GXObject {
public:
    virtual void onHttpRequestCompleted(gx::GXNode* sender, void* data) = 0;
};

#endif
