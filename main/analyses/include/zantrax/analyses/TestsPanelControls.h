#pragma once
// The tests panel's controls as the analyses reach them: each control by its name
// ("LMDCheckBoxGraph", "LMDComboBoxWhere", "EditHistMinimum", ...). The panel on screen
// implements it and registers itself while it exists; without a panel there is none and the
// analyses' exchanges with it do nothing. A name the panel does not hold reads false, -1 or
// "" and takes nothing.
#include <string>
#include <string_view>

namespace zantrax {

class TestsPanelControls {
 public:
  virtual ~TestsPanelControls() = default;
  // Check boxes.
  virtual bool Checked(std::string_view control) const = 0;
  virtual void SetChecked(std::string_view control, bool checked) = 0;
  // Combo boxes and radio groups: the chosen item, -1 for none.
  virtual int ItemIndex(std::string_view control) const = 0;
  virtual void SetItemIndex(std::string_view control, int index) = 0;
  // Edits and spin edits.
  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, std::string_view text) = 0;

  // The panel that exists, or null.
  static TestsPanelControls* Current();
  static void SetCurrent(TestsPanelControls* controls);
};

}  // namespace zantrax
