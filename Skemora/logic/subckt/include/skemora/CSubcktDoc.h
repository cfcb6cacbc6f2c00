#pragma once
// The document of a subcircuit open for probing: the inner circuit of one subcircuit part, read
// from its model's circuit file and shown while the enclosing circuit runs. Its nets are those
// of the model (checked when it opens), so a wire number of its drawing is a number of the
// model's wire array, and every level it shows is the model's: number n is the model's wire n
// when that wire has pins, else the wire the join recorded for n (interface replacements, then
// pin replacements). The enclosing document keeps the run: a step started here is refused and
// stops the run, a reset does nothing and wires are not renamed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"

namespace skemora {

class CBehPin;
class CVertex;
class TSubCkt;
class TSubcktModel;

inline constexpr const char* kCantControlFromSubcircuit =
    "Can't control simulation from subcircuit.  Go to the top-level circuit and try again.";
inline constexpr const char* kProbingFileMismatch =
    "The circuit file does not match this subcircuit.  It can't be probed.";
inline constexpr const char* kNoProbingFile =
    "There is no file associated with this subcircuit.  It can't be opened.";

class CSubcktDoc : public CCktDoc {
 public:
  // A subcircuit document without owner.
  CSubcktDoc();
  // The owner no longer probed; the document's own wires go with it.
  ~CSubcktDoc() override;

  // The part shown: its probing document is this one and it is probed. Unbinding (null)
  // undoes both. A part inside another probing document is a copy read from that document's
  // file; the model that runs is the enclosing model's sub-model of the part's name, given as
  // live (held until unbinding).
  void Bind(TSubCkt* part, TSubcktModel* live = nullptr);
  TSubCkt* Owner() const { return owner_; }
  // The model whose wires the document shows: the live sub-model, else the owner's model.
  TSubcktModel* OwnerModel() const;

  // Refused with kCantControlFromSubcircuit; run mode 0.
  void AdvanceTime() override;
  void ResetDigitalSimulation(std::int16_t) override {}
  void PropagateWireName(CVertex*, const std::string&) override {}
  bool WiresBelongToParent() const override { return true; }
  const CWire* WireShownAt(int index) const override;
  // After each step of the enclosing run: every wire of this document takes the level and
  // drive of the wire it shows (so its pins, their labels and the parts' conditional graphics
  // show them), each port part reads its linked pins, the probing windows of parts here do
  // the same, and the view is drawn again.
  void ShowEnclosingRun() override;

  // Each pin of a port part here whose port model serves as a subcircuit port is linked to the
  // owner model's wire of its net's number (a number beyond that array leaves it as it is);
  // a probed subcircuit part here does the same for its own probing document.
  void LinkPortParts();

 private:
  TSubCkt* owner_ = nullptr;
  TSubcktModel* live_ = nullptr;  // retained
  std::vector<CBehPin*> linkedPins_;
};

// The windows of probing documents, installed by the control: show makes a window of the
// title showing the document (false when none could be made); close asks the document's window
// to close.
struct ProbingWindowHooks {
  std::function<bool(CSubcktDoc& doc, const std::string& title)> show;
  std::function<void(CSubcktDoc& doc)> close;
};
ProbingWindowHooks& ProbingWindows();

// The part's model's circuit file (under the data-file rule) read into a new probing document
// bound to the part, shown in the window "<part reference> (probing)". A part inside a probing
// document shows the sub-model of its name that runs in the enclosing model. Null, with its
// message, when there is no file, it cannot be read, its nets differ from the model's in count
// or names (kProbingFileMismatch) or no window can be made; nothing is then bound.
CSubcktDoc* OpenForProbing(TSubCkt& part);

}  // namespace skemora
