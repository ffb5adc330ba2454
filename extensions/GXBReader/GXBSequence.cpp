/*
 * Holds the references a timeline keeps on its two channels, with setters and destructor sharing
 * one helper.
 */
#include "extensions/GXBReader/GXBSequence.h"

#include "extensions/GXBReader/GXBSequenceProperty.h"

namespace gx {
namespace extension {

namespace {

// Retains the new value before releasing the old one, so setting the channel already held cannot
// destroy it midway. A null value just empties the slot.
void replace(GXBSequenceProperty** slot, GXBSequenceProperty* value)
{
    if (value) {
        value->retain();
    }
    if (*slot) {
        (*slot)->release();
    }
    *slot = value;
}

}  // namespace

GXBSequence::~GXBSequence()
{
    replace(&m_pCallbackChannel, nullptr);
    replace(&m_pSoundChannel, nullptr);
}

GXBSequence* GXBSequence::create()
{
    GXBSequence* sequence = new GXBSequence();
    sequence->autorelease();
    return sequence;
}

void GXBSequence::setCallbackChannel(GXBSequenceProperty* callbackChannel)
{
    replace(&m_pCallbackChannel, callbackChannel);
}

void GXBSequence::setSoundChannel(GXBSequenceProperty* soundChannel)
{
    replace(&m_pSoundChannel, soundChannel);
}

}  // namespace extension
}  // namespace gx
