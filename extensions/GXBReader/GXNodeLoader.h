#ifndef EXTENSIONS_GXBREADER_GXNODELOADER_H
#define EXTENSIONS_GXBREADER_GXNODELOADER_H

#include "extensions/GUI/GXControlExtension/GXControlHandler.h"
#include "gx/cocoa/GXGeometry.h"
#include "gx/cocoa/GXObject.h"
#include "gx/gxTypes.h"
#include "gx/support/GXNotificationCenter.h"

#include <array>
#include <string>

namespace gx {

class GXAnimation;
class GXDictionary;
class GXNode;
class GXSpriteFrame;
class GXTexture2D;

namespace extension {

class GXBReader;

// A menu item's handler resolved for a "Block" property. Lives until its handler returns.
struct BlockData {
    ObjectSelector m_menuHandler;
    GXObject* m_pTarget;
};

// A control's handler resolved for a "BlockGXControl" property, with the
// events (a bit mask) it listens to. Lives until its handler returns.
struct BlockGXControlData {
    SEL_GXControlHandler m_controlHandler;
    GXObject* m_pTarget;
    int m_nControlEvents;
};

// Creates and configures the node of one record of a UI file: a plain
// GXNode here. Decodes the 28 property types, makes positions, sizes and
// scales absolute against the container, records the base values of
// animated properties, applies the properties every node has and keeps the
// rest as custom properties. Loaders of node classes derive from it,
// override createGXNode and the handlers of their own names, and pass every
// other name down to their base.
class GXNodeLoader : public GXObject {
public:
    GXNodeLoader();
    ~GXNodeLoader() override;

    // Autoreleased.
    static GXNodeLoader* create();

    virtual GXNode* loadGXNode(GXNode* parent, GXBReader* reader);
    virtual void parseProperties(GXNode* node, GXNode* parent, GXBReader* reader);
    // GXBValue by property name, for every custom property this loader has read.
    virtual GXDictionary* getCustomProperties();

protected:
    virtual GXNode* createGXNode(GXNode* parent, GXBReader* reader);

    // Decoders, one per property type. Each reads the value's bytes, also
    // for a property that will not be applied.
    virtual GXPoint parsePropTypePosition(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName);
    virtual GXPoint parsePropTypePoint(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual GXPoint parsePropTypePointLock(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual GXSize parsePropTypeSize(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::array<float, 2> parsePropTypeScaleLock(GXNode* node, GXNode* parent, GXBReader* reader,
                                                        const char* propertyName);
    virtual float parsePropTypeFloat(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual float parsePropTypeDegrees(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName);
    virtual float parsePropTypeFloatScale(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual int parsePropTypeInteger(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual int parsePropTypeIntegerLabeled(GXNode* node, GXNode* parent, GXBReader* reader);
    // Value and variance.
    virtual std::array<float, 2> parsePropTypeFloatVar(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual bool parsePropTypeCheck(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName);
    virtual GXSpriteFrame* parsePropTypeSpriteFrame(GXNode* node, GXNode* parent, GXBReader* reader,
                                                    const char* propertyName);
    virtual GXAnimation* parsePropTypeAnimation(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual GXTexture2D* parsePropTypeTexture(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual unsigned char parsePropTypeByte(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName);
    virtual gxColor3B parsePropTypeColor3(GXNode* node, GXNode* parent, GXBReader* reader, const char* propertyName);
    // Colour and variance.
    virtual std::array<gxColor4F, 2> parsePropTypeColor4FVar(GXNode* node, GXNode* parent, GXBReader* reader);
    // Flip X, flip Y.
    virtual std::array<bool, 2> parsePropTypeFlip(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual gxBlendFunc parsePropTypeBlendFunc(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::string parsePropTypeFntFile(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::string parsePropTypeString(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::string parsePropTypeText(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::string parsePropTypeFontTTF(GXNode* node, GXNode* parent, GXBReader* reader);
    // New records owned by the caller, or null when nothing resolves.
    virtual BlockData* parsePropTypeBlock(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual BlockGXControlData* parsePropTypeBlockGXControl(GXNode* node, GXNode* parent, GXBReader* reader);
    // The root of the nested file, or null when it cannot be read.
    virtual GXNode* parsePropTypeGXBFile(GXNode* node, GXNode* parent, GXBReader* reader);
    virtual std::array<float, 2> parsePropTypeFloatXY(GXNode* node, GXNode* parent, GXBReader* reader);

    // Handlers, one per property type: apply a decoded value by name. A name
    // a handler neither takes nor keeps is logged as unexpected.
    virtual void onHandlePropTypePosition(GXNode* node, GXNode* parent, const char* propertyName, GXPoint position,
                                          GXBReader* reader);
    virtual void onHandlePropTypePoint(GXNode* node, GXNode* parent, const char* propertyName, GXPoint point,
                                       GXBReader* reader);
    virtual void onHandlePropTypePointLock(GXNode* node, GXNode* parent, const char* propertyName, GXPoint pointLock,
                                           GXBReader* reader);
    virtual void onHandlePropTypeSize(GXNode* node, GXNode* parent, const char* propertyName, GXSize size,
                                      GXBReader* reader);
    virtual void onHandlePropTypeScaleLock(GXNode* node, GXNode* parent, const char* propertyName,
                                           const std::array<float, 2>& scaleLock, GXBReader* reader);
    virtual void onHandlePropTypeFloat(GXNode* node, GXNode* parent, const char* propertyName, float value,
                                       GXBReader* reader);
    virtual void onHandlePropTypeDegrees(GXNode* node, GXNode* parent, const char* propertyName, float degrees,
                                         GXBReader* reader);
    virtual void onHandlePropTypeFloatScale(GXNode* node, GXNode* parent, const char* propertyName, float floatScale,
                                            GXBReader* reader);
    virtual void onHandlePropTypeInteger(GXNode* node, GXNode* parent, const char* propertyName, int integer,
                                         GXBReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(GXNode* node, GXNode* parent, const char* propertyName,
                                                int integerLabeled, GXBReader* reader);
    virtual void onHandlePropTypeFloatVar(GXNode* node, GXNode* parent, const char* propertyName,
                                          const std::array<float, 2>& floatVar, GXBReader* reader);
    virtual void onHandlePropTypeFloatXY(GXNode* node, GXNode* parent, const char* propertyName,
                                         const std::array<float, 2>& floatXY, GXBReader* reader);
    virtual void onHandlePropTypeCheck(GXNode* node, GXNode* parent, const char* propertyName, bool check,
                                       GXBReader* reader);
    virtual void onHandlePropTypeSpriteFrame(GXNode* node, GXNode* parent, const char* propertyName,
                                             GXSpriteFrame* spriteFrame, GXBReader* reader);
    virtual void onHandlePropTypeAnimation(GXNode* node, GXNode* parent, const char* propertyName,
                                           GXAnimation* animation, GXBReader* reader);
    virtual void onHandlePropTypeTexture(GXNode* node, GXNode* parent, const char* propertyName, GXTexture2D* texture,
                                         GXBReader* reader);
    virtual void onHandlePropTypeByte(GXNode* node, GXNode* parent, const char* propertyName, unsigned char byte,
                                      GXBReader* reader);
    virtual void onHandlePropTypeColor3(GXNode* node, GXNode* parent, const char* propertyName, gxColor3B color,
                                        GXBReader* reader);
    virtual void onHandlePropTypeColor4FVar(GXNode* node, GXNode* parent, const char* propertyName,
                                            const std::array<gxColor4F, 2>& colorVar, GXBReader* reader);
    virtual void onHandlePropTypeFlip(GXNode* node, GXNode* parent, const char* propertyName,
                                      const std::array<bool, 2>& flip, GXBReader* reader);
    virtual void onHandlePropTypeBlendFunc(GXNode* node, GXNode* parent, const char* propertyName,
                                           gxBlendFunc blendFunc, GXBReader* reader);
    virtual void onHandlePropTypeFntFile(GXNode* node, GXNode* parent, const char* propertyName, const char* fntFile,
                                         GXBReader* reader);
    virtual void onHandlePropTypeString(GXNode* node, GXNode* parent, const char* propertyName, const char* text,
                                        GXBReader* reader);
    virtual void onHandlePropTypeText(GXNode* node, GXNode* parent, const char* propertyName, const char* text,
                                      GXBReader* reader);
    virtual void onHandlePropTypeFontTTF(GXNode* node, GXNode* parent, const char* propertyName, const char* fontTTF,
                                         GXBReader* reader);
    // The record may be null: the handler was not resolved.
    virtual void onHandlePropTypeBlock(GXNode* node, GXNode* parent, const char* propertyName, BlockData* blockData,
                                       GXBReader* reader);
    // Only called with a record.
    virtual void onHandlePropTypeBlockGXControl(GXNode* node, GXNode* parent, const char* propertyName,
                                                BlockGXControlData* blockGXControlData, GXBReader* reader);
    virtual void onHandlePropTypeGXBFile(GXNode* node, GXNode* parent, const char* propertyName, GXNode* fileNode,
                                         GXBReader* reader);

    // Logs a name no handler of the chain took.
    static void unexpectedProperty(const char* propertyName);

private:
    void applyProperty(unsigned int type, GXNode* node, GXNode* parent, const char* name, bool apply,
                       GXBReader* reader);
    void storeCustomProperty(const char* propertyName, GXObject* value);

    GXDictionary* m_pCustomProperties;
};

}  // namespace extension
}  // namespace gx

#endif
