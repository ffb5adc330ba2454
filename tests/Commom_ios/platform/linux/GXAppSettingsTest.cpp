/*
 * Checks two settings that come from environment variables: the salt of the device key and the
 * base address of the chat page. Each call reads the variable anew, and a value that breaks the
 * rules yields an empty string. An unset salt falls back to the development text, whereas an unset
 * address stays empty.
 */
#include "Commom_ios/platform/linux/GXAppSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using gx::GXAppSettings;

// Sets a variable for one test and restores the unset state after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) { setenv(name, value, 1); }
    ~ScopedVariable() { unsetenv(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object.
    const char* m_name;
};

TEST(GXAppSettingsTest, DeviceKeySaltDefaultsToTheDevelopmentText)
{
    unsetenv(gx::kDeviceKeySaltVariable);
    EXPECT_EQ(GXAppSettings::deviceKeySalt(), gx::kDevelopmentDeviceKeySalt);
    EXPECT_EQ(std::string(gx::kDevelopmentDeviceKeySalt).size(), 41u);
}

TEST(GXAppSettingsTest, DeviceKeySaltMustBeFortyOneLowerCaseLetters)
{
    // The bad values are one letter short, one too long, or 41 characters with a wrong last one.
    const std::string valid(41, 'q');
    const struct {
        std::string value;
        std::string expected;
    } cases[] = {
        {valid, valid},
        {std::string(40, 'q'), ""},
        {std::string(42, 'q'), ""},
        {std::string(40, 'q') + "Q", ""},
        {std::string(40, 'q') + "1", ""},
        {std::string(40, 'q') + " ", ""},
    };
    for (const auto& c : cases) {
        ScopedVariable variable(gx::kDeviceKeySaltVariable, c.value.c_str());
        EXPECT_EQ(GXAppSettings::deviceKeySalt(), c.expected) << "\"" << c.value << "\"";
    }
}

TEST(GXAppSettingsTest, ChatPageNeedsAnHttpsOrLoopbackBaseAddress)
{
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"https://chat.example.org/page", "https://chat.example.org/page"},
        {"http://chat.example.org/page", ""},
        {"http://127.0.0.1:8470/chat/index.html", "http://127.0.0.1:8470/chat/index.html"},
        {"http://localhost/chat", "http://localhost/chat"},
        {"http://[::1]:8470/chat", "http://[::1]:8470/chat"},
        {"http://127.0.0.1.example.org/chat", ""},
        {"http://localhost@chat.example.org/", ""},
        {"HTTPS-less", ""},
        {"https://", ""},
        {"ftp://chat.example.org", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        ScopedVariable variable(gx::kChatPageURLVariable, c.value);
        EXPECT_EQ(GXAppSettings::chatPageBaseURL(), c.expected) << "\"" << c.value << "\"";
    }
    unsetenv(gx::kChatPageURLVariable);
    EXPECT_EQ(GXAppSettings::chatPageBaseURL(), "");
}

}  // namespace
