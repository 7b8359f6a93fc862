#pragma once
// Whether the controls of a window have the room their texts need in the
// font that draws them: a label cut at its foot, a button squeezed by a
// layout held to the window's designed size.

#include <string>
#include <vector>

class QWidget;

namespace gallopex::testing {

enum class Controls { Labels, LabelsAndButtons };

// The shown controls of window (of the kinds asked) lower than their texts
// need, as "name: height of needed".
std::vector<std::string> controlsTooLowForTheirText(const QWidget& window, Controls kinds);

}  // namespace gallopex::testing
