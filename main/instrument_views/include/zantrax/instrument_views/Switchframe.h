#pragma once
// TFrameSwitch and TFrameToggle: the small frames of a switch part's instrument and of a
// toggle. The switch frame's "Closed"/"Open" choice sets the part's "IsClosed" on its
// schematic and, during a live run, its resistor in the engine; the toggle's "0"/"1" changes
// nothing. Main thread only.
#include "zantrax/instrument_views/InstrumentFrameBase.h"

class QButtonGroup;
class QGroupBox;

namespace zantrax {

class TSwitchInstrument;

// A two-column group of two radio items; index 0 or 1, -1 for none.
class TwoStateFrame : public TInstrumentFrameBase {
 public:
  TwoStateFrame(QWidget* parent, const char* title, const char* first, const char* second,
                int height);
  int StateIndex() const override;
  // Selects the item without running the change handler (the model follows the part).
  void SetStateIndex(int index) override;

  QGroupBox* LMDRadioGroupState;
  QButtonGroup* m_states;
};

class TFrameSwitch final : public TwoStateFrame {
 public:
  explicit TFrameSwitch(QWidget* parent = nullptr);
  TSwitchInstrument* Switch() const;
  // The user's choice: 1 "Open", 0 "Closed".
  void LMDRadioGroupStateChange(int index);
};

class TFrameToggle final : public TwoStateFrame {
 public:
  explicit TFrameToggle(QWidget* parent = nullptr);
  void LMDRadioGroupStateChange(int) {}
};

}  // namespace zantrax
