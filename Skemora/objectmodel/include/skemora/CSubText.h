#pragma once
// The older device of a subcircuit given as text (device type 35) and its model, which holds
// the subcircuit's name, text and pin names, as legacy circuit files keep them; the SPICE
// library reader builds such models too, recording where their text came from.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CDevice.h"

namespace skemora {

class CSubTextModel : public CDevModel {
  SKEMORA_DECLARE_CLASS(CSubTextModel)

 public:
  // The source kinds of a model's text; a SPICE library is 3.
  static constexpr std::int16_t kFromLibrary = 3;

  // The defaults: model kind (subtype) 2, device type (type code) 35, type name "SUBCKT", not
  // owned by one device; empty texts and lists.
  CSubTextModel();
  // The CDevModel copy; name, text, lines, pin names and source start empty.
  CSubTextModel(const CSubTextModel& other);

  CElementInList* Clone() const override { return new CSubTextModel(*this); }
  // Model kind 2, device type 35, type name "SUBCKT", no type definition, not owned.
  void InitDefaults();
  // The CDevModel form, then the text lines, the subcircuit name and the subcircuit text.
  void Serialize(platform::Archive& ar) override;
  std::string GetTypeName() const override { return "SUBCKT"; }
  std::string GetText() const override { return subcktText; }
  virtual std::string GetName() const { return subcktName; }
  // Appends the subcircuit name and one blank to a netlist line.
  void AppendNetlistFragment(std::string& line) const { line += subcktName + " "; }

  std::string subcktName;
  std::string subcktText;
  std::vector<std::string> textLines;
  std::vector<std::string> pinNames;
  std::int16_t sourceKind = 0;
  std::string sourcePath;
};

class CSubText : public CDevice {
  SKEMORA_DECLARE_CLASS(CSubText)

 public:
  // Name prefix "SUB", orientation 0.
  CSubText();
  CSubText(const CSubText& other) = default;

  CElementInList* Clone() const override { return new CSubText(*this); }
  // A device of the same type may share its model.
  bool SharesModel() const { return true; }
  // Device type 35; extents (0, -2, 4, 1) and (1, 0, 3, 1) (left, top, right, bottom); rotation
  // 0; the three further words 0; name prefix "SUB".
  void InitDefaults();
  // After the device's extra: the 30-byte name buffer, read up to its first NUL (all 30 bytes
  // without one). Not read while the control's load-error flag is set; not written while the
  // element's mark is negative.
  void ReadArchiveExtra(platform::Archive& ar) override;
  void WriteArchiveExtra(platform::Archive& ar) const override;

  static constexpr int kDeviceType = 35;
  static constexpr std::size_t kNameBufferSize = 30;
};

}  // namespace skemora
