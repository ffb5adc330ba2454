#ifndef TESTS_CLASSES_SCENE_USERGUIDEMANAGER_TESTGUIDE_H
#define TESTS_CLASSES_SCENE_USERGUIDEMANAGER_TESTGUIDE_H

#include "Classes/scene/UserGuideManager/CUserGuideManager.h"
#include "gx/platform/GXFileUtils.h"
#include "tests/support/Singletons.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace guidetest {

// A tutorial of the test's own: a folder first in the search paths, where
// its "home/userguideConfig.xml" is written, and the tutorial singleton.
class TestGuide {
public:
    // After the screen fixture has set the search paths (it restores them).
    void install()
    {
        std::filesystem::create_directories(m_folder.file("home"));
        gx::GXFileUtils* files = gx::GXFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), m_folder.path());
        files->setSearchPaths(paths);
        CUserGuideManager::s_instance = new CUserGuideManager();
    }
    void remove()
    {
        gxtest::dropInstance(CUserGuideManager::s_instance);
    }
    // One level-1 step of `type` on hub screen `menu` with the action's
    // elements, read by the tutorial.
    void step(int stepNo, int type, int menu, const std::string& action)
    {
        std::ofstream(m_folder.file("home/userguideConfig.xml"))
            << "<Config><Steps><step><condition><level>1</level><stepNo>" << stepNo << "</stepNo><type>" << type
            << "</type><menu>" << menu << "</menu></condition><action>" << action
            << "</action></step></Steps></Config>";
        gx::GXFileUtils::sharedFileUtils()->purgeCachedEntries();
        CUserGuideManager::s_instance->InitConfig();
    }
    // A mask's action around `border` with touches to `button`.
    static std::string mask(const char* border, const char* button)
    {
        return std::string("<actionType>0</actionType><modalType>0</modalType><borderName>") + border +
               "</borderName><maskButton>" + button + "</maskButton>";
    }

private:
    gxtest::TempDir m_folder;
};

}  // namespace guidetest

#endif
