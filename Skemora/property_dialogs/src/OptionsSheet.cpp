/*
 * Lets the user edit an OptionsRecord on three tabs: Display, General and Print. Each page fills
 * its controls from the record when it is built and writes them back in its Read method; nothing
 * reaches the caller's record before that. On OK the sheet asks the General page and then the
 * Print page whether a field must be refused, and stays open if so. RunOptionsSheet ties this
 * together and calls Read after an accepted dialog, so Cancel leaves the record untouched.
 * Settings without an editable control are carried through the pages or left alone in the record.
 */
#include "skemora/OptionsSheet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

#include "platform/Help.h"
#include "platform/Messages.h"
#include "common/fonts/FontAndColorChooser.h"

namespace skemora {

namespace {

// Control numbers become object names in decimal, so control 2398 is found under the name "2398".
QString Id(int id) { return QString::number(id); }

template <class W>
W* Named(W* widget, int id) {
  // The widget is returned with its own type, so a control can be created, named and stored in one
  // expression.
  widget->setObjectName(Id(id));
  return widget;
}

QCheckBox* CheckBox(const char* text, int id, int value) {
  auto* box = Named(new QCheckBox(text), id);
  // Any nonzero value ticks the box, while Bit reads it back as 1, so a stored 5 comes back as 1.
  box->setChecked(value != 0);
  return box;
}

QRadioButton* Radio(const char* text, int id, bool on) {
  auto* radio = Named(new QRadioButton(text), id);
  radio->setChecked(on);
  return radio;
}

QLineEdit* OptionField(const std::string& text, int id, bool enabled = true) {
  auto* edit = Named(new QLineEdit(QString::fromStdString(text)), id);
  edit->setEnabled(enabled);
  return edit;
}

int Bit(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

// An integer field: the value, or nothing for a text that is not a whole number.
std::optional<int> IntegerOf(const QLineEdit* edit) {
  // Blanks around the number are allowed: " 12 " gives 12. An empty text, "1.5" and a number too
  // large for an int such as "3000000000" give nothing.
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// The prompt shown, then the field focused with its text selected.
bool Refuse(QLineEdit* edit, const char* prompt) {
  // Alert comes before the focus change, so the field is ready for retyping once the prompt is
  // gone. The page with the field must already be the current tab, which COptionsSheet::accept
  // sees to.
  platform::Alert(prompt);
  edit->setFocus();
  edit->selectAll();
  // The result is always true, so that a Refused method can return this call directly.
  return true;
}

// The check boxes of the Display page with their numbers and captions.
struct DisplayCheck {
  OptionsFlag flag;
  int id;
  const char* text;
};

// The order here is the order on screen: the constructor fills a column of eight boxes before it
// starts the next. Entry 7 stands in row 7 of column 0, and entry 8, the elliptical graphics box,
// at the top of column 1.
constexpr DisplayCheck kDisplayChecks[] = {
    {OptionsFlag::ShowTitles, 2398, "Show Part Ref. Names"},
    {OptionsFlag::ShowDevTitles, 2404, "Show Device Titles"},
    {OptionsFlag::ShowPartValues, 2402, "Show Part Values"},
    {OptionsFlag::ShowPartText, 2579, "Show Part Static Text"},
    {OptionsFlag::ShowPinNames, 2406, "Show Part-Pin Names"},
    {OptionsFlag::ShowPadNames, 2408, "Show Pad Names"},
    {OptionsFlag::ShowPinVertex, 2923, "Show Pin Vertices"},
    {OptionsFlag::UseXForNoModelPins, 2931, "Show X through unmodelled part pins"},
    {OptionsFlag::DrawEllipses, 2926, "Show elliptical graphics within parts while dragging"},
    {OptionsFlag::ColorWires, 2741, "Color Wires by value"},
    {OptionsFlag::ShowGrid, 2922, "Show Grid"},
    {OptionsFlag::ShowBorder, 2895, "Show Schematic Border"},
    {OptionsFlag::ShowPageBoundaries, 3283, "Show Page Boundaries"},
    {OptionsFlag::ShowTitleBox, 2897, "Show Title Box"},
    {OptionsFlag::ShowNodeNames, 2375, "Show Node Names"},
};

// One row of the font grid: the button that opens the chooser, the sample beside it and possibly
// an "Invert" box.
struct FontButton {
  OptionsFontKind kind;
  int button;
  int sample;
  const char* text;
  // The "Invert" box beside it, if any.
  OptionsFlag invert;
  // Not used when invert is OptionsFlag::Count, which marks a row without the box.
  int invertId;
};

constexpr FontButton kFontButtons[] = {
    {OptionsFontKind::RefName, 2841, 2842, "Ref Name Font", OptionsFlag::Count, 0},
    {OptionsFontKind::DevTitle, 2847, 2849, "Device Title Font", OptionsFlag::Count, 0},
    {OptionsFontKind::Value, 2845, 2843, "Values Font", OptionsFlag::Count, 0},
    {OptionsFontKind::PartStatic, 2846, 2844, "Part Static Text Font", OptionsFlag::Count, 0},
    {OptionsFontKind::FreeText, 2414, 2852, "Text Field Font", OptionsFlag::Count, 0},
    {OptionsFontKind::NodeName, 2848, 2855, "Node Name Font", OptionsFlag::InvertNodeName, 204},
    {OptionsFontKind::NodeVoltage, 2851, 2859, "Node Voltage Font", OptionsFlag::InvertNodeVoltage,
     205},
    {OptionsFontKind::BranchCurrent, 2861, 2863, "Branch Current Font",
     OptionsFlag::InvertBranchCurrent, 206},
    {OptionsFontKind::Power, 2864, 2866, "Power Font", OptionsFlag::InvertPower, 207},
};

// One row of the colour grid; button and swatch are control numbers, colour is the index into the
// page's colours.
struct ColourButton {
  OptionsColour colour;
  int button;
  int swatch;
  const char* text;
};

constexpr ColourButton kColourButtons[] = {
    {OptionsColour::LogicHigh, 2590, 2585, "Set Logic High Color..."},
    {OptionsColour::LogicLow, 2356, 2561, "Set Logic Low Color..."},
    {OptionsColour::LogicUnknown, 2592, 2588, "Set Logic Unknown Color..."},
    {OptionsColour::LogicConflict, 2927, 2563, "Set Logic Conflict Color..."},
    {OptionsColour::Segment, 2581, 2583, "Segment Color"},
    {OptionsColour::Vertex, 2351, 2557, "Vertex Color"},
};

// These are matched as text against the record's gridResolution, so a stored "2" selects the
// second entry.
constexpr const char* kGridResolutions[] = {"1", "2", "3", "4"};
constexpr const char* kPcbLanguages[] = {"Default",  "Eagle",    "Orcad",
                                         "SuperPCB", "WinBoard", "Ultiboard"};

}  // namespace

// Draws either a colour swatch or the letters "abc" in a font. One of the two pointers must be
// set. The sample keeps the pointer and not a copy, so the owner can change the font or colour in
// place and then just ask for a repaint; the element pointed to must stay where it is for as long
// as the sample can be painted.
OptionsSample::OptionsSample(const OptionsFont* font, const std::uint32_t* colour, QWidget* parent)
    : QFrame(parent), font_(font), colour_(colour) {
  setFrameShape(QFrame::Box);
  setMinimumSize(font ? QSize(60, 28) : QSize(28, 20));
  // A ground of its own, so that the frame looks the same wherever it stands.
  QPalette ground = palette();
  ground.setColor(QPalette::Window, ground.color(QPalette::Base));
  setPalette(ground);
  setAutoFillBackground(true);
}

void OptionsSample::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inside = contentsRect();
  // A colour takes precedence and ends the painting here. Past this point font_ is read without a
  // check.
  if (colour_) {
    painter.fillRect(inside, common::ToQColor(*colour_));
    return;
  }
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(common::ShownFont(font_->font));
  painter.setPen(common::ToQColor(font_->color));
  painter.drawText(inside, Qt::AlignCenter, "abc");
}

// Takes copies of the record's fonts and colours, which the choosers change and Read hands back.
// The samples point into these copies, so neither container may be replaced by one with its
// elements elsewhere while the page lives.
CEditOptionsDisplay::CEditOptionsDisplay(const OptionsRecord& record, QWidget* parent)
    : QWidget(parent), fonts_(record.fonts), colours_(record.colours) {
  setObjectName("3182");
  auto* checks = new QGridLayout;
  int at = 0;
  for (const DisplayCheck& c : kDisplayChecks) {
    QCheckBox* box = CheckBox(c.text, c.id, record.Flag(c.flag));
    // Boxes are stored by flag and not by table position, because Read walks the flags in their
    // own order.
    checks_[static_cast<std::size_t>(c.flag)] = box;
    checks->addWidget(box, at % 8, at / 8);
    ++at;
  }

  auto* fonts = new QGridLayout;
  fonts->addWidget(new QLabel("Invert"), 0, 2, Qt::AlignCenter);
  // Row 0 holds the "Invert" heading, so the fonts start in row 1.
  int row = 1;
  for (const FontButton& f : kFontButtons) {
    const auto kind = static_cast<std::size_t>(f.kind);
    auto* button = Named(new QPushButton(f.text), f.button);
    // The table entry is captured by value, so the handler does not depend on the loop variable.
    connect(button, &QPushButton::clicked, this, [this, f] { ChooseFont(f.kind); });
    samples_[kind] = Named(new OptionsSample(&fonts_[kind], nullptr), f.sample);
    fonts->addWidget(button, row, 0);
    fonts->addWidget(samples_[kind], row, 1);
    if (f.invert != OptionsFlag::Count) {
      QCheckBox* box = CheckBox("", f.invertId, record.Flag(f.invert));
      // Invert boxes go into the same array as the display checks, so Read collects both kinds in
      // one loop.
      checks_[static_cast<std::size_t>(f.invert)] = box;
      fonts->addWidget(box, row, 2, Qt::AlignCenter);
    }
    ++row;
  }

  auto* colours = new QGridLayout;
  row = 0;
  for (const ColourButton& c : kColourButtons) {
    const auto index = static_cast<std::size_t>(c.colour);
    auto* button = Named(new QPushButton(c.text), c.button);
    connect(button, &QPushButton::clicked, this, [this, c] { ChooseColour(c.colour); });
    swatches_[index] = Named(new OptionsSample(nullptr, &colours_[index]), c.swatch);
    colours->addWidget(button, row, 0);
    colours->addWidget(swatches_[index], row, 1);
    ++row;
  }
  // The empty row below the last button takes the spare height and keeps the buttons together at
  // the top.
  colours->setRowStretch(row, 1);

  auto* lower = new QHBoxLayout;
  lower->addLayout(fonts);
  lower->addSpacing(16);
  lower->addLayout(colours);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(checks);
  layout->addLayout(lower);
}

void CEditOptionsDisplay::Read(OptionsRecord& record) const {
  // Each index is dereferenced, so every flag below kOptionsFlagCount needs a box. A new flag must
  // be added to kDisplayChecks or given as the invert flag of a font button.
  for (std::size_t i = 0; i < kOptionsFlagCount; ++i) record.flags[i] = Bit(checks_[i]);
  record.fonts = fonts_;
  record.colours = colours_;
}

void CEditOptionsDisplay::ChooseFont(OptionsFontKind kind) {
  OptionsFont& chosen = fonts_[static_cast<std::size_t>(kind)];
  // The chooser works on local copies, so cancelling it leaves the stored font, colour and size as
  // they were. The size also goes through an int because the record stores it in 16 bits.
  common::LogFont font = chosen.font;
  std::uint32_t colour = chosen.color;
  int size = chosen.pointSize;
  if (!common::ChooseFontAndColor(font, colour, size, this)) return;
  chosen.font = font;
  chosen.color = colour;
  chosen.pointSize = static_cast<std::int16_t>(size);
  Sample(kind)->update();
}

void CEditOptionsDisplay::ChooseColour(OptionsColour which) {
  std::uint32_t& colour = colours_[static_cast<std::size_t>(which)];
  const QColor picked =
      QColorDialog::getColor(common::ToQColor(colour), this, "Color", QColorDialog::DontUseNativeDialog);
  // Qt returns an invalid colour when the dialog is cancelled; the old colour is then kept.
  if (!picked.isValid()) return;
  colour = common::ToColourRef(picked);
  Swatch(which)->update();
}

// Four settings have no control on this page: keepVerticesWithPins, recentFileCount,
// autosaveMinutes and useAutosave. They are remembered here so that Read can write them back
// unchanged.
CEditOptionsGeneral::CEditOptionsGeneral(const OptionsRecord& r, std::string helpFile,
                                         QWidget* parent)
    : QWidget(parent),
      helpFile_(std::move(helpFile)),
      keepVerticesWithPins_(r.keepVerticesWithPins),
      recentFileCount_(r.recentFileCount),
      autosaveMinutes_(r.autosaveMinutes),
      useAutosave_(r.useAutosave) {
  setObjectName("662");
  netlistInLog_ = CheckBox("Include netlist in general simulation log", 2444, r.netlistInLog);
  uniqueModels_ = CheckBox("New devices have unique models", 2586, r.uniqueModels);
  snapToGrid_ = CheckBox("Snap To Grid", 2896, r.snapToGrid);
  perpendicular_ = CheckBox("Use Perpendicular Wires Only", 2894, r.perpendicularWires);

  // Qt makes radio buttons with the same parent exclude one another, so each set gets a group box
  // of its own. Put into one parent, choosing a logic level would clear the choice of current
  // convention.
  auto* current = new QGroupBox;
  auto* currentLayout = new QVBoxLayout(current);
  // A stored value that matches no button leaves the whole set unchecked, and Read then returns -1
  // for it unless the user picks one.
  classic_ = Radio("Use Classic Current Defn", 3268, r.currentConvention == 0);
  electron_ = Radio("Use Electron Flow", 2654, r.currentConvention == 1);
  currentLayout->addWidget(classic_);
  currentLayout->addWidget(electron_);
  currentLayout->addWidget(new QLabel("These options are valid for schematic only, not graphs"));

  auto* windows = new QGroupBox;
  auto* windowsLayout = new QVBoxLayout(windows);
  activeOnly_ = Radio("Show Only Active Project Window", 3008, r.projectWindows == 0);
  allWindows_ = Radio("Show All Project Windows", 3007, r.projectWindows == 1);
  windowsLayout->addWidget(activeOnly_);
  windowsLayout->addWidget(allWindows_);

  auto* levels = new QGroupBox;
  auto* levelsLayout = new QVBoxLayout(levels);
  // The names 2847 and 2849 also occur on the Display page, so a search by object name has to
  // start from the page and not from the sheet.
  levels10_ = Radio("Use (1,0) for logic levels", 2847, r.logicLevels == 0);
  levelsHL_ = Radio("Use (H,L) for logic levels", 2849, r.logicLevels == 1);
  levelsLayout->addWidget(levels10_);
  levelsLayout->addWidget(levelsHL_);

  auto* symbols = new QGroupBox("Symbols for new parts");
  auto* symbolsLayout = new QVBoxLayout(symbols);
  ansi_ = Radio("USA (ANSI)", 3001, r.symbolStandard == 0);
  din_ = Radio("European (DIN) ", 3002, r.symbolStandard == 1);
  ieee_ = Radio("IEEE", 2998, r.symbolStandard == 2);
  for (QRadioButton* b : {ansi_, din_, ieee_}) symbolsLayout->addWidget(b);

  gravity_ = OptionField(std::to_string(r.gravityPixels), 2898);
  grid_ = Named(new QComboBox, 2899);
  for (const char* n : kGridResolutions) grid_->addItem(n);
  // findText gives -1 for a resolution that is not in the list. Nothing is then selected, and Read
  // returns an empty text unless the user chooses an entry.
  grid_->setCurrentIndex(grid_->findText(QString::fromStdString(r.gridResolution)));
  pcb_ = Named(new QComboBox, 2070);
  // Being editable, the box can show and accept a language that is not in the list, and Read takes
  // whatever text stands in it.
  pcb_->setEditable(true);
  for (const char* language : kPcbLanguages) pcb_->addItem(language);
  pcb_->setCurrentText(QString::fromStdString(r.pcbLanguage));
  auto* plotColours = Named(new QPushButton("Set Initial Plot Colors"), 2869);
  plotColours->setEnabled(false);

  auto* fields = new QGridLayout;
  fields->addWidget(gravity_, 0, 0);
  fields->addWidget(new QLabel("Gravity pixels"), 0, 1);
  fields->addWidget(grid_, 1, 0);
  fields->addWidget(new QLabel("Grid Resolution"), 1, 1);
  fields->addWidget(pcb_, 2, 0);
  fields->addWidget(new QLabel("PCB language default"), 2, 1);

  auto* left = new QVBoxLayout;
  // The casts give the list one element type; without them the mixed widget pointers would not
  // form an initializer list.
  for (QWidget* w : {static_cast<QWidget*>(netlistInLog_), static_cast<QWidget*>(uniqueModels_),
                     static_cast<QWidget*>(current), static_cast<QWidget*>(windows)})
    left->addWidget(w);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(snapToGrid_);
  right->addWidget(perpendicular_);
  right->addLayout(fields);
  right->addWidget(levels);
  right->addWidget(symbols);
  right->addWidget(plotColours);
  right->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);
}

// Fills in the fields this page knows and leaves the rest of the record alone.
void CEditOptionsGeneral::Read(OptionsRecord& r) const {
  r.netlistInLog = Bit(netlistInLog_);
  r.uniqueModels = Bit(uniqueModels_);
  r.snapToGrid = Bit(snapToGrid_);
  r.perpendicularWires = Bit(perpendicular_);
  r.keepVerticesWithPins = keepVerticesWithPins_;
  r.recentFileCount = recentFileCount_;
  r.autosaveMinutes = autosaveMinutes_;
  r.useAutosave = useAutosave_;
  // The 0 stands in for a text that is not a whole number. Refused stops such a text before the
  // sheet can be accepted, so it matters just for a Read made without that check.
  r.gravityPixels = IntegerOf(gravity_).value_or(0);
  r.gridResolution = grid_->currentText().toStdString();
  r.pcbLanguage = pcb_->currentText().toStdString();
  // Gives the position of the checked button, or -1 if none is. The order in the calls below must
  // match the numbers tested in the constructor: with DIN checked, {ansi_, din_, ieee_} gives 1,
  // the value that checks DIN again next time.
  const auto index = [](std::initializer_list<const QRadioButton*> group) {
    int i = 0;
    for (const QRadioButton* b : group) {
      if (b->isChecked()) return i;
      ++i;
    }
    return -1;
  };
  r.currentConvention = index({classic_, electron_});
  r.projectWindows = index({activeOnly_, allWindows_});
  r.logicLevels = index({levels10_, levelsHL_});
  r.symbolStandard = index({ansi_, din_, ieee_});
}

bool CEditOptionsGeneral::Refused() {
  // Refuse runs, and shows its prompt, just when the text is not a whole number; otherwise the &&
  // stops early with false.
  return !IntegerOf(gravity_) && Refuse(gravity_, kEnterInteger);
}

void CEditOptionsGeneral::keyPressEvent(QKeyEvent* event) {
  // The key arrives here when the focused control has not used it itself. F1 is accepted so that
  // it does not travel on to the parent; other keys take the normal path.
  if (event->key() == Qt::Key_F1) {
    platform::ShowHelpKeyword(helpFile_, kOptionsHelpKeyword);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The orientation is remembered as a number because its radio buttons are disabled and no pointer
// to them is kept.
CEditOptionsPrint::CEditOptionsPrint(const OptionsRecord& r, QWidget* parent)
    : QWidget(parent), orientation_(r.orientation) {
  setObjectName("3183");
  scale_ = OptionField(std::to_string(r.printScale), 2918);
  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(new QLabel("Print scale"));
  scaleRow->addWidget(scale_);
  scaleRow->addWidget(new QLabel("%"));
  scaleRow->addStretch();

  // Top, left, bottom, right.
  constexpr const char* kSides[] = {"Top", "Left", "Bottom", "Right"};
  // Both lists follow the order of kSides, and the same index selects the entry in pageMargins and
  // noPrintMargins. Changing one order alone would put a margin under the wrong label.
  constexpr int kMarginIds[] = {2917, 2913, 2915, 2911};
  constexpr int kNoPrintIds[] = {2919, 2914, 2916, 2912};
  auto* margins = new QGroupBox("Page Margins in Inches");
  auto* marginsLayout = new QGridLayout(margins);
  auto* noPrint = new QGroupBox("Non-printable margins in inches");
  auto* noPrintLayout = new QGridLayout(noPrint);
  for (int i = 0; i < 4; ++i) {
    // Just the page margins are kept for Read. The fields for the non-printable margins are
    // disabled, so there is nothing to read back from them.
    margins_[static_cast<std::size_t>(i)] =
        OptionField(r.pageMargins[static_cast<std::size_t>(i)], kMarginIds[i]);
    marginsLayout->addWidget(new QLabel(kSides[i]), i, 0);
    marginsLayout->addWidget(margins_[static_cast<std::size_t>(i)], i, 1);
    noPrintLayout->addWidget(new QLabel(kSides[i]), i, 0);
    noPrintLayout->addWidget(
        OptionField(r.noPrintMargins[static_cast<std::size_t>(i)], kNoPrintIds[i], false), i, 1);
  }

  auto* page = new QGroupBox("Page Dimensions");
  auto* pageLayout = new QGridLayout(page);
  pageLayout->addWidget(new QLabel("X"), 0, 0);
  pageLayout->addWidget(OptionField(r.pageWidth, 2817, false), 0, 1);
  pageLayout->addWidget(new QLabel("Y"), 1, 0);
  pageLayout->addWidget(OptionField(r.pageHeight, 3289, false), 1, 1);
  pageLayout->addWidget(new QLabel("Inches"), 2, 1);

  auto* resolution = new QGroupBox("Printer Resolution");
  auto* resolutionLayout = new QGridLayout(resolution);
  resolutionLayout->addWidget(new QLabel("X"), 0, 0);
  resolutionLayout->addWidget(OptionField(r.resolutionX, 3285, false), 0, 1);
  resolutionLayout->addWidget(new QLabel("Y"), 1, 0);
  resolutionLayout->addWidget(OptionField(r.resolutionY, 3286, false), 1, 1);
  resolutionLayout->addWidget(new QLabel("Pixels per inch"), 2, 1);

  auto* orientation = new QGroupBox("Orientation");
  auto* orientationLayout = new QVBoxLayout(orientation);
  for (QRadioButton* b : {Radio("Portrait", 3288, r.orientation == 0),
                          Radio("Landscape", 3287, r.orientation == 1)}) {
    // Disabled like the other values that come from the print driver, as the note at the foot of
    // the page says.
    b->setEnabled(false);
    orientationLayout->addWidget(b);
  }

  queries_ = CheckBox("Enable All Printer Queries", 3006, r.printerQueries);
  auto* queriesNote = new QLabel(
      "When cleared, printing uses the page and printer values shown here without asking the "
      "print driver again.");
  queriesNote->setWordWrap(true);
  auto* queriesNote2 = new QLabel("Clear it when a printer answers its queries slowly.");
  queriesNote2->setWordWrap(true);
  auto* driverNote = new QLabel(
      "* The non-printable margins, page dimensions, and printer resolution and orientation are "
      "supplied by the print driver.");
  driverNote->setWordWrap(true);

  auto* grid = new QGridLayout;
  grid->addWidget(margins, 0, 0);
  grid->addWidget(noPrint, 0, 1);
  grid->addWidget(page, 1, 0);
  grid->addWidget(resolution, 1, 1);
  grid->addWidget(orientation, 2, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(scaleRow);
  layout->addLayout(grid);
  layout->addWidget(queries_);
  layout->addWidget(queriesNote);
  layout->addWidget(queriesNote2);
  layout->addWidget(driverNote);
  layout->addStretch();
}

// Non-printable margins, page size and printer resolution are not written, so the record passed in
// keeps its own. Pass the record the page was built from, not a blank one. Page margins are stored
// as typed, without a number check.
void CEditOptionsPrint::Read(OptionsRecord& r) const {
  r.printScale = IntegerOf(scale_).value_or(0);
  for (std::size_t i = 0; i < 4; ++i) r.pageMargins[i] = margins_[i]->text().toStdString();
  r.printerQueries = Bit(queries_);
  r.orientation = orientation_;
}

bool CEditOptionsPrint::Refused() {
  const std::optional<int> scale = IntegerOf(scale_);
  // The number check must come first, since the range test reads the value. Then 1 and 1000 are
  // accepted, while 0 and 1001 get the range prompt.
  if (!scale) return Refuse(scale_, kEnterInteger);
  if (*scale < 1 || *scale > 1000) return Refuse(scale_, kPrintScaleRange);
  return false;
}

COptionsSheet::COptionsSheet(const OptionsRecord& record, const std::string& helpFile,
                             QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Options");
  pages_ = new QTabWidget;
  display_ = new CEditOptionsDisplay(record);
  general_ = new CEditOptionsGeneral(record, helpFile);
  print_ = new CEditOptionsPrint(record);
  pages_->addTab(display_, "Display");
  pages_->addTab(general_, "General");
  pages_->addTab(print_, "Print");
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                  QDialogButtonBox::Apply);
  buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(buttons_);
}

// Closes the sheet once both checks pass. The page is made current before its check, so that a
// refused field is visible and can take the focus. After a refusal the user stays on that page,
// and later pages are not checked until the next OK.
void COptionsSheet::accept() {
  pages_->setCurrentWidget(general_);
  if (general_->Refused()) return;
  pages_->setCurrentWidget(print_);
  if (print_->Refused()) return;
  QDialog::accept();
}

void COptionsSheet::Read(OptionsRecord& record) const {
  display_->Read(record);
  general_->Read(record);
  print_->Read(record);
}

bool RunOptionsSheet(OptionsRecord& record, const std::string& helpFile, QWidget* parent) {
  COptionsSheet sheet(record, helpFile, parent);
  // Any other way of closing leaves the record as it was and reports false.
  if (sheet.exec() != QDialog::Accepted) return false;
  sheet.Read(record);
  return true;
}

}  // namespace skemora
