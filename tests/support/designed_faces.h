#pragma once
// Whether the font set holds the IPA fonts, which are made to the metrics
// of the faces the windows were designed in. A test that measures those
// metrics themselves (how far a line reaches at a given size) holds only
// in them; in another face the font policy draws smaller, and such a test
// is skipped with a note.

#include <QFontDatabase>
#include <QString>

namespace gallopex::testing {

inline bool designedFacesInstalled() {
  return QFontDatabase::hasFamily(QStringLiteral("IPAGothic")) && QFontDatabase::hasFamily(QStringLiteral("IPAPMincho"));
}

}  // namespace gallopex::testing

// Skips the test where the IPA fonts are missing from the font set.
#define GALLOPEX_SKIP_WITHOUT_DESIGNED_FACES()                                    \
  if (!::gallopex::testing::designedFacesInstalled())                             \
  GTEST_SKIP() << "measured in the IPA fonts (the designed metrics), which this " \
                  "font set does not have"
