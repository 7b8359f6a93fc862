/*
 * Builds the workout panel of one runner from a race-card record. For each of the three workouts,
 * it maps the kind and mark codes to their captions, passes the fourteen stored fields through
 * shown() and cuts the comment with shownLeft(…, 32). It then fills the partner heading and text
 * from the runner's slot-level fields.
 */
#include "detail/workout_panel.h"

#include "detail/shown_text.h"

namespace gallopex::runner_detail {

namespace {
using C = RaceCardLayout;
}  // namespace

WorkoutPanel workoutPanel(const RaceCardRecord& card, int slot) {
  WorkoutPanel panel;
  // Order matters: entry c lands in cell c + 1, between the kind in cell 0 and the mark in cell
  // 15.
  static const TextField kShownAsStored[] = {C::workoutDate,   C::workoutRider, C::workoutPlace, C::workoutCourse,
                                             C::workoutGoing,  C::workout8F,    C::workout7F,    C::workout6F,
                                             C::workout5F,     C::workout4F,    C::workout3F,    C::workout1F,
                                             C::workoutPosition, C::workoutAction};
  for (int i = 1; i <= 3; ++i) {
    auto& row = panel.rows[static_cast<std::size_t>(i - 1)];
    const std::string_view kind = card.text(C::workoutKind, i, slot);
    row[0] = kind == "0" ? "前回" : kind == "1" ? "追切り" : "";
    for (std::size_t c = 0; c < std::size(kShownAsStored); ++c) row[c + 1] = shown(card.text(kShownAsStored[c], i, slot));
    const std::string_view mark = card.text(C::workoutMark, i, slot);
    row[15] = mark == "1" ? "◎" : mark == "2" ? "▲" : mark == "3" ? "×" : mark == "4" ? "○" : mark == "5" ? "△" : "";
    panel.comments[static_cast<std::size_t>(i - 1)] = shownLeft(card.text(C::workoutComment, i, slot), 32);
  }
  const std::string_view partnerKind = card.text(C::partnerKind, slot);
  panel.partner[0] = partnerKind == "2" ? "調教２の併せ" : partnerKind == "3" ? "調教３の併せ" : "";
  panel.partner[1] = shownLeft(card.text(C::partnerText, slot), 32);
  return panel;
}

}  // namespace gallopex::runner_detail
