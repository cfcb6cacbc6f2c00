/*
 * Builds the graph tool bar as one row of Qt buttons and check boxes, and passes their clicks to
 * free functions. The handlers capture no graph window; for the mode buttons the target is looked
 * up at each click, so the bar need not be told when another window becomes active. A mode button
 * hands its object name to MouseModeButtonClick, which finds the mode by it. The same object names
 * serve Button as its search key.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

namespace {

struct ButtonText {
  // Must equal a name in MouseModeButtons(), or the click is dropped there without effect.
  std::string_view name;
  const char* caption;
  const char* hint;
};

constexpr ButtonText kTexts[] = {
    {"LMDSpdBtnArrow", "Select", "Press to enter the selection mode"},
    {"LMDSpeedButtonZoomGraph", "Zoom", "Press down to enter zoom-in mode"},
    {"LMDSpdBtnPanning", "Pan", "Press down to enter panning mode"},
    {"LMDSpeedButtonXhair", "Crosshair", "Press down to activate crosshairs mode"},
    {"LMDSpdBtnDelta", "Delta", "Delta"},
    {"LMDSpeedButtonFollowSelected", "Follow", "Follow selected"},
    {"LMDSpeedButtonGraphText", "Text",
     "Add Annotation-- To hook up the annotation to a data point, click on it after placing, "
     "then click on the data point"},
    {"LMDSpeedButtonRotate", "Rotate", "Click and drag rotates 3D"},
    {"LMDSpeedButtonSignalMark", "Mark", "Signal Mark cursor"},
};

}  // namespace

// The widgets are created with this bar as parent, so Qt deletes them along with it.
GraphToolButtons::GraphToolButtons(QWidget* parent) : QWidget(parent) {
  setObjectName("GraphToolButtons");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  auto* group = new QButtonGroup(this);
  group->setExclusive(false);  // the follow-selected button may be released by a click
  for (const ButtonText& t : kTexts) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(t.name.data(), static_cast<int>(t.name.size())));
    b->setText(t.caption);
    b->setToolTip(t.hint);
    b->setCheckable(true);
    // The selection button starts down. This sets only the look: setChecked does not emit clicked,
    // so no mode is sent to a window.
    b->setChecked(t.name == "LMDSpdBtnArrow");
    group->addButton(b);
    row->addWidget(b);
    // The handler outlives the loop, so it captures a string of its own.
    const std::string name(t.name);
    // Qt has already flipped the button when clicked arrives. Clicking Zoom while it is down gives
    // down = false; the loop checks it again, so it stays pressed, and the call below takes it as
    // a press. Releasing the follow button skips the loop and leaves it up. The setChecked calls
    // emit no clicked, so the handler does not call itself.
    connect(b, &QToolButton::clicked, this, [this, name](bool down) {
      // One mode button is down at a time; follow-selected may also be released.
      if (name != "LMDSpeedButtonFollowSelected" || down)
        for (QToolButton* other : findChildren<QToolButton*>())
          if (other->isCheckable()) other->setChecked(other->objectName().toStdString() == name);
      MouseModeButtonClick(name, down);
    });
  }
  // The axis buttons, on the active window.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    void (*click)();
  } axisButtons[] = {
      {"LMDSpdBtnFitAll", "Fit All", "Scale to fit all plots", &FitAllClick},
      {"LMDSpdBtnFitHorz", "Fit Horz", "Scale to fit all plots horizontally", &FitHorzClick},
      {"LMDSpeedButtonExpandHorzAxis", "Horz +", "zoom in horizontally", &ExpandHorzAxisClick},
      {"LMDSpeedButtonContractHorzAxis", "Horz -", "zoom out horizontally",
       &ContractHorzAxisClick},
      {"LMDSpeedButtonExpandVertAxis", "Vert +", "zoom in vertically", &ExpandVertAxisClick},
      {"LMDSpeedButtonContractVertAxis", "Vert -", "Zoom out vertical", &ContractVertAxisClick},
      {"SpeedButtonLogHorz", "Log X", "Toggle Log X-axis", &LogHorzClick},
      {"SpeedButtonLogVert", "Log Y", "Toggle Log Y-axis", &LogVertClick},
  };
  for (const auto& a : axisButtons) {
    auto* b = new QToolButton(this);
    b->setObjectName(a.name);
    b->setText(a.caption);
    b->setToolTip(a.hint);
    row->addWidget(b);
    // The function pointer is copied into the handler, because the table is local to the
    // constructor and gone by the time of a click.
    connect(b, &QToolButton::clicked, this, [click = a.click] { click(); });
  }
  auto* zoomOut = new QToolButton(this);
  zoomOut->setObjectName("LMDSpdBtnZoomOut");
  zoomOut->setText("Zoom Out");
  zoomOut->setToolTip("Press down enter zoom-out mode");
  row->addWidget(zoomOut);
  connect(zoomOut, &QToolButton::clicked, this, [] { ZoomOutButtonClick(); });
  // The selected plot's two switches, pressed as the active window's flags are.
  const struct {
    const char* name;
    const char* caption;
    const char* hint;
    void (*click)();
  } switches[] = {
      {"LMDSpeedButtonZoomToSel", "Zoom Sel", "Zoom on selected plot", &ZoomToSelClick},
      {"LMDSpeedButtonHighlightSel", "Highlight", "Highlight selected plots", &HighlightSelClick},
  };
  for (const auto& sw : switches) {
    auto* b = new QToolButton(this);
    b->setObjectName(sw.name);
    b->setText(sw.caption);
    b->setToolTip(sw.hint);
    b->setCheckable(true);
    row->addWidget(b);
    // The new checked state is not passed on, unlike for the 3-D and grid buttons below, so the
    // called function has to work from the window's own state.
    connect(b, &QToolButton::clicked, this, [click = sw.click] { click(); });
  }
  // The active chart's 3-D view follows the button.
  auto* view3D = new QToolButton(this);
  view3D->setObjectName("LMDSpeedButton3D");
  view3D->setText("3D");
  view3D->setToolTip("Highlight selected plots");
  view3D->setCheckable(true);
  row->addWidget(view3D);
  connect(view3D, &QToolButton::clicked, this, [](bool down) { Button3DClick(down); });
  // The data grid in place of the chart, as the button is down.
  auto* grid = new QToolButton(this);
  grid->setObjectName("LMDSpeedButtonUseGrid");
  grid->setText("Grid");
  grid->setCheckable(true);
  row->addWidget(grid);
  connect(grid, &QToolButton::clicked, this, [](bool down) { UseGridClick(down); });
  // The caliper check boxes act when the user changes them; a window's activation only shows
  // its cursors' states in them.
  struct Caliper {
    const char* name;
    const char* caption;
    const char* hint;
    void (*change)();
  };
  const Caliper calipers[] = {
      {"CheckBoxVertCaliper", "V-Caliper", "Check to show vertical calipers",
       &CheckBoxVertCaliperChange},
      {"LMDCheckBoxVertPair", "V-Pair", "Check to show vertical calipers",
       &LMDCheckBoxVertPairChange},
      {"CheckBoxHorzCaliper", "H-Caliper", "Check to show horizontal calipers",
       &CheckBoxHorzCaliperChange},
      {"LMDCheckBoxHorzPair", "H-Pair", "Check to show horizontal calipers",
       &LMDCheckBoxHorzPairChange},
  };
  for (const Caliper& c : calipers) {
    auto* box = new QCheckBox(c.caption, this);
    box->setObjectName(c.name);
    box->setToolTip(c.hint);
    row->addWidget(box);
    // Bound to clicked, not to a state change: setting a box from code emits no clicked, so
    // showing a window's cursors in the boxes does not call the change function back.
    connect(box, &QCheckBox::clicked, this, [change = c.change] { change(); });
  }
}

// Looks through the child tool buttons by object name and gives null when none matches. The
// caliper boxes are not tool buttons, so their names find nothing here.
QToolButton* GraphToolButtons::Button(std::string_view name) const {
  return findChild<QToolButton*>(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

}  // namespace zantrax
