/*
 * Builds the "コース分析" window and fills it. The window has two columns, one by fourth-corner
 * position and one by popularity, each with 18 numbered, sunken value panels. fill looks up those
 * panels by name, so the names given at construction must be "Label1_p" and "Label2_p".
 * showCourseAnalysis reuses the owner's existing window, shows it, and then refills it only when a
 * race is shown.
 */
#include "exports/ui/course_analyze_form.h"

#include <QLabel>

#include "context/message_boxes.h"
#include "platform/ui/control_names.h"
#include "exports/ui/owned_window.h"
#include "platform/ui/fonts.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/window_units.h"

namespace gallopex {

using ui::qText;
using ui::twips;
using ui::twipsRect;

namespace {
// Row p's top is kFirstRow + kRowStep·(p−1) twips, so row 18 starts at 3825. The note then sits at
// 4065 and is 240 tall, ending at 4305, inside the 4335-twip window.
constexpr int kRowStep = 210;
constexpr int kFirstRow = 255;
}  // namespace

CourseAnalyzeForm::CourseAnalyzeForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("course_analyze_form"));
  setWindowTitle(QStringLiteral("コース分析"));
  // Wide enough for the note in one line of the fixed-pitch font.
  setFixedSize(twips(2790), twips(4335));
  setFont(ui::fixedGothicFont());

  auto label = [this](const QString& name, const QString& text, QRect place, Qt::Alignment align) {
    auto* l = new QLabel(text, this);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
  };
  const struct {
    const char* array;
    const char* heading;
    int left;
  } columns[] = {{"Label1", "4ｺｰﾅｰ位置", 60}, {"Label2", "人気", 1440}};
  for (const auto& c : columns) {
    const char* array = c.array;
    // Index 0 of each name array is the heading; indexes 1..18 are the value panels.
    label(ui::indexedName(array, 0), QString::fromUtf8(c.heading), twipsRect(c.left, 30, 1200, 210), Qt::AlignLeft);
    for (int p = 1; p <= 18; ++p) {
      const int y = kFirstRow + kRowStep * (p - 1);
      label(QString(), QString::number(p), twipsRect(c.left, y, 300, 210), Qt::AlignRight);
      auto* v = label(ui::indexedName(array, p), QString(), twipsRect(c.left + 390, y, 690, 210), Qt::AlignRight);
      v->setFrameShape(QFrame::Panel);
      v->setFrameShadow(QFrame::Sunken);
    }
  }
  label(QStringLiteral("Label3"), QStringLiteral("ﾜｲﾄﾞを考慮し３着までの連帯回数"),
        twipsRect(60, kFirstRow + kRowStep * 18 + 30, 2700, 240), Qt::AlignLeft);
}

void CourseAnalyzeForm::fill(const CourseAnalysisView& view) {
  for (int p = 1; p <= 18; ++p) {
    findChild<QLabel*>(QStringLiteral("Label1_%1").arg(p))->setText(qText(view.byCorner[static_cast<std::size_t>(p - 1)]));
    findChild<QLabel*>(QStringLiteral("Label2_%1").arg(p))
        ->setText(qText(view.byPopularity[static_cast<std::size_t>(p - 1)]));
  }
}

void showCourseAnalysis(AppContext& ctx, QWidget* owner, const RaceCardStateCells& state) {
  auto* form = exports_ui::ownedWindow<CourseAnalyzeForm>(owner, QStringLiteral("course_analyze_form"));
  const bool open = form->isVisible();
  // The window is shown before the race check, so it appears even when only the no-race box
  // follows.
  form->show();
  if (open) form->raise();  // a window opened now is on top already
  if (!state.raceShown()) {
    showNoRaceSelectedBox(ctx.ui);
    return;
  }
  runWithErrorBox(ctx.ui, [&] {
    // The panels are refilled only when courseAnalysisView yields a view; otherwise they keep
    // their previous text.
    if (const auto view = courseAnalysisView(readCourseStatistics(ctx.folder), state)) form->fill(*view);
  });
}

}  // namespace gallopex
