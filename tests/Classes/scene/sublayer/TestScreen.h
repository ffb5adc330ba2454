#ifndef TESTS_CLASSES_SCENE_SUBLAYER_TESTSCREEN_H
#define TESTS_CLASSES_SCENE_SUBLAYER_TESTSCREEN_H

#include "Classes/scene/sublayer/ISubMenu.h"

// A hub screen on a UI file of the tests; it counts the doors it opens.
class TestScreen : public ISubMenu {
public:
    explicit TestScreen(const char* file = nullptr, bool openAtEnter = true) : m_file(file)
    {
        m_openAtEnter = openAtEnter;
    }
    bool init() override
    {
        if (!GXLayer::init())
            return false;
        if (m_file)
            ReadUIFile(m_file, uifile::ScreenSize(), true);
        return true;
    }
    void RunOpenDoor() override
    {
        ++opened;
        ISubMenu::RunOpenDoor();
    }
    int opened = 0;

private:
    const char* m_file;
};

#endif
