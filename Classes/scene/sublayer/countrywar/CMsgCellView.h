#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMSGCELLVIEW_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_CMSGCELLVIEW_H

#include "Classes/scene/sublayer/ISubView.h"
#include "Classes/scene/sublayer/countrywar/WarMessage.h"

// One line of the war ticker: both players with their countries' display
// names and the kills, in the words of menu string 92.
class CMsgCellView : public ISubView {
public:
    static constexpr int kTextId = 92;
    static constexpr size_t kTextBuffer = 256;

    void SetMessage(const WarMessage& message) { m_message = message; }
    const WarMessage& GetMessage() const { return m_message; }

    bool init() override;
    // Writes the held message into "label_msg".
    void InitUI();
    // The line a message reads as.
    static std::string TextOf(const WarMessage& message);

    // The cell binds no handlers.
    gx::extension::SEL_GXControlHandler onResolveGXBGXControlSelector(gx::GXObject* target,
                                                                      const char* name) override;

private:
    WarMessage m_message;
};

#endif
