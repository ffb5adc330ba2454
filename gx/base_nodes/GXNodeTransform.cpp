// GXNode: position, scale, rotation, skew, anchor and size, and the
// transforms they make (node to parent, to world and back).
#include "gx/base_nodes/GXNode.h"

#include <cfloat>
#include <cmath>

#include "gx/base_nodes/GXCamera.h"
#include "gx/cocoa/GXArray.h"
#include "gx/effects/GXGridBase.h"
#include "gx/gxmath/mxGLMatrix.h"
#include "gx/support/GXTransformUtils.h"
#include "gx/touch_dispatcher/GXTouch.h"

namespace gx {

namespace {

// Pi / 180, so 90 degrees becomes about 1.5708 radians.
constexpr float kDegreesToRadians = 0.017453292f;

// Compares each axis with an absolute tolerance of about 1.2e-7. Between coordinates of 2 or more,
// neighbouring floats lie further apart than that, so only exact equality passes there.
bool nearlyEqual(const GXPoint& a, const GXPoint& b)
{
    return std::fabs(a.x - b.x) <= FLT_EPSILON && std::fabs(a.y - b.y) <= FLT_EPSILON;
}

}  // namespace

void GXNode::setVertexZ(float vertexZ)
{
    // No dirty flag is needed: the cached matrices are two-dimensional, and transform() reads this
    // value afresh each time.
    m_fVertexZ = vertexZ;
}

float GXNode::getVertexZ()
{
    return m_fVertexZ;
}

void GXNode::setScaleX(float scaleX)
{
    m_fScaleX = scaleX;
    // Both caches go stale together but are rebuilt separately, each when next asked for, so
    // several setters in a row cost one rebuild. Any new setter that feeds the matrix must raise
    // both flags.
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getScaleX()
{
    return m_fScaleX;
}

void GXNode::setScaleY(float scaleY)
{
    m_fScaleY = scaleY;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getScaleY()
{
    return m_fScaleY;
}

void GXNode::setScale(float scale)
{
    m_fScaleX = m_fScaleY = scale;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getScale()
{
    // Reports the X scale alone, so it describes the node fully only while both axes are equal.
    return m_fScaleX;
}

void GXNode::setPosition(const GXPoint& position)
{
    m_obPosition = position;
    m_bTransformDirty = m_bInverseDirty = true;
}

const GXPoint& GXNode::getPosition()
{
    return m_obPosition;
}

void GXNode::setPosition(float x, float y)
{
    // Goes through the virtual point overload, as setPositionX and setPositionY do, so a subclass
    // that overrides that one sees these changes too.
    setPosition(GXPoint(x, y));
}

void GXNode::getPosition(float* x, float* y)
{
    *x = m_obPosition.x;
    *y = m_obPosition.y;
}

void GXNode::setPositionX(float x)
{
    setPosition(GXPoint(x, m_obPosition.y));
}

float GXNode::getPositionX()
{
    return m_obPosition.x;
}

void GXNode::setPositionY(float y)
{
    setPosition(GXPoint(m_obPosition.x, y));
}

float GXNode::getPositionY()
{
    return m_obPosition.y;
}

void GXNode::setSkewX(float skewX)
{
    m_fSkewX = skewX;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getSkewX()
{
    return m_fSkewX;
}

void GXNode::setSkewY(float skewY)
{
    m_fSkewY = skewY;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getSkewY()
{
    return m_fSkewY;
}

void GXNode::setAnchorPoint(const GXPoint& anchorPoint)
{
    if (nearlyEqual(anchorPoint, m_obAnchorPoint)) {
        return;
    }
    m_obAnchorPoint = anchorPoint;
    // The anchor is a fraction of the size: 200 by 100 with anchor (0.5, 0.5) gives (100, 50).
    // setContentSize repeats the product, since either factor can change.
    m_obAnchorPointInPoints =
        GXPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

const GXPoint& GXNode::getAnchorPoint()
{
    return m_obAnchorPoint;
}

const GXPoint& GXNode::getAnchorPointInPoints()
{
    return m_obAnchorPointInPoints;
}

void GXNode::setContentSize(const GXSize& contentSize)
{
    // An unchanged size returns early and keeps the cached matrices.
    if (nearlyEqual(GXPoint(contentSize.width, contentSize.height),
                    GXPoint(m_obContentSize.width, m_obContentSize.height))) {
        return;
    }
    m_obContentSize = contentSize;
    m_obAnchorPointInPoints =
        GXPoint(m_obContentSize.width * m_obAnchorPoint.x, m_obContentSize.height * m_obAnchorPoint.y);
    m_bTransformDirty = m_bInverseDirty = true;
}

const GXSize& GXNode::getContentSize()
{
    return m_obContentSize;
}

void GXNode::setRotation(float rotation)
{
    m_fRotationX = m_fRotationY = rotation;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getRotation()
{
    // Reports the X rotation alone, which stands for both only after setRotation or equal values
    // per axis.
    return m_fRotationX;
}

void GXNode::setRotationX(float rotationX)
{
    m_fRotationX = rotationX;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getRotationX()
{
    return m_fRotationX;
}

void GXNode::setRotationY(float rotationY)
{
    m_fRotationY = rotationY;
    m_bTransformDirty = m_bInverseDirty = true;
}

float GXNode::getRotationY()
{
    return m_fRotationY;
}

void GXNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore != m_bIgnoreAnchorPointForPosition) {
        m_bIgnoreAnchorPointForPosition = ignore;
        m_bTransformDirty = m_bInverseDirty = true;
    }
}

bool GXNode::isIgnoreAnchorPointForPosition()
{
    return m_bIgnoreAnchorPointForPosition;
}

void GXNode::transform()
{
    mxMat4 transform4x4;
    CGAffineToGL(nodeToParentTransform(), transform4x4.mat);
    // Element 14 is the z translation in OpenGL's column-major layout, a depth the affine
    // transform cannot carry.
    transform4x4.mat[14] = m_fVertexZ;
    mxGLMultMatrix(&transform4x4);

    // The camera is left out here while an active grid is attached.
    if (m_pCamera && !(m_pGrid && m_pGrid->isActive())) {
        bool translate = m_obAnchorPointInPoints.x != 0.0f || m_obAnchorPointInPoints.y != 0.0f;
        // Shifts the origin to the anchor point, so the camera works around it, and shifts back
        // afterwards. Each call multiplies onto the current matrix, so the order matters; a zero
        // anchor needs neither step.
        if (translate) {
            mxGLTranslatef(m_obAnchorPointInPoints.x, m_obAnchorPointInPoints.y, 0);
        }
        m_pCamera->locate();
        if (translate) {
            mxGLTranslatef(-m_obAnchorPointInPoints.x, -m_obAnchorPointInPoints.y, 0);
        }
    }
}

void GXNode::transformAncestors()
{
    if (m_pParent) {
        // Recursing first applies the root's matrix first and the direct parent's last. This
        // node's own transform is not included.
        m_pParent->transformAncestors();
        m_pParent->transform();
    }
}

GXAffineTransform GXNode::nodeToParentTransform()
{
    if (!m_bTransformDirty) {
        return m_sTransform;
    }
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // With the flag set, the position names the node's corner. Adding the anchor here cancels the
    // shift further down: position 10, anchor 50 and scale 1 give 60, then 60 - 50 = 10.
    if (m_bIgnoreAnchorPointForPosition) {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }

    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (m_fRotationX != 0.0f || m_fRotationY != 0.0f) {
        // Negated because the node's degrees run clockwise, while a positive angle in the matrix
        // turns counter-clockwise. A rotation of 90 gives a cosine of about 0 and a sine of -1.
        float radiansX = -m_fRotationX * kDegreesToRadians;
        float radiansY = -m_fRotationY * kDegreesToRadians;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }

    bool needsSkew = m_fSkewX != 0.0f || m_fSkewY != 0.0f;
    bool hasAnchor = !nearlyEqual(m_obAnchorPointInPoints, GXPointZero);
    float ax = m_obAnchorPointInPoints.x;
    float ay = m_obAnchorPointInPoints.y;
    // Without skew the anchor shift folds straight into the translation, as minus the matrix
    // applied to the anchor. With no rotation, scale 2 and anchor (50, 20), x drops by 100 and y
    // by 40.
    if (!needsSkew && hasAnchor) {
        x += -cy * ax * m_fScaleX + sx * ay * m_fScaleY;
        y += -sy * ax * m_fScaleX - cx * ay * m_fScaleY;
    }

    // The image of the x axis (a, b) takes the Y rotation and that of the y axis (c, d) the X
    // rotation; equal angles make an ordinary rotation.
    m_sTransform = __GXAffineTransformMake(cy * m_fScaleX, sy * m_fScaleX, -sx * m_fScaleY, cx * m_fScaleY, x, y);

    if (needsSkew) {
        GXAffineTransform skew = __GXAffineTransformMake(1.0f, std::tan(m_fSkewY * kDegreesToRadians),
                                                         std::tan(m_fSkewX * kDegreesToRadians), 1.0f, 0.0f, 0.0f);
        // Skew acts on the node's points before scale and rotation. A skew X of 45 makes c equal
        // 1, so a point at y 10 slides 10 along x. The anchor shift waits until now because it
        // must pass through the skew as well.
        m_sTransform = GXAffineTransformConcat(skew, m_sTransform);
        if (hasAnchor) {
            m_sTransform = GXAffineTransformTranslate(m_sTransform, -ax, -ay);
        }
    }
    m_bTransformDirty = false;
    return m_sTransform;
}

GXAffineTransform GXNode::parentToNodeTransform()
{
    if (m_bInverseDirty) {
        // Refreshes the forward matrix first if it is stale. That call clears only its own flag,
        // which is why the inverse keeps a separate one.
        m_sInverse = GXAffineTransformInvert(nodeToParentTransform());
        m_bInverseDirty = false;
    }
    return m_sInverse;
}

GXAffineTransform GXNode::nodeToWorldTransform()
{
    GXAffineTransform t = nodeToParentTransform();
    for (GXNode* p = m_pParent; p; p = p->getParent()) {
        // The left-hand transform applies first, so each pass carries the result one level further
        // up, ending at the node without a parent.
        t = GXAffineTransformConcat(t, p->nodeToParentTransform());
    }
    return t;
}

GXAffineTransform GXNode::worldToNodeTransform()
{
    // Not cached: each call walks up the ancestors and inverts the result, so take the matrix once
    // when converting many points.
    return GXAffineTransformInvert(nodeToWorldTransform());
}

void GXNode::updateTransform()
{
    // The base does no work for itself and only passes the call down the tree.
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        static_cast<GXNode*>(m_pChildren->objectAtIndex(i))->updateTransform();
    }
}

GXRect GXNode::boundingBox()
{
    GXRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    // The result is in the parent's coordinates and encloses the turned or skewed box, so it can
    // be larger than the content size.
    return GXRectApplyAffineTransform(rect, nodeToParentTransform());
}

GXPoint GXNode::convertToNodeSpace(const GXPoint& worldPoint)
{
    return __GXPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

GXPoint GXNode::convertToWorldSpace(const GXPoint& nodePoint)
{
    return __GXPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

GXPoint GXNode::convertToNodeSpaceAR(const GXPoint& worldPoint)
{
    // Subtracting after the conversion makes the anchor point itself come out as (0, 0).
    // convertToWorldSpaceAR undoes this by adding the anchor before it converts.
    return convertToNodeSpace(worldPoint) - m_obAnchorPointInPoints;
}

GXPoint GXNode::convertToWorldSpaceAR(const GXPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_obAnchorPointInPoints);
}

GXPoint GXNode::convertTouchToNodeSpace(GXTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

GXPoint GXNode::convertTouchToNodeSpaceAR(GXTouch* touch)
{
    return convertToNodeSpaceAR(touch->getLocation());
}

}  // namespace gx
