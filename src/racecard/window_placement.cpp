/*
 * Converts the main window's stored placement between twips in the settings store and pixels, and
 * keeps a placement on a screen. readWindowPlacement reads "Main State" first and loads geometry
 * only for "0" or "1". saveWindowPlacement writes either the maximised state alone or the whole
 * normal geometry with the frame mark.
 */
#include "racecard/window_placement.h"

#include <algorithm>
#include <string>

#include "storage/vb_runtime.h"

namespace gallopex {

namespace {

// A fixed ratio: the default width of 9600 twips reads as 640 pixels.
constexpr int kTwipsPerPixel = 15;

int pixels(const SettingsStore& store, const char* key, int defTwips) {
  const std::string v = store.read(key, std::to_string(defTwips));
  // A stored value that is no number falls back to the default, divided with integer division.
  if (!vb::isNumeric(v)) return defTwips / kTwipsPerPixel;
  // Rounds half to even, so 337.5 twips / 15 = 22.5 gives 22 pixels.
  return static_cast<int>(vb::roundHalfEven(vb::number(v) / kTwipsPerPixel));
}

}  // namespace

WindowPlacement readWindowPlacement(const SettingsStore& store) {
  WindowPlacement p;
  const std::string state = store.read("Main State", "0");
  // Any state other than "0", "1" or "2" leaves both the maximised flag and the normal geometry
  // empty.
  if (state == "2") {
    p.maximised = true;
  } else if (state == "0" || state == "1") {
    p.normal = PixelRect{pixels(store, "Main Left", 0), pixels(store, "Main Top", 0), pixels(store, "Main Width", 9600),
                         pixels(store, "Main Height", 7200)};
    // Left and top count as client-area values only when at least one of them was really stored;
    // the 0 defaults do not trigger this.
    p.clientOrigin =
        store.read("Main Frame") != "1" && (store.contains("Main Left") || store.contains("Main Top"));
  }
  return p;
}

void saveWindowPlacement(SettingsStore& store, bool maximised, const PixelRect& normal) {
  if (maximised) {
    store.write("Main State", "2");
    return;
  }
  store.saveTogether([&] {
    store.write("Main State", "0");
    // Multiplying back by the same ratio round-trips exactly: left 40 is stored as "600" and reads
    // back as 40.
    store.write("Main Left", std::to_string(normal.left * kTwipsPerPixel));
    store.write("Main Top", std::to_string(normal.top * kTwipsPerPixel));
    store.write("Main Height", std::to_string(normal.height * kTwipsPerPixel));
    store.write("Main Width", std::to_string(normal.width * kTwipsPerPixel));
    store.write("Main Frame", "1");
  });
}

PixelRect clampToScreen(const PixelRect& w, const PixelRect& s) {
  PixelRect r = w;
  // The size is clamped first so the position bounds below are never inverted; a screen of zero
  // width still allows width 1.
  r.width = std::clamp(w.width, 1, std::max(1, s.width));
  r.height = std::clamp(w.height, 1, std::max(1, s.height));
  // Example: with screen left 0 and width 1920, a window 800 wide at left 1500 moves to left 1120.
  r.left = std::clamp(w.left, s.left, s.left + s.width - r.width);
  r.top = std::clamp(w.top, s.top, s.top + s.height - r.height);
  return r;
}

}  // namespace gallopex
