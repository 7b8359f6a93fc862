#pragma once
// The initial reset: after two questions it deletes every file of the nine
// database folders, clears the registration state in the settings store
// ("FirstDay", "EndDay", "Place-0".."Place-6") and the start window's recent
// race days. Option settings, time.dbf and the work and backup folders stay.

#include <string>
#include <string_view>
#include <vector>

#include "context/app_context.h"

namespace gallopex {

inline constexpr std::string_view kInitialResetTitle = "ｲﾆｼｬﾙﾘｾｯﾄ確認";

// The settings keys the reset stores empty and then deletes, in order.
const std::vector<std::string>& initialResetKeys();

// Runs the reset; returns true when it went through to its closing box.
// A failure shows the error box and stops where it happened.
bool runInitialReset(AppContext& ctx);

}  // namespace gallopex
