#ifndef TESTS_EXTENSIONS_GXBREADER_LOADERS_LOADERTEST_H
#define TESTS_EXTENSIONS_GXBREADER_LOADERS_LOADERTEST_H

#include "tests/extensions/GXBReader/ReaderTestSupport.h"

#include <string>

namespace gx {
namespace extension {
class GXBValue;
}  // namespace extension
}  // namespace gx

namespace gxtest {

// Reader tests that build textured nodes: a current GL context, and the
// texture, frame and font caches emptied after each test.
class LoaderTest : public ReaderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads the fixture with a default library of its own, noting the log
    // lines the read wrote; the root must come back.
    gx::GXNode* readLogged(const std::string& name);
    // The custom property a loader of the last read kept under the name, or null.
    gx::extension::GXBValue* customProperty(const char* className, const char* name);
    // A node the owner was given, of the type asked for (failing when it is not one).
    template <typename Node>
    Node* member(const std::string& name)
    {
        Node* node = dynamic_cast<Node*>(owner->members[name]);
        EXPECT_TRUE(node) << name;
        return node;
    }

    Log lines;

private:
    gx::extension::GXNodeLoaderLibrary* m_library = nullptr;  // retained
    gx::extension::GXBReader* m_ownReader = nullptr;
};

}  // namespace gxtest

#endif
