#pragma once
// The window "コース分析" (course_analyze_form): the top-three counts of the
// shown race's course by fourth-corner position and by popularity.
// Modeless; every run of the command refills it.

#include <QWidget>

#include "context/app_context.h"
#include "exports/course_analysis.h"

namespace gallopex {

class CourseAnalyzeForm : public QWidget {
  Q_OBJECT
 public:
  explicit CourseAnalyzeForm(QWidget* owner = nullptr);
  void fill(const CourseAnalysisView& view);
};

// The command "競馬場分析": the window, kept among the owner's windows, is
// shown first; with no race shown the no-race box follows and the window
// keeps what it showed. Otherwise it is filled with the counts of the
// race's course (left as it was for a surface neither turf nor dirt).
// Errors show the error box.
void showCourseAnalysis(AppContext& ctx, QWidget* owner, const RaceCardStateCells& state);

}  // namespace gallopex
