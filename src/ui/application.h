#pragma once
// What makes the process the desktop program 衡川公式生成器.
#include "base/edition.h"

namespace hc {

// The name for the desktop ("hengchuan": the window's class and the desktop
// entry it belongs to, which names it 衡川公式生成器 in the menu and task bar),
// the icon of every window, the Chinese font, the texts of `edition` (the
// user's, from the system's display language; Qt's own texts English where
// Qt's Chinese translation is missing) and what screen readers learn of the
// window's own widgets (ui/accessibility.h). Call once, after the
// QApplication exists.
//
// The display name is left unset on purpose: Qt would append it to every
// window title, and the main window's caption stands as it is.
void SetUpApplication(Edition edition = SystemEdition());

}  // namespace hc
