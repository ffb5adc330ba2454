#ifndef GX_SPRITE_NODES_GXSPRITEBATCHNODE_H
#define GX_SPRITE_NODES_GXSPRITEBATCHNODE_H

#include "gx/base_nodes/GXNode.h"
#include "gx/base_nodes/GXTextureProtocol.h"

namespace gx {

class GXArray;
class GXSprite;
class GXTexture2D;
class GXTextureAtlas;

// Quads a batch node holds before it first grows.
constexpr unsigned int kGXDefaultSpriteBatchCapacity = 29;

// Draws every sprite below it, all on its texture, with one draw call. The
// quads live in one texture atlas in drawing order (children below z 0
// first, then the sprite, then the rest, depth first); the descendants list
// holds every such sprite at the position of its atlas index. Additions are
// appended and put in order by the next sortAllChildren.
class GXSpriteBatchNode : public GXNode, public GXTextureProtocol {
public:
    GXSpriteBatchNode() = default;
    ~GXSpriteBatchNode() override;

    // Autoreleased; null for a null texture or an atlas that cannot be made.
    static GXSpriteBatchNode* createWithTexture(GXTexture2D* texture,
                                                unsigned int capacity = kGXDefaultSpriteBatchCapacity);
    static GXSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kGXDefaultSpriteBatchCapacity);

    // A capacity of 0 means the default. False for a null texture or an
    // atlas that cannot be made.
    bool initWithTexture(GXTexture2D* texture, unsigned int capacity);
    // On an empty texture.
    bool init() override;

    GXTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(GXTextureAtlas* textureAtlas);
    GXArray* getDescendants() { return m_pobDescendants; }

    GXTexture2D* getTexture() override;
    void setTexture(GXTexture2D* texture) override;
    void setBlendFunc(gxBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    // The blend function for its texture and the position-texture-colour
    // program, as a new batch node draws.
    void useDefaultDrawing();
    gxBlendFunc getBlendFunc() override { return m_blendFunc; }

    // Only sprites on this node's texture, whose descendants are such
    // sprites too, are taken; anything else is refused with a log line.
    void addChild(GXNode* child, int zOrder, int tag) override;
    using GXNode::addChild;
    void reorderChild(GXNode* child, int zOrder) override;
    void removeChild(GXNode* child, bool cleanup) override;
    using GXNode::removeChild;
    void removeChildAtIndex(unsigned int index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;
    void visit() override;
    void draw() override;

    // The lazy add: the sprite's subtree goes to the end of the atlas.
    void appendChild(GXSprite* sprite);
    void reorderBatch(bool reorder) { m_bReorderChildDirty = reorder; }
    // A sprite below became dirty: the next draw walks the sprites to
    // rebuild the quads; a frame with no dirty sprite skips that walk.
    void markSpritesDirty() { m_bSpritesDirty = true; }
    // Removes the quads of the sprite and its subtree; they become self-drawn.
    void removeSpriteFromAtlas(GXSprite* sprite);
    // Grows the atlas by a third plus one quad, up to the atlas's maximum.
    void increaseAtlasCapacity();
    // The node as a sprite this batch can draw, with room in the atlas for
    // its whole subtree; null, with one log line, when it cannot be taken.
    GXSprite* adoptableSprite(GXNode* node);

    // Eager placement at a known atlas index (at most the atlas's quad count).
    void insertChild(GXSprite* sprite, unsigned int index);
    unsigned int atlasIndexForChild(GXSprite* sprite, int z);
    // Numbers the subtree below parent in drawing order from index; returns
    // the next free index.
    unsigned int rebuildIndexInOrder(GXNode* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(GXSprite* sprite);
    unsigned int lowestAtlasIndexInChild(GXSprite* sprite);
    // Adopts the sprite and inserts its quad only; descendants and children
    // are not touched.
    void insertQuadFromSprite(GXSprite* sprite, unsigned int index);
    // Records the sprite among the descendants, ordered by atlas index (its
    // atlas index and z order become z) and makes it a child; its quad is
    // expected to be in the atlas already.
    GXSpriteBatchNode* addSpriteWithoutQuad(GXSprite* sprite, unsigned int z, int tag);

private:
    void updateAtlasIndex(GXSprite* sprite, unsigned int* currentIndex);
    void place(GXSprite* sprite, unsigned int* currentIndex);
    void swap(unsigned int oldIndex, unsigned int newIndex);
    // Grows the atlas until it has room for more quads; false when it cannot.
    bool makeRoomFor(unsigned int quads);

    GXTextureAtlas* m_pobTextureAtlas = nullptr;  // owned
    gxBlendFunc m_blendFunc = {};
    GXArray* m_pobDescendants = nullptr;  // owned; retains its sprites
    bool m_bSpritesDirty = false;
};

}  // namespace gx

#endif
