/*
 * Takes a screen being destroyed out of the tutorial manager, if one exists.
 */
#include "Classes/scene/UserGuideManager/GuideStepDelegate.h"

#include "Classes/scene/UserGuideManager/CUserGuideManager.h"

GuideStepDelegate::~GuideStepDelegate()
{
    if (CUserGuideManager* guide = CUserGuideManager::s_instance)
        guide->ForgetDelegate(this);
}
