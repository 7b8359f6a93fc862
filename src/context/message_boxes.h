#pragma once
// The program's standard boxes for failures.

#include <functional>
#include <string>
#include <string_view>

#include "platform/user_interface.h"
#include "storage/vb_runtime.h"

namespace gallopex {

inline constexpr std::string_view kReasonIncomplete = "このﾃﾞｰﾀは完全でない可能性があります。";
inline constexpr std::string_view kReasonLayout = "このﾃﾞｰﾀはﾃﾞｰﾀ仕様と一部異なる所があります。";

// "エラー", exclamation: the error number, a carriage return and its text.
void showErrorBox(UserInterface& ui, const vb::Error& error);
// The same box with a third line naming what it is about (a folder, a file).
void showErrorBox(UserInterface& ui, const vb::Error& error, std::string_view about);
// Runs body; a vb::Error, or any other failure as a device error (57),
// ends it with the error box instead. True when body returned normally.
bool runWithErrorBox(UserInterface& ui, const std::function<void()>& body);
// "ZEPﾃﾞｰﾀ不良", critical: the reason and the two fixed lines.
void showDataErrorBox(UserInterface& ui, std::string_view reason);
// "ｴﾗｰ": no race is shown.
void showNoRaceSelectedBox(UserInterface& ui);
// "成績ﾃﾞｰﾀﾁｪｯｸ", information: the race's results are not registered.
void showResultsMissingBox(UserInterface& ui);

}  // namespace gallopex
