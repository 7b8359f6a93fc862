#include "detail/shown_text.h"

#include <cmath>

#include "racecard_registration/figures/figure_rules.h"
#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex::runner_detail {

std::string shown(std::string_view sjis) {
  // Plain ASCII is the same in both encodings; most fields are digits.
  for (char c : sjis)
    if (static_cast<unsigned char>(c) >= 0x80) return text::sjisToUtf8(sjis);
  return std::string(sjis);
}

std::string shownLeft(std::string_view sjis, int bytes) {
  if (static_cast<int>(sjis.size()) < bytes) bytes = static_cast<int>(sjis.size());
  return shown(figures::sjisLeft(sjis, bytes));
}

std::int64_t int64Of(std::string_view field) {
  const double v = vb::roundHalfEven(vb::number(field));
  // 2^63 is the first double beyond the range.
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) vb::raise(vb::kOverflow);
  return static_cast<std::int64_t>(v);
}

}  // namespace gallopex::runner_detail
