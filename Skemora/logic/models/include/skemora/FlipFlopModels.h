#pragma once
// The flip-flops and latches with one storage element per section, on the clocked base (the
// set/reset latches on the device base). Every one computes Q by the next-state rules
// (NextState.h) from its asynchronous set and reset first, then from its clock and data:
//   TDFF           7474: S' and R' (or S and R) through their inversion; with both inactive a
//                  rising Ck loads D (raw); Ck unknown or a violation under the conflict option
//                  gives -1 after the run's start. Q' the complement, 1 with both asserted.
//   TJKFF_general  7476, 74112, 74109: J, K and the clock under any of their names; the edge
//                  rising, or falling where the clock pin is inverted; on it the JK rule.
//   TJKFF          master-slave JK (class name only): the master follows J and K once per
//                  active clock phase and Q takes it when the clock falls; with a dynamic clock
//                  Q changes on the rising edge.
//   TCkSRLatch     S' and R', then while the clock is 1 S1 and R1 over them.
//   TSRLatch       S and R (class name only); TQSR the 74279's four latches.
// A missing pin is reported once per run ("Error with jk flip flop ; one of J, K or clock are
// not found" for the JK flip-flops' J, K and clock; else "One or more pins on <title> are not
// defined.") and nothing is driven.
#include <cstdint>
#include <span>
#include <string>

#include "skemora/DigitalDeviceTable.h"
#include "skemora/TDynDevModel.h"

namespace skemora {

inline constexpr std::string_view kJKPinsMissing =
    "Error with jk flip flop ; one of J, K or clock are not found";

// "One or more pins on <title> are not defined." with the device table's title of the model's
// class ID, else its class name.
std::string PinsNotDefined(const CDigitalModel& model);

class TFF : public TDynDevModel {
  SKEMORA_DECLARE_CLASS(TFF)

 public:
  CElementInList* Clone() const override { return new TFF(*this); }
  void Evaluate(CCktDoc*, QPainter*) override {}
  // The clocked base's data; this model.
  virtual TFF* CopyFlipFlopData(const CDigitalModel& other) {
    CopyClockedData(other);
    return this;
  }

 protected:
  // Step 3 of every flip-flop: the SR rule from Q's stored pair onto Q's output and the
  // strength of both outputs.
  static void SetReset(std::int32_t s, std::int32_t r, TModelPin& q, TModelPin& qBar);
};

class TDFF : public TFF {
  SKEMORA_DECLARE_CLASS(TDFF)

 public:
  CElementInList* Clone() const override { return new TDFF(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TJKFF_general : public TFF {
  SKEMORA_DECLARE_CLASS(TJKFF_general)

 public:
  CElementInList* Clone() const override { return new TJKFF_general(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  virtual TFF* CopyJKData(const CDigitalModel& other) { return CopyFlipFlopData(other); }
};

class TJKFF : public TFF {
  SKEMORA_DECLARE_CLASS(TJKFF)

 public:
  CElementInList* Clone() const override { return new TJKFF(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
  // The clocked base's reset; the master and the committed level take Q's current level.
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override;
  virtual TFF* CopyJKData(const CDigitalModel& other) { return CopyFlipFlopData(other); }

  std::int32_t committedLevel = -1;
  std::int32_t masterLevel = -1;
  // When the master's level becomes the committed one; -1 none pending.
  std::int64_t commitTime = -1;
  // The master changed in the present active clock phase.
  bool toggled = false;
};

class TFFgen : public TFF {
  SKEMORA_DECLARE_CLASS(TFFgen)

 public:
  CElementInList* Clone() const override { return new TFFgen(*this); }
  void Reset(CCktDoc*, QPainter*, bool) override {}
};

class TCkSRLatch : public TFF {
  SKEMORA_DECLARE_CLASS(TCkSRLatch)

 public:
  CElementInList* Clone() const override { return new TCkSRLatch(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TSRLatch : public TDevModel {
  SKEMORA_DECLARE_CLASS(TSRLatch)

 public:
  CElementInList* Clone() const override { return new TSRLatch(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

class TQSR : public TDevModel {
  SKEMORA_DECLARE_CLASS(TQSR)

 public:
  CElementInList* Clone() const override { return new TQSR(*this); }
  void Evaluate(CCktDoc* doc, QPainter* dc) override;
};

// The rows of the flip-flops and latches (this header's and RegisterModels.h's).
std::span<const DigitalDeviceRow> FlipFlopDeviceRows();

}  // namespace skemora
