// The set-up pages of the tests panel: their controls, captions and notes, and the aids on
// them (the DC sweep's property list). The analyses fill the controls and read them back
// through TestsPanelControls.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/instrument_views/FrequencySweepFrame.h"
#include "zantrax/instrument_views/InputOld.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/instrument_views/TimeStepsFrame.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/testspanel/TestsFormNew.h"
#include "PanelSupport.h"

namespace zantrax {
namespace {

using testspanel::Scaled;

// A check box whose caption breaks at blanks into as many lines as its width needs; its text
// stays the caption as written.
class WrappingCheckBox final : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  // The height that holds the caption's lines at the box's width, at least `least`.
  int HeightFor(int least) {
    // The style works out the caption's room from this option, so the box must already have its
    // final width when this is called; a later change of width needs a new call.
    QStyleOptionButton option;
    initStyleOption(&option);
    // One more line than there are breaks, so an empty caption still counts as one line. With a
    // line spacing of 15, no display scaling and `least` at 20, one line gives max(20, 19) = 20
    // and two lines give max(20, 34) = 34.
    const int lines = static_cast<int>(Lines(option).count('\n')) + 1;
    return std::max(least, lines * fontMetrics().lineSpacing() + Scaled(4));
  }

 protected:
  // Every line of the caption takes the click.
  bool hitButton(const QPoint& at) const override { return rect().contains(at); }
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Just the copy handed to the style gets the line breaks; text() keeps the caption unbroken,
    // so the next paint wraps it afresh for whatever width the box then has.
    option.text = Lines(option);
    painter.drawControl(QStyle::CE_CheckBox, option);
  }

 private:
  // Greedy wrapping: words join the current line until the next one would pass the room beside the
  // check mark, and then start a new line. Runs of blanks shrink to one, and an empty caption
  // gives an empty string. HeightFor and paintEvent both break lines here, so the measured height
  // matches what is drawn.
  QString Lines(const QStyleOptionButton& option) const {
    const int room = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
    QStringList lines;
    QString line;
    for (const QString& word : option.text.split(' ', Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + ' ' + word;
      // The test for an empty line lets a word wider than the room stand alone on its line;
      // without it an empty line would be emitted ahead of that word.
      if (!line.isEmpty() && fontMetrics().horizontalAdvance(longer) > room) {
        lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    // The last line is still pending when the words run out.
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
  }
};

// Each page's title label.
struct PageTitle {
  // The page's registered name, looked up with Control(); the label itself is registered as this
  // name plus "Title", as in "TabSheetOpTitle".
  const char* page;
  const char* title;
};
constexpr PageTitle kTitles[] = {
    {"TabSheetOp", "Operating Point Setup"},
    {"TabSheetTransient", " Transient Setup"},
    {"TabSheetDCsweep", " DC Sweep Setup "},
    {"TabSheetDCsens", " DC Sensitivity "},
    {"TabSheetACsens", " AC Sensitivity Setup"},
    {"TabSheetTF", "Transfer Function Setup"},
    {"TabSheetACsweep", " AC Sweep Setup"},
    {"TabSheetDisto", " Distortion Test Setup "},
    {"TabSheetPoleZero", "Pole Zero Setup"},
    {"TabSheetNoise", " Noise Setup"},
    {"TabSheetShow", " Show Parameters Setup"},
    {"TabSheetShowMod", " Show Model Parameters"},
};

// The labels over the node-pair boxes and the other combo boxes of the pages.
struct BoxCaption {
  // The registered name of a combo box that must exist before BuildPageControls runs; a name that
  // is not found is passed over there.
  const char* box;
  const char* caption;
};
// BuildPageControls does more than caption these boxes: it also moves them, so adding a name here
// changes that box's position as well.
constexpr BoxCaption kBoxCaptions[] = {
    {"CBDCSensOutPos", "Output Node"}, {"CBDCSensOutRef", "Reference Node"},
    {"CBSensOutPos", "Output Node"},   {"CBSensOutRef", "Ref. Node"},
    {"CBTFoutPos", "Output Node"},     {"CBTFoutRef", "Reference Node"},
    {"CBNoiseOutPos", "Output Node"},  {"CBNoiseOutRef", "Reference Node"},
    {"ComboBoxPZInPos", "Input Positive"}, {"ComboBoxPZInRef", "Input Ref"},
    {"ComboBoxPZOutPos", "Output Pos"},    {"ComboBoxPZOutRef", "Output Ref"},
};

// The notes go into labels of fixed size that wrap but do not grow, so a longer text needs a
// larger height in its AddLabel call, and whatever lies below it must move down.
const char* const kOpNote =
    "Calculates the steady (quiescent) state.  You can either run the default Berkeley Spice "
    "operating point test or the more accurate Zantrax test.  By default, the values are "
    "displayed in a table.  Use the state display options in the View menu to display values "
    "directly in the schematic.";
const char* const kDCsweepNote =
    "Another way to do a DC sweep is to use the dc operating point test's sweep.  That gives "
    "you a bigger selection of sweep parameters.";
const char* const kDCsensNote =
    "This test reveals the sensitivity of the selected port to all device values and model "
    "parameters.  ";
const char* const kShowNote =
    "This test displays all of the top-level device parameters at the circuit's operating "
    "point.  It does not show the 'shared' model parameters.  For shared model parameters, use "
    ".SHOWMOD";
const char* const kShowModNote =
    "This test displays all of the model-level (or share-able) model parameters at the "
    "circuit's operating point.  It does not show the top-level device parameters.  For device "
    "parameters, use .SHOW";

const char* const kACNote =
    "This test reveals circuit behavior across a spread of input frequencies.  It requires an "
    "AC enabled source. ";
const char* const kACsensNote =
    "This test reveals the small-signal sensitivity of the output port to all device values and "
    "model parameters over a range of frequencies.";
// The help texts are shown by the "?" buttons, whose click handlers keep the bare pointer. A text
// used this way must live as long as its button, which string literals do.
const char* const kDistoHelp =
    "    The distortion analysis computes a quick steady-state harmonic and (optionally) "
    "intermodulation products for small input signal magnitudes.\n    Use the Distortion Meter "
    "instrument for more accurate results. ";
const char* const kNoiseHelp =
    "    This test analyzes device-generated noise over a range of frequencies.\n    The "
    "simulator calculates the noise contributions of each device (and each noise generator "
    "within each device) to the output port voltage.";
const char* const kTFHelp =
    "    The Transfer Function simulation calculates the small signal transfer function by "
    "linearizing the circuit around the operating point.\n    It generates the output "
    "impedance and gain seen across a the circuit from an input source to an output port. All "
    "you need to do is specify the output port and the input source.\n    The output port may "
    "be specified as either a pair of node numbers, or a device name.";
const char* const kPoleZeroHelp =
    "The pole-zero analysis computes the poles and/or zeros in the small-signal ac transfer "
    "function. The program first computes the dc operating point and then determines the "
    "linearized, small-signal models for all the nonlinear devices in the circuit. This "
    "circuit is then used to find the poles and zeros of the transfer function.\n    Two types "
    "of transfer functions are allowed: (output voltage)/(input voltage) and (output "
    "voltage)/(input current). The input and the output ports are each given by a pair of "
    "nodes.\n    The analysis supports resistors, capacitors, inductors, linear controlled "
    "sources, independent sources, diodes, BJTs, MOSFETs and JFETs; transmission lines are not "
    "supported.\n    The search for poles and zeros is numerical: in large circuits it may be "
    "slow, and it may miss some poles and zeros.";

}  // namespace

// Position and size are in unscaled units; Scaled() is applied here, so callers must not scale
// them first. A null name leaves the label unregistered, for captions nothing has to find again.
// The page becomes the label's parent and deletes it.
QLabel* TTestsFormNew::AddLabel(QWidget* page, const char* name, const char* text, int x, int y,
                                int width, int height) {
  auto* label = new QLabel(text, page);
  if (name) {
    label->setObjectName(name);
    m_controls[name] = label;
  }
  label->setGeometry(Scaled(x), Scaled(y), Scaled(width), Scaled(height));
  // The height decides the layout: up to 20 is a one-line caption, and above that a note that
  // wraps and starts at the top left instead of being centred vertically.
  if (height > 20) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

// Fills pages that already exist under their names. Run it before any method that reads or sets
// these controls, since they are found through m_controls by name. The order inside matters too:
// handlers are connected, and first states set, after the controls they touch have been
// registered.
void TTestsFormNew::BuildPageControls() {
  for (const PageTitle& t : kTitles) {
    QWidget* page = Control(t.page);
    const std::string name = std::string(t.page) + "Title";
    AddLabel(page, name.c_str(), t.title, 4, 2, 200, 16);
  }
  auto page = [this](const char* name) { return Control(name); };
  // Makes, places and registers a check box, and returns it so that the caller can set its state
  // or connect it.
  auto check = [this](QWidget* parent, const char* name, const char* text, int x, int y,
                      int width = 200) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(Scaled(x), Scaled(y), Scaled(width), Scaled(20));
    m_controls[name] = box;
    return box;
  };
  auto combo = [this](QWidget* parent, const char* name, int x, int y, int width = 100) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(Scaled(x), Scaled(y), Scaled(width), Scaled(22));
    m_controls[name] = box;
    return box;
  };
  // One row of a page: an unregistered caption on the left and the numeric entry at 78. The
  // caption sits 2 lower than the entry so that the two texts line up better. `value` is the
  // starting value, later replaced through SetValue.
  auto entry = [this](QWidget* parent, const char* name, const char* caption, double value,
                      int y) {
    AddLabel(parent, nullptr, caption, 4, y + 2, 72, 18);
    auto* frame = new TFrameInputOld(parent);
    frame->setObjectName(name);
    frame->setGeometry(Scaled(78), Scaled(y), Scaled(136), Scaled(24));
    frame->SetValue(value);
    m_controls[name] = frame;
    return frame;
  };

  // Operating point.
  check(page("TabSheetOp"), "CheckBoxBerkeley", "Berkeley Spice .op", 4, 22)->setChecked(true);
  AddLabel(page("TabSheetOp"), "Label38", kOpNote, 4, 46, 210, 120);

  // Transient: the four times, then the two options.
  QWidget* tran = page("TabSheetTransient");
  // Also kept as a member because Value, SetValue and Accept reach the four times through this
  // frame and not through the single entries.
  FrameTimeStepsTransient = new TFrameTimeSteps(tran);
  FrameTimeStepsTransient->setObjectName("FrameTimeStepsTransient");
  m_controls["FrameTimeStepsTransient"] = FrameTimeStepsTransient;
  FrameTimeStepsTransient->Label41->setText("Linearize Step");
  // The frame's rows narrowed to the page.
  int y = 2;
  // Matched by index with `helps` below, so both arrays must keep the same order: start, stop,
  // linearize step, step ceiling.
  const std::pair<QLabel*, TFrameInputOld*> rows[] = {
      {FrameTimeStepsTransient->Label39, FrameTimeStepsTransient->TFrameInputOldStartTime},
      {FrameTimeStepsTransient->Label40, FrameTimeStepsTransient->FrameInputOldStopTime},
      {FrameTimeStepsTransient->Label41, FrameTimeStepsTransient->FrameInputOldLinTime},
      {FrameTimeStepsTransient->Label42, FrameTimeStepsTransient->FrameInputOldStepCeiling}};
  QToolButton* const helps[] = {
      FrameTimeStepsTransient->LMDSpdBtnStart, FrameTimeStepsTransient->LMDSpeedButton43,
      FrameTimeStepsTransient->LMDSpeedButton44, FrameTimeStepsTransient->LMDSpeedButton45};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    rows[i].first->setGeometry(Scaled(2), Scaled(y), Scaled(72), Scaled(22));
    rows[i].second->setGeometry(Scaled(76), Scaled(y), Scaled(112), Scaled(24));
    helps[i]->setGeometry(Scaled(190), Scaled(y + 2), Scaled(20),
                                                    Scaled(20));
    // Each entry is registered under the object name it already has, so Control() finds it like
    // the entries made directly on a page.
    m_controls[rows[i].second->objectName().toStdString()] = rows[i].second;
    // Four rows take y from 2 to 106. The frame below is then 108 high from 20, ending at 128, and
    // the "Test Options" caption starts just under it at 24 + 106 = 130.
    y += 26;
  }
  FrameTimeStepsTransient->setGeometry(0, Scaled(20), Scaled(214), Scaled(y + 2));
  AddLabel(tran, nullptr, "Test Options", 4, 24 + y, 200, 16);
  check(tran, "LMDCheckBoxUIC", "Use Initial Conditions", 4, 40 + y);
  check(tran, "LMDCheckBoxLinearize", "Linearize Results", 4, 60 + y);

  // DC sweep.
  QWidget* dc = page("TabSheetDCsweep");
  AddLabel(dc, nullptr, "Source", 4, 20, 100, 16);
  AddLabel(dc, nullptr, "Property", 110, 20, 100, 16);
  QComboBox* source = combo(dc, "LMDComboBoxSource", 4, 36);
  combo(dc, "LMDComboBoxProperty", 110, 36);
  // QComboBox emits activated when the user picks an item, not when code changes the index or the
  // items. Code that sets the source therefore has to call LMDComboBoxSourceChange itself to get
  // matching properties.
  connect(source, &QComboBox::activated, this, [this] { LMDComboBoxSourceChange(); });
  entry(dc, "FrameInputOldDCstart", "Start Value", 1, 62);
  entry(dc, "FrameInputOldDCstop", "End Value", 10, 88);
  entry(dc, "FrameInputOldDCstep", "Step Value", 1, 114);
  AddLabel(dc, nullptr, kDCsweepNote, 4, 142, 210, 60);

  // DC sensitivity and transfer function: captions over their node boxes.
  for (const BoxCaption& c : kBoxCaptions) {
    QWidget* box = Control(c.box);
    // The table is shared by several pages, and a box that is not registered is skipped without a
    // caption.
    if (!box) continue;
    // Each pair a row under its captions; the transfer function's below its input source.
    const int row = (box->y() - Scaled(26)) / Scaled(26);
    // A prefix test: rfind with position 0 can match at the very start of the name and nowhere
    // else.
    const bool tf = std::string_view(c.box).rfind("CBTF", 0) == 0;
    // The row comes from the box's old place at a pitch of 26: unscaled, y = 26 gives row 0 and y
    // = 52 gives row 1. These become 36 and 76, or 76 and 116 on the transfer function page, where
    // the input source takes the first row. The x stays, so the two boxes of a pair remain side by
    // side.
    box->move(box->x(), Scaled((tf ? 76 : 36) + 40 * row));
    auto* label = new QLabel(c.caption, box->parentWidget());
    // Measured from the box after its move, so the caption sits directly on top of it; placing the
    // label before the move would leave it at the old row.
    label->setGeometry(box->x(), box->y() - Scaled(16), box->width(), Scaled(16));
  }
  AddLabel(page("TabSheetDCsens"), nullptr, kDCsensNote, 4, 70, 210, 60);
  QWidget* tf = page("TabSheetTF");
  AddLabel(tf, nullptr, "Input Source", 4, 20, 100, 16);
  combo(tf, "CBTFsrc", 4, 36);

  // Each "?" shows its help beside itself.
  auto help = [this](QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* b = new QPushButton("?", parent);
    b->setObjectName(name);
    b->setGeometry(Scaled(x), Scaled(y), Scaled(20), Scaled(20));
    m_controls[name] = b;
    // The button is the connection's sender, so the captured `b` is valid whenever the handler
    // runs. The hint is placed by that button.
    connect(b, &QPushButton::clicked, this,
            [b, text] { ShowControlHint(QString::fromUtf8(text), b); });
    return b;
  };
  help(tf, "LMDSpeedButtonAboutTF", kTFHelp, 110, 36);
  // A radio group of the pages, its items by index.
  auto radios = [this](QWidget* parent, const char* name, const char* title,
                       std::initializer_list<const char*> items, int y) {
    // The group's ids run from 0 in the order of `items`, and other methods compare against those
    // numbers, so reordering a list changes what they mean. No button starts checked; a caller
    // that needs a default checks one itself.
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(Scaled(4), Scaled(0), Scaled(4), Scaled(0));
    column->setSpacing(0);
    auto* buttons = new QButtonGroup(group);
    int id = 0;
    for (const char* item : items) {
      auto* radio = new QRadioButton(item, group);
      column->addWidget(radio);
      buttons->addButton(radio, id++);
    }
    // The height follows the number of items: 18 for the title and 17 for each button, so 2 items
    // give 52, 3 give 69 and 5 give 103. Callers choose the y of whatever comes below from this.
    group->setGeometry(Scaled(4), Scaled(y), Scaled(200), Scaled(18 + 17 * id));
    m_controls[name] = group;
    return group;
  };

  // Pole-zero: the four nodes, the output choice and the transfer-function type.
  QWidget* pz = page("TabSheetPoleZero");
  // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut. Three
  // items from 114 end at 183, clear of the next group at 190.
  radios(pz, "RadioGroupPZOutput", "Output", {"Poles Only", "Zeros Only", "Pole && Zero"}, 114);
  radios(pz, "RadioGroupPZtype", "Transfer Function Type",
         {"(output voltage)/(input voltage) ", "(output voltage)/(input current) "}, 190);
  help(pz, "ButtonHelpTF", kPoleZeroHelp, 194, 0);

  // Noise: the source below the output nodes, the summary box.
  QWidget* noise = page("TabSheetNoise");
  AddLabel(noise, nullptr, "Noise Source", 4, 62, 100, 16);
  combo(noise, "CBNoiseSrc", 4, 78);
  auto* sum = new WrappingCheckBox("Include Noise Generator Contributions", noise);
  sum->setObjectName("LMDCheckBoxPtsPerSum");
  sum->setGeometry(Scaled(4), Scaled(104), Scaled(210), Scaled(20));
  // The width had to be set first, since the line count depends on it. The final height also moves
  // the sweep frame on this page: its top is at least 4 below this box, so it is read after this
  // resize.
  sum->resize(sum->width(), sum->HeightFor(Scaled(20)));
  m_controls["LMDCheckBoxPtsPerSum"] = sum;
  help(noise, "LMDSpeedButtonAboutNoise", kNoiseHelp, 194, 0);

  // Distortion: the second frequency as a ratio of the first.
  QWidget* disto = page("TabSheetDisto");
  QCheckBox* useRatio = check(disto, "CheckBoxF2overF1", "Use F2 / F1", 4, 22, 100);
  AddLabel(disto, "LabelF2overF1", "F2 / F1 Ratio", 4, 46, 80, 18);
  auto* ratio = new QLineEdit(disto);
  ratio->setObjectName("EditF2overF1");
  ratio->setGeometry(Scaled(86), Scaled(44), Scaled(80), Scaled(22));
  m_controls["EditF2overF1"] = ratio;
  connect(useRatio, &QCheckBox::toggled, this, [this] { CheckBoxF2overF1Change(); });
  // Brings the ratio's entry and label into line with the box, which starts unchecked, so both
  // begin disabled. It must follow the registration of both, because the handler uses them without
  // testing the lookup.
  CheckBoxF2overF1Change();
  help(disto, "LMDSpeedButtonAboutDisto", kDistoHelp, 194, 0);

  // The frequency sweeps of the four AC pages.
  auto sweep = [this](QWidget* parent, const char* name, int y) {
    // The frame is moved and not resized: it keeps its own size, so each page must leave room for
    // it.
    auto* frame = new TFrameFrequencySweep(parent);
    frame->setObjectName(name);
    frame->move(Scaled(4), Scaled(y));
    m_controls[name] = frame;
    return frame;
  };
  QWidget* ac = page("TabSheetACsweep");
  FrameFrequencySweepAC = sweep(ac, "FrameFrequencySweepAC", 20);
  // Reaches the frame's own callback member and not a Qt signal; assigning it again replaces the
  // former handler.
  FrameFrequencySweepAC->onStepByChange = [this] {
    FrameFrequencySweepACComboBoxStepIntervalChange();
  };
  auto* wide = [&] {
    auto* b = new QPushButton("Set a 20Hz-20kHz range", ac);
    b->setObjectName("LMDSpeedButton20to20k");
    b->setGeometry(Scaled(4), Scaled(122), Scaled(160), Scaled(22));
    m_controls["LMDSpeedButton20to20k"] = b;
    connect(b, &QPushButton::clicked, this, [this] { LMDSpeedButton20to20kClick(); });
    auto* m = new QPushButton("Set a 1Hz-1MHz range", ac);
    m->setObjectName("LMDSpeedButton1to1Meg");
    m->setGeometry(Scaled(4), Scaled(146), Scaled(160), Scaled(22));
    m_controls["LMDSpeedButton1to1Meg"] = m;
    connect(m, &QPushButton::clicked, this, [this] { LMDSpeedButton1to1MegClick(); });
    return m;
  }();
  (void)wide;
  check(ac, "CheckBoxPhaseRight", "Phase uses right axis", 4, 172);
  AddLabel(ac, nullptr, kACNote, 4, 194, 210, 50);
  sweep(page("TabSheetACsens"), "FrameFrequencySweepACsens", 64);
  AddLabel(page("TabSheetACsens"), nullptr, kACsensNote, 4, 164, 210, 60);
  // Below the summary box however many lines its caption takes.
  sweep(noise, "FrameFrequencySweepNoise", 126)
      ->move(Scaled(4), std::max(Scaled(126), sum->geometry().bottom() + Scaled(4)));
  sweep(disto, "FrameFrequencySweepDisto", 72);

  // The network analyzer's three inner pages: the ports, the sweep and the output.
  auto* inner = new QTabWidget(Control("TabSheetNA"));
  inner->setObjectName("PageControlNA");
  inner->setGeometry(0, 0, Scaled(214), Scaled(226));
  m_controls["PageControlNA"] = inner;
  // Made without a parent; addTab hands each page to the tab widget, which then owns it.
  auto* connections = new QWidget;
  auto* sweepPage = new QWidget;
  auto* output = new QWidget;
  inner->addTab(connections, "Connections");
  inner->addTab(sweepPage, "Sweep");
  inner->addTab(output, "Output");
  auto hinted = [this](QWidget* parent, const char* name, const char* hint, int x, int y,
                       int width) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(Scaled(x), Scaled(y), Scaled(width), Scaled(22));
    box->setToolTip(hint);
    m_controls[name] = box;
    return box;
  };
  const char* const nodeHint = "Select node from drop-down list";
  const char* const partHint = "Select part from drop-down list";

  // Port 1 on the left, port 2 on the right.
  for (int port = 1; port <= 2; ++port) {
    // The two ports use the same layout in two columns, the second 106 further right. The port's
    // digit ends each control's name, and UpdateNetworkPortControls relies on those names.
    const int x = port == 1 ? 2 : 108;
    const std::string n = std::to_string(port);
    if (port == 1) {
      AddLabel(connections, nullptr, " Port 1 ", x, 2, 100, 16);
    } else {
      // Port 1 has a plain caption because it is always in use, while port 2's heading is the
      // switch that enables its controls.
      auto* use2 = new QCheckBox("Port 2", connections);
      use2->setObjectName("CheckBoxNAUsePort2");
      use2->setGeometry(Scaled(x), Scaled(0), Scaled(100), Scaled(20));
      m_controls["CheckBoxNAUsePort2"] = use2;
      connect(use2, &QCheckBox::toggled, this, [this] { UpdateNetworkPortControls(); });
    }
    const std::string group = "LMDRadioNASource" + n;
    QGroupBox* source = radios(connections, group.c_str(), "", {"Nodes", "Part"}, 20);
    // radios() makes the group 200 wide, which would cover the other port's column; it is narrowed
    // to 100 here, and the height of 52 is the one two items give.
    source->setGeometry(Scaled(x), Scaled(20), Scaled(100), Scaled(52));
    // Checked before the connection below, so the default does not run UpdateNetworkPortControls
    // while port 2's controls are still unbuilt. The call near the end of this method sets the
    // first state for both ports.
    source->findChild<QButtonGroup*>()->button(0)->setChecked(true);
    // A change of choice emits idToggled twice, once for the button going off and once for the one
    // coming on; acting on the latter alone updates the controls once, with the new choice in
    // place.
    connect(source->findChild<QButtonGroup*>(), &QButtonGroup::idToggled, this,
            [this](int, bool on) {
              if (on) UpdateNetworkPortControls();
            });
    AddLabel(connections, nullptr, "  +  ", x, 78, 20, 16);
    hinted(connections, ("ComboBoxNAPos" + n).c_str(), nodeHint, x + 22, 76, 78);
    AddLabel(connections, nullptr, "  \u2013  ", x, 102, 20, 16);
    hinted(connections, ("ComboBoxNARef" + n).c_str(), nodeHint, x + 22, 100, 78);
    hinted(connections, ("ComboBoxNASource" + n).c_str(), partHint, x, 126, 100);
  }
  AddLabel(connections, nullptr, "Z0", 4, 158, 24, 18);
  auto* z0 = new QLineEdit("50", connections);
  z0->setObjectName("EditZ0");
  z0->setGeometry(Scaled(30), Scaled(156), Scaled(70), Scaled(22));
  m_controls["EditZ0"] = z0;
  AddLabel(connections, nullptr, "Ohms", 104, 158, 40, 18);

  // The sweep: one analysis mode, the frequencies, and its hint.
  AddLabel(sweepPage, nullptr, "Analysis Mode", 4, 2, 100, 16);
  QComboBox* mode = hinted(sweepPage, "ComboBoxNAMode", "", 4, 18, 140);
  mode->addItem("Small Signal");
  mode->setCurrentIndex(0);
  auto* modeHelp = new QPushButton("?", sweepPage);
  modeHelp->setObjectName("LMDSpeedButtonHelpNAMode");
  modeHelp->setGeometry(Scaled(150), Scaled(18), Scaled(20), Scaled(20));
  modeHelp->setToolTip("Press for quick help");
  m_controls["LMDSpeedButtonHelpNAMode"] = modeHelp;
  TFrameFrequencySweep* frame = sweep(sweepPage, "FrameFrequencySweepNA", 46);
  frame->onStepByChange = [this] { ShowNetworkStepLabel(); };
  // The callback runs on later changes, so the label needs this first call; it finds the frame by
  // name, which sweep() has registered by now.
  ShowNetworkStepLabel();

  // The output: the graph, its parameter set and its units.
  QGroupBox* graph = radios(output, "RadioGroupNAGraphType", "Graph Type",
                            {"Cartesian (Amplitude)", "Cartesian (Phase)",
                             "Cartesian (Amp / Phase)", "Smith", "Polar"},
                            2);
  // Checked ahead of the connection, so the handler does not run before the parameter set and the
  // two check boxes exist. Nothing is lost, since for type 0 it would leave all of them enabled,
  // as they start.
  graph->findChild<QButtonGroup*>()->button(0)->setChecked(true);
  connect(graph->findChild<QButtonGroup*>(), &QButtonGroup::idToggled, this,
          [this](int, bool on) {
            if (on) RadioGroupNAGraphTypeClick();
          });
  QGroupBox* set = radios(output, "RadioGroupNAParameterSet", "Parameter Set",
                          {"Z", "Y", "H", "S"}, 108);
  // Half the usual width, leaving the space from 110 rightwards for the Decibels and Degrees boxes
  // beside it.
  set->setGeometry(set->x(), set->y(), Scaled(100), set->height());
  set->findChild<QButtonGroup*>()->button(0)->setChecked(true);
  for (const auto& [name, caption, y] :
       {std::tuple{"CheckBoxDb", "Decibels", 116}, std::tuple{"CheckBoxDegrees", "Degrees", 138}}) {
    auto* box = new QCheckBox(caption, output);
    box->setObjectName(name);
    box->setGeometry(Scaled(110), Scaled(y), Scaled(100), Scaled(20));
    box->setChecked(true);
    m_controls[name] = box;
  }
  // Sets the first state once both ports are complete: port 1 offers its node boxes, and port 2's
  // controls are all disabled until its box is checked.
  UpdateNetworkPortControls();

  AddLabel(page("TabSheetShow"), nullptr, kShowNote, 4, 22, 210, 100);
  AddLabel(page("TabSheetShowMod"), nullptr, kShowModNote, 4, 22, 210, 100);
}

// The frame names its count "Steps Per Interval" on this page; a linear sweep its step size.
void TTestsFormNew::ShowNetworkStepLabel() {
  auto* frame = dynamic_cast<TFrameFrequencySweep*>(Control("FrameFrequencySweepNA"));
  // For a linear sweep the frame's own label is left as it is.
  if (frame && frame->m_stepBy != "Linear") frame->LabelStep->setText("Steps Per Interval");
}

// Each port offers either its two node boxes or its part box, never both. Port 2 needs its check
// box on as well: with it off, all its controls are disabled, though the choice of Nodes or Part
// is kept for when it returns. Any radio index other than 1 counts as Nodes.
void TTestsFormNew::UpdateNetworkPortControls() {
  const bool part1 = ItemIndex("LMDRadioNASource1") == 1;
  SetEnabled("ComboBoxNAPos1", !part1);
  SetEnabled("ComboBoxNARef1", !part1);
  SetEnabled("ComboBoxNASource1", part1);
  const bool use2 = Checked("CheckBoxNAUsePort2");
  const bool part2 = ItemIndex("LMDRadioNASource2") == 1;
  SetEnabled("LMDRadioNASource2", use2);
  SetEnabled("ComboBoxNAPos2", use2 && !part2);
  SetEnabled("ComboBoxNARef2", use2 && !part2);
  SetEnabled("ComboBoxNASource2", use2 && part2);
}

void TTestsFormNew::RadioGroupNAGraphTypeClick() {
  const int type = ItemIndex("RadioGroupNAGraphType");
  // Types 0 to 2 are the Cartesian graphs, 3 is Smith and 4 is Polar, by their order in the radio
  // group. Decibels and degrees apply to the first three, and an index below 0, with nothing
  // chosen, counts as none of them.
  const bool cartesian = type >= 0 && type <= 2;
  SetEnabled("CheckBoxDb", cartesian);
  SetEnabled("CheckBoxDegrees", cartesian);
  // A Smith chart fixes the parameter set to S, item 3, and locks it. Leaving Smith unlocks the
  // group but does not bring back the former choice: Z, then Smith, then Polar ends with S chosen.
  if (type == 3) SetItemIndex("RadioGroupNAParameterSet", 3);
  SetEnabled("RadioGroupNAParameterSet", type != 3);
}

// Node "0" is left out, being ground in SPICE. The names come in the order of the project's map,
// and without a project the list is empty.
std::vector<std::string> TTestsFormNew::Nodes() const {
  std::vector<std::string> names;
  if (m_project)
    for (const auto& [key, ref] : m_project->m_netRefs)
      if (ref.m_name != "0") names.push_back(std::string(ref.m_name));
  return names;
}

// The property list of the part chosen as the DC sweep's source, by the part's type as the
// project's first schematic's control gives it; the source list stays as it is.
void TTestsFormNew::LMDComboBoxSourceChange() {
  auto* property = static_cast<QComboBox*>(Control("LMDComboBoxProperty"));
  // Cleared ahead of the checks, so that with no project, schematic or control the list ends up
  // empty and does not keep the properties of a part chosen earlier.
  property->clear();
  SchematicForm* schematic = m_project ? m_project->GetSchematicForm(0) : nullptr;
  if (!schematic || !schematic->m_ctl) return;
  const std::string part = Text("LMDComboBoxSource");
  // The type number alone selects the properties, so two parts of the same type offer the same
  // list.
  const int type = schematic->m_ctl.GetPartType(part);
  for (const std::string& p : CDCsweep::SweptProperties(type))
    property->addItem(QString::fromStdString(p));
  if (property->count() > 0) property->setCurrentIndex(0);
}

void TTestsFormNew::LMDSpeedButton20to20kClick() {
  // Sets the two ends of the range; the sweep type and its step or count stay as the user left
  // them.
  FrameFrequencySweepAC->SetStartFrequency(20);
  FrameFrequencySweepAC->SetStopFrequency(20000);
}

void TTestsFormNew::LMDSpeedButton1to1MegClick() {
  FrameFrequencySweepAC->SetStartFrequency(1);
  FrameFrequencySweepAC->SetStopFrequency(1000000);
}

// The frame has shown the entry of its new type; nothing more is asked of the page.
void TTestsFormNew::FrameFrequencySweepACComboBoxStepIntervalChange() {}

// A name that is not a frequency sweep frame is ignored without notice.
void TTestsFormNew::SetFrequencySweep(std::string_view frame, const FrequencySweep& sweep) {
  auto* f = dynamic_cast<TFrameFrequencySweep*>(Control(frame));
  if (!f) return;
  f->SetStartFrequency(sweep.start);
  f->SetStopFrequency(sweep.stop);
  f->SetSweepType(QString::fromStdString(sweep.type));
  f->SetStepSize(sweep.stepSize);
  // The count is cut to a whole number, so 10.9 becomes 10.
  f->SetStepsPerInterval(static_cast<int>(sweep.steps));
  // Called after the type and both step values are set, so that the frame refreshes for the new
  // type with its new numbers.
  f->ComboBoxStepIntervalChange();
  // The network page's wording is put back after the frame's refresh.
  if (frame == "FrameFrequencySweepNA") ShowNetworkStepLabel();
}

TestsPanelControls::FrequencySweep TTestsFormNew::TakeFrequencySweep(std::string_view frame) {
  auto* f = dynamic_cast<TFrameFrequencySweep*>(Control(frame));
  if (!f) return {};
  // Commits what has been typed before the fields are read; without this an entry still being
  // edited could give its former value.
  f->CommitEntries();
  // Filled by position, so this order must match the members of FrequencySweep: start, stop, step
  // size, steps, type. An unknown frame gives a default-made sweep instead.
  return {f->m_startFrequency, f->m_stopFrequency, f->m_stepSize, f->m_stepsPerInterval,
          f->m_stepBy.toStdString()};
}

// The entry and its label are enabled together. Both must be registered before the first call, as
// the lookups are used directly.
void TTestsFormNew::CheckBoxF2overF1Change() {
  const bool on = Checked("CheckBoxF2overF1");
  Control("EditF2overF1")->setEnabled(on);
  Control("LabelF2overF1")->setEnabled(on);
}

void TTestsFormNew::SetEnabled(std::string_view control, bool enabled) {
  if (QWidget* w = Control(control)) w->setEnabled(enabled);
}

// An unknown name, or a control that is not a combo box, gives the same empty list as an empty
// box.
std::vector<std::string> TTestsFormNew::Items(std::string_view control) const {
  std::vector<std::string> items;
  if (auto* combo = qobject_cast<QComboBox*>(Control(control)))
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  return items;
}

void TTestsFormNew::SetItems(std::string_view control, const std::vector<std::string>& items) {
  auto* combo = qobject_cast<QComboBox*>(Control(control));
  if (!combo) return;
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  // Qt selects the first item added to an empty box, so the selection is dropped here: after
  // SetItems nothing is chosen, and the caller has to pick an item if it wants one.
  combo->setCurrentIndex(-1);
}

double TTestsFormNew::Value(std::string_view control) const {
  // The four transient times are tested first because their values are held by the time steps
  // frame. Their entries are registered too, so without these tests the lookup at the end would
  // take them.
  TFrameTimeSteps* steps = FrameTimeStepsTransient;
  if (control == "TFrameInputOldStartTime") return steps->m_startTime;
  if (control == "FrameInputOldStopTime") return steps->m_stopTime;
  if (control == "FrameInputOldStepCeiling") return steps->m_stepCeiling;
  if (control == "FrameInputOldLinTime") return steps->m_linearizeStep;
  if (auto* frame = dynamic_cast<TFrameInputOld*>(Control(control))) return frame->Value();
  // An unknown control reads as 0.0, which a caller cannot tell from an entered zero.
  return 0.0;
}

// The counterpart of Value, with the same four names sent to the time steps frame, so that a value
// set here is the one Value reads back. Other names go to their own entry, and an unknown one is
// ignored.
void TTestsFormNew::SetValue(std::string_view control, double value) {
  TFrameTimeSteps* steps = FrameTimeStepsTransient;
  if (control == "TFrameInputOldStartTime") {
    steps->SetStartTime(value);
  } else if (control == "FrameInputOldStopTime") {
    steps->SetStopTime(value);
  } else if (control == "FrameInputOldStepCeiling") {
    steps->SetStepCeiling(value);
  } else if (control == "FrameInputOldLinTime") {
    steps->SetLinearizeStep(value);
  } else if (auto* frame = dynamic_cast<TFrameInputOld*>(Control(control))) {
    frame->SetValue(value);
  }
}

void TTestsFormNew::Accept(std::string_view control) {
  // The frame's name commits all four transient times in one call; any other name accepts the
  // single entry it belongs to.
  if (control == "FrameTimeStepsTransient") {
    FrameTimeStepsTransient->CommitEntries();
  } else if (auto* frame = dynamic_cast<TFrameInputOld*>(Control(control))) {
    frame->AcceptEntry();
  }
}

// Two passes: first the parts in the order the schematics list them, then those still missing, in
// map order. With a map of C1, R1, V1 and a schematic listing V1, R1, the result is V1, R1, C1.
// Each part in the map appears exactly once.
std::vector<TestsPanelControls::Part> TTestsFormNew::Parts() const {
  std::vector<Part> parts;
  if (!m_project) return parts;
  // The parts in their circuits' order: each schematic's parts as its control lists them; the
  // project's map is sorted by name.
  std::vector<const CPartRef*> listed;
  for (CCktDoc* doc : m_project->m_schematics) {
    SchematicControl* ctl = doc ? doc->Ctl() : nullptr;
    // A document without a working control is passed over; its parts are not lost, since the
    // second pass adds them.
    if (!ctl || !*ctl) continue;
    // The circuit is selected before its control is asked for the count and the names.
    doc->SelectCircuit();
    const int count = ctl->GetPartsListCount();
    for (int i = 0; i < count; ++i) {
      const std::string name(ctl->GetPartRefname(static_cast<std::int16_t>(i)));
      // The map's keys are lower case and carry the document's suffix: a part "R1" in a document
      // with the suffix "_A" is looked up as "r1_a".
      const auto it = m_project->m_partRefs.find(platform::AsciiLower(name + doc->m_nameSuffix));
      // Skips a name the project does not know, and a part already taken, as when two schematics
      // lead to the same key.
      if (it == m_project->m_partRefs.end() ||
          std::find(listed.begin(), listed.end(), &it->second) != listed.end())
        continue;
      // The entry's address serves as its identity in both passes, which holds because the map is
      // not changed in between. The name and type returned come from the project's entry, not from
      // the control.
      listed.push_back(&it->second);
      parts.push_back({std::string(it->second.m_refName), it->second.m_type});
    }
  }
  // Any the controls did not list, after them.
  for (const auto& [key, ref] : m_project->m_partRefs)
    if (std::find(listed.begin(), listed.end(), &ref) == listed.end())
      parts.push_back({std::string(ref.m_refName), ref.m_type});
  return parts;
}

bool TTestsFormNew::Shows(const CSimulation& analysis) const {
  // Compares addresses, so an equal but separate analysis does not count; without a project the
  // answer is false.
  return m_project && m_project->m_currentAnalysis == &analysis;
}

}  // namespace zantrax
