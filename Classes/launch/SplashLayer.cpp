#include "Classes/launch/SplashLayer.h"

#include "Classes/launch/CLoadScene.h"
#include "gx/GXDirector.h"
#include "gx/gxmath/mxGLMatrix.h"

using namespace gx;

bool SplashLayer::init()
{
    if (!GXNode::init() || !m_image.loadImage(kImage))
        return false;
    setContentSize(GXDirector::sharedDirector()->getWinSize());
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
    mxMat4 projection, modelView, mvp;
    mxGLGetMatrix(KM_GL_PROJECTION, &projection);
    mxGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    mxMat4Multiply(&mvp, &projection, &modelView);
    const GXSize size = getContentSize();
    m_image.draw(mvp.mat, 0, 0, size.width, size.height, 1.0f);
    ++g_uNumberOfDraws;
}

void SplashLayer::showBootScene(float)
{
    if (GXScene* next = CLoadScene::create())
        GXDirector::sharedDirector()->replaceScene(next);
}
