#pragma once
// What a digital port model asks of the part it sits in: the port parts (ports, keypads, the
// toggle and DIP switches, the clock source) answer it through CPart::AsPortPart, so the models
// need not know the part classes.
#include <string>

class QPainter;

namespace skemora {

class CCktView;

class PortPartAccess {
 public:
  virtual ~PortPartAccess() = default;
  // The part's "drive" switch: the model drives the circuit with its value.
  virtual bool DrivesCircuit() const = 0;
  // How many internal pins the part has (the pins its model drives or reads).
  virtual int GetInternalPinCount() const = 0;
  // A new bit count: the part's pins made again for it.
  virtual void ResizePins(int bits) = 0;
  // The assert-low flag kept as the negative mark of the part's first pin.
  virtual void SetNegativeMark(bool negative) = 0;
  // Whether the part shows its value in a box of its own, and whether it draws its whole
  // picture for the value ("Use Full Picture"), which its dialog offers when it can.
  virtual bool HasValueBox() const = 0;
  virtual bool OffersFullPicture() const = 0;
  virtual bool UsesFullPicture() const = 0;
  virtual void SetUseFullPicture(bool use) = 0;
  // The value box redrawn with the text ("?", "Z" or the value); the whole part redrawn; the
  // part brought up to date after its model's dialog.
  virtual void RedrawValueBox(QPainter* dc, const std::string& text) = 0;
  virtual void RedrawPart(QPainter* dc) = 0;
  virtual void Refresh() = 0;
  // A part drawn with its built-in appearance takes clicks on its boxes: OnPortClick with the
  // point in logical units sets notHandled when the click was not the part's and changed when
  // its value or drive changed. A part drawn with its symbol takes none.
  virtual bool UsesBuiltInAppearance() const { return false; }
  // A part whose pins take their width from the wiring (an output port, a probe): after the
  // nets are spread, its model takes one pin per internal pin, each linked with that pin's
  // wire. Nothing for the others.
  virtual void RebuildPortPins() {}
  // A part without internal pins gets one (named after its symbol's first pin), as a hot spot
  // on its state needs.
  virtual void EnsureFirstPin() {}
  virtual void OnPortClick(QPainter* /*dc*/, int /*x*/, int /*y*/, bool& notHandled,
                           bool& /*changed*/, int /*outsideCheck*/, CCktView* /*view*/) {
    notHandled = true;
  }
};

}  // namespace skemora
