#include "Classes/home/CGameSettingView.h"

#include "Classes/platform/SVMgrWarp.h"

void CGameSettingView::onBtnUserCenter(gx::GXObject*, unsigned int)
{
    SVMgrWarp::sharedSVMgrWarp()->enterPlatform();
}
