/*
 * Checks how the shared input-method dispatcher picks its one attached delegate and where it sends
 * text, deletions and keyboard events. Recording delegates write what they hear into one log per
 * test, and the order of its entries is compared with an expected list. Attaching and detaching
 * are asked of a delegate, whose answer depends on the dispatcher, while text and keyboard events
 * are dispatched on the singleton directly. The singleton outlives each test, so the tests count
 * on destroyed delegates leaving no attachment behind for the next one.
 */
#include "gx/text_input_node/GXIMEDispatcher.h"
#include "tests/gx/text_input_node/RecordingDelegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace gx;
using imetest::RecordingDelegate;
using Log = std::vector<std::string>;

GXIMEDispatcher* dispatcher()
{
    return GXIMEDispatcher::sharedDispatcher();
}

TEST(IMEDispatcherTest, AttachingASecondDelegateNeedsBothToAgree)
{
    struct Case {
        const char* name;
        bool firstAttached;
        bool firstCanDetach;
        bool secondCanAttach;
        bool attaches;
        // Only what the second attach causes. Both refusals expect an empty log, so each delegate
        // must have been asked before either is told anything.
        Log heard;
    } const cases[] = {
        {"none attached, it agrees", false, true, true, true, {"second:didAttach"}},
        {"none attached, it refuses", false, true, false, false, {}},
        {"both agree", true, true, true, true, {"first:didDetach", "second:didAttach"}},
        {"the first keeps it", true, false, true, false, {}},
        {"the second refuses", true, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        // Built anew for each case and declared after the log they point to, so they are destroyed
        // first, which also clears the attachment before the next case.
        RecordingDelegate first("first", &log);
        RecordingDelegate second("second", &log);
        if (c.firstAttached) {
            ASSERT_TRUE(first.attachWithIME());
        }
        // Drops "first:didAttach", which belongs to the setup.
        log.clear();
        first.canDetach = c.firstCanDetach;
        second.canAttach = c.secondCanAttach;
        EXPECT_EQ(second.attachWithIME(), c.attaches);
        EXPECT_EQ(log, c.heard);
        // A refused attach must leave things as they were: in "the first keeps it" the first is
        // still attached, and in "none attached, it refuses" nobody is.
        GXIMEDelegate* expected = c.attaches ? &second : c.firstAttached ? &first : nullptr;
        EXPECT_EQ(dispatcher()->getAttachedDelegate(), expected);
    }
    EXPECT_EQ(dispatcher()->getAttachedDelegate(), nullptr) << "destroyed delegates leave no attachment";
}

TEST(IMEDispatcherTest, AttachingTheAttachedDelegateAgainDetachesAndAttachesIt)
{
    Log log;
    RecordingDelegate field("field", &log);
    ASSERT_TRUE(field.attachWithIME());
    // Attaching again is no shortcut: the field is detached and attached like any other, which
    // adds two entries to the log.
    EXPECT_TRUE(field.attachWithIME());
    EXPECT_EQ(log, (Log{"field:didAttach", "field:didDetach", "field:didAttach"}));
    field.canDetach = false;
    // Since attaching again includes a detach, the field's own refusal to detach blocks it, and
    // the field stays attached.
    EXPECT_FALSE(field.attachWithIME());
    EXPECT_EQ(dispatcher()->getAttachedDelegate(), &field);
}

TEST(IMEDispatcherTest, DetachingNeedsTheAttachedDelegateToAgree)
{
    Log log;
    RecordingDelegate attached("attached", &log);
    RecordingDelegate other("other", &log);
    ASSERT_TRUE(attached.attachWithIME());
    log.clear();
    EXPECT_FALSE(other.detachWithIME()) << "not the attached one";
    attached.canDetach = false;
    EXPECT_FALSE(attached.detachWithIME());
    EXPECT_EQ(dispatcher()->getAttachedDelegate(), &attached);
    attached.canDetach = true;
    EXPECT_TRUE(attached.detachWithIME());
    EXPECT_EQ(dispatcher()->getAttachedDelegate(), nullptr);
    // The delegate would agree, but agreement counts only while it is the attached one. Of the
    // four detach calls one succeeded, hence the single didDetach below.
    EXPECT_FALSE(attached.detachWithIME()) << "no longer attached";
    EXPECT_EQ(log, (Log{"attached:didDetach"}));
}

TEST(IMEDispatcherTest, DestroyingTheAttachedDelegateClearsTheAttachmentWithoutDidDetach)
{
    Log log;
    auto attached = std::make_unique<RecordingDelegate>("attached", &log);
    RecordingDelegate next("next", &log);
    ASSERT_TRUE(attached->attachWithIME());
    log.clear();
    // RecordingDelegate has no destructor of its own, so the attachment is cleared while the base
    // is destroyed, when its overrides can no longer be called; hence the empty log.
    attached.reset();
    EXPECT_EQ(dispatcher()->getAttachedDelegate(), nullptr);
    EXPECT_TRUE(log.empty());
    // A stale pointer left in the dispatcher would be used here, on an object that no longer
    // exists.
    dispatcher()->dispatchInsertText("a", 1);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_TRUE(log.empty()) << "nothing is attached to get the text";
    EXPECT_TRUE(next.attachWithIME()) << "the next one attaches without asking the destroyed one";
}

TEST(IMEDispatcherTest, TextGoesToTheAttachedDelegateOnlyAndExactlyItsLength)
{
    Log log;
    RecordingDelegate idle("idle", &log);
    RecordingDelegate attached("attached", &log);
    dispatcher()->dispatchInsertText("x", 1);
    ASSERT_TRUE(attached.attachWithIME());
    log.clear();
    // No terminating 0 after the two bytes: only they may be read.
    std::unique_ptr<char[]> bytes(new char[2]{'h', 'i'});
    dispatcher()->dispatchInsertText(bytes.get(), 2);
    dispatcher()->dispatchInsertText("abcdef", 3);
    // Null, zero and negative lengths must be stopped before the delegate, which builds a string
    // from pointer and length without checking them. None of the three leaves an entry in the log.
    dispatcher()->dispatchInsertText(nullptr, 3);
    dispatcher()->dispatchInsertText("a", 0);
    dispatcher()->dispatchInsertText("a", -1);
    dispatcher()->dispatchDeleteBackward();
    EXPECT_EQ(log, (Log{"attached:insert hi", "attached:insert abc", "attached:delete"}));
}

TEST(IMEDispatcherTest, KeyboardEventsReachEveryDelegateInOrderOfConstruction)
{
    Log log;
    RecordingDelegate a("a", &log);
    RecordingDelegate b("b", &log);
    RecordingDelegate c("c", &log);
    // The middle one is attached to show that attachment neither moves a delegate forward nor
    // limits who hears keyboard events.
    ASSERT_TRUE(b.attachWithIME());
    log.clear();
    GXIMEKeyboardNotificationInfo info;
    info.end = GXRect(1, 2, 3, 4);
    info.duration = 0.25f;
    dispatcher()->dispatchKeyboardWillShow(info);
    dispatcher()->dispatchKeyboardDidShow(info);
    dispatcher()->dispatchKeyboardWillHide(info);
    dispatcher()->dispatchKeyboardDidHide(info);
    EXPECT_EQ(log, (Log{"a:willShow", "b:willShow", "c:willShow", "a:didShow", "b:didShow", "c:didShow",
                        "a:willHide", "b:willHide", "c:willHide", "a:didHide", "b:didHide", "c:didHide"}));
    EXPECT_EQ(c.lastInfo.end.size.height, 4);
    EXPECT_EQ(c.lastInfo.duration, 0.25f);
}

TEST(IMEDispatcherTest, DelegatesMadeOrDestroyedDuringAWalkDoNotBreakIt)
{
    Log log;
    auto first = std::make_unique<RecordingDelegate>("first", &log);
    auto second = std::make_unique<RecordingDelegate>("second", &log);
    auto third = std::make_unique<RecordingDelegate>("third", &log);
    std::unique_ptr<RecordingDelegate> made;
    // The first destroys the second, which the walk has yet to reach, and
    // makes a new one; the third destroys the first, already called.
    first->onKeyboard = [&](const char*) {
        second.reset();
        made = std::make_unique<RecordingDelegate>("made", &log);
    };
    // By now the first one's own callback has returned, so its stored function is not destroyed
    // while running. On the next event the pointer is already empty and the reset does nothing.
    third->onKeyboard = [&](const char*) { first.reset(); };
    GXIMEKeyboardNotificationInfo info;
    dispatcher()->dispatchKeyboardWillShow(info);
    // The second is gone before its turn, and "made", added during the walk, is not called in it.
    EXPECT_EQ(log, (Log{"first:willShow", "third:willShow"}));
    log.clear();
    dispatcher()->dispatchKeyboardDidShow(info);
    EXPECT_EQ(log, (Log{"third:didShow", "made:didShow"})) << "one made during a walk hears the next event";

    // A walk inside a walk: the inner one sees the removal at once, and the
    // outer one goes on past the removed delegate.
    log.clear();
    auto last = std::make_unique<RecordingDelegate>("last", &log);
    third->onKeyboard = [&](const char* event) {
        // The inner event calls this same function again as "didHide"; without the test it would
        // dispatch without end.
        if (std::string(event) == "willHide") {
            last.reset();
            dispatcher()->dispatchKeyboardDidHide(info);
        }
    };
    dispatcher()->dispatchKeyboardWillHide(info);
    // The third is called, destroys "last" and starts the inner walk, which reaches the third and
    // "made"; then the outer walk resumes at "made" and ends, as "last" is gone.
    EXPECT_EQ(log, (Log{"third:willHide", "third:didHide", "made:didHide", "made:willHide"}));
}

}  // namespace
