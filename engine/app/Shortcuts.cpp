/*
 * Maps a key and its modifiers to a window command; F11 is tested before Ctrl, so it matches with
 * or without modifiers.
 */
#include "engine/app/Shortcuts.h"

#include "engine/app/AppEvents.h"

namespace eng {

Shortcut shortcutFor(int usage, bool ctrl, bool alt) {
  if (usage == KeyUsage::f11) return Shortcut::fullScreen;
  if (!ctrl) return Shortcut::none;
  switch (usage) {
    case KeyUsage::q: return Shortcut::quit;
    case KeyUsage::m: return Shortcut::minimise;
    case KeyUsage::h: return Shortcut::hide;
    case KeyUsage::f: return alt ? Shortcut::fullScreen : Shortcut::none;
    default: return Shortcut::none;
  }
}

}  // namespace eng
