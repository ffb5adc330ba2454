/*
 * Exercises the shared cache that turns texture sheets, given as property lists, into named sprite
 * frames, from loading and aliases to the several ways of removal. A sheet recorded as loaded is
 * not read again, so many tests rewrite the plist on disk with put() and load it once more: a new
 * frame name appearing shows that the file was read. Loading also keeps a frame name that is
 * already cached, so a test that wants fresh frames under an old name has to remove the old ones
 * first.
 */
#include "gx/sprite_nodes/GXSpriteFrameCache.h"

#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/sprite_nodes/GXAnimation.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/textures/GXTexture2D.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/gx/sprite_nodes/SpriteNodesTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace gx;

// A failed equals() check prints just false, so the tests add this text to show the actual
// rectangle, in the {{x,y},{w,h}} form the sheets use.
std::string describe(const GXRect& r)
{
    std::ostringstream out;
    out << "{{" << r.origin.x << "," << r.origin.y << "},{" << r.size.width << "," << r.size.height << "}}";
    return out.str();
}

class SpriteFrameCacheTest : public spritestest::SpriteNodesTest {
protected:
    GXSpriteFrameCache* cache() { return GXSpriteFrameCache::sharedSpriteFrameCache(); }
    GXSpriteFrame* frame(const char* name) { return cache()->spriteFrameByName(name); }
    GXTexture2D* texture(const char* file) { return GXTextureCache::sharedTextureCache()->addImage(file); }

    std::string read(const std::string& name) const
    {
        std::ifstream in(bundle().file(name), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    // A format-3 sheet on sheet.png with one frame of that name.
    std::string oneFrameSheet(const char* name) const
    {
        // The rectangle {{8,8},{4,4}} differs from the one the bundled sheets give plain.png, so a
        // frame tells which sheet it came from.
        return std::string("<plist><dict><key>metadata</key><dict><key>format</key><integer>3</integer>"
                           "<key>textureFileName</key><string>sheet.png</string></dict><key>frames</key><dict><key>") +
               name +
               "</key><dict><key>spriteSize</key><string>{4,4}</string>"
               "<key>textureRect</key><string>{{8,8},{4,4}}</string></dict></dict></dict></plist>";
    }
};

TEST_F(SpriteFrameCacheTest, EveryFormatGivesTheSameFrames)
{
    // The one value per field is checked against both pixels and points, which agree here because
    // the content scale factor is 1.
    struct Expected {
        const char* name;
        GXRect rect;
        GXPoint offset;
        GXSize original;
    } const expected[] = {
        {"plain.png", GXRect(0, 0, 16, 16), GXPoint(0, 0), GXSize(16, 16)},
        {"trimmed.png", GXRect(32, 0, 8, 8), GXPoint(2, -2), GXSize(16, 16)},
        {"turned.png", GXRect(16, 0, 16, 8), GXPoint(0, 0), GXSize(16, 8)},
    };
    struct Sheet {
        const char* plist;
        const char* texture;
        unsigned int frames;  // format 0 cannot express the turned frame
        bool turnedIsRotated;
    } const sheets[] = {
        {"format0.plist", "format0.png", 2, false},
        {"format1.plist", "sheet.png", 3, false},
        {"format2.plist", "sheet.png", 3, true},
        {"format3.plist", "sheet.png", 3, true},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.plist);
        // Loading keeps names already cached, so without this the first format's frames would
        // answer for the later ones.
        cache()->removeSpriteFrames();
        cache()->addSpriteFramesWithFile(sheet.plist);
        for (unsigned int i = 0; i < 3; ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE(e.name);
            GXSpriteFrame* f = frame(e.name);
            if (i >= sheet.frames) {
                EXPECT_EQ(f, nullptr);
                continue;
            }
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->getRectInPixels().equals(e.rect)) << describe(f->getRectInPixels());
            EXPECT_TRUE(f->getRect().equals(e.rect)) << describe(f->getRect());
            EXPECT_TRUE(f->getOffsetInPixels().equals(e.offset));
            EXPECT_TRUE(f->getOffset().equals(e.offset));
            EXPECT_TRUE(f->getOriginalSizeInPixels().equals(e.original));
            EXPECT_TRUE(f->getOriginalSize().equals(e.original));
            // Format 1 delivers the turned frame but no rotation, so the flag is expected from
            // formats 2 and 3 alone.
            EXPECT_EQ(f->isRotated(), i == 2 && sheet.turnedIsRotated);
            EXPECT_EQ(f->getTexture(), texture(sheet.texture));
        }
    }
}

TEST_F(SpriteFrameCacheTest, PointsAreThePixelsOverTheContentScaleFactor)
{
    GXDirector::sharedDirector()->setContentScaleFactor(2.0f);
    cache()->addSpriteFramesWithFile("format2.plist");
    GXSpriteFrame* trimmed = frame("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // At a factor of 2 the pixel values stay as written in the sheet and the point values are
    // halved: x 32 gives 16, width 8 gives 4, offset 2 gives 1.
    EXPECT_TRUE(trimmed->getRectInPixels().equals(GXRect(32, 0, 8, 8)));
    EXPECT_TRUE(trimmed->getRect().equals(GXRect(16, 0, 4, 4)));
    EXPECT_TRUE(trimmed->getOffset().equals(GXPoint(1, -1)));
    EXPECT_TRUE(trimmed->getOriginalSize().equals(GXSize(8, 8)));

    // Setters of one unit keep the other in step, except the sizes.
    trimmed->setRect(GXRect(1, 2, 3, 4));
    EXPECT_TRUE(trimmed->getRectInPixels().equals(GXRect(2, 4, 6, 8)));
    trimmed->setRectInPixels(GXRect(2, 2, 2, 2));
    EXPECT_TRUE(trimmed->getRect().equals(GXRect(1, 1, 1, 1)));
    trimmed->setOffset(GXPoint(3, 3));
    EXPECT_TRUE(trimmed->getOffsetInPixels().equals(GXPoint(6, 6)));
    trimmed->setOffsetInPixels(GXPoint(4, -4));
    EXPECT_TRUE(trimmed->getOffset().equals(GXPoint(2, -2)));
    // The two original sizes are not linked: points become 5 by 5 while pixels stay 16 by 16, not
    // 10 by 10.
    trimmed->setOriginalSize(GXSize(5, 5));
    EXPECT_TRUE(trimmed->getOriginalSizeInPixels().equals(GXSize(16, 16)));

    // The rectangle is in points here, so pixels are double. No original size is given, and the
    // frame takes the rectangle's, 3 by 4 points or 6 by 8 pixels.
    GXSpriteFrame* byPoints = GXSpriteFrame::createWithTexture(sheetTexture(), GXRect(1, 2, 3, 4));
    EXPECT_TRUE(byPoints->getRectInPixels().equals(GXRect(2, 4, 6, 8)));
    EXPECT_TRUE(byPoints->getOriginalSizeInPixels().equals(GXSize(6, 8)));
    EXPECT_FALSE(byPoints->isRotated());
}

TEST_F(SpriteFrameCacheTest, AFrameOfAFileNameLoadsItsTextureOnDemandAndCopiesKeepEverything)
{
    GXSpriteFrame* byName = GXSpriteFrame::create("sheet.png", GXRect(0, 0, 16, 16), true, GXPoint(1, 2), GXSize(20, 20));
    // This has to run before sheetTexture(), which may load the file itself. The missing cache
    // entry shows that creating the frame loaded nothing.
    EXPECT_EQ(GXTextureCache::sharedTextureCache()->textureForKey(bundle().file("sheet.png").c_str()), nullptr);
    GXTexture2D* loaded = byName->getTexture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, sheetTexture());
    EXPECT_EQ(loaded->retainCount(), 1u) << "the frame does not keep the texture it loaded";
    EXPECT_EQ(GXSpriteFrame::create("missing.png", GXRect(0, 0, 1, 1))->getTexture(), nullptr);

    GXSpriteFrame* original = GXSpriteFrame::createWithTexture(sheetTexture(), GXRect(16, 0, 16, 8), true,
                                                               GXPoint(3, -2), GXSize(20, 10));
    // copy() hands over an object with one reference that belongs to the caller, so the test
    // releases it at the end.
    GXSpriteFrame* copy = static_cast<GXSpriteFrame*>(original->copy());
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->retainCount(), 1u);
    EXPECT_EQ(copy->getTexture(), original->getTexture());
    EXPECT_TRUE(copy->getRectInPixels().equals(original->getRectInPixels()));
    EXPECT_TRUE(copy->isRotated());
    EXPECT_TRUE(copy->getOffsetInPixels().equals(GXPoint(3, -2)));
    EXPECT_TRUE(copy->getOriginalSizeInPixels().equals(GXSize(20, 10)));
    copy->release();
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOncePerNameAsGiven)
{
    cache()->addSpriteFramesWithFile("format2.plist");
    ASSERT_NE(frame("plain.png"), nullptr);
    // The file changes while its name stays recorded, so a missing fresh.png afterwards means the
    // load stopped before reading.
    put("format2.plist", oneFrameSheet("fresh.png"));

    cache()->addSpriteFramesWithFile("format2.plist");
    EXPECT_EQ(frame("fresh.png"), nullptr) << "the same name is not read again";

    // Another spelling of the same file is read; names already cached stay.
    const std::string fullPath = bundle().file("format2.plist");
    // Sheets are recorded under the name as passed in, so the full path counts as another sheet.
    // The new content has no plain.png, and the earlier frame stays cached.
    cache()->addSpriteFramesWithFile(fullPath.c_str());
    EXPECT_NE(frame("fresh.png"), nullptr);
    EXPECT_TRUE(frame("plain.png")->getRectInPixels().equals(GXRect(0, 0, 16, 16)));

    // Both spellings are now recorded.
    put("format2.plist", oneFrameSheet("fresher.png"));
    cache()->addSpriteFramesWithFile("format2.plist");
    cache()->addSpriteFramesWithFile(fullPath.c_str());
    EXPECT_EQ(frame("fresher.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TheFirstSheetToNameAFrameKeepsItAndItsAliases)
{
    cache()->addSpriteFramesWithFile("format3.plist");
    GXSpriteFrame* plain = frame("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(frame("first.png"), plain);

    // later.plist names plain.png and extra.png. The first is taken already, so its whole entry is
    // skipped, alias again.png included, while the second is added.
    cache()->addSpriteFramesWithFile("later.plist");
    EXPECT_EQ(frame("plain.png"), plain);
    EXPECT_TRUE(plain->getRectInPixels().equals(GXRect(0, 0, 16, 16)));
    EXPECT_EQ(frame("again.png"), nullptr) << "a skipped entry brings no alias";
    ASSERT_NE(frame("extra.png"), nullptr);
    EXPECT_TRUE(frame("extra.png")->getRectInPixels().equals(GXRect(48, 48, 8, 8)));

    // addSpriteFrame replaces.
    GXSpriteFrame* replacement = GXSpriteFrame::createWithTexture(sheetTexture(), GXRect(1, 1, 2, 2));
    cache()->addSpriteFrame(replacement, "plain.png");
    EXPECT_EQ(frame("plain.png"), replacement);
    // The alias leads to the name plain.png and not to a frame object, so it follows the
    // replacement.
    EXPECT_EQ(frame("first.png"), replacement);
    EXPECT_EQ(frame("unknown.png"), nullptr);
    EXPECT_EQ(frame(nullptr), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingByAnAliasRemovesItsFrameButKeepsTheAlias)
{
    cache()->addSpriteFramesWithFile("format3.plist");
    // An alias is first turned into the real name, so both names stop answering while the rest of
    // the sheet stays.
    cache()->removeSpriteFrameByName("first.png");
    EXPECT_EQ(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("first.png"), nullptr);
    EXPECT_NE(frame("trimmed.png"), nullptr);

    // The alias still stands for plain.png, and the loaded sheets were
    // forgotten: loading the sheet again brings the frame back.
    cache()->addSpriteFramesWithFile("format3.plist");
    ASSERT_NE(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("first.png"), frame("plain.png"));

    cache()->removeSpriteFrameByName("trimmed.png");
    EXPECT_EQ(frame("trimmed.png"), nullptr);
    cache()->removeSpriteFrameByName(nullptr);
    cache()->removeSpriteFrameByName("unknown.png");
    EXPECT_NE(frame("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetAndLoadingItAgainRestoresItsFrames)
{
    cache()->addSpriteFramesWithFile("format2.plist");
    cache()->addSpriteFramesWithFile("later.plist");
    // Removal goes by the names in the given file. plain.png stands in later.plist too, but that
    // entry was skipped when it was loaded, so the name is left without a frame.
    cache()->removeSpriteFramesFromFile("format2.plist");
    EXPECT_EQ(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("turned.png"), nullptr);
    EXPECT_NE(frame("extra.png"), nullptr) << "frames of other sheets stay";

    // The removal also took the sheet off the record; otherwise this load would be skipped and the
    // frames would stay missing.
    cache()->addSpriteFramesWithFile("format2.plist");
    ASSERT_NE(frame("plain.png"), nullptr);
    EXPECT_TRUE(frame("plain.png")->getRectInPixels().equals(GXRect(0, 0, 16, 16)));
    EXPECT_TRUE(frame("turned.png")->isRotated());

    cache()->removeSpriteFramesFromFile("missing.plist");
    EXPECT_NE(frame("plain.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, EveryReadOfASheetSeesItsFileAsItIsNow)
{
    cache()->addSpriteFramesWithFile("format2.plist");
    cache()->removeSpriteFramesFromFile("format2.plist");
    cache()->addSpriteFramesWithFile("format2.plist");
    ASSERT_NE(frame("turned.png"), nullptr) << "unchanged bytes give the same frames again";

    // Rewritten between the load and the removal: the removal goes by the new file.
    put("format2.plist", oneFrameSheet("plain.png"));
    cache()->removeSpriteFramesFromFile("format2.plist");
    EXPECT_EQ(frame("plain.png"), nullptr);
    EXPECT_NE(frame("turned.png"), nullptr) << "the file no longer names it";

    // Gone from storage: nothing to go by, the frames stay.
    std::filesystem::remove(bundle().file("format2.plist"));
    cache()->removeSpriteFramesFromFile("format2.plist");
    EXPECT_NE(frame("turned.png"), nullptr);

    // Back with other bytes: read again.
    put("format2.plist", oneFrameSheet("fresh.png"));
    // The load works because the removals forgot the sheet; a name still on record would be passed
    // over without a look at the new bytes.
    cache()->addSpriteFramesWithFile("format2.plist");
    EXPECT_NE(frame("fresh.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingUnusedFramesKeepsThoseHeldElsewhere)
{
    cache()->addSpriteFramesWithFile("format2.plist");
    GXAnimationFrame* held = new GXAnimationFrame();
    // The animation frame holds a reference to the sprite frame, which makes it count as used.
    held->initWithSpriteFrame(frame("plain.png"), 1, nullptr);
    GXSprite* sprite = GXSprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    // Without this the pop below would destroy the autoreleased sprite. held comes from new and is
    // not in the pool.
    sprite->retain();
    // Nothing pending in the pool may count as a holder.
    GXPoolManager::sharedPoolManager()->pop();
    GXPoolManager::sharedPoolManager()->push();

    cache()->removeUnusedSpriteFrames();
    EXPECT_NE(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("trimmed.png"), nullptr) << "a sprite keeps only a copy of what it shows";
    EXPECT_EQ(frame("turned.png"), nullptr);
    EXPECT_TRUE(sprite->getTextureRect().equals(GXRect(32, 0, 8, 8)));

    // Removals forget the loaded sheets: the next load reads the sheet again.
    cache()->addSpriteFramesWithFile("format2.plist");
    EXPECT_NE(frame("turned.png"), nullptr);
    sprite->release();
    held->release();
}

TEST_F(SpriteFrameCacheTest, RemovingByTextureComparesEveryFramesTexture)
{
    cache()->addSpriteFramesWithFile("format0.plist");
    cache()->addSpriteFramesWithFile("later.plist");
    // This frame knows its texture by file name alone, so the removal has to resolve the name to
    // find that it matches format0.png.
    cache()->addSpriteFrame(GXSpriteFrame::create("format0.png", GXRect(0, 0, 4, 4)), "by-name.png");
    cache()->removeSpriteFramesFromTexture(texture("format0.png"));
    EXPECT_EQ(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("trimmed.png"), nullptr);
    EXPECT_EQ(frame("by-name.png"), nullptr);
    EXPECT_NE(frame("extra.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetThatCannotBeLoadedIsNotRecorded)
{
    cache()->addSpriteFramesWithFile("missing.plist");
    put("broken.plist", "<plist><dict><key>frames</key>");
    cache()->addSpriteFramesWithFile("broken.plist");

    // The sheet is well formed but names a texture that does not exist yet, so the failure lies in
    // the image and not in the list.
    put("untextured.plist", "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                            "<key>textureFileName</key><string>later.png</string></dict>"
                            "<key>frames</key><dict><key>late.png</key><dict>"
                            "<key>frame</key><string>{{0,0},{4,4}}</string></dict></dict></dict></plist>");
    cache()->addSpriteFramesWithFile("untextured.plist");
    EXPECT_EQ(frame("late.png"), nullptr);
    cache()->addSpriteFramesWithFile("untextured.plist", "missing.png");
    EXPECT_EQ(frame("late.png"), nullptr);

    put("later.png", read("sheet.png"));
    // Same name as the failed load: had that one been recorded, this would be skipped although
    // later.png now exists.
    cache()->addSpriteFramesWithFile("untextured.plist");
    ASSERT_NE(frame("late.png"), nullptr);
    EXPECT_EQ(frame("late.png")->getTexture(), texture("later.png"));
}

TEST_F(SpriteFrameCacheTest, TheTextureFormsNeverRecordTheSheet)
{
    // This form takes the texture's file name, the next one the texture object. Here the argument
    // wins over the sheet.png named in the list.
    cache()->addSpriteFramesWithFile("format2.plist", "format0.png");
    EXPECT_EQ(frame("plain.png")->getTexture(), texture("format0.png"));
    put("format2.plist", oneFrameSheet("fresh.png"));
    cache()->addSpriteFramesWithFile("format2.plist", sheetTexture());
    ASSERT_NE(frame("fresh.png"), nullptr);
    EXPECT_EQ(frame("fresh.png")->getTexture(), sheetTexture());

    put("format2.plist", oneFrameSheet("fresher.png"));
    cache()->addSpriteFramesWithFile("format2.plist");
    EXPECT_NE(frame("fresher.png"), nullptr) << "the one-argument load still reads the sheet";
}

TEST_F(SpriteFrameCacheTest, WithoutATextureNameTheTextureIsNamedAfterThePlist)
{
    const std::string format0 = read("format0.plist");
    std::filesystem::create_directories(bundle().file("ui.v2"));
    put("ui.v2/icons", format0);
    put("ui.png", read("sheet.png"));
    // The texture name is cut at the last dot of the whole path and gets .png: ui.v2/icons becomes
    // ui, then ui.png. The dot belongs to the folder here, as the file has no extension.
    cache()->addSpriteFramesWithFile("ui.v2/icons");
    ASSERT_NE(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("plain.png")->getTexture(), texture("ui.png")) << "cut at the folder's dot";

    // plain.png must go first, or the frame on ui.png would be kept and the second texture would
    // not show.
    cache()->removeSpriteFrames();
    put("noextension", format0);
    put("noextension.png", read("sheet.png"));
    // Without a dot nothing is cut and .png is appended: noextension becomes noextension.png.
    cache()->addSpriteFramesWithFile("noextension");
    ASSERT_NE(frame("plain.png"), nullptr);
    EXPECT_EQ(frame("plain.png")->getTexture(), texture("noextension.png"));
}

TEST_F(SpriteFrameCacheTest, ASheetOfAnUnknownFormatAddsNoFrame)
{
    cache()->addSpriteFramesWithFile("format4.plist");
    EXPECT_EQ(frame("plain.png"), nullptr);
    put("empty.plist", "<plist><dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict>"
                       "<key>frames</key><dict/></dict></plist>");
    // The list names no texture, so the image is looked for as empty.png. Providing it lets the
    // load get as far as the empty frames dictionary.
    put("empty.png", read("sheet.png"));
    cache()->addSpriteFramesWithFile("empty.plist");
    cache()->addSpriteFramesWithDictionary(nullptr, sheetTexture());
    EXPECT_EQ(frame("plain.png"), nullptr);
}

}  // namespace
