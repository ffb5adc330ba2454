/*
 * Creates the white splash layer as the scene's child and holds an extra reference to it, which
 * the destructor gives back.
 */
#include "Classes/launch/SplashScene.h"

#include "Classes/launch/SplashLayer.h"

SplashScene::~SplashScene()
{
    if (m_pLayer)
        m_pLayer->release();
}

bool SplashScene::init()
{
    if (!GXScene::init())
        return false;
    SplashLayer* layer = new SplashLayer();
    if (!layer->init()) {
        delete layer;
        return false;
    }
    layer->autorelease();
    layer->retain();
    m_pLayer = layer;
    addChild(layer);
    return true;
}
