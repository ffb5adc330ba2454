#ifndef TESTS_GX_TEXT_INPUT_NODE_RECORDINGDELEGATE_H
#define TESTS_GX_TEXT_INPUT_NODE_RECORDINGDELEGATE_H

#include "gx/text_input_node/GXIMEDelegate.h"

#include <functional>
#include <string>
#include <vector>

namespace imetest {

// An input-method delegate that writes what it hears into a shared log as
// "name:event", with answers to the attach and detach questions set by
// the test and an optional action run on each keyboard event.
class RecordingDelegate : public gx::GXIMEDelegate {
public:
    RecordingDelegate(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    bool canAttach = true;
    bool canDetach = true;
    std::function<void(const char* event)> onKeyboard;

    bool canAttachWithIME() override { return canAttach; }
    void didAttachWithIME() override { record("didAttach"); }
    bool canDetachWithIME() override { return canDetach; }
    void didDetachWithIME() override { record("didDetach"); }
    void insertText(const char* text, int length) override
    {
        record("insert " + std::string(text, static_cast<size_t>(length)));
    }
    void deleteBackward() override { record("delete"); }
    void keyboardWillShow(gx::GXIMEKeyboardNotificationInfo& info) override { keyboard("willShow", info); }
    void keyboardDidShow(gx::GXIMEKeyboardNotificationInfo& info) override { keyboard("didShow", info); }
    void keyboardWillHide(gx::GXIMEKeyboardNotificationInfo& info) override { keyboard("willHide", info); }
    void keyboardDidHide(gx::GXIMEKeyboardNotificationInfo& info) override { keyboard("didHide", info); }

    // The last keyboard event's information.
    gx::GXIMEKeyboardNotificationInfo lastInfo;

private:
    void record(const std::string& event) { m_log->push_back(m_name + ":" + event); }
    void keyboard(const char* event, gx::GXIMEKeyboardNotificationInfo& info)
    {
        lastInfo = info;
        record(event);
        if (onKeyboard)
            onKeyboard(event);
    }

    std::string m_name;
    std::vector<std::string>* m_log;
};

}  // namespace imetest

#endif
