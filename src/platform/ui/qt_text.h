#pragma once
// The program keeps its texts as UTF-8 std::string; widgets take QString.

#include <QString>
#include <string_view>

namespace gallopex::ui {

inline QString qText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace gallopex::ui
