#pragma once
// Whether a window's texts fit the room they have and its controls keep
// clear of each other, in the fonts it is shown with:
//  - every label's text (its lines, or the lines its word wrap makes) lies
//    within the label's contents, its indent and margin taken off, the
//    glyphs' ink included top and bottom; a label that elides by design
//    (ElidedLabel, PathCell) may cut its text only while its tool tip shows
//    it whole;
//  - every button's caption fits the button's contents (within its frame), a check box's or option button's caption the room
//    beside its indicator, a frame's title the frame;
//  - a tab bar shows all its tabs, a result-sheet line draws every
//    character whole in its cells and within the line;
//  - every visible control lies within its parent, and no two visible
//    sibling controls overlap, but for a sentence's cell in its blanks, a
//    bare frame drawn round other controls, two boxes that share their
//    border line, and the pairs the caller names as stacked on purpose.
// Each fault is one line naming the window, the control, the text and the
// pixels needed and available.
//
// A printed sheet, placed on its page device, keeps every text within its
// box and clear of the rules: no text's ink (its glyphs' outlines in its
// font on that page) runs through a line or a side of a box, each as wide
// as its pen; a glyph may touch a rule, reaching at most half a point past
// its middle, as the designed face's descenders do. So a text whose ink
// starts in a box keeps within it. And no two characters of one text share
// ink: no dot of the page (a device pixel, printed where a glyph's outline
// covers its middle) is inked by both. Each fault names the text, its ink
// and the rule it runs through, or the two characters and where they meet,
// in twips.

#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

#include "printing/ui/qt_sheet_printer.h"

class QPaintDevice;
class QWidget;

namespace gallopex::testing {

// Two sibling controls, by patterns of their object names matched whole,
// that the window draws one over the other by design.
struct StackedControls {
  QString first;
  QString second;
};

std::vector<std::string> layoutFaults(const QWidget& window, const std::vector<StackedControls>& stacked = {});

std::vector<std::string> sheetLayoutFaults(const std::vector<ui::SheetDrawing>& sheet, const QPaintDevice& page);

}  // namespace gallopex::testing
