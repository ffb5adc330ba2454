/*
 * Pairs the tappable nodes of one UI file with the pictures under them and lists the controls left
 * without one. LayoutCheck::walk feeds it node by node, through notePicture and noteControl, and
 * both store window rectangles, not nodes. A picture may turn up after the control it serves, so
 * nothing is matched until faceless() runs holds() on the stored lists. Ask for faceless() once
 * the whole file has been walked.
 */
#include "tools/bundlecheck/ControlFaces.h"

#include "extensions/GUI/GXControlExtension/GXControlButton.h"
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAffineTransform.h"
#include "gx/layers_scenes_transitions_nodes/GXLayerColor.h"
#include "gx/menu_nodes/GXMenuItemLabel.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "tools/bundlecheck/LayoutCheck.h"
#include "tools/bundlecheck/TextRules.h"

#include <algorithm>
#include <sstream>

namespace bundlecheck {

using gx::GXNode;
using gx::GXRect;

namespace {

// Rounding room in points: an edge may stick out this far and still count as inside, and a picture
// no larger than this is no face.
constexpr float kSlack = 0.5f;
// A face larger than this many times its control in either direction is a
// panel the control stands on, not the control's own.
constexpr float kLargestFace = 2;

// The upright box around the node after its own and its parents' transforms, so a 100 x 20 node
// turned by 90 degrees gives 20 x 100.
GXRect worldRect(GXNode* node)
{
    const gx::GXSize size = node->getContentSize();
    return gx::GXRectApplyAffineTransform(GXRect(0, 0, size.width, size.height), node->nodeToWorldTransform());
}

bool inside(const GXRect& rect, const GXRect& bounds)
{
    return rect.getMinX() >= bounds.getMinX() - kSlack && rect.getMaxX() <= bounds.getMaxX() + kSlack &&
           rect.getMinY() >= bounds.getMinY() - kSlack && rect.getMaxY() <= bounds.getMaxY() + kSlack;
}

// A node counts by what it would draw: a colour layer at opacity 0, or a sprite without a texture
// or with an empty frame, gives a control no face.
bool isPicture(GXNode* node)
{
    if (auto* layer = dynamic_cast<gx::GXLayerColor*>(node))
        return layer->getOpacity() > 0;
    if (auto* slices = dynamic_cast<gx::extension::GXScale9Sprite*>(node))
        return slices->getOriginalSize().width > 0 && slices->getOriginalSize().height > 0;
    if (auto* sprite = dynamic_cast<gx::GXSprite*>(node))
        return sprite->getTexture() && sprite->getTextureRect().size.width > 0 &&
               sprite->getTextureRect().size.height > 0;
    return false;
}

}  // namespace

void ControlFaces::notePicture(GXNode* node, bool shown)
{
    if (!isPicture(node))
        return;
    const GXRect rect = worldRect(node);
    if (rect.size.width > kSlack && rect.size.height > kSlack)
        m_faces.push_back(Face{rect, shown});
}

// The result is null for a hidden title or one of spaces alone. The control then counts as
// untitled, and holds() asks for no room for its text.
GXNode* ControlFaces::titleOf(GXNode* node)
{
    GXNode* title = nullptr;
    if (auto* button = dynamic_cast<gx::extension::GXControlButton*>(node))
        title = button->getTitleLabel();
    else if (auto* item = dynamic_cast<gx::GXMenuItemLabel*>(node))
        title = item->getLabel();
    else if (TextRules::isLabel(node))
        title = node;
    if (!title || !TextRules::isLabel(title) || !title->isVisible())
        return nullptr;
    const std::string text = TextRules::textOf(title);
    return text.find_first_not_of(' ') == std::string::npos ? nullptr : title;
}

void ControlFaces::noteControl(GXNode* node, GXNode* title, const std::string& name, bool shown)
{
    // The rectangles are copied now, so a text put into the label later does not move the stored
    // title.
    Control control{name, worldRect(node), GXRect(), title != nullptr, shown};
    if (title)
        control.title = worldRect(title);
    m_controls.push_back(control);
}

bool ControlFaces::holds(const Face& face, const Control& control) const
{
    // A hidden face cannot serve a control on show, but a hidden control may rest on a hidden
    // face.
    if (control.shown && !face.shown)
        return false;
    const GXRect& box = control.rect;
    // A small control is measured as if it had the smallest allowed size: one of 40 x 40 may have
    // a face of up to 176 x 144, one of 100 x 80 up to 200 x 160.
    if (face.rect.size.width > kLargestFace * std::max(box.size.width, LayoutCheck::kSmallestControlWidth) ||
        face.rect.size.height > kLargestFace * std::max(box.size.height, LayoutCheck::kSmallestControlHeight))
        return false;
    const float width = std::min(face.rect.getMaxX(), box.getMaxX()) - std::max(face.rect.getMinX(), box.getMinX());
    const float height = std::min(face.rect.getMaxY(), box.getMaxY()) - std::max(face.rect.getMinY(), box.getMinY());
    // The shared area is what counts, not the face's size. It cannot be larger than the control,
    // so a control narrower than 87.5 points fails here whatever lies under it.
    if (width < LayoutCheck::kSmallestControlWidth - kSlack || height < LayoutCheck::kSmallestControlHeight - kSlack)
        return false;
    return !control.titled || inside(control.title, face.rect);
}

std::vector<ControlFaces::Faceless> ControlFaces::faceless() const
{
    std::vector<Faceless> found;
    for (const Control& control : m_controls) {
        const bool faced = std::any_of(m_faces.begin(), m_faces.end(),
                                       [&](const Face& face) { return holds(face, control); });
        if (faced)
            continue;
        std::ostringstream detail;
        detail << "no picture or panel of 88 x 72 under it" << (control.titled ? " holding its title" : "");
        found.push_back(Faceless{control.name, detail.str()});
    }
    return found;
}

}  // namespace bundlecheck
