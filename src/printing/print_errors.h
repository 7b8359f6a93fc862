#pragma once
// The errors of the prints: a print or a printer setup with no printer
// installed, and the error box that says so.

#include <string_view>

#include "platform/user_interface.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// The runtime's number for a printer it cannot get from the system.
inline constexpr int kNoPrinterError = 484;
inline constexpr std::string_view kNoPrinterText = "プリンタがインストールされていません。";

[[noreturn]] void raiseNoPrinter();

// The error box ("エラー", exclamation, the number, a carriage return and
// the text); a missing printer is named as such.
void showPrintErrorBox(UserInterface& ui, const vb::Error& error);

}  // namespace gallopex
