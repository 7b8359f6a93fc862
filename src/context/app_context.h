#pragma once
// What every command of the core works with: the program folder, the
// settings store and globals, the start window's model and the user.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "context/settings_globals.h"
#include "platform/user_interface.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"

namespace gallopex {

// What the start window shows; the core writes it, the window draws it.
struct StartWindowModel {
  std::string caption;                      // Label2: the phase of a registration
  int progressMax = 0;                      // ProgressBar1
  int progress = 0;
  std::string counter = "0";                // Label3(0): the archive at hand
  std::string counterTotal = "/0";          // Label3(1): "/" and the number of archives
  std::string lastResultsLabel;             // Label4(0)
  std::vector<std::string> recentCardList;  // List1: the entries behind the venue buttons
  std::array<std::string, 6> venueButtons;  // Command2(0..5) captions
};

struct AppContext {
  AppContext(ProgramFolder folder, SettingsStore& settings, UserInterface& ui)
      : folder(std::move(folder)), settings(settings), ui(ui) {}

  ProgramFolder folder;
  SettingsStore& settings;
  UserInterface& ui;
  SettingsGlobals globals;
  StartWindowModel start;
  // Set while the race-card window is loaded: gives its two user-program
  // menu items new captions ("Etc-1", "Etc-2" paths).
  std::function<void(const std::string& etc1, const std::string& etc2)> setUserProgramItems;
  // Set while the start window is up: told after a run's playback has put
  // the database back, so that its past race-day list reads the folder again.
  std::function<void()> playedBack;

  // The status caption, shown at once.
  void setCaption(std::string text) {
    start.caption = std::move(text);
    ui.repaint();
  }
  void setProgressMax(int max) { start.progressMax = max; }
  void setProgress(int value) {
    start.progress = value;
    ui.repaint();
  }
};

}  // namespace gallopex
