#ifndef EXTENSIONS_GXBREADER_GXBSEQUENCEPROPERTY_H
#define EXTENSIONS_GXBREADER_GXBSEQUENCEPROPERTY_H

#include "gx/cocoa/GXObject.h"

#include <string>

namespace gx {

class GXArray;

namespace extension {

// The keys of one property in one timeline (or of a timeline's callback or
// sound channel): its name, its property type and its keyframes in order.
class GXBSequenceProperty : public GXObject {
public:
    GXBSequenceProperty() = default;
    ~GXBSequenceProperty() override;

    // Autoreleased; null when init fails.
    static GXBSequenceProperty* create();
    bool init();

    const char* getName() const { return m_sName.c_str(); }
    void setName(const char* name) { m_sName = name ? name : ""; }
    int getType() const { return m_nType; }
    void setType(int type) { m_nType = type; }
    // GXBKeyframe entries.
    GXArray* getKeyframes() const { return m_pKeyframes; }

private:
    std::string m_sName;
    int m_nType = 0;
    GXArray* m_pKeyframes = nullptr;  // owned
};

}  // namespace extension
}  // namespace gx

#endif
