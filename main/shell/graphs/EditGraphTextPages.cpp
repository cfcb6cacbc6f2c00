// The graph options editor's "&Text" page: its "Legend", "Title" and "Footer" sub-pages, their
// filling from the chart and their writers of the defaults.
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "EditGraphForm.h"
#include "EditGraphParts.h"
#include "appClass.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

using charts::CChart;
using editgraph::BoxColor;
using editgraph::Combo;
using editgraph::SelectedIndex;
using editgraph::ShowBoxColor;
using editgraph::Spin;
namespace gd = graphdefaults;
using gd::Foot;
using gd::Legend;
using gd::Title;

namespace {

// Runs the one function when the watched widget takes the focus, the other when it loses it.
class FocusWatch final : public QObject {
 public:
  // The watched widget is also the parent, so the watch is deleted with it and a caller may create
  // one without keeping the pointer. Both functions are called without a test, and an empty
  // std::function throws when called, so both must be given.
  FocusWatch(QWidget* watched, std::function<void()> in, std::function<void()> out)
      : QObject(watched), m_in(std::move(in)), m_out(std::move(out)) {
    watched->installEventFilter(this);
  }
  // Returning false lets the event go on to the widget, which still needs its own focus handling,
  // such as showing the cursor.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) m_in();
    if (event->type() == QEvent::FocusOut) m_out();
    return false;
  }

 private:
  std::function<void()> m_in, m_out;
};

// The highest of the three bytes is blue: 8388608 is 0x800000, navy, and 16776960 is 0xFFFF00,
// aqua. Read in the usual RGB order they would be maroon and yellow.
constexpr std::uint32_t kNavy = 8388608, kAqua = 16776960, kWhite = 16777215;

}  // namespace

// Builds the controls, connects them to the chart and leaves all but "Show Legend" disabled. The
// handlers look up m_chart when they run, not when they are connected, so the page can be built
// once and serve whichever chart is bound later.
QWidget* TFormEditGraph::LegendPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  LMDCheckBoxLegend = new QCheckBox("Show &Legend");
  CheckBoxLegendInverted = new QCheckBox("&Inverted");
  CheckBoxLegendCheckBoxes = new QCheckBox("C&heck-boxes");
  CheckBoxFontSeriesColor = new QCheckBox("&Font Series Color");
  for (QCheckBox* box : {LMDCheckBoxLegend, CheckBoxLegendInverted, CheckBoxLegendCheckBoxes,
                         CheckBoxFontSeriesColor})
    form->addRow(box);
  // The label is kept in a member because EnableLegendControls greys it together with its field.
  // The buddy makes the caption's & shortcut move the focus to that field.
  auto row = [form](QLabel*& label, const char* caption, QWidget* field) {
    label = new QLabel(caption);
    label->setBuddy(field);
    form->addRow(label, field);
  };
  // The order must match LegendIndex and LegendAlignmentOf, which map by position: choosing
  // "Right" gives index 2 and so Alignment::Right.
  ComboBoxLegendPosition = Combo({"Top", "Left", "Right", "Bottom"});
  row(LabelLegendPosition, "Position", ComboBoxLegendPosition);
  // The list position itself is stored as the chart's style, so "Last Values" is 3. A new item
  // also needs the clamp in FillTextPages widened.
  ComboBoxLegendStyle = Combo({"Automatic", "Series Names", "Series Values", "Last Values"});
  row(LabelLegendStyle, "Legend &Style", ComboBoxLegendStyle);
  // Stored by position as well, 0 for "Plain" to 9 for "X and Percent", with a matching clamp in
  // FillTextPages.
  ComboBoxLegendTextStyle =
      Combo({"Plain", "Left Value", "Right Value", "Left Percent", "Right Percent", "X Value",
             "Value", "Percent", "X and Value", "X and Percent"});
  row(LabelLegendTextStyle, "Text St&yle", ComboBoxLegendTextStyle);
  SpinEditVertSpacing = Spin(-10, 100);
  SpinEditVertSpacing->setValue(0);
  row(LabelVertSpacing, "V&ert. Spacing", SpinEditVertSpacing);
  form->addRow(new QLabel(" Plot Color Marks "));
  CheckBoxSymbolVisible = new QCheckBox("Visible");
  CheckBoxSymbolContinuous = new QCheckBox("&Continuous");
  CheckBoxSymbolSquared = new QCheckBox("&Squared");
  for (QCheckBox* box : {CheckBoxSymbolVisible, CheckBoxSymbolContinuous, CheckBoxSymbolSquared})
    form->addRow(box);
  SpinEditSymbolWidth = Spin(5, 50);
  // Set before the handler is connected. Without it the box would start at 5, since a new spin
  // box's 0 is pulled up to the low end of the range.
  SpinEditSymbolWidth->setValue(22);
  row(LabelSymbolWidth, " Width", SpinEditSymbolWidth);

  // Goes through ShowLegendChanged rather than writing the chart directly, because a second check
  // box, LMDCheckBoxLegend2, shows the same flag and has to follow.
  OnChange(LMDCheckBoxLegend, [this] { ShowLegendChanged(LMDCheckBoxLegend->isChecked()); });
  OnChange(ComboBoxLegendPosition, [this] {
    m_chart->legendAlignment = editgraph::LegendAlignmentOf(ComboBoxLegendPosition->currentIndex());
  });
  // Pointers to members let these five boxes share one handler. The legend's own check-boxes flag
  // lies in the chart itself and not in LegendLook, so it is connected separately below.
  const std::pair<QCheckBox*, bool CChart::LegendLook::*> looks[] = {
      {CheckBoxLegendInverted, &CChart::LegendLook::inverted},
      {CheckBoxFontSeriesColor, &CChart::LegendLook::fontSeriesColor},
      {CheckBoxSymbolVisible, &CChart::LegendLook::symbolVisible},
      {CheckBoxSymbolContinuous, &CChart::LegendLook::symbolContinuous},
      {CheckBoxSymbolSquared, &CChart::LegendLook::symbolSquared}};
  // The handler copies box and flag, as the array is gone by the time it runs.
  for (const auto& [box, flag] : looks)
    OnChange(box, [this, box, flag] { m_chart->legendLook.*flag = box->isChecked(); });
  OnChange(CheckBoxLegendCheckBoxes,
           [this] { m_chart->legendCheckBoxes = CheckBoxLegendCheckBoxes->isChecked(); });
  OnChange(ComboBoxLegendStyle,
           [this] { m_chart->legendLook.style = ComboBoxLegendStyle->currentIndex(); });
  OnChange(ComboBoxLegendTextStyle,
           [this] { m_chart->legendLook.textStyle = ComboBoxLegendTextStyle->currentIndex(); });
  OnChange(SpinEditVertSpacing,
           [this] { m_chart->legendLook.vertSpacing = SpinEditVertSpacing->value(); });
  OnChange(SpinEditSymbolWidth,
           [this] { m_chart->legendLook.symbolWidth = SpinEditSymbolWidth->value(); });
  form->addRow(SavePage("Legend", &TFormEditGraph::SaveLegendDefaults));
  // Until a chart with a shown legend is bound.
  for (QWidget* w : std::initializer_list<QWidget*>{
           ComboBoxLegendPosition, CheckBoxLegendInverted, CheckBoxLegendCheckBoxes,
           CheckBoxFontSeriesColor, ComboBoxLegendStyle, ComboBoxLegendTextStyle,
           SpinEditVertSpacing, CheckBoxSymbolVisible, CheckBoxSymbolContinuous,
           CheckBoxSymbolSquared, SpinEditSymbolWidth, LabelLegendPosition, LabelLegendStyle,
           LabelLegendTextStyle, LabelVertSpacing, LabelSymbolWidth})
    w->setEnabled(false);
  return page;
}

// Builds either page from the same code. The handlers keep foot and pick the chart's footer or
// title field when they run, while the new controls stay in locals until the end, where they go
// into the members of the page being built.
QWidget* TFormEditGraph::TitlePage(bool foot) {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(foot ? "MemoGraphFoot" : "MemoGraphTitle");
  memo->setFixedHeight(64);
  form->addRow("Text", memo);
  auto* font = new QPushButton("Change Font...");
  font->setObjectName(foot ? "LMDSpdBtnFootFont" : "LMDSpdBtnTitleFont");
  form->addRow(font);
  auto* show = new QCheckBox("Show");
  auto* size = new QCheckBox(foot ? "Size border to Text" : "Size border to text");
  QPushButton* back = ColorBox("Background Color", [this, foot](std::uint32_t ref) {
    (foot ? m_chart->footBackColor : m_chart->titleBackColor) = charts::ToQColor(ref);
  });
  // The frame takes the colour and is drawn from then on.
  QPushButton* border = ColorBox("Border Color", [this, foot](std::uint32_t ref) {
    (foot ? m_chart->footFrameColor : m_chart->titleFrameColor) = charts::ToQColor(ref);
    (foot ? m_chart->footFrameVisible : m_chart->titleFrameVisible) = true;
  });
  // ShowBoxColor also stores the value in the box, so until another colour is shown these are what
  // BoxColor hands to TitleValues and FooterValues.
  ShowBoxColor(back, foot ? kAqua : kWhite);
  ShowBoxColor(border, foot ? 0u : kNavy);
  form->addRow("Background Color", back);
  form->addRow("Border Color", border);
  // The three choices one under another, as tall as they need in the narrow panel.
  auto* alignment = new QWidget;
  alignment->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QVBoxLayout(alignment);
  row->setContentsMargins(0, 0, 0, 0);
  // The reference lets one loop fill the right member array. The three buttons share the alignment
  // widget as parent, which makes them exclude one another without touching the other page's
  // three.
  std::array<QRadioButton*, 3>& radios = foot ? RadioFootAlignment : RadioTitleAlignment;
  // The order must match AlignmentOf and AlignmentIndex: the button at 1 is "Right", not "Center".
  const char* captions[] = {"Left", "Right", "Center"};
  for (std::size_t i = 0; i < 3; ++i) {
    radios[i] = new QRadioButton(captions[i]);
    row->addWidget(radios[i]);
    OnChange(radios[i], [this, foot, i] {
      (foot ? m_chart->footAlignment : m_chart->titleAlignment) =
          editgraph::AlignmentOf(static_cast<int>(i));
    });
  }
  radios[2]->setChecked(true);
  form->addRow(" Alignment ", alignment);
  form->addRow(show);
  form->addRow(size);
  // A title starts as shown and a footer as hidden. Both boxes are set before their handlers are
  // connected, so these starting values are not written to a chart.
  show->setChecked(!foot);
  size->setChecked(true);
  OnChange(show, [this, foot, show] {
    (foot ? m_chart->footVisible : m_chart->titleVisible) = show->isChecked();
  });
  OnChange(size, [this, foot, size] {
    (foot ? m_chart->footAdjustFrame : m_chart->titleAdjustFrame) = size->isChecked();
  });
  OnChange(memo, [this, foot] { MemoChanged(foot); });
  // Typing into the memo cannot edit the circuit.
  new FocusWatch(
      memo, [this] { m_app.ClearEditShortcuts(); }, [this] { m_app.RestoreEditShortcuts(); });
  // Connected directly and not through OnChange, so ChooseTextFont makes its own tests and replots
  // by itself.
  connect(font, &QPushButton::clicked, this, [this, foot] { ChooseTextFont(foot); });
  // MemoChanged and ChooseTextFont use the members and not the locals above, so the memo must not
  // be given text before they are set here.
  if (foot) {
    MemoGraphFoot = memo;
    LMDSpdBtnFootFont = font;
    CheckBoxFootShow = show;
    CheckBoxFootSizeToText = size;
    ColorBoxFootBack = back;
    ColorBoxFootBorder = border;
    form->addRow(SavePage("Footer", &TFormEditGraph::SaveFooterDefaults));
  } else {
    MemoGraphTitle = memo;
    LMDSpdBtnTitleFont = font;
    CheckBoxTitleShow = show;
    CheckBoxTitleSizeToText = size;
    ColorBoxTitleBack = back;
    ColorBoxTitleBorder = border;
    form->addRow(SavePage("Title", &TFormEditGraph::SaveTitleDefaults));
  }
  return page;
}

// Text goes to the chart only while the page's "Show" box is ticked; otherwise it stays in the
// memo alone. A change sends the whole text, not just the edited part.
void TFormEditGraph::MemoChanged(bool foot) {
  QPlainTextEdit* memo = foot ? MemoGraphFoot : MemoGraphTitle;
  if (!(foot ? CheckBoxFootShow : CheckBoxTitleShow)->isChecked()) return;
  // The footer is kept as one string and the title as a list of lines, so "Gain" and "Stage 1" on
  // two rows become two title lines. An empty memo gives a list with one empty line, as split
  // keeps empty parts.
  if (foot)
    m_chart->foot = memo->toPlainText();
  else
    m_chart->SetTitleLines(memo->toPlainText().split('\n'));
}

void TFormEditGraph::ChooseTextFont(bool foot) {
  // Tested before the dialog opens because the chart supplies the font the dialog starts with.
  if (m_updating || !Bound()) return;
  const std::optional<QFont> chosen =
      GetTableDialogs().ChooseFont(foot ? m_chart->footFont : m_chart->titleFont);
  // The window may have gone while the dialog was open.
  if (!chosen || !Bound()) return;
  // Only the title's memo takes on the chosen font; the footer's memo keeps its own.
  if (foot) {
    m_chart->footFont = *chosen;
  } else {
    m_chart->titleFont = *chosen;
    MemoGraphTitle->setFont(*chosen);
  }
  m_chart->Replot();
}

// Makes both legend boxes and the chart agree. m_updating marks the changes as the code's own, and
// its earlier value is put back instead of false, so that a call made during another update does
// not end that update early.
void TFormEditGraph::ShowLegendChanged(bool on) {
  const bool was = std::exchange(m_updating, true);
  LMDCheckBoxLegend->setChecked(on);
  LMDCheckBoxLegend2->setChecked(on);
  m_updating = was;
  // Must come before EnableLegendControls, which sets both boxes from the chart: with the old
  // value still there, a box just unticked would be ticked again.
  m_chart->legendVisible = on;
  EnableLegendControls();
}

// Copies the chart's settings into the controls under m_updating, and leaves them as they are when
// there is no chart. It does not enable or grey the legend controls; EnableLegendControls does
// that.
void TFormEditGraph::FillTextPages() {
  if (!m_chart) return;
  const bool was = std::exchange(m_updating, true);
  const CChart& c = *m_chart;
  LMDCheckBoxLegend2->setChecked(c.legendVisible);
  LMDCheckBoxLegend->setChecked(c.legendVisible);
  CheckBoxLegendInverted->setChecked(c.legendLook.inverted);
  CheckBoxLegendCheckBoxes->setChecked(c.legendCheckBoxes);
  CheckBoxFontSeriesColor->setChecked(c.legendLook.fontSeriesColor);
  // An alignment that is none of the four listed, such as Center, is shown as index 2, "Right".
  ComboBoxLegendPosition->setCurrentIndex(editgraph::LegendIndex(c.legendAlignment));
  // The style is a plain integer, so a stored 7 is shown as 3, "Last Values". Unclamped it would
  // leave the list with no selection, and LegendValues would then write -1.
  ComboBoxLegendStyle->setCurrentIndex(std::clamp(c.legendLook.style, 0, 3));
  ComboBoxLegendTextStyle->setCurrentIndex(std::clamp(c.legendLook.textStyle, 0, 9));
  // A value outside the box's range is shown at the nearer end: 150 reads 100 and -20 reads -10.
  SpinEditVertSpacing->setValue(c.legendLook.vertSpacing);
  CheckBoxSymbolVisible->setChecked(c.legendLook.symbolVisible);
  CheckBoxSymbolContinuous->setChecked(c.legendLook.symbolContinuous);
  CheckBoxSymbolSquared->setChecked(c.legendLook.symbolSquared);
  SpinEditSymbolWidth->setValue(c.legendLook.symbolWidth);

  CheckBoxTitleShow->setChecked(c.titleVisible);
  // A title without text leaves the memo as it was.
  if (!c.Title().isEmpty()) MemoGraphTitle->setPlainText(c.Title());
  CheckBoxTitleSizeToText->setChecked(c.titleAdjustFrame);
  ShowBoxColor(ColorBoxTitleBack, c.titleBackColor);
  ShowBoxColor(ColorBoxTitleBorder, c.titleFrameColor);
  // AlignmentIndex gives 2 for anything but Left and Right, so the index always fits the three
  // buttons. Checking one unchecks the others.
  RadioTitleAlignment[static_cast<std::size_t>(editgraph::AlignmentIndex(c.titleAlignment))]
      ->setChecked(true);

  // Unlike the title, an empty footer does clear its memo.
  MemoGraphFoot->setPlainText(c.foot);
  CheckBoxFootShow->setChecked(c.footVisible);
  CheckBoxFootSizeToText->setChecked(c.footAdjustFrame);
  ShowBoxColor(ColorBoxFootBack, c.footBackColor);
  ShowBoxColor(ColorBoxFootBorder, c.footFrameColor);
  RadioFootAlignment[static_cast<std::size_t>(editgraph::AlignmentIndex(c.footAlignment))]
      ->setChecked(true);
  m_updating = was;
}

// Sets the legend and grid boxes from the chart and the graph window, then enables the legend's
// controls to match. It runs after the legend is switched and, through
// ShellGraphWindows::DataGridChanged, after the data grid changes. Without a chart the legend
// boxes keep their state and the controls follow that.
void TFormEditGraph::EnableLegendControls() {
  const bool was = std::exchange(m_updating, true);
  if (m_chart) {
    for (QCheckBox* box : {LMDCheckBoxLegend, LMDCheckBoxLegend2})
      if (box->isChecked() != m_chart->legendVisible) box->setChecked(m_chart->legendVisible);
  }
  // Without a graph window the grid counts as hidden.
  if (const bool grid = m_graph && m_graph->DataGridShown(); LMDCheckBoxGrid->isChecked() != grid)
    LMDCheckBoxGrid->setChecked(grid);
  // Read only after the boxes were brought in line with the chart. "Show Legend" itself is not in
  // the list below, or a hidden legend could not be switched on again. A new legend control
  // belongs both here and in the list at the end of LegendPage.
  const bool on = LMDCheckBoxLegend->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{
           ComboBoxLegendPosition, CheckBoxLegendInverted, CheckBoxLegendCheckBoxes,
           CheckBoxFontSeriesColor, ComboBoxLegendStyle, ComboBoxLegendTextStyle,
           SpinEditVertSpacing, CheckBoxSymbolVisible, CheckBoxSymbolContinuous,
           CheckBoxSymbolSquared, SpinEditSymbolWidth, LabelLegendPosition, LabelLegendStyle,
           LabelLegendTextStyle, LabelVertSpacing, LabelSymbolWidth})
    w->setEnabled(on);
  m_updating = was;
}

// Writes what the page's controls show, not what the chart holds, into the title's section of the
// assignments. The text and the font are not among the values.
void TFormEditGraph::TitleValues(Assignments& out) const {
  gd::SectionWriter<Title> w(out, Section(gd::TitleTable().section), gd::TitleTable());
  w.Flag(Title::ShowTitle, CheckBoxTitleShow->isChecked());
  w.Flag(Title::SizeToText, CheckBoxTitleSizeToText->isChecked());
  w.Color(Title::BackgroundColor, BoxColor(ColorBoxTitleBack));
  w.Color(Title::BorderColor, BoxColor(ColorBoxTitleBorder));
  // The button's position is written, so a centred title gives 2. With no button checked
  // SelectedIndex gives 0, left.
  w.Int(Title::Alignment, SelectedIndex(RadioTitleAlignment));
}

// The footer's counterpart of TitleValues, with the same five kinds of value under the footer's
// own keys and section.
void TFormEditGraph::FooterValues(Assignments& out) const {
  gd::SectionWriter<Foot> w(out, Section(gd::FootTable().section), gd::FootTable());
  w.Flag(Foot::ShowFooter, CheckBoxFootShow->isChecked());
  w.Flag(Foot::SizeToText, CheckBoxFootSizeToText->isChecked());
  w.Color(Foot::BackgroundColor, BoxColor(ColorBoxFootBack));
  w.Color(Foot::BorderColor, BoxColor(ColorBoxFootBorder));
  w.Int(Foot::Alignment, SelectedIndex(RadioFootAlignment));
}

// Lists are written by position, so reordering the items made in LegendPage would change the
// meaning of defaults already saved.
void TFormEditGraph::LegendValues(Assignments& out) const {
  gd::SectionWriter<Legend> w(out, Section(gd::LegendTable().section), gd::LegendTable());
  w.Flag(Legend::ShowLegend, LMDCheckBoxLegend->isChecked());
  w.Int(Legend::LegendAlignment, ComboBoxLegendPosition->currentIndex());
  w.Flag(Legend::Inverted, CheckBoxLegendInverted->isChecked());
  w.Flag(Legend::CheckBoxes, CheckBoxLegendCheckBoxes->isChecked());
  // The same position as for LegendAlignment above: "Right" writes 2 under both keys.
  w.Int(Legend::Alignment, ComboBoxLegendPosition->currentIndex());
  w.Flag(Legend::FontColor, CheckBoxFontSeriesColor->isChecked());
  w.Int(Legend::Style, ComboBoxLegendStyle->currentIndex());
  w.Int(Legend::TextStyle, ComboBoxLegendTextStyle->currentIndex());
  w.Int(Legend::VertSpacing, SpinEditVertSpacing->value());
  w.Flag(Legend::SymbolVisible, CheckBoxSymbolVisible->isChecked());
  w.Flag(Legend::Continuous, CheckBoxSymbolContinuous->isChecked());
  w.Flag(Legend::Squared, CheckBoxSymbolSquared->isChecked());
  w.Int(Legend::ColorWidth, SpinEditSymbolWidth->value());
}

}  // namespace zantrax
