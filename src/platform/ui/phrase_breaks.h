#pragma once
// Where a Japanese text may break: after the end of a sentence or at an
// ideographic blank, never inside a word or a folder path. Qt would break
// a Japanese line between any two characters.

class QFontMetrics;
class QString;

namespace gallopex::ui {

// The text with each line that is wider than width broken after every
// run of "。" and ideographic blanks in it (the run stays at the end of its
// row). Lines that fit, and what lies between two such runs, stay whole.
QString breakAtPhraseEnds(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace gallopex::ui
