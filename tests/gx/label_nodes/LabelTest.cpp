/*
 * Prepares the director for label tests, turns a node into pixels and captures what an action
 * prints. The base SetUp has to run first because m_director is used straight after it, and the
 * base TearDown runs last, after the autorelease pool is popped.
 */
#include "tests/gx/label_nodes/LabelTest.h"

#include "gx/cocoa/GXAutoreleasePool.h"
#include "gx/platform/GXFileUtils.h"
#include "gx/platform/linux/GXNativeView.h"

#include <cstdlib>

namespace labeltest {

void LabelTest::SetUp()
{
    gxtest::DirectorTest::SetUp();
    m_director->setProjection(gx::kGXDirectorProjection2D);
    // The empty name gives the fixture folder itself, with its closing slash.
    gx::GXFileUtils::sharedFileUtils()->addSearchPath(fixture("").c_str());
}

void LabelTest::TearDown()
{
    gx::GXPoolManager::sharedPoolManager()->pop();
    gxtest::DirectorTest::TearDown();
}

std::string LabelTest::fixture(const std::string& name)
{
    const char* folder = std::getenv("VELMORA_LABEL_FIXTURES");
    return std::string(folder ? folder : "fixtures") + "/" + name;
}

std::vector<gxtest::RGBA> LabelTest::render(gx::GXNode* node)
{
    gx::GXScene* scene = gx::GXScene::create();
    scene->addChild(node);
    // Only a test's first picture starts the director; later ones replace the scene.
    if (m_director->getRunningScene())
        m_director->replaceScene(scene);
    else
        m_director->runWithScene(scene);
    m_director->mainLoop();
    const std::vector<unsigned char> bytes = gx::GXNativeView::sharedNativeView()->readPixels();
    // Four bytes, red first, make one pixel.
    std::vector<gxtest::RGBA> image(bytes.size() / 4);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
    return image;
}

std::string LabelTest::captured(const std::function<void()>& action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

}  // namespace labeltest
