#pragma once
// The about box (ver_form): the program's version and the version of the
// base-time table, read from time.dbf each time the box opens.

#include <QDialog>

#include "storage/program_folder.h"

namespace gallopex {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  AboutBox(const ProgramFolder& folder, QWidget* parent = nullptr);
};

}  // namespace gallopex
