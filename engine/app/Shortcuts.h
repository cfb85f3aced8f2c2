#pragma once

namespace eng {

// The window commands, reached by Ctrl shortcuts (Ctrl stands for the Command key of other
// desktops): Ctrl+Q quits, Ctrl+M minimises, Ctrl+H hides (minimises), F11 and Ctrl+Alt+F
// toggle full screen.
enum class Shortcut { none, quit, minimise, hide, fullScreen };

Shortcut shortcutFor(int usage, bool ctrl, bool alt);

}  // namespace eng
