#include "Classes/launch/SplashLayer.h"

#include "Classes/launch/CLoadScene.h"
#include "gx/GXDirector.h"
#include "gx/draw_nodes/GXDrawingPrimitives.h"
#include "gx/sprite_nodes/GXSprite.h"

using namespace gx;

bool SplashLayer::init()
{
    if (!GXNode::init())
        return false;
    GXSprite* picture = GXSprite::create(kImage);
    if (!picture)
        return false;
    const GXSize window = GXDirector::sharedDirector()->getWinSize();
    setContentSize(window);
    picture->setAnchorPoint(GXPoint(0.5f, 0.5f));
    picture->setPosition(GXPoint(window.width / 2, window.height / 2));
    addChild(picture);
    return true;
}

void SplashLayer::onEnter()
{
    GXNode::onEnter();
    if (m_showsBootScene)
        scheduleOnce(static_cast<ScheduleSelector>(&SplashLayer::showBootScene), kShowSeconds);
}

void SplashLayer::draw()
{
    const GXSize size = getContentSize();
    gxDrawSolidRect(GXPoint(0, 0), GXPoint(size.width, size.height), gxColor4F{1, 1, 1, 1});
}

void SplashLayer::showBootScene(float)
{
    if (GXScene* next = CLoadScene::create())
        GXDirector::sharedDirector()->replaceScene(next);
}
