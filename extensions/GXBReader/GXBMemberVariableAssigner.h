#ifndef EXTENSIONS_GXBREADER_GXBMEMBERVARIABLEASSIGNER_H
#define EXTENSIONS_GXBREADER_GXBMEMBERVARIABLEASSIGNER_H

namespace gx {

class GXNode;
class GXObject;

namespace extension {

class GXBValue;

// Receives the named nodes and the custom properties of a UI file.
class GXBMemberVariableAssigner {
public:
    virtual ~GXBMemberVariableAssigner() = default;
    // True when the name was taken.
    virtual bool onAssignGXBMemberVariable(GXObject* target, const char* name, GXNode* node) = 0;
    virtual bool onAssignGXBCustomProperty(GXObject*, const char*, GXBValue*) { return false; }
};

}  // namespace extension
}  // namespace gx

#endif
