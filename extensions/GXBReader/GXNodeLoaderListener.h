#ifndef EXTENSIONS_GXBREADER_GXNODELOADERLISTENER_H
#define EXTENSIONS_GXBREADER_GXNODELOADERLISTENER_H

namespace gx {

class GXNode;

namespace extension {

class GXNodeLoader;

// Told when a node of a UI file has been read with its children.
class GXNodeLoaderListener {
public:
    virtual ~GXNodeLoaderListener() = default;
    virtual void onNodeLoaded(GXNode* node, GXNodeLoader* loader) = 0;
};

}  // namespace extension
}  // namespace gx

#endif
