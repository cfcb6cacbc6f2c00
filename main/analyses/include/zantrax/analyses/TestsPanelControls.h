#pragma once
// The tests panel's controls as the analyses reach them: each control by its name
// ("LMDCheckBoxGraph", "LMDComboBoxWhere", "EditHistMinimum", ...). The panel on screen
// implements it and registers itself while it exists; without a panel there is none and the
// analyses' exchanges with it do nothing. A name the panel does not hold reads false, -1 or
// "" and takes nothing.
#include <string>
#include <string_view>
#include <vector>

namespace zantrax {

class CSimulation;

class TestsPanelControls {
 public:
  virtual ~TestsPanelControls() = default;
  // Check boxes.
  virtual bool Checked(std::string_view control) const = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  // Combo boxes and radio groups: the chosen item, -1 for none.
  virtual int ItemIndex(std::string_view control) const = 0;
  virtual void SetItemIndex(std::string_view control, int index) = 0;
  // Edits and spin edits; a combo box's chosen item, and the item of that text chosen (none
  // when the box has no such item).
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;
  // A combo box's items.
  virtual std::vector<std::string> Items(std::string_view control) const {
    (void)control;
    return {};
  }
  virtual void SetItems(std::string_view control, const std::vector<std::string>& items) {
    (void)control, (void)items;
  }
  // Value entry frames and the time-step frame's entries: the number taken, and a number
  // shown and taken.
  virtual double Value(std::string_view control) const {
    (void)control;
    return 0.0;
  }
  virtual void SetValue(std::string_view control, double value) { (void)control, (void)value; }
  // Any control enabled or disabled.
  virtual void SetEnabled(std::string_view control, bool enabled) { (void)control, (void)enabled; }
  // The frame takes the text typed into its entries as its Enter button would.
  virtual void Accept(std::string_view control) { (void)control; }

  // A frequency-sweep frame's five fields.
  struct FrequencySweep {
    double start = 0.0, stop = 0.0, stepSize = 0.0, steps = 0.0;
    std::string type;  // "Decade", "Octave" or "Linear"
  };
  // Sets the frame's fields and shows the entry of its type (steps or step size).
  virtual void SetFrequencySweep(std::string_view frame, const FrequencySweep& sweep) {
    (void)frame, (void)sweep;
  }
  // The frame's fields after its entries take their typed texts.
  virtual FrequencySweep TakeFrequencySweep(std::string_view frame) {
    (void)frame;
    return {};
  }

  // The parts of the project the panel shows, in its part list's order.
  struct Part {
    std::string name;
    int type = 0;  // the device type code
  };
  virtual std::vector<Part> Parts() const { return {}; }
  // The node names of the project the panel shows, ground ("0") left out.
  virtual std::vector<std::string> Nodes() const { return {}; }
  // The analysis's page is the one the panel shows: the analysis is the current one of the
  // panel's project. Only then do its page halves and renames reach the controls.
  virtual bool Shows(const CSimulation& analysis) const {
    (void)analysis;
    return false;
  }
  // The panel when it shows the analysis's page, else null.
  static TestsPanelControls* Showing(const CSimulation& analysis);

  // The panel that exists, or null.
  static TestsPanelControls* Current();
  static void SetCurrent(TestsPanelControls* controls);
};

}  // namespace zantrax
