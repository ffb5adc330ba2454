// How a timeline's values reach their nodes: set at once, or as actions
// from one keyframe to the next.
#include "extensions/GXBReader/GXBAnimationManager.h"

#include "extensions/GXBReader/GXBEaseInstant.h"
#include "extensions/GXBReader/GXBFormat.h"
#include "extensions/GXBReader/GXBKeyframe.h"
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXBRelativePositioning.h"
#include "extensions/GXBReader/GXBRotateTo.h"
#include "extensions/GXBReader/GXBSelectorResolver.h"
#include "extensions/GXBReader/GXBSequenceProperty.h"
#include "extensions/GXBReader/GXBSetSpriteFrame.h"
#include "extensions/GXBReader/GXBSoundEffect.h"
#include "extensions/GXBReader/GXBValue.h"
#include "extensions/GXBReader/gxColor3BWapper.h"
#include "gx/actions/GXCallFuncN.h"
#include "gx/actions/GXDelayTime.h"
#include "gx/actions/GXEaseBack.h"
#include "gx/actions/GXEaseBounce.h"
#include "gx/actions/GXEaseElastic.h"
#include "gx/actions/GXEaseRateAction.h"
#include "gx/actions/GXFadeTo.h"
#include "gx/actions/GXHide.h"
#include "gx/actions/GXMoveBy.h"
#include "gx/actions/GXScaleTo.h"
#include "gx/actions/GXSequence.h"
#include "gx/actions/GXShow.h"
#include "gx/actions/GXSkewTo.h"
#include "gx/actions/GXTintTo.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXString.h"
#include "gx/platform/GXCommon.h"
#include "gx/sprite_nodes/GXSprite.h"
#include "gx/sprite_nodes/GXSpriteFrame.h"

#include <cstring>

namespace gx {
namespace extension {

namespace {

// A value of the given kind, or null.
GXBValue* valueOf(GXObject* object, int type)
{
    // A null object casts to null, so callers can pass a keyframe's value without checking it
    // first.
    GXBValue* value = dynamic_cast<GXBValue*>(object);
    return value && value->getType() == type ? value : nullptr;
}

// The two floats of a position, scale or skew value.
bool pairOf(GXObject* object, float* x, float* y)
{
    // Anything other than an array of at least two float values is refused; further elements are
    // ignored. x and y are written together, after both elements have passed, so a refused value
    // leaves the caller's numbers untouched.
    GXArray* array = dynamic_cast<GXArray*>(object);
    if (!array || array->count() < 2) {
        return false;
    }
    GXBValue* first = valueOf(array->objectAtIndex(0), GXBValue::kFloatValue);
    GXBValue* second = valueOf(array->objectAtIndex(1), GXBValue::kFloatValue);
    if (!first || !second) {
        return false;
    }
    *x = first->getFloatValue();
    *y = second->getFloatValue();
    return true;
}

// These three channels store their value the same way, as one float, so callers test for the group
// first and then choose the setter or action by the exact name.
bool isRotation(const char* name)
{
    return std::strcmp(name, "rotation") == 0 || std::strcmp(name, "rotationX") == 0 ||
           std::strcmp(name, "rotationY") == 0;
}

bool is(const char* name, const char* expected)
{
    return std::strcmp(name, expected) == 0;
}

// The keyframes of a callback or sound channel as a sequence: a delay up to
// each keyframe, then what addStep makes of its value array (at least
// minValues long); null when nothing was made.
template <class AddStep>
GXFiniteTimeAction* keyframeSequence(GXBSequenceProperty* channel, unsigned int minValues, AddStep addStep)
{
    // Steps are gathered in a flat array, in keyframe order, and joined into one sequence at the
    // end.
    GXArray* steps = GXArray::create();
    float previous = 0;
    GXArray* keyframes = channel->getKeyframes();
    for (unsigned int i = 0; i < keyframes->count(); ++i) {
        GXBKeyframe* keyframe = static_cast<GXBKeyframe*>(keyframes->objectAtIndex(i));
        // Keyframe times count from the start of the timeline, while a delay counts from the step
        // before it. Keyframes at 0.5, 0.5 and 2.0 give a delay of 0.5, none, then 1.5.
        const float wait = keyframe->getTime() - previous;
        previous = keyframe->getTime();
        if (wait > 0) {
            steps->addObject(GXDelayTime::create(wait));
        }
        // The delay is already in the list here, so a keyframe whose value is refused loses its
        // own step but does not shift the later ones.
        GXArray* value = dynamic_cast<GXArray*>(keyframe->getValue());
        if (value && value->count() >= minValues) {
            addStep(value, steps);
        }
    }
    // Delays count as steps too: a channel whose values were all refused still yields a sequence
    // of waits if it had any delay to add.
    return steps->count() ? GXSequence::create(steps) : nullptr;
}

}  // namespace

// Puts a node into the state a timeline starts from, with the first keyframe's value or, for a
// channel without keyframes, the node's base value. A positive tweenDuration blends to that state
// instead of setting it; runAction must then be given the same duration so that its first segment
// waits for the blend.
void GXBAnimationManager::setFirstFrame(GXNode* node, GXBSequenceProperty* property, float tweenDuration)
{
    GXArray* keyframes = property->getKeyframes();
    GXObject* value = keyframes->count() == 0
                          ? getBaseValue(node, property->getName())
                          : static_cast<GXBKeyframe*>(keyframes->objectAtIndex(0))->getValue();
    setAnimatedProperty(property->getName(), node, value, tweenDuration);
}

// Applies one value to one property, either through a short action or by calling the node's
// setter. The name decides which type the value must have, and a mismatch is logged and leaves the
// node unchanged.
void GXBAnimationManager::setAnimatedProperty(const char* name, GXNode* node, GXObject* value, float tweenDuration)
{
    if (tweenDuration > 0) {
        // getAction works on keyframes, so the blend is posed as a keyframe at time tweenDuration
        // with no keyframe before it. With 0.3 the duration becomes 0.3 - 0 = 0.3. The action runs
        // without passing through getEaseAction, so no easing curve is laid over it.
        GXBKeyframe* keyframe = GXBKeyframe::create();
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(kGXBKeyframeEasingLinear);
        if (GXActionInterval* action = getAction(nullptr, keyframe, name, node)) {
            node->runAction(action);
        }
        // If no action could be made, getAction has logged it already, and the value is not set
        // directly either.
        return;
    }

    float x = 0;
    float y = 0;
    // Becomes true once the name is known and both value and node have the types it needs.
    bool applied = false;
    if (is(name, "position")) {
        // The assignment inside the condition is intended: it records the outcome for the log
        // below and guards the setter.
        if ((applied = pairOf(value, &x, &y))) {
            // The stored pair is expressed in the unit of its base kind, and turning it into a
            // point needs the size of the parent's container. The result therefore depends on the
            // parent the node has at this moment.
            node->setPosition(getAbsolutePosition(GXPoint(x, y), getBaseKind(node, name),
                                                  getContainerSize(node->getParent()), name));
        }
    } else if (is(name, "scale")) {
        if ((applied = pairOf(value, &x, &y))) {
            // The raw pair goes along with its base kind here, whereas getAction applies the
            // resolution scale itself because its action needs the finished numbers.
            setRelativeScale(node, x, y, getBaseKind(node, name), name);
        }
    } else if (is(name, "skew")) {
        if ((applied = pairOf(value, &x, &y))) {
            node->setSkewX(x);
            node->setSkewY(y);
        }
    } else if (isRotation(name)) {
        if (GXBValue* angle = valueOf(value, GXBValue::kFloatValue)) {
            applied = true;
            if (is(name, "rotation")) {
                node->setRotation(angle->getFloatValue());
            } else if (is(name, "rotationX")) {
                node->setRotationX(angle->getFloatValue());
            } else {
                node->setRotationY(angle->getFloatValue());
            }
        }
    } else if (is(name, "opacity")) {
        // Opacity and colour belong to a separate protocol that a node may not implement. The cast
        // then gives null and the value counts as not applied.
        GXRGBAProtocol* rgba = dynamic_cast<GXRGBAProtocol*>(node);
        GXBValue* opacity = valueOf(value, GXBValue::kUnsignedCharValue);
        if ((applied = rgba && opacity)) {
            rgba->setOpacity(opacity->getByteValue());
        }
    } else if (is(name, "displayFrame")) {
        GXSprite* sprite = dynamic_cast<GXSprite*>(node);
        GXSpriteFrame* frame = dynamic_cast<GXSpriteFrame*>(value);
        if ((applied = sprite && frame)) {
            sprite->setDisplayFrame(frame);
        }
    } else if (is(name, "color")) {
        GXRGBAProtocol* rgba = dynamic_cast<GXRGBAProtocol*>(node);
        gxColor3BWapper* color = dynamic_cast<gxColor3BWapper*>(value);
        if ((applied = rgba && color)) {
            rgba->setColor(color->getColor());
        }
    } else if (is(name, "visible")) {
        if (GXBValue* visible = valueOf(value, GXBValue::kBoolValue)) {
            applied = true;
            node->setVisible(visible->getBoolValue());
        }
    }
    // Reached for an unknown name, but also for a known one whose value or node has the wrong
    // type, so the logged name may well be a valid property.
    if (!applied) {
        GXLog("unsupported property name is %s", name);
    }
}

// Chains the segments between neighbouring keyframes into one action and runs it on the node. The
// first keyframe's value is not set here; that is the work of setFirstFrame.
void GXBAnimationManager::runAction(GXNode* node, GXBSequenceProperty* property, float tweenDuration)
{
    GXArray* keyframes = property->getKeyframes();
    const unsigned int count = keyframes->count();
    // A segment needs two ends, so a channel with one keyframe or none has nothing to animate.
    if (count < 2) {
        return;
    }
    GXFiniteTimeAction* sequence = nullptr;
    // Waits for the blend into the first frame and then for the first keyframe. With a blend of
    // 0.2 and keyframes at 0.5, 1.0 and 2.5, the delay is 0.7 and the segments last 0.5 and 1.5,
    // which ends at 2.7, the blend plus the last keyframe's time.
    const float delay = tweenDuration + static_cast<GXBKeyframe*>(keyframes->objectAtIndex(0))->getTime();
    if (delay > 0) {
        sequence = GXDelayTime::create(delay);
    }
    // The sequence can be non-null while it holds just the delay, so this flag, not the pointer,
    // tells whether there is anything worth running.
    bool animates = false;
    for (unsigned int i = 0; i + 1 < count; ++i) {
        GXBKeyframe* from = static_cast<GXBKeyframe*>(keyframes->objectAtIndex(i));
        GXBKeyframe* to = static_cast<GXBKeyframe*>(keyframes->objectAtIndex(i + 1));
        if (GXActionInterval* action = getAction(from, to, property->getName(), node)) {
            // The easing of a segment is stored on the keyframe that opens it; the easing of the
            // last keyframe is never read.
            GXActionInterval* eased = getEaseAction(action, from->getEasingType(), from->getEasingOpt());
            // Each pass wraps what exists so far together with the next segment, giving ((delay,
            // first), second) and so on. Without a delay the first segment itself starts the
            // chain.
            sequence = sequence ? GXSequence::createWithTwoActions(sequence, eased) : eased;
            animates = true;
        }
    }
    if (animates) {
        node->runAction(sequence);
    }
}

// Builds the action that brings a property to the value of the later keyframe. The earlier
// keyframe supplies nothing but its time, and null stands for time 0. The result is null, after a
// log line, when name, value and node do not fit together, so callers must check it.
GXActionInterval* GXBAnimationManager::getAction(GXBKeyframe* from, GXBKeyframe* to, const char* name, GXNode* node)
{
    const float duration = to->getTime() - (from ? from->getTime() : 0);
    GXObject* value = to->getValue();
    float x = 0;
    float y = 0;
    GXActionInterval* action = nullptr;
    if (isRotation(name)) {
        if (GXBValue* angle = valueOf(value, GXBValue::kFloatValue)) {
            if (is(name, "rotation")) {
                action = GXBRotateTo::create(duration, angle->getFloatValue());
            } else if (is(name, "rotationX")) {
                action = GXBRotateXTo::create(duration, angle->getFloatValue());
            } else {
                action = GXBRotateYTo::create(duration, angle->getFloatValue());
            }
        }
    } else if (is(name, "opacity")) {
        GXBValue* opacity = valueOf(value, GXBValue::kUnsignedCharValue);
        // The node's type is tested before the action is made, because the action would later be
        // run on this very node.
        if (opacity && dynamic_cast<GXRGBAProtocol*>(node)) {
            action = GXFadeTo::create(duration, opacity->getByteValue());
        }
    } else if (is(name, "color")) {
        gxColor3BWapper* color = dynamic_cast<gxColor3BWapper*>(value);
        if (color && dynamic_cast<GXRGBAProtocol*>(node)) {
            const gxColor3B& c = color->getColor();
            action = GXTintTo::create(duration, c.r, c.g, c.b);
        }
    } else if (is(name, "visible")) {
        if (GXBValue* visible = valueOf(value, GXBValue::kBoolValue)) {
            // Visibility has no values in between, so the segment waits out its full duration and
            // switches at the end. For keyframes at 1.0 and 1.5 with false in the second, the node
            // stays as it is for 0.5 and is then hidden. The casts give both branches of the
            // conditional one common type.
            GXFiniteTimeAction* toggle = visible->getBoolValue() ? static_cast<GXFiniteTimeAction*>(GXShow::create())
                                                                 : static_cast<GXFiniteTimeAction*>(GXHide::create());
            action = GXSequence::createWithTwoActions(GXDelayTime::create(duration), toggle);
        }
    } else if (is(name, "displayFrame")) {
        GXSpriteFrame* frame = dynamic_cast<GXSpriteFrame*>(value);
        if (frame && dynamic_cast<GXSprite*>(node)) {
            // A frame change is a single switch as well, so it takes the same form of a delay
            // followed by an immediate step. getEaseAction recognises both by their sequence type.
            action = GXSequence::createWithTwoActions(GXDelayTime::create(duration), GXBSetSpriteFrame::create(frame));
        }
    } else if (is(name, "position")) {
        if (pairOf(value, &x, &y)) {
            // The target point is worked out when the action is built, so a later change of the
            // parent's size does not move it.
            const GXPoint position = getAbsolutePosition(GXPoint(x, y), getBaseKind(node, name),
                                                         getContainerSize(node->getParent()), name);
            action = GXMoveTo::create(duration, position);
        }
    } else if (is(name, "scale")) {
        if (pairOf(value, &x, &y)) {
            // For this kind the stored scale is multiplied by the resolution scale: a pair of 2
            // and 3 with a resolution scale of 0.5 becomes 1 and 1.5. For other kinds the pair is
            // used as stored.
            if (getBaseKind(node, name) == kGXBScaleTypeMultiplyResolution) {
                x *= GXBReader::getResolutionScale();
                y *= GXBReader::getResolutionScale();
            }
            action = GXScaleTo::create(duration, x, y);
        }
    } else if (is(name, "skew")) {
        if (pairOf(value, &x, &y)) {
            action = GXSkewTo::create(duration, x, y);
        }
    }
    if (!action) {
        GXLog("GXBReader: Failed to create animation for property: %s", name);
    }
    return action;
}

// Wraps a segment's action in the easing of its opening keyframe, or hands back the same action
// when no wrapper applies. easingOpt is used by the rate and elastic kinds; bounce and back take
// no parameter.
GXActionInterval* GXBAnimationManager::getEaseAction(GXActionInterval* action, int easingType, float easingOpt)
{
    // The visible and display-frame steps keep their own timing.
    if (dynamic_cast<GXSequence*>(action)) {
        // An easing would bend the delay inside the sequence. Instant easing would even drive it
        // to its end at once, so the switch would happen at the start of the segment instead of at
        // the later keyframe.
        return action;
    }
    switch (easingType) {
    case kGXBKeyframeEasingInstant:
        return GXBEaseInstant::create(action);
    case kGXBKeyframeEasingLinear:
        return action;
    case kGXBKeyframeEasingIn:
        return GXEaseIn::create(action, easingOpt);
    case kGXBKeyframeEasingOut:
        return GXEaseOut::create(action, easingOpt);
    case kGXBKeyframeEasingInOut:
        return GXEaseInOut::create(action, easingOpt);
    case kGXBKeyframeEasingElasticIn:
        return GXEaseElasticIn::create(action, easingOpt);
    case kGXBKeyframeEasingElasticOut:
        return GXEaseElasticOut::create(action, easingOpt);
    case kGXBKeyframeEasingElasticInOut:
        return GXEaseElasticInOut::create(action, easingOpt);
    case kGXBKeyframeEasingBounceIn:
        return GXEaseBounceIn::create(action);
    case kGXBKeyframeEasingBounceOut:
        return GXEaseBounceOut::create(action);
    case kGXBKeyframeEasingBounceInOut:
        return GXEaseBounceInOut::create(action);
    case kGXBKeyframeEasingBackIn:
        return GXEaseBackIn::create(action);
    case kGXBKeyframeEasingBackOut:
        return GXEaseBackOut::create(action);
    case kGXBKeyframeEasingBackInOut:
        return GXEaseBackInOut::create(action);
    default:
        // An unknown type is logged and the action runs unwrapped, just as with linear easing.
        GXLog("GXBReader: Unkown easing type %d", easingType);
        return action;
    }
}

// Each value array holds a callback name and, as text, the number of its target type. Under script
// control the step is a ready-made action looked up by both; otherwise the target object resolves
// the name to a selector.
GXFiniteTimeAction* GXBAnimationManager::actionForCallbackChannel(GXBSequenceProperty* channel)
{
    // Capturing this is enough here because keyframeSequence calls the lambda before it returns
    // and does not keep it.
    return keyframeSequence(channel, 2, [this](GXArray* value, GXArray* steps) {
        GXString* name = dynamic_cast<GXString*>(value->objectAtIndex(0));
        GXString* kind = dynamic_cast<GXString*>(value->objectAtIndex(1));
        if (!name || !kind) {
            return;
        }
        const int targetType = kind->intValue();
        if (m_bJSControlled) {
            // The lookup key joins type and name, so type 1 with the name onDone is found under
            // "1:onDone". Entries of m_pKeyframeCallFuncs must be stored under keys of this form.
            GXString* key = GXString::createWithFormat("%d:%s", targetType, name->getCString());
            if (GXObject* callFunc = m_pKeyframeCallFuncs->objectForKey(key->getCString())) {
                // Each keyframe gets its own copy, so an action kept in the dictionary is not
                // shared between steps or sequences. The copy comes with a reference owned here,
                // which is released once the array has retained it.
                GXObject* copy = callFunc->copy();
                steps->addObject(copy);
                copy->release();
            }
            return;
        }
        // A target type other than document root or owner gives null, and the keyframe then adds
        // no step.
        GXObject* target = targetType == kGXBTargetTypeDocumentRoot ? m_pRootNode
                           : targetType == kGXBTargetTypeOwner      ? m_pOwner
                                                                    : nullptr;
        if (!target || name->length() == 0) {
            return;
        }
        // The target resolves its own callbacks, so it must implement the resolver interface. When
        // it does not, or when it returns no selector for the name, the step is left out silently
        // and the delay stays.
        if (GXBSelectorResolver* resolver = dynamic_cast<GXBSelectorResolver*>(target)) {
            if (CallFuncNSelector selector = resolver->onResolveGXBGXCallFuncSelector(target, name->getCString())) {
                steps->addObject(GXCallFuncN::create(target, selector));
            }
        }
    });
}

// Each value array holds four texts: the file name, then pitch, pan and gain, which are converted
// to floats here.
GXFiniteTimeAction* GXBAnimationManager::actionForSoundChannel(GXBSequenceProperty* channel)
{
    return keyframeSequence(channel, 4, [](GXArray* value, GXArray* steps) {
        GXString* file = dynamic_cast<GXString*>(value->objectAtIndex(0));
        GXString* pitch = dynamic_cast<GXString*>(value->objectAtIndex(1));
        GXString* pan = dynamic_cast<GXString*>(value->objectAtIndex(2));
        GXString* gain = dynamic_cast<GXString*>(value->objectAtIndex(3));
        // All four must be texts, otherwise the keyframe makes no sound; no default is filled in
        // for a missing one.
        if (file && pitch && pan && gain) {
            steps->addObject(
                GXBSoundEffect::create(file->getCString(), pitch->floatValue(), pan->floatValue(), gain->floatValue()));
        }
    });
}

}  // namespace extension
}  // namespace gx
