// A nine-slice sprite that outlives the director: the director fixture
// counts the live objects once it is purged.
#include "extensions/GUI/GXControlExtension/GXScale9Sprite.h"
#include "tests/gx/director/DirectorFixture.h"

#include <cstdlib>
#include <string>

namespace {

using gx::extension::GXScale9Sprite;

class Scale9SpritePurgeTest : public gxtest::DirectorTest {
protected:
    static GXScale9Sprite* sprite()
    {
        const char* folder = std::getenv("VELMORA_CONTROL_FIXTURES");
        return GXScale9Sprite::create((std::string(folder ? folder : "fixtures") + "/normal.png").c_str());
    }
};

// The director's last pool releases it, after the engine's shared objects.
TEST_F(Scale9SpritePurgeTest, StillPooledAtThePurgeItLeavesNothingBehind)
{
    ASSERT_NE(sprite(), nullptr);
}

TEST_F(Scale9SpritePurgeTest, ReleasedAfterThePurgeItLeavesNothingBehind)
{
    GXScale9Sprite* kept = sprite();
    ASSERT_NE(kept, nullptr);
    kept->retain();
    purgeDirector();
    kept->release();
}

}  // namespace
