/*
 * Builds the distance and racecourse panels shared by the jockey and trainer tabs, pairing each
 * fixed prefix with the group field passed in the same position.
 */
#include "detail/person_statistics.h"

#include <string>

#include "storage/venue_codes.h"

namespace gallopex::runner_detail {

StatisticPanel distancePanel(std::string_view heading, const std::array<TextField, 8>& firsts) {
  // The last band, "2201 ", holds the groups over 2200 m; the other prefixes are the upper bounds
  // of their bands.
  static constexpr std::string_view kPrefixes[] = {"1000 ", "1200 ", "1400 ", "1600 ",
                                                   "1800 ", "2000 ", "2200 ", "2201 "};
  StatisticPanel panel{heading, {}};
  for (std::size_t b = 0; b < firsts.size(); ++b) panel.rows.push_back({kPrefixes[b], firsts[b]});
  return panel;
}

StatisticPanel racecoursePanel(std::string_view heading, const std::array<TextField, 10>& firsts) {
  // The prefixes are built once from the first ten entries of kVenueNames, so firsts must follow
  // that venue order.
  static const std::array<std::string, 10> prefixes = [] {
    std::array<std::string, 10> p;
    for (std::size_t v = 0; v < p.size(); ++v) p[v] = std::string(kVenueNames[v]) + " ";
    return p;
  }();
  StatisticPanel panel{heading, {}};
  for (std::size_t v = 0; v < firsts.size(); ++v) panel.rows.push_back({prefixes[v], firsts[v]});
  return panel;
}

}  // namespace gallopex::runner_detail
