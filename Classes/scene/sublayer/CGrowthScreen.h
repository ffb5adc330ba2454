#ifndef CLASSES_SCENE_SUBLAYER_CGROWTHSCREEN_H
#define CLASSES_SCENE_SUBLAYER_CGROWTHSCREEN_H

#include "Classes/network/CQXNetDelegate.h"
#include "Classes/scene/sublayer/ISubMenu.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace gx {
class GXSpriteFrame;
}

// What the strengthening and reincarnation screens share: their layout read
// at opening, the bag read, the display built and a frame tick started;
// the layout's handlers, the card pickers, the card picture, the tips, the
// effect animations and the server request of one attempt.
class CGrowthScreen : public ISubMenu, public CQXNetDelegate {
public:
    CGrowthScreen(const char* layout, std::vector<uifile::Handler> handlers);
    ~CGrowthScreen() override;

    // The layout, then InitMessage and InitUI; Update runs every frame from then on.
    bool init() override;
    virtual void Update(float dt) = 0;
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

protected:
    // The command of the attempt's request, and the z of the screen's dialogs on the hub.
    static constexpr int kAttemptCmd = 1;
    static constexpr int kDialogZ = 3;

    // The bag the screen was opened with, read into the screen's state.
    virtual void InitMessage() = 0;
    virtual void InitUI() = 0;

    void Show(const char* name, bool shown);
    // The menu string as a tip on the hub.
    void Tip(int id);
    // The UI file's "action" timeline played in the holder.
    void RunAnim(const char* node, const char* ccbi);
    // A sprite of the frame centred in the holder, in place of what it held,
    // scaled to fill the holder whatever the picture's own size.
    static void PutIcon(gx::GXNode* holder, gx::GXSpriteFrame* frame);
    // The attempt's request to the area server, with the loading dialog
    // over the hub; the reply comes to onHttpRequestCompleted.
    void sendAttempt(CQXRequest* request, const char* path);
    // The picker made and opened on the hub with a new bag of the values;
    // nothing is made without a hub.
    void openPicker(const std::function<ISubMenu*()>& make,
                    std::initializer_list<std::pair<const char*, int>> bag);

private:
    void tick(float dt);

    const char* m_layout;
    std::vector<uifile::Handler> m_handlers;
};

#endif
