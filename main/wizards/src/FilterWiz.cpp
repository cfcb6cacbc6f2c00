/*
 * Runs the filter wizard page, from the buttons and the list of filter types to a schematic with
 * its values filled in. A button click goes through UpdateButtons, which corrects impossible
 * combinations and stores the flags in the global FilterChoice, and then UpdateFilterType, which
 * derives the type code and the matching list entry. Picking a list entry works the other way and
 * sets the buttons from its text. Create repeats both updates before BuildCircuit computes the
 * values, opens the template and writes the parts, so the circuit follows the buttons as they
 * stand at that moment.
 */
#include "zantrax/wizards/FilterWiz.h"

#include <QButtonGroup>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "platform/Messages.h"
#include "zantrax/instrument_views/Inputvoltage1.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/wizards/WizardTemplates.h"

namespace zantrax {

// Shared by the whole page: UpdateButtons writes the flags, UpdateFilterType and the list handler
// write TypeCode, and BuildCircuit writes R or C. As a global it outlives a page, but a new page
// overwrites the flags when it is built.
TFilterChoice FilterChoice;

// UpdateFilterType looks its generated description up here by exact text, so wording, spacing and
// word order must agree with what it builds. The list handler also searches these texts for
// keywords. Positions are not type codes in general: the first twelve agree counting from 1, but
// entries 13 and 14, unbuffered and buffered, both belong to code 13.
const char* const kFilterItems[kFilterItemCount] = {
    "Low-pass passive 1st-order RC filter",
    "Low-pass passive 1st-order LCR filter",
    "High-pass passive 1st-order RC filter",
    "High-pass passive 1st-order LCR filter",
    "Low-pass passive 2nd-order RC filter",
    "Low-pass passive 2nd-order LCR filter",
    "High-pass passive 2nd-order RC filter",
    "High-pass passive 2nd-order LCR filter",
    "Low-pass passive 3rd-order LCR filter",
    "High-pass passive 3rd-order LCR filter",
    "Low-pass passive 4th-order LCR filter",
    "High-pass passive 4th-order LCR filter",
    "Low-pass active 1st-order Op-Amp filter",
    "Low-pass active 1st-order Op-Amp buffered filter",
    "Low-pass active-inverting 1st-order Op-Amp filter",
    "Low-pass active-inverting 1st-order Op-Amp buffered filter",
    "High-pass active 1st-order Op-Amp filter",
    "High-pass active 1st-order Op-Amp buffered filter",
    "High-pass active-inverting 1st-order Op-Amp filter",
    "High-pass active-inverting 1st-order Op-Amp",
    "Low-pass active 2nd-order Op-Amp filter",
    "Low-pass active 2nd-order Op-Amp buffered filter",
    "Low-pass active 2nd-order equal-valued capacitors Op-Amp filter",
    "Low-pass active 2nd-order equal-valued capacitors Op-Amp buffered filter",
    "Low-pass active-inverting 2nd-order Op-Amp filter",
    "Low-pass active-inverting 2nd-order Op-Amp buffered filter",
    "High-pass active 2nd-order Op-Amp filter",
    "High-pass active 2nd-order Op-Amp buffered filter",
    "High-pass active 2nd-order equal-valued resistors Op-Amp filter",
    "High-pass active 2nd-order equal-valued resistors Op-Amp buffered filter",
    "High-pass active-inverting 2nd-order Op-Amp filter",
    "High-pass active-inverting 2nd-order Op-Amp buffered filter",
    "Low-pass active 3rd-order Op-Amp filter",
    "Low-pass active 3rd-order Op-Amp buffered filter",
    "Low-pass active 3rd-order two-section Op-Amp filter",
    "Low-pass active 3rd-order two-section Op-Amp buffered filter",
    "Low-pass active 3rd-order two-section equal-valued capacitors Op-Amp filter",
    "Low-pass active 3rd-order two-section equal-valued capacitors Op-Amp buffered filter",
    "Low-pass active-inverting 3rd-order two-section Op-Amp filter",
    "Low-pass active-inverting 3rd-order two-section Op-Amp buffered filter",
    "High-pass active 3rd-order Op-Amp filter",
    "High-pass active 3rd-order Op-Amp buffered filter",
    "High-pass active 3rd-order two-section Op-Amp filter",
    "High-pass active 3rd-order two-section Op-Amp buffered filter",
    "High-pass active 3rd-order two-section equal-valued resistors Op-Amp filter",
    "High-pass active 3rd-order two-section equal-valued resistors Op-Amp buffered filter",
    "High-pass active-inverting 3rd-order two-section Op-Amp filter",
    "High-pass active-inverting 3rd-order two-section Op-Amp buffered filter",
    "Low-pass active 4th-order two-section Op-Amp filter",
    "Low-pass active 4th-order two-section Op-Amp buffered filter",
    "Low-pass active 4th-order two-section equal-valued capacitors Op-Amp filter",
    "Low-pass active 4th-order two-section equal-valued capacitors Op-Amp buffered filter",
    "High-pass active 4th-order two-section Op-Amp filter",
    "High-pass active 4th-order two-section Op-Amp buffered filter",
    "High-pass active 4th-order two-section equal-valued resistors Op-Amp filter",
    "High-pass active 4th-order two-section equal-valued resistors Op-Amp buffered filter",
    "Low-pass active-inverting 4th-order two-section Op-Amp filter",
    "Low-pass active-inverting 4th-order two-section Op-Amp buffered filter",
    "High-pass active-inverting 4th-order two-section Op-Amp filter",
    "High-pass active-inverting 4th-order two-section Op-Amp buffered filter",
    "Low-pass active 1st-order tube filter",
    "Low-pass active 1st-order tube buffered filter",
    "Low-pass active 1st-order self-bias tube filter",
    "Low-pass active 1st-order self-bias tube buffered filter",
    "High-pass active 1st-order tube filter",
    "High-pass active 1st-order tube buffered filter",
    "High-pass active 1st-order self-bias tube filter",
    "High-pass active 1st-order self-bias tube buffered filter",
    "Low-pass active 2nd-order tube filter",
    "Low-pass active 2nd-order tube buffered filter",
    "Low-pass active 2nd-order self-bias tube filter",
    "Low-pass active 2nd-order self-bias tube buffered filter",
    "High-pass active 2nd-order tube filter",
    "High-pass active 2nd-order tube buffered filter",
    "High-pass active 2nd-order self-bias tube filter",
    "High-pass active 2nd-order self-bias tube buffered filter",
    "Low-pass active 3rd-order tube filter",
    "Low-pass active 3rd-order tube buffered filter",
    "Low-pass active 3rd-order self-bias tube filter",
    "Low-pass active 3rd-order self-bias tube buffered filter",
    "Low-pass active 3rd-order two-section tube filter",
    "Low-pass active 3rd-order two-section tube buffered filter",
    "Low-pass active 3rd-order two-section self-bias tube filter",
    "Low-pass active 3rd-order two-section self-bias tube buffered filter",
    "High-pass active 3rd-order tube filter",
    "High-pass active 3rd-order tube buffered filter",
    "High-pass active 3rd-order two-section tube filter",
    "High-pass active 3rd-order two-section tube buffered filter",
    "High-pass active 3rd-order two-section self-bias tube filter",
    "High-pass active 3rd-order two-section self-bias tube buffered filter",
    "Low-pass active 4th-order two-section tube filter",
    "Low-pass active 4th-order two-section tube buffered filter",
    "Low-pass active 4th-order two-section self-bias tube filter",
    "Low-pass active 4th-order two-section self-bias tube buffered filter",
    "High-pass active 4th-order two-section tube filter",
    "High-pass active 4th-order two-section tube buffered filter",
    "High-pass active 4th-order two-section self-bias tube filter",
    "High-pass active 4th-order two-section self-bias tube buffered filter",
};

namespace {

constexpr const char* kFilterHintLp =
    "Low-Pass Filter|Low-Pass filter passes low frequencies and blocks high frequencies";
constexpr const char* kFilterHintNonInverting =
    "Non-Inverting of Phase|Press to choose an active filter that does not invert the phase of "
    "the input signal at its output";
constexpr const char* kFilterHintInverting =
    "Phase Inverting|Press to choose an active filter that does invert the phase of the input "
    "signal at its output";

// A hint as the forms give it: the short text as the tool tip, the long one as the status tip.
void SetFilterHint(QWidget* widget, std::string_view hint) {
  // A hint without a bar serves whole as both tips: substr(0, npos) takes the full text, and the
  // status tip tests for npos because npos + 1 would wrap to 0.
  const std::size_t bar = hint.find('|');
  widget->setToolTip(QString::fromUtf8(hint.substr(0, bar)));
  widget->setStatusTip(
      QString::fromUtf8(bar == std::string_view::npos ? hint : hint.substr(bar + 1)));
}

// The type code of the flags; 0 for a passive RC filter of order 3 or 4, -1 where the table
// has no row.
int FilterTypeCode(const TFilterChoice& c) {
  // With none of the first three flags set the order counts as 4, so the table index below stays
  // within 0 to 3.
  const int order = c.First ? 1 : c.Second ? 2 : c.Third ? 3 : 4;
  const bool lp = c.LowPass;
  if (!c.Active) {
    if (c.RC) {
      // UpdateButtons switches orders 3 and 4 from RC to LCR, so flags it has set do not reach
      // this return.
      if (order > 2) return 0;
      return order == 1 ? (lp ? 1 : 3) : (lp ? 5 : 7);
    }
    // Rows are orders 1 to 4, columns low-pass and high-pass. A high-pass LCR filter of order 3
    // reads kLcr[2][1], code 10.
    static constexpr int kLcr[4][2] = {{2, 4}, {6, 8}, {9, 10}, {11, 12}};
    return kLcr[order - 1][lp ? 0 : 1];
  }
  if (c.OpAmp) {
    switch (order) {
      case 1:
        // Buffering does not change an op-amp code; FilterTemplateName tells the two apart with a
        // "B" in the file name.
        return (lp ? 13 : 15) + (c.Inverting ? 1 : 0);
      case 2:
        // Low-pass gives 17 plain, 18 equal-valued and 19 inverting; high-pass gives 20, 21 and 22
        // in the same order.
        return (lp ? 17 : 20) + (c.Inverting ? 2 : c.EqualValued ? 1 : 0);
      case 3:
        // The order of the tests matters. UpdateButtons sets TwoSection for inverting and
        // equal-valued third-order filters too, so testing it first would turn their codes into
        // the plain two-section one. Low-pass runs 23 plain, 24 two-section, 25 equal-valued, 26
        // inverting; high-pass runs 27 to 30.
        return (lp ? 23 : 27) + (c.Inverting ? 3 : c.EqualValued ? 2 : c.TwoSection ? 1 : 0);
      default:
        // The inverting pair lies after both non-inverting pairs, 31 and 32 for low-pass and 33
        // and 34 for high-pass, so it cannot be reached by an offset as in the lower orders.
        if (c.Inverting) return lp ? 35 : 36;
        return (lp ? 31 : 33) + (c.EqualValued ? 1 : 0);
    }
  }
  if (!c.Tube) return -1;
  const bool bipolar = c.Bipolar, buffered = c.Buffered;
  // Low-pass rows: bipolar; self-bias unbuffered; self-bias buffered.
  const auto lowPass = [&](int first) { return bipolar ? first : first + (buffered ? 2 : 1); };
  switch (order) {
    case 1:
      // 37 is bipolar, 38 self-bias unbuffered, 39 self-bias buffered. A bipolar filter keeps one
      // code whether buffered or not.
      if (lp) return lowPass(37);
      if (bipolar) return 41;
      // The table has no self-bias buffered row for a first-order high-pass, nor for a third-order
      // one below; -1 makes the page report that there is no circuit.
      return buffered ? -1 : 40;
    case 2:
      // High-pass has a single self-bias code here, 46, with or without the buffer.
      return lp ? lowPass(42) : (bipolar ? 45 : 46);
    case 3:
      // The single-section rows take 47 to 49 and the two-section rows 50 to 52, both in the order
      // bipolar, self-bias unbuffered, self-bias buffered.
      if (lp) return lowPass(c.TwoSection ? 50 : 47);
      if (bipolar) return c.TwoSection ? 55 : 53;
      if (buffered) return -1;
      return c.TwoSection ? 56 : 54;
    default:
      return lp ? lowPass(57) : (bipolar ? 60 : 61);
  }
}

}  // namespace

// Builds the widgets, gives them their starting state, connects the signals and only then calls
// FormCreate. The order matters: the handlers touch nearly every widget of the page, so a signal
// that arrived during construction would meet pointers not yet set.
TWizFilter::TWizFilter(QWidget* parent) : TWizardPage(parent) {
  setObjectName("WizFilter");
  setWindowTitle("Filter");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(3);
  LabelCaption = new QLabel("Filter", this);
  LabelCaption->setObjectName("LabelCaption");
  LabelCaption->setWordWrap(true);
  QFont bold = LabelCaption->font();
  bold.setBold(true);
  LabelCaption->setFont(bold);
  column->addWidget(LabelCaption);

  auto button = [this](const char* name, const char* caption, const char* hint) {
    // The parent must be the page itself, because the click handler is connected further down by
    // going through the page's direct QToolButton children.
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setAutoRaise(false);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SetFilterHint(b, hint);
    return b;
  };
  SpdBtnLp = button("SpdBtnLp", "LP", kFilterHintLp);
  SpdBtnHP = button("SpdBtnHP", "HP",
                    "High-Pass Filter|High-Pass filter passes high frequencies and blocks low "
                    "frequencies");
  SpdBtn1st = button("SpdBtn1st", "1st", "First order filter|Press to choose a first order filter");
  SpdBtn2nd = button("SpdBtn2nd", "2nd", "Second order filter|Press to choose a second order filter");
  SpdBtn3rd = button("SpdBtn3rd", "3rd", "Third order filter|Press to choose a third order filter");
  SpdBtn4th = button("SpdBtn4th", "4th", "Fourth order filter|Press to choose a fourth order");
  SpdBtnActive = button("SpdBtnActive", "Active",
                        "Active Filter|Press to choose an active filter that uses Op-Amps");
  SpdBtnPassive = button("SpdBtnPassive", "Passive",
                         "Passive Filter|Press to choose a passive filter that uses only passive "
                         "devices such as resistors and capacitors");
  SpdBtnIC = button("SpdBtnIC", "SS", "Solid-State|Press to choose an active filter that uses Op-Amps");
  SpdBtnTube = button("SpdBtnTube", "Tube",
                      "Tube based|Press to choose an active filter that uses vacuum tubes");
  SpdBtnRC = button("SpdBtnRC", "RC",
                    "Resistor and Capacitor Filter|Press to choose a passive filter that uses only "
                    "resistors and capacitors (no reactive components)");
  SpdBtnLCR = button("SpdBtnLCR", "LCR",
                     "Inductive and Capacitive and Resistive Filter|Press to choose a passive "
                     "filter that uses reactive components");
  SpdBtnPlus = button("SpdBtnPlus", "Phase +", kFilterHintNonInverting);
  SpdBtnMinus = button("SpdBtnMinus", "Phase -", kFilterHintInverting);
  SpdBtnEqualC = button("SpdBtnEqualC", "Equal C",
                        "Equal valued capacitors or resistors|Press to choose an active filter "
                        "that uses equal valued capacitors or resistors");
  SpdBtnBiPS = button("SpdBtnBiPS", "B+/- PS",
                      "Bi-Polar Power Supply|Press to choose an active filter that uses a bi-polar "
                      " power supply");
  SpdBtn2Sect = button("SpdBtn2Sect", "2 Sect.",
                       "Two Section Filter|Press to choose an active filter that uses two active "
                       "sections");
  LMDSpeedButtonBS = button("LMDSpeedButtonBS", "Bessel",
                            "Bessel Alignment|Press to choose a Bessel, AKA Thomson, alignment");
  LMDSpeedButtonBW = button("LMDSpeedButtonBW", "Bw",
                            "Butterworth Alignment|Press to choose a Butterworth alignment");
  LMDSpeedButtonG = button("LMDSpeedButtonG", "Gausian",
                           "Gaussian Alignment|Press to choose a Gaussian alignment");
  LMDSpeedButtonLR = button("LMDSpeedButtonLR", "L-R",
                            "Linkwitz-Riley Alignment|Press to choose a Linkwitz-Riley alignment");
  SpdBtnBuf = button("SpdBtnBuf", "Buffered", kFilterHintNonInverting);
  SpdBtnUnBuf = button("SpdBtnUnBuf", "Unbuffered", kFilterHintInverting);

  // The buttons of a group exclude each other; "Equal C", "B+/- PS" and "2 Sect." toggle alone.
  auto group = [this](std::initializer_list<QToolButton*> buttons) {
    auto* g = new QButtonGroup(this);
    // Exclusive groups let the rest of the page check one button and rely on Qt to release its
    // neighbours. UpdateButtons and the list handler therefore uncheck only the three buttons that
    // stand alone.
    g->setExclusive(true);
    for (QToolButton* b : buttons) g->addButton(b);
  };
  group({SpdBtnLp, SpdBtnHP});
  group({SpdBtn1st, SpdBtn2nd, SpdBtn3rd, SpdBtn4th});
  group({SpdBtnActive, SpdBtnPassive});
  group({SpdBtnIC, SpdBtnTube});
  group({SpdBtnRC, SpdBtnLCR});
  group({SpdBtnPlus, SpdBtnMinus});
  group({LMDSpeedButtonBS, LMDSpeedButtonBW, LMDSpeedButtonG, LMDSpeedButtonLR});
  group({SpdBtnBuf, SpdBtnUnBuf});
  // One button per group starts checked, so the flags always describe a full choice: a low-pass,
  // first-order, passive RC filter with Butterworth alignment. This is also the list's first
  // entry.
  for (QToolButton* b : {SpdBtnLp, SpdBtn1st, SpdBtnPassive, SpdBtnIC, SpdBtnRC, SpdBtnPlus,
                         LMDSpeedButtonBW, SpdBtnUnBuf})
    b->setChecked(true);
  // These do not apply to the passive first-order filter the page starts with; UpdateButtons
  // enables them again as the choice allows.
  for (QToolButton* b : {SpdBtnIC, SpdBtnTube, SpdBtnPlus, SpdBtnMinus, SpdBtnEqualC, SpdBtnBiPS,
                         SpdBtn2Sect, LMDSpeedButtonBS, LMDSpeedButtonG, LMDSpeedButtonLR,
                         SpdBtnBuf, SpdBtnUnBuf})
    b->setEnabled(false);

  auto row = [this, column](std::initializer_list<QToolButton*> left,
                            std::initializer_list<QToolButton*> right) {
    auto* line = new QHBoxLayout;
    line->setSpacing(1);
    for (QToolButton* b : left) line->addWidget(b);
    if (right.size() != 0) line->addSpacing(6);
    for (QToolButton* b : right) line->addWidget(b);
    line->addStretch(1);
    column->addLayout(line);
  };
  row({SpdBtnLp, SpdBtnHP}, {SpdBtn1st, SpdBtn2nd, SpdBtn3rd, SpdBtn4th});
  row({SpdBtnActive, SpdBtnPassive}, {SpdBtnRC, SpdBtnLCR});
  row({SpdBtnIC, SpdBtnTube}, {SpdBtnPlus, SpdBtnMinus});
  row({SpdBtnEqualC, SpdBtnBiPS, SpdBtn2Sect}, {});
  row({LMDSpeedButtonBS, LMDSpeedButtonBW, LMDSpeedButtonG, LMDSpeedButtonLR}, {});
  row({SpdBtnBuf, SpdBtnUnBuf}, {});

  LMDComboBoxFilterType = new QComboBox(this);
  LMDComboBoxFilterType->setObjectName("LMDComboBoxFilterType");
  LMDComboBoxFilterType->setMaxVisibleItems(15);
  // A list-style popup: the one that shows that many rows and scrolls the rest.
  LMDComboBoxFilterType->setStyleSheet("QComboBox { combobox-popup: 0; }");
  // Sizes the closed box by the 20 characters set below instead of by its longest entry, which
  // would force the side panel wider.
  LMDComboBoxFilterType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  LMDComboBoxFilterType->setMinimumContentsLength(20);
  SetFilterHint(LMDComboBoxFilterType, "Filter Alignment|Choose the filter's alignment");
  for (const char* item : kFilterItems) LMDComboBoxFilterType->addItem(item);
  // The descriptions are longer than the side panel is wide: the open list shows them whole.
  LMDComboBoxFilterType->view()->setMinimumWidth(
      LMDComboBoxFilterType->view()->sizeHintForColumn(0) + 24);
  column->addWidget(LMDComboBoxFilterType);

  auto* frequency = new QGroupBox(this);
  Label8 = new QLabel(" Frequency ", this);
  Label8->setObjectName("Label8");
  column->addWidget(Label8);
  auto* frequencyRow = new QHBoxLayout(frequency);
  frequencyRow->setContentsMargins(4, 2, 4, 2);
  Label3 = new QLabel("&Fc", frequency);
  Label3->setObjectName("Label3");
  TInputVFrameFo = new TInputVFrame1(frequency);
  TInputVFrameFo->setObjectName("TInputVFrameFo");
  // The unit sits in the sixth place with five prefixes below it and four above, and kFarads below
  // has the same order. Only the texts are replaced; setItemText ignores a position the box does
  // not have.
  static constexpr const char* kHertz[] = {" fHz", " pHz", " nHz", " uHz", " mHz",
                                           " Hz",  " kHz", " MHz", " GHz", " THz"};
  for (int i = 0; i < 10; ++i) TInputVFrameFo->LMDComboBoxVExp->setItemText(i, kHertz[i]);
  Label3->setBuddy(TInputVFrameFo->LMDEditInputV);
  frequencyRow->addWidget(Label3);
  frequencyRow->addWidget(TInputVFrameFo, 1);
  column->addWidget(frequency);

  Label1 = new QLabel(" Change Base Part Value ", this);
  Label1->setObjectName("Label1");
  column->addWidget(Label1);
  auto* base = new QGroupBox(this);
  auto* baseRow = new QHBoxLayout(base);
  baseRow->setContentsMargins(4, 2, 4, 2);
  Label4 = new QLabel("&R1", base);
  Label4->setObjectName("Label4");
  // Holds the R1 and C1 entries in one place and shows one at a time. The two frames are created
  // without a parent because addWidget hands them to the stack, which then owns them.
  BaseFrames = new QStackedWidget(base);
  BaseFrames->setObjectName("BaseFrames");
  InputVFrameR1 = new TInputVFrame1;
  InputVFrameR1->setObjectName("InputVFrameR1");
  TInputVFrameC1 = new TInputVFrame1;
  TInputVFrameC1->setObjectName("TInputVFrameC1");
  static constexpr const char* kFarads[] = {" fF", " pF", " nF", " uF", " mF",
                                            " F",  " kF", " MF", " GF", " TF"};
  for (int i = 0; i < 10; ++i) TInputVFrameC1->LMDComboBoxVExp->setItemText(i, kFarads[i]);
  BaseFrames->addWidget(InputVFrameR1);
  BaseFrames->addWidget(TInputVFrameC1);
  baseRow->addWidget(Label4);
  baseRow->addWidget(BaseFrames, 1);
  column->addWidget(base);

  // Frequency, resistance and capacitance end up as divisors in ComputeFilterBases, so zero has no
  // meaning for them, nor has a negative value.
  for (TInputVFrame1* frame : {TInputVFrameFo, InputVFrameR1, TInputVFrameC1}) {
    frame->m_allowZero = false;
    frame->m_allowNegative = false;
  }
  // Starting values are 1 kHz, 100 nF and 10 kOhm. With the starting low-pass RC filter they give
  // C1 = 1 / (2 pi * 10 kOhm * 1 kHz), about 15.9 nF.
  TInputVFrameFo->SetValue(1000);
  TInputVFrameC1->SetValue(1e-7);
  InputVFrameR1->SetValue(10000);

  auto* buttons = new QHBoxLayout;
  LMDSpeedButton2 = new QPushButton("Circuit Preview...", this);
  LMDSpeedButton2->setObjectName("LMDSpeedButton2");
  LMDSpeedButton2->setEnabled(false);
  LMDSpeedButton2->setVisible(false);
  LMDSpeedButton3 = new QPushButton("Create", this);
  LMDSpeedButton3->setObjectName("LMDSpeedButton3");
  buttons->addStretch(1);
  buttons->addWidget(LMDSpeedButton2);
  buttons->addWidget(LMDSpeedButton3);
  column->addLayout(buttons);
  column->addStretch(1);

  // One handler serves the buttons, since a refresh reads the whole state anyway. The signal is
  // clicked, not toggled: setChecked from code does not emit it, so UpdateButtons can correct
  // buttons without calling itself again. The search stops at direct children to leave out tool
  // buttons nested inside other widgets.
  for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    connect(b, &QToolButton::clicked, this, [this] { SpdBtnLpClick(); });
  connect(LMDComboBoxFilterType, &QComboBox::currentIndexChanged, this,
          [this] { LMDComboBoxFilterTypeChange(); });
  connect(TInputVFrameFo->LMDEditInputV, &QLineEdit::textChanged, this,
          [this] { TInputVFrameFoLMDEditInputVChange(); });
  connect(TInputVFrameFo->LMDComboBoxVExp, &QComboBox::currentIndexChanged, this,
          [this] { TInputVFrameFoLMDComboBoxVExpChange(); });
  // The handlers with InputVFrameR1 in their names work on the C1 frame. The R1 frame has no
  // handler here; BuildCircuit reads its value when the circuit is made.
  connect(TInputVFrameC1->LMDEditInputV, &QLineEdit::textChanged, this,
          [this] { InputVFrameR1LMDEditInputVChange(); });
  connect(TInputVFrameC1->LMDComboBoxVExp, &QComboBox::currentIndexChanged, this,
          [this] { InputVFrameR1LMDComboBoxVExpChange(); });
  // An accepted entry (Enter, a step) refreshes the page as a finished edit does.
  TInputVFrameFo->OnAccepted = [this] { SpdBtnLpClick(); };
  TInputVFrameC1->OnAccepted = [this] { SpdBtnLpClick(); };
  connect(LMDSpeedButton3, &QPushButton::clicked, this, [this] { LMDSpeedButton3Click(); });
  connect(LMDSpeedButton2, &QPushButton::clicked, this, [this] { LMDSpeedButton2Click(); });

  FormCreate();
}

void TWizFilter::FormCreate() {
  for (QToolButton* b :
       {SpdBtnIC, SpdBtnTube, SpdBtnPlus, SpdBtnMinus, SpdBtnEqualC, SpdBtnBiPS, SpdBtn2Sect})
    b->setEnabled(false);
  {
    // Without the blocker a change of index would run the list handler, which sets buttons and
    // TypeCode from the entry's text. The refresh below derives both from the buttons instead.
    const QSignalBlocker quiet(LMDComboBoxFilterType);
    LMDComboBoxFilterType->setCurrentIndex(0);
  }
  SpdBtnLpClick();
}

// UpdateButtons must come first, as UpdateFilterType reads only the flags it leaves in
// FilterChoice.
void TWizFilter::SpdBtnLpClick() {
  UpdateButtons();
  UpdateFilterType();
}

// Reads the buttons into FilterChoice and brings buttons that contradict each other into line. The
// steps depend on their order: a flag that needs a corrected button is read after the correction,
// and later rules use flags set earlier.
void TWizFilter::UpdateButtons() {
  TFilterChoice& c = FilterChoice;
  c.Active = SpdBtnActive->isChecked();
  c.Passive = SpdBtnPassive->isChecked();
  // The group keeps one of its buttons checked even for a passive filter, so the active-only flags
  // are combined with Active. Otherwise a passive choice would carry op-amp or phase words into
  // its description.
  c.NonInverting = SpdBtnPlus->isChecked() && c.Active;
  c.Inverting = SpdBtnMinus->isChecked() && c.Active;
  c.OpAmp = SpdBtnIC->isChecked() && c.Active;
  c.Tube = SpdBtnTube->isChecked() && c.Active;
  c.First = SpdBtn1st->isChecked();
  c.Second = SpdBtn2nd->isChecked();
  c.Third = SpdBtn3rd->isChecked();
  c.Fourth = SpdBtn4th->isChecked();
  c.HighPass = SpdBtnHP->isChecked();
  c.LowPass = SpdBtnLp->isChecked();

  const bool thirdOrFourth = c.Third || c.Fourth;
  // Passive filters of order 3 and 4 exist only as LCR. Checking LCR releases RC through their
  // group, and the RC and LCR flags are read below, after this switch.
  SpdBtnRC->setEnabled(c.Passive && !thirdOrFourth);
  SpdBtnLCR->setEnabled(c.Passive);
  if (c.Passive && thirdOrFourth) SpdBtnLCR->setChecked(true);

  c.RC = c.Passive && SpdBtnRC->isChecked();
  c.LCR = c.Passive && SpdBtnLCR->isChecked();
  c.Buffered = c.Active && SpdBtnBuf->isChecked();

  // Equal parts are offered for non-inverting op-amp filters from order 2 up. With an inverting
  // filter the button is disabled but may stay checked; the flag is false all the same, so the
  // user's choice returns when the phase is switched back.
  SpdBtnEqualC->setEnabled(c.Active && !c.First && !c.Tube && c.NonInverting);
  if (c.First || c.Tube || c.Passive) SpdBtnEqualC->setChecked(false);
  c.EqualValued = SpdBtnEqualC->isChecked() && c.Active && c.NonInverting && !c.First;

  SpdBtn2Sect->setEnabled(thirdOrFourth && c.Active);
  if (c.Active && c.Fourth) SpdBtn2Sect->setChecked(true);
  // Third-order equal-valued and inverting filters exist only in two sections, so the button is
  // checked again at each refresh and a click cannot release it. This needs EqualValued, which is
  // why that flag is settled first.
  if (c.Active && c.Third && (c.EqualValued || c.Inverting)) SpdBtn2Sect->setChecked(true);

  c.Bipolar = SpdBtnBiPS->isChecked() && c.Active;

  // These lines settle the button: order 4 has two sections, orders 1 and 2 and passive filters
  // have none, and an active third order keeps what it had. The clearing must come second, because
  // a passive fourth-order filter meets both conditions.
  if (c.Fourth) SpdBtn2Sect->setChecked(true);
  if (c.First || c.Second || c.Passive) SpdBtn2Sect->setChecked(false);
  SpdBtn2Sect->setEnabled(c.Third && c.Active);
  c.TwoSection = SpdBtn2Sect->isChecked() && c.Active;

  const bool higherOrder = c.Second || c.Third || c.Fourth;
  // First order offers Butterworth alone, and Linkwitz-Riley exists only for the even orders.
  LMDSpeedButtonBS->setEnabled(higherOrder);
  LMDSpeedButtonG->setEnabled(higherOrder);
  LMDSpeedButtonLR->setEnabled(c.Second || c.Fourth);
  // An alignment that the new order does not offer falls back to Butterworth before the flags are
  // read. For example, L-R chosen at 4th becomes Bw when the user presses 3rd.
  for (QToolButton* b : {LMDSpeedButtonBS, LMDSpeedButtonG, LMDSpeedButtonLR})
    if (b->isChecked() && !b->isEnabled()) LMDSpeedButtonBW->setChecked(true);

  c.Bessel = LMDSpeedButtonBS->isChecked();
  c.Butterworth = LMDSpeedButtonBW->isChecked();
  c.LinkwitzRiley = LMDSpeedButtonLR->isChecked();
  c.Gaussian = LMDSpeedButtonG->isChecked();

  // The parts made equal are the capacitors of a low-pass and the resistors of a high-pass, the
  // same split as in the description text.
  SpdBtnEqualC->setText(c.LowPass ? "Equal C" : "Equal R");

  SpdBtnIC->setEnabled(c.Active);
  SpdBtnTube->setEnabled(c.Active);
  SpdBtnMinus->setEnabled(c.Active && c.OpAmp);
  SpdBtnPlus->setEnabled(c.Active && c.OpAmp);
  if (c.Passive || c.Tube) SpdBtnPlus->setChecked(true);

  SpdBtnBiPS->setEnabled(c.Tube);
  SpdBtnBuf->setEnabled(c.Active);
  SpdBtnUnBuf->setEnabled(c.Active);

  // An active high-pass is designed from a chosen capacitor, the others from a chosen resistor.
  // The label texts are more than captions: BuildCircuit compares them to decide which value to
  // store, so both places must change together. The buddy moves as well, so the label's shortcut
  // reaches the entry that is visible.
  if (c.HighPass && !c.Passive) {
    BaseFrames->setCurrentWidget(TInputVFrameC1);
    Label4->setText("&C1");
    Label4->setBuddy(TInputVFrameC1->LMDEditInputV);
  } else {
    BaseFrames->setCurrentWidget(InputVFrameR1);
    Label4->setText("&R1");
    Label4->setBuddy(InputVFrameR1->LMDEditInputV);
  }

  QLineEdit* edit = TInputVFrameFo->LMDEditInputV;
  // The same entry means something different for each alignment, so its hint follows the choice: a
  // tuning frequency, the -3 dB point or the -6 dB point.
  if (c.Gaussian || c.Bessel)
    SetFilterHint(edit, "Corner Frequency|The frequency about which the filter is tuned.");
  else if (c.Butterworth)
    SetFilterHint(edit, "-3 dB Frequency|The frequency at which the signal is -3 dB down.");
  else if (c.LinkwitzRiley)
    SetFilterHint(edit, "-6 dB Frequency|The frequency at which the signal is -6 dB down.");
}

// Derives the type code and the description from FilterChoice, then selects the matching list
// entry. The result tells whether the table has a code. If not, TypeCode keeps its previous value,
// so m_hasCode must be checked before the code is used.
bool TWizFilter::UpdateFilterType() {
  TFilterChoice& c = FilterChoice;
  const int code = FilterTypeCode(c);
  m_hasCode = code >= 0;
  if (m_hasCode) c.TypeCode = code;

  std::string d;
  // The order of these words is that of kFilterItems. A buffered low-pass of order 3 with equal
  // parts gives "Low-pass active 3rd-order two-section equal-valued capacitors Op-Amp buffered
  // filter", which is an entry letter for letter. Alignment is left out, since the entries do not
  // name it.
  if (c.LowPass) d += "Low-pass ";
  if (c.HighPass) d += "High-pass ";
  if (c.Active && c.NonInverting) d += "active ";
  if (c.Active && c.Inverting) d += "active-inverting ";
  if (c.Passive) d += "passive ";
  if (c.First) d += "1st-order ";
  if (c.Second) d += "2nd-order ";
  if (c.Third) d += "3rd-order ";
  if (c.Fourth) d += "4th-order ";
  if (c.TwoSection) d += "two-section ";
  if (c.EqualValued && c.LowPass) d += "equal-valued capacitors ";
  if (c.EqualValued && c.HighPass) d += "equal-valued resistors ";
  if (c.Tube && !c.Bipolar) d += "self-bias ";
  if (c.OpAmp) d += "Op-Amp ";
  if (c.Tube) d += "tube ";
  if (c.RC) d += "RC ";
  if (c.LCR) d += "LCR ";
  if (c.Buffered) d += "buffered ";
  d += "filter";
  m_description = d;

  const int item = LMDComboBoxFilterType->findText(QString::fromStdString(d),
                                                   Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (item >= 0) {
    // The index follows the buttons here, so the list handler must stay silent; it would replace
    // the type code with the list position, such as 14 for a filter of code 13.
    const QSignalBlocker quiet(LMDComboBoxFilterType);
    LMDComboBoxFilterType->setCurrentIndex(item);
    SetCaption({});
  } else {
    // The list keeps its previous entry when nothing matches, so the caption shows the description
    // that was looked for.
    SetCaption("none = " + QString::fromStdString(d));
  }
  return m_hasCode;
}

void TWizFilter::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  LabelCaption->setText(caption);
  LabelCaption->setVisible(!caption.isEmpty());
}

void TWizFilter::LMDComboBoxFilterTypeChange() {
  // Counts from 1; an empty selection has index -1, gives 0 and is ignored.
  const int position = LMDComboBoxFilterType->currentIndex() + 1;
  if (position < 1) return;
  // Holds the list position until UpdateFilterType next finds a code from the flags. Create runs
  // it before building.
  FilterChoice.TypeCode = position;
  const QString text = LMDComboBoxFilterType->currentText();
  // The match is by substring and case, which keeps the keys apart: "LCR" does not contain "RC",
  // and "passive" does not contain "active". The buttons are checked from code, which emits no
  // clicked signal, so the flags in FilterChoice follow at the next UpdateButtons.
  const struct {
    const char* key;
    QToolButton* button;
  } keys[] = {{"High-pass", SpdBtnHP}, {"Low-pass", SpdBtnLp},  {"1st", SpdBtn1st},
              {"2nd", SpdBtn2nd},      {"3rd", SpdBtn3rd},      {"4th", SpdBtn4th},
              {"active", SpdBtnActive}, {"passive", SpdBtnPassive}, {"RC", SpdBtnRC},
              {"LCR", SpdBtnLCR},      {"Op-Amp", SpdBtnIC},    {"tube", SpdBtnTube}};
  for (const auto& k : keys)
    if (text.contains(k.key, Qt::CaseSensitive)) k.button->setChecked(true);
  (text.contains("inverting") ? SpdBtnMinus : SpdBtnPlus)->setChecked(true);
  SpdBtnEqualC->setChecked(text.contains("equal-valued"));
  (text.contains("buffered") ? SpdBtnBuf : SpdBtnUnBuf)->setChecked(true);
  SpdBtnBiPS->setChecked(!text.contains("self-bias") && position > 36);
  // Also checks the button for a passive fourth-order entry; UpdateButtons clears it again.
  SpdBtn2Sect->setChecked(text.contains("two-section") || text.contains("4th"));
}

void TWizFilter::TInputVFrameFoLMDEditInputVChange() {
  TInputVFrameFo->MoveSuffixToExponent();
  // While m_editing is set the refresh waits; OnAccepted brings it when the entry is accepted.
  if (!TInputVFrameFo->m_editing) SpdBtnLpClick();
}

void TWizFilter::TInputVFrameFoLMDComboBoxVExpChange() {
  TInputVFrameFo->MoveSuffixToExponent();
  // Choosing another unit counts as the end of the edit, so the page is refreshed at once instead
  // of waiting.
  TInputVFrameFo->m_editing = false;
  SpdBtnLpClick();
}

void TWizFilter::InputVFrameR1LMDEditInputVChange() {
  TInputVFrameC1->MoveSuffixToExponent();
  if (!TInputVFrameC1->m_editing) SpdBtnLpClick();
}

void TWizFilter::InputVFrameR1LMDComboBoxVExpChange() {
  TInputVFrameC1->MoveSuffixToExponent();
  TInputVFrameC1->m_editing = false;
  SpdBtnLpClick();
}

TInputVFrame1* TWizFilter::BaseFrameInFront() const {
  // The cast holds only as long as the stack contains nothing but TInputVFrame1 widgets, as the
  // constructor fills it.
  return static_cast<TInputVFrame1*>(BaseFrames->currentWidget());
}

// Takes a copy of FilterChoice, so R or C must be stored there before the call; later changes do
// not reach the result.
FilterInputs TWizFilter::Inputs() const {
  FilterInputs in;
  in.choice = FilterChoice;
  in.f = TInputVFrameFo->m_value;
  return in;
}

void TWizFilter::LMDSpeedButton3Click() {
  // Both updates run again because a list pick changes the buttons but not the flags. Without them
  // the circuit could be built from the previous choice.
  RunCreate([this] {
    UpdateButtons();
    UpdateFilterType();
    BuildCircuit();
  });
}

// Checks that a circuit exists, stores the base value, computes the texts, opens the template and
// writes the parts into it. The caller must have refreshed the flags and the type code beforehand.
void TWizFilter::BuildCircuit() {
  // Leaves before anything is opened, because TypeCode may still belong to an earlier choice.
  if (!m_hasCode) {
    const QString text =
        QString::fromUtf8(kFilterNoCircuit).replace("%s", QString::fromStdString(m_description));
    platform::ShowMessage(text.toStdString(), "Error", platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  // Stores only the entry on show; the other base value in FilterChoice stays as it was. This has
  // to precede Inputs(), which copies the choice.
  if (Label4->text() == "&R1") FilterChoice.R = InputVFrameR1->m_value;
  else if (Label4->text() == "&C1") FilterChoice.C = TInputVFrameC1->m_value;
  if (FilterChoice.TypeCode == 0)
    platform::ShowMessage(kFilterNeverSeen, "Error", platform::Buttons::Ok, platform::Icon::Error);
  const FilterValueTexts values = ComputeFilterValues(Inputs());
  SchematicForm* form = OpenTemplate(kFilterFolder, FilterTemplateName(FilterChoice));
  // Without an opened form there is nothing to write to, and the computed texts are dropped.
  if (!form) return;
  for (int i = 0; i < kFilterPartCount; ++i) {
    const auto part = static_cast<FilterPart>(i);
    // An empty text means that the row gave no value for this part, so the template's own value
    // stays. A first-order passive RC filter, for example, sets only R1 and C1.
    if (values[part].empty()) continue;
    SetPartParameter(form->m_ctl, FilterPartName(part), FilterPartParameter(part), values[part]);
  }
}

}  // namespace zantrax
