#ifndef CLASSES_LAUNCH_ACCOUNTDIALOGSUPPORT_H
#define CLASSES_LAUNCH_ACCOUNTDIALOGSUPPORT_H

#include <string>

namespace gx {
class GXNode;
namespace extension {
class GXEditBox;
}
}  // namespace gx

class CShowTipView;

// What the registration and the account-login dialogs share.
namespace accountdialog {

constexpr int kBusyTag = 1001;
constexpr int kBusyZ = 4;
constexpr int kTipZ = 4;
constexpr int kDialogZ = 5;
constexpr int kClickSound = 1;

// A text box in place of the nine-slice placeholder: its size and
// background, centred where the placeholder's lower left corner was, added
// to `parent` at `z`. Null, with the placeholder left alone, when either
// node is missing or the placeholder is no nine-slice sprite.
gx::extension::GXEditBox* ReplacePlaceholder(gx::GXNode* placeholder, gx::GXNode* parent, int z, int maxLength,
                                             bool password);

// The tip (already given its text) at (0, y), (0, 0) for -1, on the dialog at z 4.
void ShowTip(gx::GXNode* dialog, CShowTipView* tip, float y);
void ShowBusy(gx::GXNode* dialog);
void HideBusy(gx::GXNode* dialog);
void PlayClick();
// Not empty and only ASCII letters and digits.
bool IsAlphanumeric(const std::string& text);
// The box's text; empty without a box.
std::string TextOf(gx::extension::GXEditBox* box);
// Leaves its parent but lives until the current dispatch has returned.
void Close(gx::GXNode* dialog);

}  // namespace accountdialog

#endif
