/*
 * Builds a UI file through the engine's reader, places it as the rules say the game does and
 * reports what would look wrong on screen. findHubArea should run first, as it measures the
 * content area and the part between the hub's bars that check() compares against. check() walks
 * the tree once, which tests places, sizes and pictures and gathers texts, faces and coverage in a
 * Walk. It then judges those, and measures again with the texts, numbers and pictures the code
 * puts in. Findings go through add(), which drops repeats.
 */
#include "tools/bundlecheck/LayoutCheck.h"

#include "extensions/GUI/GXControlExtension/GXControl.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXNodeLoaderLibrary.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/cocoa/GXArray.h"
#include "gx/layers_scenes_transitions_nodes/GXLayer.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/menu_nodes/GXMenuItem.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"
#include "gx/sprite_nodes/GXSpriteFrameCache.h"
#include "tools/bundlecheck/DrawnSize.h"
#include "tools/bundlecheck/FillerText.h"
#include "tools/bundlecheck/MemberNames.h"
#include "tools/bundlecheck/TextRules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace bundlecheck {

using gx::GXNode;
using gx::GXPoint;
using gx::GXRect;
using gx::GXSize;

namespace {

// Half a point of rounding is no overflow.
constexpr float kSlack = 0.5f;

// The upright box around the node in window coordinates, which hold as long as the node hangs
// under the holder that check() sets up.
GXRect worldRect(GXNode* node)
{
    const GXSize size = node->getContentSize();
    return gx::GXRectApplyAffineTransform(GXRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

// The length of the transformed vertical unit vector, so it gives the scale of a text's height,
// whatever the rotation.
float worldScale(GXNode* node)
{
    const gx::GXAffineTransform t = node->nodeToWorldTransform();
    return std::sqrt(t.c * t.c + t.d * t.d);
}

bool inside(const GXRect& rect, const GXRect& bounds)
{
    return rect.getMinX() >= bounds.getMinX() - kSlack && rect.getMaxX() <= bounds.getMaxX() + kSlack &&
           rect.getMinY() >= bounds.getMinY() - kSlack && rect.getMaxY() <= bounds.getMaxY() + kSlack;
}

bool hasArea(const GXRect& rect)
{
    return rect.size.width > kSlack && rect.size.height > kSlack;
}

// Sharing a strip of one point or less is no overlap: boxes spanning 0 to 100 and 99 to 200 merely
// touch, while 98 to 200 overlaps if the heights do too.
bool overlap(const GXRect& a, const GXRect& b)
{
    const float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > 1 && height > 1;
}

// The smallest box around both, including any gap between them.
GXRect unite(const GXRect& a, const GXRect& b)
{
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    return GXRect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX, std::max(a.getMaxY(), b.getMaxY()) - minY);
}

std::string describe(const GXRect& rect)
{
    std::ostringstream text;
    text << "at " << std::lround(rect.getMinX()) << "," << std::lround(rect.getMinY()) << " size "
         << std::lround(rect.size.width) << " x " << std::lround(rect.size.height);
    return text.str();
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Layers and menus without a colour draw nothing and take the window's size
// by default: their own box is no place on screen.
bool drawsItsBox(GXNode* node)
{
    // A control may be a layer too, but its box is a real place on screen, so it is let through
    // with the colour layers.
    if (dynamic_cast<gx::GXLayer*>(node))
        return dynamic_cast<gx::GXLayerColor*>(node) || dynamic_cast<gx::extension::GXControl*>(node);
    return true;
}

}  // namespace

// Both hub areas start as the whole window and stay so when the rules name no hub or its content
// node is not found.
LayoutCheck::LayoutCheck(const CheckRules& rules, const GXSize& window)
    : m_rules(rules),
      m_window(0, 0, window.width, window.height),
      m_content(m_window),
      m_between(m_window)
{
}

// Gives back a retained root, which the caller must release, or null when nothing was built. The
// same names object is the reader's owner and both of its resolvers, which is how the caller can
// find nodes by name afterwards.
GXNode* LayoutCheck::read(const std::string& file, const GXSize& parentSize, MemberNames* names) const
{
    using gx::extension::GXBReader;
    auto* library = new gx::extension::GXNodeLoaderLibrary();
    library->registerDefaultGXNodeLoaders();
    GXBReader* reader = new GXBReader(library, names, names, nullptr);
    library->release();
    reader->init();
    GXNode* root = reader->readNodeGraphFromFile(file.c_str(), names, parentSize);
    // Retained before the reader is released, so that the tree outlives it.
    if (root)
        root->retain();
    reader->release();
    return root;
}

// A file kept between the bars is still read at the window's size; checkPlace is what holds it to
// the smaller area.
GXSize LayoutCheck::parentSizeOf(const Placement& placement) const
{
    if (placement.kind == Placement::kContent)
        return m_content.size;
    if (placement.kind == Placement::kCell)
        return GXSize(placement.width, placement.height);
    return m_window.size;
}

// Reads the other file just to take one node's size, without any scale on it. The size is written
// when the node is found and left alone otherwise.
bool LayoutCheck::sizeOfNode(const std::string& file, const std::string& node, GXSize* size) const
{
    Placement placement = m_rules.placementOf(file);
    if (placement.kind == Placement::kCell && !placement.sizeFile.empty())
        placement.kind = Placement::kWindow;  // a cell in a cell: its own size is not needed here
    MemberNames* names = new MemberNames();
    GXNode* root = read(file, parentSizeOf(placement), names);
    GXNode* found = root ? names->nodeNamed(node) : nullptr;
    if (found)
        *size = found->getContentSize();
    if (root)
        root->release();
    names->release();
    return found != nullptr;
}

// Starts from the content node's box and cuts off each bar that reaches into it. With content from
// 0 to 1024, a top bar from 924 to 1024 and a bottom bar from 0 to 120 leave 120 to 924, a height
// of 804.
void LayoutCheck::findHubArea(std::vector<Finding>& findings)
{
    const std::string& file = m_rules.hubFile();
    if (file.empty())
        return;
    MemberNames* names = new MemberNames();
    GXNode* root = read(file, m_window.size, names);
    GXNode* content = root ? names->nodeNamed(m_rules.hubContentNode()) : nullptr;
    if (!content) {
        findings.push_back(Finding{file, m_rules.hubContentNode(), "no hub content node", ""});
    } else {
        // The hub has to stand where the game shows it before its boxes are measured in the
        // window.
        root->setPosition(GXPoint(m_window.size.width / 2, m_window.size.height / 2));
        m_content = worldRect(content);
        m_between = m_content;
        const float middle = m_content.getMidY();
        // Each other part of the hub's root is a bar above or below the content;
        // one that spans the content's middle is a backdrop.
        gx::GXArray* children = root->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* child = dynamic_cast<GXNode*>(children->objectAtIndex(i));
            if (!child || child == content)
                continue;
            // Gathers one box around all that this part of the hub draws. A container without a
            // size adds nothing itself, but its children still count. Visibility is not asked, so
            // hidden pieces of a bar take their room too.
            std::vector<GXNode*> pending{child};
            GXRect band;
            bool found = false;
            while (!pending.empty()) {
                GXNode* node = pending.back();
                pending.pop_back();
                const GXRect rect = worldRect(node);
                if (drawsItsBox(node) && hasArea(rect)) {
                    band = found ? unite(band, rect) : rect;
                    found = true;
                }
                gx::GXArray* below = node->getChildren();
                // What lies below a label is not followed, as the label's own box already stands
                // for its text.
                for (unsigned int k = 0; below && k < below->count() && !TextRules::isLabel(node); ++k) {
                    if (auto* next = dynamic_cast<GXNode*>(below->objectAtIndex(k)))
                        pending.push_back(next);
                }
            }
            // The overlap is tested against what earlier bars have left, so a bar outside that
            // changes nothing.
            if (!found || !overlap(band, m_between) || (band.getMinY() < middle && band.getMaxY() > middle))
                continue;
            if (band.getMidY() > middle) {
                // The lower edge of a top bar becomes the new ceiling, and min keeps a lower
                // ceiling set by an earlier bar.
                const float top = std::min(m_between.getMaxY(), band.getMinY());
                m_between = GXRect(m_between.getMinX(), m_between.getMinY(), m_between.size.width,
                                   top - m_between.getMinY());
            } else {
                // The mirror case: the floor rises to the bar's upper edge and the height shrinks
                // by as much, so the ceiling stays.
                const float bottom = std::max(m_between.getMinY(), band.getMaxY());
                m_between = GXRect(m_between.getMinX(), bottom, m_between.size.width, m_between.getMaxY() - bottom);
            }
        }
    }
    if (root)
        root->release();
    names->release();
}

// Keeps one finding per file, node and rule, with the detail met first. The same node is measured
// again for every text, number and picture put in, and would otherwise be reported each time.
void LayoutCheck::add(Walk& walk, const std::string& node, const std::string& rule, const std::string& detail)
{
    for (const Finding& finding : *walk.findings) {
        if (finding.file == walk.file && finding.node == node && finding.rule == rule)
            return;
    }
    walk.findings->push_back(Finding{walk.file, node, rule, detail});
}

// The order matters. The walk fills the state, the checks on the file as it stands come next, and
// the texts, numbers and pictures of the code are tried last, because their checkPlace calls also
// write to the state.
void LayoutCheck::check(const std::string& file, std::vector<Finding>& findings)
{
    Walk state;
    state.file = file;
    state.placement = m_rules.placementOf(file);
    state.findings = &findings;
    // The size has to be known before the file is read, because it is the parent size the reader
    // is given.
    if (state.placement.kind == Placement::kCell && !state.placement.sizeFile.empty()) {
        GXSize size;
        // A cell without area would put every node outside it, so it is reported once and the file
        // is left unchecked.
        if (!sizeOfNode(state.placement.sizeFile, state.placement.sizeNode, &size) || size.width <= 0 ||
            size.height <= 0) {
            add(state, "-", "no cell size", state.placement.sizeFile + " " + state.placement.sizeNode);
            return;
        }
        state.placement.width = size.width;
        state.placement.height = size.height;
    }
    const GXSize parentSize = parentSizeOf(state.placement);
    // Stands in for the game's parent node, so world coordinates come out as window coordinates.
    // walk() also knows the file's root by having this node as its parent.
    GXNode* holder = GXNode::create();
    holder->retain();
    state.holder = holder;
    // Moves the file to where the hub's content node lies. For the other placements the holder
    // stays at the window's origin.
    if (state.placement.kind == Placement::kContent)
        holder->setPosition(m_content.origin);
    holder->setContentSize(parentSize);
    MemberNames* names = new MemberNames();
    GXNode* root = read(file, parentSize, names);
    if (!root) {
        add(state, "-", "unreadable UI file", "the reader builds nothing");
    } else {
        // These two are centred on the window; files of the other placements keep the position the
        // reader gave their root.
        if (state.placement.kind == Placement::kWindow || state.placement.kind == Placement::kOver)
            root->setPosition(GXPoint(m_window.size.width / 2, m_window.size.height / 2));
        holder->addChild(root);
        walk(state, *names, root, "root", true, false);
        checkCover(state);
        checkPanel(state);
        for (const ControlFaces::Faceless& control : state.faces.faceless())
            add(state, control.name, "control without a face", control.detail);
        for (const Text& text : state.texts)
            checkText(state, text);
        // Comparing each text with those after it takes every pair once.
        for (size_t i = 0; i < state.texts.size(); ++i)
            checkOverlap(state, state.texts[i], std::vector<Text>(state.texts.begin() + i + 1, state.texts.end()));
        // The texts the code puts in, one at a time, each against the file's own.
        for (const Text& text : state.texts) {
            const std::vector<std::string> fills = m_rules.fillsOf(file, text.name);
            if (fills.empty())
                continue;
            // Put back after the last fill, so the next label is tried against the file's own
            // texts.
            const std::string original = TextRules::textOf(text.node);
            for (const std::string& fill : fills) {
                TextRules::setText(text.node, fill);
                checkPlace(state, text.node, text.name);
                checkText(state, text);
                checkOverlap(state, text, state.texts);
            }
            TextRules::setText(text.node, original);
        }
        // Every number at its widest at once: neighbours grow together.
        std::vector<std::pair<const Text*, std::string>> numbers;
        for (const Text& text : state.texts) {
            const std::string widest = m_rules.widestNumberOf(file, text.name);
            if (widest.empty())
                continue;
            numbers.emplace_back(&text, TextRules::textOf(text.node));
            TextRules::setText(text.node, widest);
        }
        for (const auto& number : numbers) {
            checkPlace(state, number.first->node, number.first->name);
            checkText(state, *number.first);
            checkOverlap(state, *number.first, state.texts);
        }
        for (const auto& number : numbers)
            TextRules::setText(number.first->node, number.second);
        // The pictures the code puts into sprites, each in its place.
        for (const Shown& picture : m_rules.shownIn(file)) {
            auto* sprite = dynamic_cast<gx::GXSprite*>(names->nodeNamed(picture.node));
            gx::GXSpriteFrameCache* frames = gx::GXSpriteFrameCache::sharedSpriteFrameCache();
            frames->addSpriteFramesWithFile(picture.sheet.c_str());
            gx::GXSpriteFrame* frame = frames->spriteFrameByName(picture.frame.c_str());
            // A node that is missing or no sprite, and a frame the sheet does not hold, end in the
            // same finding.
            if (!sprite || !frame) {
                add(state, picture.node, "no sprite or frame to show", picture.sheet + " " + picture.frame);
                continue;
            }
            // The frame is not put back: another picture for this sprite replaces it, and the tree
            // is dropped after this loop.
            sprite->setDisplayFrame(frame);
            checkPlace(state, sprite, picture.node);
            checkStretch(state, sprite, picture.node);
        }
        // Balances the retain in read(). The holder still keeps the root until its children are
        // removed below.
        root->release();
    }
    holder->removeAllChildrenWithCleanup(true);
    holder->release();
    names->release();
}

// Goes through the tree depth first, testing nodes as it meets them and noting labels, faces and
// controls for later. The name it builds for a node is also the key for looking up taps, growth,
// fills and numbers in the rules.
void LayoutCheck::walk(Walk& state, const MemberNames& names, GXNode* node, const std::string& name, bool shown,
                       bool inControl)
{
    // True when the node and all its parents up to the root are visible. Hidden nodes are still
    // walked and placed; the flag matters to the face, panel and overlap checks.
    shown = shown && node->isVisible();
    // A control's own box is its place; its title and background follow it.
    // A root read at a parent's size takes the parent's box, which is the
    // code's business.
    if (!inControl && node->getParent() != state.holder)
        checkPlace(state, node, name);
    state.faces.notePicture(node, shown);
    // A node the code takes taps on is a control, a label as much as a picture.
    const bool control = dynamic_cast<gx::extension::GXControl*>(node) || dynamic_cast<gx::GXMenuItem*>(node) ||
                         m_rules.isTapped(state.file, name);
    if (control) {
        const GXRect rect = worldRect(node);
        // With the slack, a control of 87.5 x 71.5 still passes.
        if (rect.size.width < kSmallestControlWidth - kSlack || rect.size.height < kSmallestControlHeight - kSlack)
            add(state, name, "control below 88 x 72", describe(rect));
        state.faces.noteControl(node, ControlFaces::titleOf(node), name, shown);
    }
    if (TextRules::isLabel(node)) {
        // Hidden labels are kept as well: checkText judges them, while checkPanel and checkOverlap
        // pass them over.
        state.texts.push_back(Text{node, name, shown});
        return;
    }
    checkStretch(state, node, name);
    // A nine-slice sprite's pieces are its own business.
    if (dynamic_cast<gx::extension::GXScale9Sprite*>(node))
        return;
    gx::GXArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = dynamic_cast<GXNode*>(children->objectAtIndex(i));
        if (!child)
            continue;
        // A node without a member name is called by its place: the third child of the root is
        // "root/2", and an unnamed label directly in a control "buy" is "buy title".
        std::string own = names.nameOf(child);
        if (own.empty())
            own = control && TextRules::isLabel(child) ? name + " title" : name + "/" + std::to_string(i);
        // Once inside a control, everything further down counts as inside it and skips the place
        // check.
        walk(state, names, child, own, shown, inControl || control);
    }
}

// Judges the coverage that checkPlace gathered, so it needs the finished walk.
void LayoutCheck::checkCover(Walk& state)
{
    const bool hub = state.file == m_rules.hubFile();
    // Applies to whole-window screens other than the hub itself. A node reaching over the bars is
    // accepted if one layer over the whole window is at least kDimOpacity.
    if (state.placement.kind == Placement::kWindow && !hub && !state.overBars.empty() && state.cover < kDimOpacity)
        add(state, state.overBars, "over the hub's bars undimmed", "no layer dims the whole window");
    const int asked = m_rules.coverOf(state.file);
    // With 180 asked, a layer of 150 is reported, while a picture over the area counts as 255 and
    // passes.
    if (asked > 0 && state.coverBetween < asked)
        add(state, "-", "leaves the content area uncovered",
            "no layer of opacity " + std::to_string(asked) + " between the hub's bars");
}

// Holds the visible, non-empty texts of a dialog inside its panel. A file counts as a dialog when
// it is centred on the window and something half transparent dims all of it; the panel is the
// largest box checkPlace saw.
void LayoutCheck::checkPanel(Walk& state)
{
    if (state.placement.kind != Placement::kWindow || !state.dimmed || !hasArea(state.panel))
        return;
    // The margin comes off both sides, hence twice off the width and the height.
    const GXRect room(state.panel.getMinX() + kPanelMargin, state.panel.getMinY() + kPanelMargin,
                      state.panel.size.width - 2 * kPanelMargin, state.panel.size.height - 2 * kPanelMargin);
    for (const Text& text : state.texts) {
        const GXRect rect = worldRect(text.node);
        if (text.shown && hasArea(rect) && !TextRules::textOf(text.node).empty() && !inside(rect, room))
            add(state, text.name, "text outside its dialog's panel", describe(rect));
    }
}

// Does two jobs: it records in the state how far the node covers the window, dims it or serves as
// a panel, and it reports a node outside the area its placement allows. A freely placed file gets
// neither.
void LayoutCheck::checkPlace(Walk& state, GXNode* node, const std::string& name)
{
    if (state.placement.kind == Placement::kFree || !drawsItsBox(node))
        return;
    const GXRect rect = worldRect(node);
    if (!hasArea(rect))
        return;
    // The order of the arguments is the point: the area lies inside the node, so the node covers
    // it.
    if (inside(m_between, rect) && node->isVisible()) {
        // A colour layer dims by its opacity; a picture over the whole area is a backdrop.
        int opacity = 0;
        if (auto* layer = dynamic_cast<gx::GXLayerColor*>(node))
            opacity = layer->getOpacity();
        else if (dynamic_cast<gx::GXSprite*>(node) || dynamic_cast<gx::extension::GXScale9Sprite*>(node))
            opacity = 255;
        // The strongest single node counts and layers are not added up: two of opacity 100 make
        // 100, not 200.
        state.coverBetween = std::max(state.coverBetween, opacity);
        if (inside(m_window, rect))
            state.cover = std::max(state.cover, opacity);
        // A fully opaque cover is left out, as it hides the hub like a screen of its own instead
        // of dimming it behind a dialog.
        if (inside(m_window, rect) && opacity >= kDimOpacity && opacity < 255)
            state.dimmed = true;
    }
    const bool box = dynamic_cast<gx::GXLayerColor*>(node) || dynamic_cast<gx::extension::GXScale9Sprite*>(node);
    // Keeps the largest visible box by area. One that covers the whole window is a backdrop and
    // cannot be the panel.
    if (box && node->isVisible() && !inside(m_window, rect) &&
        rect.size.width * rect.size.height > state.panel.size.width * state.panel.size.height)
        state.panel = rect;
    // Remembers the first node that reaches over the bars, for checkCover to name. A node covering
    // the whole window is not taken, since it may be the very layer that dims them.
    if (state.overBars.empty() && state.placement.kind == Placement::kWindow && inside(rect, m_window) &&
        !inside(rect, m_between) && !inside(m_window, rect))
        state.overBars = name;
    if (state.placement.kind == Placement::kCell) {
        // A cell's file is measured from the cell's own origin, so neither the window nor the bars
        // mean anything to it.
        if (!inside(rect, GXRect(0, 0, state.placement.width, state.placement.height)))
            add(state, name, "outside its screen", describe(rect) + " in a cell");
        return;
    }
    const bool betweenBars =
        state.placement.kind == Placement::kContent || state.placement.kind == Placement::kBetween;
    // A node outside the window is reported for that alone, even when it also leaves the area
    // between the bars.
    if (!inside(rect, m_window))
        add(state, name, "outside its screen", describe(rect));
    else if (betweenBars && !inside(rect, m_between))
        add(state, name, "under the hub's bars", describe(rect));
}

// Reports a sprite drawn too large for its frame in either direction. Other nodes and sprites
// without a picture are passed over.
void LayoutCheck::checkStretch(Walk& state, GXNode* node, const std::string& name)
{
    auto* sprite = dynamic_cast<gx::GXSprite*>(node);
    float across = 0, down = 0;
    if (!sprite || !DrawnSize::stretchOf(sprite, m_rules.growthOf(state.file, name), &across, &down))
        return;
    // The extra 0.01 keeps a scale of exactly 1.5 from failing through float rounding.
    if (across <= DrawnSize::kLargestStretch + 0.01f && down <= DrawnSize::kLargestStretch + 0.01f)
        return;
    const GXSize frame = sprite->getTextureRect().size;
    std::ostringstream detail;
    // Three significant digits for the two factors, so the line stays short.
    detail.precision(3);
    detail << std::lround(frame.width) << " x " << std::lround(frame.height) << " frame shown at "
           << std::lround(frame.width * across) << " x " << std::lround(frame.height * down) << ", " << across
           << " x " << down;
    add(state, name, "picture scaled past 1.5", detail.str());
}

// Judges the text the label holds at this moment, so check() calls it again after each text it
// puts in. A label without a font skips all three tests.
void LayoutCheck::checkText(Walk& state, const Text& text)
{
    if (!TextRules::hasFont(text.node))
        return;
    const float size = TextRules::drawnSize(text.node, worldScale(text.node));
    // The scale of the parents counts, as a large font in a shrunken holder may still be too
    // small. With the slack, 21.5 passes and 21.4 is reported as size 21.
    if (size < TextRules::kSmallestText - kSlack)
        add(state, text.name, "text below 22", "size " + std::to_string(std::lround(size)));
    const std::string filler = FillerText::reasonOf(TextRules::textOf(text.node));
    if (!filler.empty())
        add(state, text.name, "filler text", filler + ": " + quoted(TextRules::textOf(text.node)));
    const std::string missing = TextRules::missingCharacters(text.node);
    if (!missing.empty())
        add(state, text.name, "character missing from its font", quoted(missing));
}

// Reports under the name of the given text and measures both boxes afresh, so a text just put in
// counts at its new size.
void LayoutCheck::checkOverlap(Walk& state, const Text& text, const std::vector<Text>& others)
{
    if (!text.shown || TextRules::textOf(text.node).empty())
        return;
    const GXRect rect = worldRect(text.node);
    for (const Text& other : others) {
        // Callers may pass the whole list, so the text itself has to be skipped, along with hidden
        // and empty ones that cover nothing.
        if (other.node == text.node || !other.shown || TextRules::textOf(other.node).empty())
            continue;
        if (overlap(rect, worldRect(other.node)))
            add(state, text.name, "texts overlap", "with " + other.name + " " + quoted(TextRules::textOf(text.node)) +
                                                     " over " + quoted(TextRules::textOf(other.node)));
    }
}

}  // namespace bundlecheck
