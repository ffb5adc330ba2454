/*
 * Feeds damaged bytes to fresh readers and checks that a refusal is complete: a null root, one log
 * line, no question put to the owner or the helper, and no object left alive. One test uses
 * fixtures with a single known fault each, the other cuts good fixtures at every length. Both
 * compare the count of live objects before and after, which works because each read drains a pool
 * of its own.
 */
#include "extensions/GXBReader/GXBReader.h"
#include "extensions/GXBReader/GXData.h"
#include "gx/actions/GXActionManager.h"
#include "gx/base_nodes/GXNode.h"
#include "gx/cocoa/GXAutoreleasePool.h"
#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gxtest {
namespace {

using namespace gx;
using namespace gx::extension;

// The inner pool makes leaks visible: autoreleased objects are gone when readBytes returns. For
// the same reason the returned root may already be destroyed unless something else holds it, so
// callers compare it with null and do not use it.
class GXBMalformedTest : public ReaderTest {
protected:
    // Reads the bytes with a fresh reader; what it leaves behind after its
    // pool drains is counted by the caller.
    GXNode* readBytes(const std::vector<unsigned char>& bytes)
    {
        GXPoolManager::sharedPoolManager()->push();
        GXData* data = new GXData(bytes.data(), bytes.size());
        GXBReader* reader = new GXBReader(testLibrary(), &helper, &helper, nullptr);
        GXNode* root = reader->readNodeGraphFromData(data, owner, GXSize(320, 480));
        reader->release();
        data->release();
        GXPoolManager::sharedPoolManager()->pop();
        return root;
    }
};

TEST_F(GXBMalformedTest, MalformedFilesYieldNullAndOneLine)
{
    struct Case {
        const char* fixture;
        const char* fault;
    };
    const Case cases[] = {
        {"malformed/index_past_cache.ccbi", "a string index at or beyond the string cache"},
        {"malformed/huge_children.ccbi", "a count of children larger than the bytes left"},
        {"malformed/huge_strings.ccbi", "a count of strings larger than the bytes left"},
        {"malformed/huge_keyframes.ccbi", "a count of keyframes larger than the bytes left"},
        {"malformed/huge_properties.ccbi", "a count of properties larger than the bytes left"},
        {"malformed/deep_records.ccbi", "node records nested more than 64 deep"},
        {"malformed/unknown_type.ccbi", "unknown property type 28"},
        {"malformed/long_zero_run.ccbi", "an integer code has more than 32 leading zero bits"},
        {"malformed/text_past_end.ccbi", "a text runs past the end"},
    };
    for (const Case& c : cases) {
        // Taken after the earlier cases have drained, so a difference points to this fixture
        // alone.
        const long before = GXObject::liveObjectCount();
        // Starts as a non-null value, so the null seen below must come from the read itself; the
        // pointer is not dereferenced.
        GXNode* root = reinterpret_cast<GXNode*>(1);
        Log lines = logOf([&] { root = readBytes(fixtureBytes(c.fixture)); });
        EXPECT_EQ(root, nullptr) << c.fixture;
        EXPECT_EQ(owner->asked, Log()) << c.fixture << ": nothing is bound";
        EXPECT_EQ(helper.asked, Log()) << c.fixture;
        EXPECT_EQ(GXObject::liveObjectCount(), before) << c.fixture << ": nothing is left behind";
        ASSERT_EQ(lines.size(), 1u) << c.fixture;
        // Compares the start of the line only. The byte offset after "at byte " is left open, so a
        // fixture can change in length without breaking the case.
        EXPECT_EQ(lines[0].rfind("ccbi data is malformed: " + std::string(c.fault) + " at byte ", 0), 0u)
            << lines[0];
    }
}

TEST_F(GXBMalformedTest, EveryCutOfAGoodFileIsRefusedWithoutEffect)
{
    const char* fixtures[] = {"members.ccbi",       "nested_parent.ccbi", "timelines.ccbi",
                              "script.ccbi",        "every_type.ccbi",    "unknown_class.ccbi",
                              "missing_nested.ccbi", "nested/child.ccbi"};
    for (const char* fixture : fixtures) {
        const std::vector<unsigned char> whole = fixtureBytes(fixture);
        const long before = GXObject::liveObjectCount();
        size_t lines = 0;
        // Output is captured once around all cuts of a fixture, and the lines are sorted out
        // afterwards.
        testing::internal::CaptureStdout();
        // Runs from 0 bytes to one short of the whole, so a file of n bytes gives n refused reads
        // and must give n matching lines.
        for (size_t size = 0; size < whole.size(); ++size) {
            const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<long>(size));
            EXPECT_EQ(readBytes(cut), nullptr) << fixture << " cut to " << size << " bytes";
        }
        // One line per refused read; a missing nested file adds its own.
        std::istringstream output(testing::internal::GetCapturedStdout());
        for (std::string line; std::getline(output, line);) {
            lines += line.rfind("GX: ccbi data", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(lines, whole.size()) << fixture;
        EXPECT_EQ(owner->asked, Log()) << fixture;
        EXPECT_EQ(helper.asked, Log()) << fixture;
        EXPECT_EQ(GXObject::liveObjectCount(), before) << fixture;

        // The uncut bytes must still read, which shows that the refusals came from the cuts and
        // not from the fixture.
        EXPECT_NE(readBytes(whole), nullptr) << fixture << " whole";
        // Auto-play timelines may still hold the root of the good read. They are removed, and the
        // logs and members emptied, before the next fixture takes its count and expects empty
        // logs.
        manager->removeAllActions();
        owner->asked.clear();
        owner->members.clear();
        helper.asked.clear();
    }
}

}  // namespace
}  // namespace gxtest
