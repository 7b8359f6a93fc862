/*
 * Raises the no-printer error and shows errors: that error gets its own exclamation box, its
 * number and text on two lines split by "\r", and every other error the common error box.
 */
#include "printing/print_errors.h"

#include <string>

#include "context/message_boxes.h"

namespace gallopex {

void raiseNoPrinter() { vb::raise(kNoPrinterError, "no printer installed"); }

void showPrintErrorBox(UserInterface& ui, const vb::Error& error) {
  if (error.number() != kNoPrinterError) {
    showErrorBox(ui, error);
    return;
  }
  ui.message({std::to_string(kNoPrinterError) + "\r" + std::string(kNoPrinterText), "エラー", MessageIcon::Exclamation,
              MessageButtons::Ok, 1});
}

}  // namespace gallopex
