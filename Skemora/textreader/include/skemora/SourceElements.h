#pragma once
// The element of an independent source ("sourcebehavior", also "transient"): the primitive
// build of its voltage or current source, then its DC, AC and distortion settings and one of
// its six transient waveforms with the settings that waveform uses.
#include "skemora/BehaviorElements.h"

namespace skemora {

// The source behaviour; null when the device type makes no behaviour. A device type that
// makes a behaviour other than a source gives that behaviour without the source settings.
//
// Transient settings not given reach the selected waveform as "0.0"; "period" and "freq" set
// each other's reciprocal, the one written last deciding both (a value of 0 leaves the other
// as it was). A piecewise linear waveform without "pwlString" is made from the "Time" and
// "Value" arrays, one "%e %e\r\n" line per value.
class CSourceBehaviorPE : public CPrimitiveBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
