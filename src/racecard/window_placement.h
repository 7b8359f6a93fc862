#pragma once
// Where the race-card window opens: "Main State", "Main Left", "Main Top",
// "Main Height" and "Main Width" of the settings store, in twips. Left and
// top are the outer window's (the frame's top left, title bar included),
// which "Main Frame" "1" marks; without the mark they are the client
// area's, as earlier versions stored them. Width and height are the client
// area's. The window stores its normal placement when it closes (never the
// place of a minimised window) and is kept on the screen when it opens.

#include <optional>

#include "storage/settings_store.h"

namespace gallopex {

// A rectangle in pixels (15 twips to the pixel).
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

struct WindowPlacement {
  bool maximised = false;           // "Main State" "2"
  std::optional<PixelRect> normal;  // "0" or "1": the stored placement (its defaults 0, 0, 9600, 7200)
  bool clientOrigin = false;        // left and top are the client area's (stored without "Main Frame")
};

// The stored placement; a value that is no number keeps its default.
WindowPlacement readWindowPlacement(const SettingsStore& store);
// Stores the placement at close: maximised stores "2" alone (the normal
// placement of an earlier close stays); otherwise "0", the window's
// normal (restored) geometry with the frame's left and top, and the mark
// "Main Frame".
void saveWindowPlacement(SettingsStore& store, bool maximised, const PixelRect& normal);
// The placement moved and, if need be, shrunk to lie on the screen.
PixelRect clampToScreen(const PixelRect& window, const PixelRect& screen);

}  // namespace gallopex
