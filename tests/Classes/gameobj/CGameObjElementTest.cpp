// Card and item pictures on the headless GL context: which sheet and frame
// each builder takes, the names refused, the icon sheet registry and its
// release, the glows and the quality colours, and an icon drawn for real.
#include "Classes/equipment/CPlayerWeapon.h"
#include "Classes/gameobj/CGameObjElement.h"
#include "Classes/gameobj/CPlayerMark.h"
#include "Classes/gameobj/CPlayerNinja.h"
#include "Classes/gameobj/CPlayerNinjutsu.h"
#include "Classes/gameobj/UserPlistCache.h"
#include "Classes/scene/MainMenu/CMainMenu.h"
#include "Classes/scene/anim/CAnimLayer.h"
#include "extensions/GXBReader/GXBAnimationManager.h"
#include "gx/GXConfiguration.h"
#include "gx/GXDirector.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/gxmath/mxMat4.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/shaders/GXShaderCache.h"
#include "gx/shaders/gxGLStateCache.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "gx/support/GXNotificationCenter.h"
#include "gx/textures/GXTextureCache.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using gx::GXSpriteFrame;
using gxtest::RGBA;

// The sheets of sheets/: plists from the sources, their images as built;
// the file utilities find both through the search paths.
class IconTest : public gxtest::GLTest {
protected:
    void SetUp() override
    {
        // The GL context comes first, as what follows needs it. The state cache is then
        // invalidated, because its remembered bindings may come from an earlier test's context and
        // would make it skip calls that the new one needs.
        gxtest::GLTest::SetUp();
        gx::gxGLInvalidateStateCache();
        gx::GXDirector::sharedDirector()->setContentScaleFactor(1.0f);
        gx::GXConfiguration::sharedConfiguration()->gatherGPUInfo();
        // These shared objects are created ahead of the baseline so that they count in it; made
        // later, they would look like leaks.
        gx::GXShaderCache::sharedShaderCache();
        gx::GXNotificationCenter::sharedNotificationCenter();
        gx::GXFileUtils::purgeFileUtils();
        gx::GXPoolManager::purgePoolManager();
        // Both roots are empty temporary folders, so the pictures can come only from the search
        // paths set below.
        gx::GXFileUtilsIOS::setBundleRoot(m_bundle.path());
        gx::GXFileUtilsIOS::setWritableRoot(m_writable.path());
        gx::GXFileUtils::sharedFileUtils()->setSearchPaths(
            {VELMORA_SHEET_PLISTS, VELMORA_SHEET_IMAGES, VELMORA_GLOWS});
        mxMat4 projection;
        // One unit stands for one pixel from 0 to 64 both ways, which lets the drawing test probe
        // the same coordinates it places the sprite at.
        mxMat4OrthographicProjection(&projection, 0, 64, 0, 64, -1024, 1024);
        mxGLMatrixMode(KM_GL_PROJECTION);
        mxGLLoadMatrix(&projection);
        mxGLMatrixMode(KM_GL_MODELVIEW);
        mxGLLoadIdentity();
        beforeBaseline();
        // Counted before the new pool is pushed, so that whatever a test autoreleases lands in a
        // pool that TearDown empties before it compares.
        m_baseline = gx::GXObject::liveObjectCount();
        gx::GXPoolManager::sharedPoolManager()->push();
        // The singleton borrows a member of the fixture. Nobody may delete it through the pointer,
        // and TearDown has to clear it before the member goes.
        UserPlistCache::s_instance = &m_sheets;
    }

    void TearDown() override
    {
        UserPlistCache::s_instance = nullptr;
        // Frames hold on to their textures, so the frame cache goes before the texture cache, and
        // the pools after both. Only then is nothing left but the baseline, and the count can be
        // compared.
        gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
        gx::GXTextureCache::purgeSharedTextureCache();
        gx::GXPoolManager::purgePoolManager();
        EXPECT_EQ(gx::GXObject::liveObjectCount(), m_baseline) << "engine objects leaked";
        gx::GXFileUtils::purgeFileUtils();
        // The context is about to go, so no binding may stay remembered for the next one.
        gx::gxGLInvalidateStateCache();
        gx::gxGLBindVAO(0);
        gxtest::GLTest::TearDown();
    }

    // What a test keeps for the whole process, read before the count of live objects.
    virtual void beforeBaseline() {}

    // Forgets every frame, sheet and texture.
    void forget()
    {
        // The registry is emptied first, because releasing its sheets works on the frame cache,
        // which the next line throws away.
        m_sheets.RemoveAllPlist();
        gx::GXSpriteFrameCache::purgeSharedSpriteFrameCache();
        gx::GXTextureCache::purgeSharedTextureCache();
    }

    // Swaps the six characters of ".plist" for ".png" and looks the image up by its full path:
    // "equip/small_sword.plist" becomes "equip/small_sword.png". The name must end in ".plist". It
    // loads nothing, so null means that the sheet's image is not in the cache.
    static gx::GXTexture2D* textureOf(const std::string& sheet)
    {
        const std::string image = sheet.substr(0, sheet.size() - 6) + ".png";
        return gx::GXTextureCache::sharedTextureCache()->textureForKey(
            gx::GXFileUtils::sharedFileUtils()->fullPathForFilename(image.c_str()).c_str());
    }

    // The frame comes from that sheet's image.
    static void expectFrom(GXSpriteFrame* frame, const std::string& sheet)
    {
        // A failed ASSERT leaves this helper but not the test that called it. The two null checks
        // also keep two nulls from passing as equal below.
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(textureOf(sheet), nullptr) << sheet << " not loaded";
        EXPECT_EQ(frame->getTexture(), textureOf(sheet));
    }

    // Looks a frame up without loading its sheet, so it can show that a sheet is absent as well as
    // present.
    static GXSpriteFrame* cached(const char* name)
    {
        return gx::GXSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }

    // Returns a copy, which a later RemoveAllPlist does not change.
    std::set<std::string> recorded() const { return m_sheets.GetAllPlist(); }

    UserPlistCache m_sheets;

private:
    gxtest::TempDir m_bundle;
    gxtest::TempDir m_writable;
    long m_baseline = 0;
};

using Builder = std::function<GXSpriteFrame*(int, const std::string&)>;

TEST_F(IconTest, IconBuildersTakeTheirFramesFromASheetOfTheirOwn)
{
    // Size 0 takes the small picture and the other sizes the large one, but the names are built
    // differently: equipment and ninjutsu put "small_" or "big_" in front, a mark fragment has
    // "small_" or nothing, a consumable nothing or "big_", and a ninja "icon_" or nothing. Sheet
    // and frame share the name, the folder aside.
    const struct { const char* builder; Builder build; int size; const char* name, *sheet, *frame; } cases[] = {
        {"ninja", CGameObjElement::GetNinjaIcon, 0, "tekari", "icon/icon_tekari.plist", "icon_tekari"},
        {"ninja", CGameObjElement::GetNinjaIcon, 2, "tekari", "npc/tekari.plist", "tekari"},
        {"ninja", CGameObjElement::GetNinjaIcon, 1, "tekari", "npc/tekari.plist", "tekari"},
        {"equip", CGameObjElement::GetEquipIcon, 0, "sword", "equip/small_sword.plist", "small_sword"},
        {"equip", CGameObjElement::GetEquipIcon, 2, "sword", "equip/big_sword.plist", "big_sword"},
        {"ninjutsu", CGameObjElement::GetNinjutsuIcon, 0, "fire", "skill/small_fire.plist", "small_fire"},
        {"ninjutsu", CGameObjElement::GetNinjutsuIcon, 2, "fire", "skill/big_fire.plist", "big_fire"},
        {"fragment", CGameObjElement::GetMarkFragmentIcon, 0, "flame", "mark/small_flame.plist", "small_flame"},
        {"fragment", CGameObjElement::GetMarkFragmentIcon, 2, "flame", "mark/flame.plist", "flame"},
        {"consume", CGameObjElement::GetConsumeIcon, 0, "potion", "props/potion.plist", "potion"},
        {"consume", CGameObjElement::GetConsumeIcon, 2, "potion", "props/big_potion.plist", "big_potion"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.builder << " size " << c.size);
        // Every case starts with empty caches, so that its frame can come only from the sheet its
        // own builder loads.
        forget();
        GXSpriteFrame* const frame = c.build(c.size, c.name);
        expectFrom(frame, c.sheet);
        EXPECT_EQ(frame, cached(c.frame));
        EXPECT_EQ(recorded(), std::set<std::string>{c.sheet});
        EXPECT_EQ(c.build(c.size, c.name), frame);  // loaded once
    }
}

TEST_F(IconTest, BordersByBuilderSizeAndQuality)
{
    const std::string small = "com_res/small_icon_frame.plist";
    using FrameBuilder = std::function<GXSpriteFrame*(int, int)>;
    // The quality is written with two digits: 3 gives "_03" and 12 gives "_12", a frame the small
    // sheet does not have. An item border of size 1 uses the next number, so quality 2 gives
    // "_03", and quality 5 falls to "_00"; at size 0 quality 2 stays "_02". A null frame name
    // means that the builder returns null.
    const struct { FrameBuilder build; int size, quality; std::string sheet; const char* frame; } cases[] = {
        {CGameObjElement::GetNinjaFrame, 0, 3, small, "small_icon_frame_03"},
        {CGameObjElement::GetNinjaFrame, 1, 3, "ccbResources/middle_card_frame/middle_frame_03.plist", "middle_frame_03"},
        {CGameObjElement::GetNinjaFrame, 2, 3, "ccbResources/big_card_frame/frame_big_03.plist", "frame_big_03"},
        {CGameObjElement::GetNinjaFrame, 3, 4, small, nullptr},  // frame_big_04 is not in the small sheet
        {CGameObjElement::GetEquipFrame, 1, 5, "ccbResources/middle_card_frame/middle_frame_05.plist", "middle_frame_05"},
        {CGameObjElement::GetNinjutsuFrame, 2, 1, "ccbResources/big_card_frame/frame_big_01.plist", "frame_big_01"},
        {CGameObjElement::GetNinjutsuFrame, 0, 12, small, nullptr},
        {CGameObjElement::GetItemFrame, 1, 2, small, "small_box_skill_03"},
        {CGameObjElement::GetItemFrame, 0, 2, small, "small_box_skill_02"},
        {CGameObjElement::GetItemFrame, 1, 5, small, "small_box_skill_00"},
        {CGameObjElement::GetItemFrame, 2, 2, small, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheet << " size " << c.size << " quality " << c.quality);
        forget();
        GXSpriteFrame* const frame = c.build(c.size, c.quality);
        if (c.frame) {
            expectFrom(frame, c.sheet);
            EXPECT_EQ(frame, cached(c.frame));
        } else {
            EXPECT_EQ(frame, nullptr);
            // Even when the frame is missing, the sheet has been loaded and noted, so it will be
            // released with the others.
            EXPECT_NE(textureOf(c.sheet), nullptr);
        }
        EXPECT_EQ(recorded(), std::set<std::string>{c.sheet});
    }
}

TEST_F(IconTest, CornersAndOrnamentsComeFromTheSmallSheetUnrecorded)
{
    using FrameBuilder = std::function<GXSpriteFrame*(int, int)>;
    // The size picks the word in front and the level the digit at the end: size 1 and level 2 give
    // "middle_top_inlay_frame2". An inlay size above 2 counts as big, as the case with size 5
    // shows.
    const struct { FrameBuilder build; int size, level; const char* frame; } found[] = {
        {CGameObjElement::GetTopInlayFrame, 0, 1, "small_top_inlay_frame1"},
        {CGameObjElement::GetTopInlayFrame, 1, 2, "middle_top_inlay_frame2"},
        {CGameObjElement::GetTopInlayFrame, 2, 3, "big_top_inlay_frame3"},
        {CGameObjElement::GetTopInlayFrame, 5, 1, "big_top_inlay_frame1"},
        {CGameObjElement::GetDownInlayFrame, 0, 3, "small_down_inlay_frame3"},
        {CGameObjElement::GetDownInlayFrame, 1, 1, "middle_down_inlay_frame1"},
        {CGameObjElement::GetDownInlayFrame, 2, 2, "big_down_inlay_frame2"},
        {CGameObjElement::GetFrameDragon, 1, 7, "middle_dragon7"},
        {CGameObjElement::GetFrameDragon, 2, 1, "big_dragon1"},
    };
    for (const auto& c : found) {
        SCOPED_TRACE(c.frame);
        forget();
        GXSpriteFrame* const frame = c.build(c.size, c.level);
        expectFrom(frame, "com_res/small_icon_frame.plist");
        EXPECT_EQ(frame, cached(c.frame));
        // These builders load the small sheet without noting it. RemoveAllPlist therefore releases
        // it only if something else, such as an item border, has noted it.
        EXPECT_TRUE(recorded().empty());
    }
    forget();
    // Unlike the arguments refused in the next test, a dragon level of 9 passes the check and
    // fails only at the frame lookup, by which time the sheet is loaded.
    EXPECT_EQ(CGameObjElement::GetFrameDragon(2, 9), nullptr);  // no such frame, the sheet loaded
    EXPECT_NE(textureOf("com_res/small_icon_frame.plist"), nullptr);
}

TEST_F(IconTest, OutOfRangeArgumentsAndRefusedNamesTouchNothing)
{
    const std::string longest(57, 'n');  // "small_" + 57 bytes: a 63-byte frame name
    // Inlay levels run from 1 to 3, and a dragon needs size 1 or 2 and a level of at least 1. A
    // name may hold no slash, no ".." and no zero byte; the explicit length 9 keeps the bytes
    // after the zero in the string. The last three are one byte too long with their prefix: 6 +
    // 58, 4 + 60 and 0 + 64 all make 64.
    const std::vector<std::function<GXSpriteFrame*()>> refused = {
        [] { return CGameObjElement::GetTopInlayFrame(1, 0); },
        [] { return CGameObjElement::GetTopInlayFrame(1, 4); },
        [] { return CGameObjElement::GetDownInlayFrame(0, -1); },
        [] { return CGameObjElement::GetDownInlayFrame(2, 4); },
        [] { return CGameObjElement::GetFrameDragon(0, 2); },
        [] { return CGameObjElement::GetFrameDragon(1, 0); },
        [] { return CGameObjElement::GetFrameDragon(3, 1); },
        [] { return CGameObjElement::GetEquipIcon(0, "../equip/small_sword"); },
        [] { return CGameObjElement::GetEquipIcon(0, "a/b"); },
        [] { return CGameObjElement::GetNinjaIcon(2, ".."); },
        [] { return CGameObjElement::GetNinjaIcon(2, "x..y"); },
        [] { return CGameObjElement::GetMarkFragmentIcon(0, "/flame"); },
        [] { return CGameObjElement::GetConsumeIcon(0, std::string("potion\0/x", 9)); },
        [longest] { return CGameObjElement::GetEquipIcon(0, longest + "n"); },
        [longest] { return CGameObjElement::GetNinjutsuIcon(2, "xyz" + longest); },
        [longest] { return CGameObjElement::GetNinjaIcon(2, longest + "1234567"); },
    };
    // The caches are not emptied between cases, so anything that one refused call loads or notes
    // would show up here at once.
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(refused[i](), nullptr);
        EXPECT_TRUE(recorded().empty());
        EXPECT_EQ(textureOf("com_res/small_icon_frame.plist"), nullptr);
        EXPECT_EQ(cached("small_top_inlay_frame1"), nullptr);
    }
    // At the limit the name is used: its sheet does not exist, yet it is noted.
    EXPECT_EQ(CGameObjElement::GetEquipIcon(0, longest), nullptr);
    EXPECT_EQ(recorded(), std::set<std::string>{"equip/small_" + longest + ".plist"});
}

TEST_F(IconTest, TheRegistryKeepsEachSheetOnceInOrderAndReleasesThemAll)
{
    m_sheets.RemoveAllPlist();  // empty: nothing happens
    m_sheets.AddPlist("skill/small_fire.plist");
    m_sheets.AddPlist("equip/small_sword.plist");
    m_sheets.AddPlist("skill/small_fire.plist");
    m_sheets.AddPlist("Z/upper.plist");
    const std::set<std::string> sheets = recorded();
    // A set keeps its names sorted by byte, which puts the capital Z before the small letters, and
    // the fire sheet noted twice appears once.
    EXPECT_EQ(std::vector<std::string>(sheets.begin(), sheets.end()),
              (std::vector<std::string>{"Z/upper.plist", "equip/small_sword.plist", "skill/small_fire.plist"}));
    EXPECT_EQ(cached("small_sword"), nullptr);  // noting loads nothing
    // The sheets were noted but never loaded, and releasing them must cope with that.
    m_sheets.RemoveAllPlist();
    EXPECT_TRUE(recorded().empty());
}

TEST_F(IconTest, AReleasedSheetLoadsAgainOnItsNextUse)
{
    GXSpriteFrame* frame = CGameObjElement::GetEquipIcon(0, "sword");
    ASSERT_NE(frame, nullptr);
    GXSpriteFrame* border = CGameObjElement::GetItemFrame(0, 2);
    ASSERT_NE(border, nullptr);
    // The test holds no reference to either frame, so the old pointers must not be used after
    // this; `frame` is set again below.
    m_sheets.RemoveAllPlist();
    EXPECT_EQ(cached("small_sword"), nullptr);
    EXPECT_EQ(cached("small_box_skill_02"), nullptr);  // the small sheet too, once noted
    // Releasing a sheet drops its frames. The texture goes in this separate step, which removes
    // those that nothing but the cache still holds.
    gx::GXTextureCache::sharedTextureCache()->removeUnusedTextures();
    EXPECT_EQ(textureOf("equip/small_sword.plist"), nullptr);

    frame = CGameObjElement::GetEquipIcon(0, "sword");
    expectFrom(frame, "equip/small_sword.plist");
    // The small sheet was released too, and a builder that does not note it still loads it again.
    EXPECT_NE(CGameObjElement::GetTopInlayFrame(0, 1), nullptr);
}

TEST_F(IconTest, TheHubReleasesTheIconSheetsAndTheirTexturesWhenItGoes)
{
    {
        // The inner scope ends the hub before the checks. Its destructor does both steps of the
        // test above: it empties the registry and drops the textures no longer used.
        CMainMenu hub;
        ASSERT_NE(CGameObjElement::GetNinjaIcon(0, "tekari"), nullptr);
        ASSERT_NE(textureOf("icon/icon_tekari.plist"), nullptr);
    }
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(cached("icon_tekari"), nullptr);
    EXPECT_EQ(textureOf("icon/icon_tekari.plist"), nullptr);
}

TEST_F(IconTest, CardsLoadTheirPicturesAndOnlyTheNinjaNotesThem)
{
    Struct_Equipmentinfo sword;
    sword.m_icon = "sword";
    sword.m_quality = 2;
    CPlayerWeapon weapon;
    weapon.InitWithData(sword);
    expectFrom(weapon.GetCardIcon(0), "equip/small_sword.plist");
    expectFrom(weapon.GetCardIcon(1), "equip/big_sword.plist");
    // At size 1 the border number is again one above the quality, 2 giving "_03", but it comes
    // from a sheet of its own in the middle folder. At size 2 the number is the quality itself.
    expectFrom(weapon.GetCardFrame(1), "ccbResources/middle_card_frame/small_box_skill_03.plist");
    expectFrom(weapon.GetCardFrame(2), "ccbResources/big_card_frame/frame_big_02.plist");
    EXPECT_EQ(weapon.GetCardFrame(1), cached("small_box_skill_03"));

    Struct_Ninjutsuinfo fire;
    fire.m_icon = "fire";
    CPlayerNinjutsu ninjutsu;
    ninjutsu.InitWithData(fire);
    expectFrom(ninjutsu.GetCardIcon(0), "skill/small_fire.plist");
    expectFrom(ninjutsu.GetCardIcon(2), "skill/big_fire.plist");

    Struct_Markinfo flame;
    flame.m_icon = "flame";
    flame.m_quality = 4;
    CPlayerMark mark;
    mark.InitWithData(flame);
    expectFrom(mark.GetCardIcon(1), "mark/flame.plist");
    expectFrom(mark.GetCardIcon(0), "mark/small_flame.plist");
    expectFrom(mark.GetCardFrame(0), "com_res/small_icon_frame.plist");
    EXPECT_EQ(mark.GetCardFrame(0), cached("small_box_skill_04"));
    // Three kinds of card have loaded sheets by now and none was noted, so emptying the registry
    // would not release them.
    EXPECT_TRUE(recorded().empty());

    sword.m_icon = "../sword";
    // Initialising the card again replaces its icon name, and a card's picture is refused for a
    // path in the name just as in the builders.
    weapon.InitWithData(sword);
    EXPECT_EQ(weapon.GetCardIcon(0), nullptr);

    Struct_Ninjainfo tekari;
    tekari.m_icon = "tekari";
    tekari.m_quality = 3;
    CPlayerNinja ninja;
    ninja.InitWithData(tekari);
    expectFrom(ninja.GetCardIcon(0), "icon/icon_tekari.plist");
    expectFrom(ninja.GetCardIcon(1), "npc/tekari.plist");
    expectFrom(ninja.GetCardFrame(1), "ccbResources/middle_card_frame/middle_frame_03.plist");
    // The ninja's icons and its border go through the noting builders, so the registry now holds
    // these three sheets and none of those loaded earlier.
    EXPECT_EQ(recorded(), (std::set<std::string>{"ccbResources/middle_card_frame/middle_frame_03.plist",
                                                 "icon/icon_tekari.plist", "npc/tekari.plist"}));
}

// The byte cache keeps each glow file it read for the process: each is read once first.
class GlowTest : public IconTest {
protected:
    void beforeBaseline() override
    {
        // Four colours and four kinds make the 16 files that the glow test can ask for. One left
        // out would be read after the baseline, and its cached bytes would count as a leak.
        for (const char* colour : {"Green", "Yellow", "Blue", "Purple"}) {
            for (const char* kind :
                 {"FrameShadowBack", "FrameShadowFront", "FrameLongShadowBack", "FrameLongShadowFront"}) {
                CAnimLayer* glow = new CAnimLayer();
                glow->SetCCBIFile((std::string("animations/shadow/") + colour + kind + ".ccbi").c_str());
                EXPECT_TRUE(glow->init(false));
                glow->cleanup();
                glow->release();
            }
        }
        gx::GXPoolManager::purgePoolManager();  // what the reads autoreleased
        forget();                               // and the caches their ends made
    }
};

TEST_F(GlowTest, GlowsByStrengthLevel)
{
    using Glow = std::function<void(const gx::GXSize&, gx::GXNode*, int, int)>;
    const struct { Glow add; const char* kind; } builders[] = {
        {CGameObjElement::SetFrameShadowBack, "FrameShadowBack"},
        {CGameObjElement::SetFrameShadowFront, "FrameShadowFront"},
        {CGameObjElement::SetCombatFrameShadowBack, "FrameLongShadowBack"},
        {CGameObjElement::SetCombatFrameShadowFront, "FrameLongShadowFront"},
    };
    // The strengths sit on both sides of each step: nothing up to 2, green from 3 to 5, yellow
    // from 6 to 8, blue from 9 to 11, and purple from 12 with no upper end.
    const struct { int strength; const char* colour; } levels[] = {
        {-1, nullptr}, {0, nullptr}, {2, nullptr}, {3, "Green"}, {5, "Green"}, {6, "Yellow"}, {8, "Yellow"},
        {9, "Blue"}, {11, "Blue"}, {12, "Purple"}, {40, "Purple"},
    };
    const gx::GXSize size(40, 60);
    for (const auto& builder : builders) {
        for (const auto& level : levels) {
            SCOPED_TRACE(testing::Message() << builder.kind << " strength " << level.strength);
            gx::GXNode* const holder = gx::GXNode::create();
            builder.add(size, holder, level.strength, 99);
            if (!level.colour) {
                EXPECT_EQ(holder->getChildrenCount(), 0u);
                continue;
            }
            ASSERT_EQ(holder->getChildrenCount(), 1u);
            CAnimLayer* const glow = dynamic_cast<CAnimLayer*>(holder->getChildren()->objectAtIndex(0));
            ASSERT_NE(glow, nullptr);
            // The file name joins colour and kind, so strength 6 on the front builder gives
            // "animations/shadow/YellowFrameShadowFront.ccbi".
            EXPECT_EQ(glow->GetCCBIFile(), std::string("animations/shadow/") + level.colour + builder.kind + ".ccbi");
            EXPECT_TRUE(glow->GetParentSize().equals(size));
            ASSERT_EQ(glow->getChildrenCount(), 1u);  // the file's root, upright
            EXPECT_EQ(static_cast<gx::GXNode*>(glow->getChildren()->objectAtIndex(0))->getScaleY(), 1.0f);
            EXPECT_NE(glow->GetNode("node_glow"), nullptr);
            EXPECT_TRUE(glow->getAnchorPoint().equals(gx::GXPoint(0.5f, 0.5f)));
            EXPECT_TRUE(glow->getPosition().equals(gx::GXPoint(0.0f, 0.0f)));
            ASSERT_NE(glow->GetAnimationManager(), nullptr);
            EXPECT_STREQ(glow->GetAnimationManager()->getRunningSequenceName(), "action");
            // The 99 passed as the last argument appears neither as the z order nor as the tag;
            // both keep their defaults.
            EXPECT_EQ(glow->getZOrder(), 0);
            EXPECT_EQ(glow->getTag(), gx::kGXNodeTagInvalid);
            // The builder has given up its own reference, so the glow ends with its holder and the
            // caller has nothing to release.
            EXPECT_EQ(glow->retainCount(), 1u);  // the holder's
            holder->cleanup();  // as leaving the stage does: the looping timeline stops
        }
    }
    CGameObjElement::SetFrameShadowBack(size, nullptr, 12, 1);  // no holder: nothing
    gx::GXPoolManager::sharedPoolManager()->pop();  // the holders go while the caches their glows sweep live
}

TEST_F(IconTest, QualityColours)
{
    // Qualities 1 to 5 have a colour of their own, 1 being white; anything outside that range,
    // negative numbers included, is white as well.
    const struct { int quality; unsigned char r, g, b; } cases[] = {
        {1, 255, 255, 255}, {2, 255, 255, 0}, {3, 0, 255, 0}, {4, 0, 0, 255}, {5, 212, 129, 255},
        {0, 255, 255, 255}, {6, 255, 255, 255}, {-3, 255, 255, 255},
    };
    for (const auto& c : cases) {
        const gx::gxColor3B colour = CGameObjElement::GetQualityColor(c.quality);
        // The colour has no alpha, so 255 is put on both sides just to compare them as RGBA
        // values.
        EXPECT_EQ((RGBA{colour.r, colour.g, colour.b, 255}), (RGBA{c.r, c.g, c.b, 255})) << c.quality;
    }
}

TEST_F(IconTest, ASmallEquipmentIconDrawsItsSheetsPixels)
{
    GXSpriteFrame* const frame = CGameObjElement::GetEquipIcon(0, "sword");
    ASSERT_NE(frame, nullptr);
    gx::GXSprite* const sprite = gx::GXSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(gx::GXPoint(32, 32));  // covers 24 to 39 both ways
    // Cleared to transparent black, so that a pixel the sprite does not touch differs from its
    // four opaque colours.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    sprite->visit();
    // GL counts y upwards, so the image's top row is at the high y. The sprite spans 24 to 39: 25
    // and 38 lie one pixel inside its edges, one probe per quadrant, while 22 and 41 lie two
    // pixels outside and must stay clear. A flipped or shifted picture would fail at least one of
    // them.
    const struct { int x, y; RGBA colour; } probes[] = {
        {25, 38, {255, 0, 0, 255}},   // the image's top-left quadrant
        {38, 38, {0, 255, 0, 255}},
        {25, 25, {0, 0, 255, 255}},
        {38, 25, {255, 255, 0, 255}},
        {22, 32, {0, 0, 0, 0}},
        {41, 32, {0, 0, 0, 0}},
    };
    for (const auto& probe : probes)
        EXPECT_EQ(pixel(probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;
}

}  // namespace
