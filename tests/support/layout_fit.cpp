#include "support/layout_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/ui/option_widgets.h"
#include "detail/ui/panel_label.h"
#include "platform/ui/elided_label.h"
#include "results_sheet/sheet_text.h"
#include "results_sheet/ui/sheet_line_label.h"

namespace gallopex::testing {

namespace {

QString nameOf(const QWidget& w) {
  if (!w.objectName().isEmpty()) return w.objectName();
  QString name = QString::fromLatin1(w.metaObject()->className());
  if (const QWidget* parent = w.parentWidget()) name += QStringLiteral(" in ") + nameOf(*parent);
  return name;
}

class Faults {
 public:
  explicit Faults(const QWidget& window) : window_(window.objectName()) {}

  void add(const QWidget& w, const QString& what) {
    out_.push_back((window_ + QStringLiteral(" / ") + nameOf(w) + QStringLiteral(": ") + what).toStdString());
  }
  void tooWide(const QWidget& w, const QString& text, int needed, int available) {
    add(w, QStringLiteral("\"%1\" needs %2 px wide, has %3").arg(text).arg(needed).arg(available));
  }
  void tooHigh(const QWidget& w, const QString& text, int top, int bottom, const QRect& room) {
    add(w, QStringLiteral("\"%1\" draws from y %2 to %3, has %4 to %5")
               .arg(text)
               .arg(top)
               .arg(bottom)
               .arg(room.top())
               .arg(room.bottom()));
  }
  std::vector<std::string> take() { return std::move(out_); }

 private:
  QString window_;
  std::vector<std::string> out_;
};

// The text of a caption as drawn: "&&" is one ampersand, "&x" underlines x.
QString withoutMnemonics(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

// The lines of a plain text as a label breaks them.
QString plainLines(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// Whether the ink of a block of lines of text, laid out as QPainter lays it
// out in block (the rect QFontMetrics::boundingRect gives), stays within
// room from top to bottom.
void checkInk(Faults& faults, const QWidget& w, const QFontMetrics& fm, const QString& text, const QRect& block,
              const QRect& room) {
  const QRect ink = fm.tightBoundingRect(QString(text).remove(QLatin1Char('\n')));
  if (ink.isEmpty()) return;
  const int top = block.top() + fm.ascent() + ink.top();
  const int bottom = block.bottom() + 1 - fm.descent() + ink.bottom();
  if (top < room.top() || bottom > room.bottom()) faults.tooHigh(w, text, top, bottom, room);
}

// The room a label gives its text (QLabel's own layout rect): the contents
// rect without the margin, and without the indent on the sides the text is
// aligned to.
QRect textRoom(const QLabel& l) {
  QRect r = l.contentsRect().adjusted(l.margin(), l.margin(), -l.margin(), -l.margin());
  int indent = l.indent();
  if (indent < 0 && l.frameWidth() > 0) indent = l.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l.margin();
  if (indent > 0) {
    const Qt::Alignment a = QStyle::visualAlignment(l.layoutDirection(), l.alignment());
    if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
    if (a & Qt::AlignRight) r.setRight(r.right() - indent);
    if (a & Qt::AlignTop) r.setTop(r.top() + indent);
    if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
  }
  return r;
}

bool elidesByDesign(const QLabel& l) {
  if (const auto* e = dynamic_cast<const ui::ElidedLabel*>(&l)) return !e->elided() || e->toolTip() == e->text();
  // A path cell shows the whole path as its tip whatever it shows.
  return qobject_cast<const PathCell*>(&l) != nullptr;
}

void checkRichLabel(Faults& faults, const QLabel& l, const QRect& room) {
  QTextDocument doc;
  doc.setDefaultFont(l.font());
  doc.setDocumentMargin(0);
  doc.setHtml(l.text());
  if (l.wordWrap()) doc.setTextWidth(room.width());
  const int width = static_cast<int>(std::ceil(doc.idealWidth()));
  const int height = static_cast<int>(std::ceil(doc.size().height()));
  if (width > room.width()) faults.tooWide(l, doc.toPlainText(), width, room.width());
  if (height > room.height())
    faults.add(l, QStringLiteral("\"%1\" needs %2 px high, has %3").arg(doc.toPlainText()).arg(height).arg(room.height()));
}

// A detail panel lays its lines out itself, its pitch apart, each line's
// baseline on the whole pixel its ascent reaches from the line's top.
void checkPanel(Faults& faults, const PanelLabel& l) {
  const QFontMetrics fm(l.font());
  const QRect room = l.contentsRect();
  const QString text = plainLines(l.text());
  const QRect ink = fm.tightBoundingRect(QString(text).remove(QLatin1Char('\n')));
  for (const QRectF& box : l.lineBoxes()) {
    const int right = static_cast<int>(std::ceil(box.right()));
    if (right > room.right() + 1) faults.tooWide(l, text, right - room.left(), room.width());
    const int baseline = qRound(box.top() + QFontMetricsF(l.font()).ascent());
    if (!ink.isEmpty() && (baseline + ink.top() < room.top() || baseline + ink.bottom() > room.bottom()))
      faults.tooHigh(l, text, baseline + ink.top(), baseline + ink.bottom(), room);
  }
}

void checkLabel(Faults& faults, const QLabel& l) {
  if (l.text().isEmpty()) return;
  if (const auto* panel = dynamic_cast<const PanelLabel*>(&l)) {
    checkPanel(faults, *panel);
    return;
  }
  const QRect room = textRoom(l);
  if (l.textFormat() == Qt::RichText || (l.textFormat() == Qt::AutoText && Qt::mightBeRichText(l.text()))) {
    checkRichLabel(faults, l, room);
    return;
  }
  const QString text = plainLines(l.text());
  const QFontMetrics fm(l.font());
  const int flags = static_cast<int>(QStyle::visualAlignment(l.layoutDirection(), l.alignment())) |
                    (l.wordWrap() ? Qt::TextWordWrap : 0);
  const QRect block = fm.boundingRect(room, flags, text);
  if (block.width() > room.width() && !elidesByDesign(l)) faults.tooWide(l, text, block.width(), room.width());
  checkInk(faults, l, fm, text, block, l.contentsRect());
}

// The caption's room in a button, as the style lays the button out.
void checkButton(Faults& faults, const QAbstractButton& b) {
  const QString text = withoutMnemonics(b.text());
  if (text.isEmpty()) return;
  QStyle* style = b.style();
  QStyleOptionButton opt;
  opt.initFrom(&b);
  opt.text = b.text();
  opt.icon = b.icon();
  opt.iconSize = b.iconSize();
  const QFontMetrics fm(b.font());
  QRect room;
  if (qobject_cast<const QPushButton*>(&b)) {
    // The contents: the button without its frame (and the default
    // button's ring), where the style draws the caption.
    if (static_cast<const QPushButton&>(b).autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    room = style->subElementRect(QStyle::SE_PushButtonContents, &opt, &b);
  } else if (qobject_cast<const QRadioButton*>(&b)) {
    room = style->subElementRect(QStyle::SE_RadioButtonContents, &opt, &b);
  } else if (qobject_cast<const QCheckBox*>(&b)) {
    room = style->subElementRect(QStyle::SE_CheckBoxContents, &opt, &b);
  } else {
    return;
  }
  if (!b.icon().isNull()) room.setLeft(room.left() + b.iconSize().width() + 4);
  const QRect block = fm.boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, b.text());
  if (block.width() > room.width()) faults.tooWide(b, text, block.width(), room.width());
  checkInk(faults, b, fm, text, block, room);
}

void checkGroupBox(Faults& faults, const QGroupBox& g) {
  const QString title = withoutMnemonics(g.title());
  if (title.isEmpty()) return;
  QStyleOptionGroupBox opt;
  opt.initFrom(&g);
  opt.text = g.title();
  opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  opt.textAlignment = g.alignment();
  opt.lineWidth = 1;
  const QRect label = g.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &g);
  const int needed = QFontMetrics(g.font()).horizontalAdvance(title);
  if (label.width() < needed || label.right() >= g.width() - 1)
    faults.tooWide(g, title, label.left() + needed + 1, g.width());
}

void checkTabBar(Faults& faults, const QTabBar& t) {
  for (int i = 0; i < t.count(); ++i) {
    const QRect r = t.tabRect(i);
    if (r.right() >= t.width()) faults.tooWide(t, t.tabText(i), r.right() + 1, t.width());
  }
}

// A result-sheet line: each character in its cells (two for a full-width
// one), and the last one within the line.
void checkSheetLine(Faults& faults, const SheetLineLabel& l) {
  const QString& text = l.text();
  if (text.trimmed().isEmpty()) return;
  const QFontMetrics fm(l.font());
  const int cell = SheetLineLabel::cellWidth();
  const QList<uint> characters = text.toUcs4();
  const QList<int> positions = SheetLineLabel::cellPositions(text);
  int end = 0;
  for (qsizetype k = 0; k < characters.size(); ++k) {
    const char32_t c = characters[k];
    if (c == U' ' || c == U'　') continue;
    const QString glyph = QString::fromUcs4(&c, 1);
    const int cells = sheet::cellsOf(c);
    const int advance = fm.horizontalAdvance(glyph);
    if (advance > cells * cell)
      faults.tooWide(l, QStringLiteral("%1\" of \"%2").arg(glyph, text), advance, cells * cell);
    end = std::max(end, positions[k] * cell + std::max(advance, cells * cell));
  }
  if (end > l.width()) faults.tooWide(l, text, end, l.width());
  const QRect ink = fm.tightBoundingRect(text);
  const int baseline = fm.ascent();
  if (baseline + ink.top() < 0 || baseline + ink.bottom() >= l.height())
    faults.tooHigh(l, text, baseline + ink.top(), baseline + ink.bottom(), l.rect());
}

bool matches(const QString& pattern, const QWidget& w) {
  return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(w.objectName()).hasMatch();
}

// A label that draws nothing but its border: a frame round other controls.
bool bareFrame(const QWidget& w) {
  const auto* l = qobject_cast<const QLabel*>(&w);
  return l && l->text().isEmpty() && l->frameWidth() > 0 && !l->autoFillBackground();
}

// Two boxes laid edge to edge sharing their border line, as the designs
// draw tables: they overlap by that line alone.
bool sharedBorder(const QWidget& a, const QWidget& b) {
  const auto* fa = qobject_cast<const QFrame*>(&a);
  const auto* fb = qobject_cast<const QFrame*>(&b);
  if (!fa || !fb || fa->frameWidth() != 1 || fb->frameWidth() != 1) return false;
  const QRect common = a.geometry().intersected(b.geometry());
  return common.width() == 1 || common.height() == 1;
}

bool stackedByDesign(const std::vector<StackedControls>& stacked, const QWidget& a, const QWidget& b) {
  // A sentence's cell stands in the sentence's run of blanks.
  if (qobject_cast<const SentenceWithCell*>(a.parentWidget())) return true;
  if (bareFrame(a) || bareFrame(b) || sharedBorder(a, b)) return true;
  return std::any_of(stacked.begin(), stacked.end(), [&](const StackedControls& s) {
    return (matches(s.first, a) && matches(s.second, b)) || (matches(s.first, b) && matches(s.second, a));
  });
}

// The parent's visible controls, windows of their own left out.
std::vector<const QWidget*> shownChildren(const QWidget& parent, const QWidget& window) {
  std::vector<const QWidget*> out;
  for (const QWidget* c : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!c->isWindow() && c->isVisibleTo(&window) && !c->size().isEmpty()) out.push_back(c);
  return out;
}

void checkPlaces(Faults& faults, const QWidget& parent, const QWidget& window,
                 const std::vector<StackedControls>& stacked) {
  const std::vector<const QWidget*> children = shownChildren(parent, window);
  // The widget a scroll area shows is larger than its viewport by design.
  const bool scrolled = parent.objectName() == QStringLiteral("qt_scrollarea_viewport");
  for (std::size_t a = 0; a < children.size(); ++a) {
    const QRect place = children[a]->geometry();
    if (!scrolled && !parent.rect().contains(place))
      faults.add(*children[a], QStringLiteral("lies at %1,%2 %3x%4, outside its parent of %5x%6")
                                   .arg(place.x())
                                   .arg(place.y())
                                   .arg(place.width())
                                   .arg(place.height())
                                   .arg(parent.width())
                                   .arg(parent.height()));
    for (std::size_t b = a + 1; b < children.size(); ++b) {
      if (!place.intersects(children[b]->geometry()) || stackedByDesign(stacked, *children[a], *children[b]))
        continue;
      const QRect common = place.intersected(children[b]->geometry());
      faults.add(*children[a], QStringLiteral("overlaps %1 by %2x%3 px")
                                   .arg(nameOf(*children[b]))
                                   .arg(common.width())
                                   .arg(common.height()));
    }
  }
}

// The strokes of a sheet's rules, in device units: a line's, or each side
// of a box, as wide as the pen on either side of its middle.
struct Rule {
  QRectF stroke;
  QLineF line;
};

// How far ink reaches past the middle of rule, on the side it reaches
// less far (negative when it lies on one side).
double reachPast(const QRectF& ink, const Rule& rule) {
  if (rule.line.dy() == 0) return std::min(ink.bottom() - rule.line.y1(), rule.line.y1() - ink.top());
  if (rule.line.dx() == 0) return std::min(ink.right() - rule.line.x1(), rule.line.x1() - ink.left());
  return std::numeric_limits<double>::infinity();  // a slanting rule: any touch
}

// How far, in twips, a glyph may reach past the middle of a rule: a
// descender or an ideograph's foot may touch the rule under its line, as
// the designed face's do (the "g" of the weights, whose line ends under its
// row; "斤量" over the column heads' rule), but no text may run through one.
constexpr double kRuleTouch = 10;

std::vector<Rule> sheetRules(const std::vector<ui::SheetDrawing>& sheet) {
  std::vector<Rule> rules;
  const auto add = [&](const QLineF& line, int penWidth) {
    const double half = penWidth / 2.0;
    const Rule rule{QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half), line};
    // Boxes side by side share a side: one rule.
    if (std::none_of(rules.begin(), rules.end(), [&](const Rule& r) { return r.stroke == rule.stroke; }))
      rules.push_back(rule);
  };
  for (const ui::SheetDrawing& d : sheet) {
    if (d.kind == ui::SheetDrawing::Kind::Line) add(d.line, d.penWidth);
    if (d.kind != ui::SheetDrawing::Kind::Box) continue;
    const QRectF& b = d.box;
    for (const QLineF& side : {QLineF(b.topLeft(), b.topRight()), QLineF(b.bottomLeft(), b.bottomRight()),
                               QLineF(b.topLeft(), b.bottomLeft()), QLineF(b.topRight(), b.bottomRight())})
      add(side, d.penWidth);
  }
  return rules;
}

// A character of a printed text: its outline where it is drawn on the page.
struct CharacterInk {
  QString glyph;
  QPainterPath outline;
};

// The characters of a text drawn on page, blanks left out: each where the
// sheet places it (narrowed as it is drawn), or, in a text drawn whole, at
// its advance from the start of the baseline, as the text is laid out.
std::vector<CharacterInk> inkOf(const ui::SheetDrawing& text, const QPaintDevice& page) {
  const QFont font(text.font, &page);
  std::vector<ui::PlacedCharacter> placed = text.characters;
  if (placed.empty()) {
    const QFontMetricsF metrics(text.font, &page);
    QString before;
    for (const char32_t c : text.text.toUcs4()) {
      const QString glyph = QString::fromUcs4(&c, 1);
      placed.push_back({glyph, text.baseline + QPointF(metrics.horizontalAdvance(before), 0)});
      before += glyph;
    }
  }
  std::vector<CharacterInk> out;
  for (const ui::PlacedCharacter& c : placed) {
    QPainterPath outline;
    outline.addText(QPointF(), font, c.glyph);
    if (!outline.isEmpty())
      out.push_back({c.glyph, QTransform::fromTranslate(c.origin.x(), c.origin.y()).scale(c.xScale, 1).map(outline)});
  }
  return out;
}

// The dots of the page (its device pixels) that both outlines cover, in
// area, as a printer prints them: a dot where an outline covers its middle.
int sharedDots(const QPainterPath& a, const QPainterPath& b, const QRect& area) {
  const auto dots = [&area](const QPainterPath& outline) {
    QImage image(area.size(), QImage::Format_Grayscale8);
    image.fill(0);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    painter.fillPath(outline, Qt::white);
    return image;
  };
  const QImage first = dots(a), second = dots(b);
  int shared = 0;
  for (int y = 0; y < area.height(); ++y) {
    const uchar* p = first.constScanLine(y);
    const uchar* q = second.constScanLine(y);
    for (int x = 0; x < area.width(); ++x) shared += p[x] != 0 && q[x] != 0;
  }
  return shared;
}

// The pairs of characters of text that share dots of ink, one fault each
// (twips: a length on the page in twips, as the faults give it).
template <typename Twips>
void addSharedInk(const QString& text, const std::vector<CharacterInk>& characters, const Twips& twips,
                  std::vector<std::string>& faults) {
  for (auto a = characters.begin(); a != characters.end(); ++a)
    for (auto b = a + 1; b != characters.end(); ++b) {
      const QRectF common = a->outline.boundingRect() & b->outline.boundingRect();
      if (common.isEmpty()) continue;
      const int shared = sharedDots(a->outline, b->outline, common.toAlignedRect());
      if (shared == 0) continue;
      faults.push_back(QStringLiteral("\"%1\": \"%2\" and \"%3\" share %4 dots of ink (x %5 to %6, y %7 to %8)")
                           .arg(text, a->glyph, b->glyph)
                           .arg(shared)
                           .arg(twips(common.left()), twips(common.right()), twips(common.top()),
                                twips(common.bottom()))
                           .toStdString());
    }
}

}  // namespace

std::vector<std::string> sheetLayoutFaults(const std::vector<ui::SheetDrawing>& sheet, const QPaintDevice& page) {
  const double twip = page.logicalDpiX() / 1440.0;  // device units
  const auto twips = [twip](double units) { return QString::number(units / twip, 'f', 1); };
  std::vector<std::string> faults;
  auto from = sheet.begin();
  while (from != sheet.end()) {
    const auto to = std::find_if(from, sheet.end(), [](const ui::SheetDrawing& d) {
      return d.kind == ui::SheetDrawing::Kind::NewPage;
    });
    const std::vector<Rule> rules = sheetRules(std::vector<ui::SheetDrawing>(from, to));
    for (auto d = from; d != to; ++d) {
      if (d->kind != ui::SheetDrawing::Kind::Text) continue;
      const std::vector<CharacterInk> characters = inkOf(*d, page);
      QRectF ink;
      for (const CharacterInk& c : characters) ink |= c.outline.boundingRect();
      if (ink.isEmpty()) continue;
      addSharedInk(d->text, characters, twips, faults);
      for (const Rule& rule : rules) {
        if (!ink.intersects(rule.stroke) || reachPast(ink, rule) <= kRuleTouch * twip) continue;
        faults.push_back(QStringLiteral("\"%1\" (ink x %2 to %3, y %4 to %5) runs %6 past the rule from %7,%8 to %9,%10")
                             .arg(d->text, twips(ink.left()), twips(ink.right()), twips(ink.top()), twips(ink.bottom()),
                                  twips(reachPast(ink, rule)), twips(rule.line.x1()), twips(rule.line.y1()),
                                  twips(rule.line.x2()))
                             .arg(twips(rule.line.y2()))
                             .toStdString());
      }
    }
    from = to == sheet.end() ? to : to + 1;
  }
  return faults;
}

std::vector<std::string> layoutFaults(const QWidget& window, const std::vector<StackedControls>& stacked) {
  Faults faults(window);
  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (!w->isWindow() && w->isVisibleTo(&window)) widgets.append(w);
  for (const QWidget* w : widgets) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) checkLabel(faults, *l);
    else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) checkButton(faults, *b);
    else if (const auto* g = qobject_cast<const QGroupBox*>(w)) checkGroupBox(faults, *g);
    else if (const auto* t = qobject_cast<const QTabBar*>(w)) checkTabBar(faults, *t);
    else if (const auto* s = qobject_cast<const SheetLineLabel*>(w)) checkSheetLine(faults, *s);
    checkPlaces(faults, *w, window, stacked);
  }
  return faults.take();
}

}  // namespace gallopex::testing
