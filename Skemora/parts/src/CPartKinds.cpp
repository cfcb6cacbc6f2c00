// What kind of device a part is, asked of its behaviour; the effective display choices; the
// behaviour's parameters through the part.
#include "common/DeviceParams.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartPackageBase.h"
#include "skemora/TTextField.h"
#include "skemora/CValue.h"

namespace skemora {

namespace {

// Runs the test only when there is a behaviour, so a part without one answers false to each
// question asked this way.
template <class Test>
bool Asks(const CBehavior* behavior, Test test) {
  return behavior && test(*behavior);
}

}  // namespace

bool CPart::IsPort() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsPortModel(); });
}
bool CPart::IsDigitalProbe() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsDigitalProbe(); });
}
bool CPart::IsAnalogCodeModel() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsAnalogCodeModel(); });
}
bool CPart::IsSevenSegment() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsSevenSegment(); });
}
bool CPart::IsClock() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsClock(); });
}
// A port counts as an output when its model reads the port, and as an input, below, when it drives
// it.
bool CPart::IsOutputPort() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsPortModel() && b.ReadsPort(); });
}
bool CPart::IsInputPort() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsPortModel() && b.DrivesPort(); });
}
bool CPart::IsPLD() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsPLD(); });
}
// A seven segment display counts here although IsPort is false for it unless its model is also a
// port model.
bool CPart::IsPortLike() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsPortModel() || b.IsSevenSegment(); });
}
// Being a clock is not enough: the model must be a port model first, and then either drive the
// port or be a clock.
bool CPart::IsPortWithAnalogSupport() const {
  return Asks(m_behavior, [](const CBehavior& b) {
    return b.IsPortModel() && (b.DrivesPort() || b.IsClock());
  });
}
bool CPart::IsSource() const {
  return Asks(m_behavior,
              [](const CBehavior& b) { return b.IsCurrentSource() || b.IsVoltageSource(); });
}
bool CPart::IsResistor() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsResistor(); });
}
bool CPart::IsCapacitor() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsCapacitor(); });
}
bool CPart::IsInductor() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsInductor(); });
}
bool CPart::IsVoltageSource() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsVoltageSource(); });
}
bool CPart::IsCurrentSource() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsCurrentSource(); });
}
bool CPart::IsGround() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsGround(); });
}
bool CPart::IsMarker() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsMarker(); });
}
bool CPart::IsNetNameMarker() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsNetMarker(); });
}
bool CPart::IsProbe() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsProbe(); });
}
bool CPart::IsAmmeter() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsAmmeter(); });
}
bool CPart::IsVoltmeter() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsVoltmeter(); });
}
bool CPart::IsMeter() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsMeter(); });
}
bool CPart::IsDigitalSource() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsDigitalSource(); });
}
bool CPart::UsesCodeModels() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.UsesCodeModels(); });
}

// This asks IsCodeModel, a different question from UsesCodeModels above, so the two answers may
// differ for one part.
bool CPart::IsXSpice() const {
  return Asks(m_behavior, [](const CBehavior& b) { return b.IsCodeModel(); });
}

// Three kinds qualify: a digital source that uses code models, a digital probe, and a digital
// marker whose probe setting is on.
bool CPart::IsXPort() const {
  if (!m_behavior) return false;
  // A marker's probe setting is its parameter "isprobe", which the marker keeps equal to its
  // flag.
  bool digitalMarkerProbe = false;
  if (m_behavior->IsMarker()) {
    // A marker that lacks the parameter counts as no probe, and so does one with the setting on
    // but an analog behaviour.
    const CValue* probe = GetParamValue("isprobe");
    digitalMarkerProbe = probe && probe->GetFlag() && m_behavior->IsDigital();
  }
  if (m_behavior->UsesCodeModels() && m_behavior->IsDigitalSource()) return true;
  return m_behavior->IsDigitalProbe() || digitalMarkerProbe;
}

namespace {

// The part's own choice wins whenever it is given, also when it says no: given with show 0 hides
// the text although the document default is 1. With no choice given the document decides, and
// without a document the answer is no.
bool Effective(const CPart& part, PartDisplayChoice choice, int CCktDoc::*documentDefault) {
  if (part.m_given[choice]) return part.m_show[choice] != 0;
  const CCktDoc* doc = part.GetDocument();
  return doc && doc->*documentDefault != 0;
}

}  // namespace

bool CPart::ShowsRefName() const { return Effective(*this, kShowRefname, &CCktDoc::showTitles); }
bool CPart::ShowsDevTitle() const {
  return Effective(*this, kShowDevTitle, &CCktDoc::showDevTitles);
}
bool CPart::ShowsValues() const { return Effective(*this, kShowValues, &CCktDoc::showPartValues); }

// Stores the class in the behaviour as well as returning it, so a call also refreshes the stored
// value after the device type has changed. Without a behaviour it gives -1 and changes nothing.
int CPart::UpdateModelClass() {
  if (!m_behavior) return -1;
  m_behavior->modelClass = common::ModelClassOfDeviceType(m_behavior->GetDeviceType());
  return m_behavior->modelClass;
}

CValue* CPart::GetParamValue(std::string_view name) const {
  if (!m_behavior) return nullptr;
  // A behaviour without a document is handed the part's before the search. This changes the
  // behaviour although the method is const.
  if (!m_behavior->GetDocument()) m_behavior->SetDocument(document_);
  return m_behavior->FindParamValue(name);
}

// Without a behaviour the text is dropped silently; the caller gets no sign of it.
void CPart::SetParamValue(std::string_view name, const std::string& text) {
  if (m_behavior) m_behavior->SetParamValue(name, text);
}

// The first package stays: a later call with another one changes nothing and returns the one
// already held, so callers should go on with the result and not with their argument. The reference
// is taken once, on the first set.
CElementInList* CPart::SetPackageIfNone(CElementInList* package) {
  if (!m_package && package) {
    m_package = package;
    package->Retain();
  }
  return m_package;
}

namespace {

// Gives null both when the part has no package object and when that object is of another class;
// the callers below rely on the one test for both.
CPartPackageBase* Instance(const CPart& part) {
  return dynamic_cast<CPartPackageBase*>(part.m_partPackage);
}

}  // namespace

// Null can mean either no package instance or an instance without a footprint.
CElementInList* CPart::GetInstancePackage() const {
  const CPartPackageBase* instance = Instance(*this);
  return instance ? instance->GetFootprint() : nullptr;
}

// Returns the instance that took the footprint, not the footprint itself; null tells the caller
// that nothing was set.
CElementInList* CPart::SetInstanceFootprint(CElementInList* package) {
  CPartPackageBase* instance = Instance(*this);
  if (!instance) return nullptr;
  instance->SetFootprint(package);
  return instance;
}

// Without a package object the archive is not touched, so for a read the object must already be
// there in the same cases as for the write.
void CPart::SerializePackage(platform::Archive& ar) {
  if (m_partPackage) m_partPackage->Serialize(ar);
}

// A package with one section answers false even if pins are marked as shared, and a section count
// of 0 does the same.
bool CPart::HasSharedPinsInMultiSectionPackage() const {
  if (m_partsPerPkg <= 1) return false;
  for (CElementInList* e : m_partPins.Slots())
    if (e && static_cast<const CMiniPartPin*>(e)->m_isShared) return true;
  return false;
}

// The value text is given only for a part with a footprint; otherwise the result is an empty
// string.
std::string CPart::GetPcbValueText() const {
  const auto* instance = dynamic_cast<const CPartPackageBase*>(m_partPackage);
  if (!instance || !instance->GetFootprint()) return {};
  return GetValueText();
}

// The model pins stay in the behaviour; the document alone lets go of them. Without a document
// there is no list to leave.
void CPart::RemoveFromDigitalLists() {
  if (!IsDigital() || !document_) return;
  for (CElementInList* e : m_behavior->pins.Slots())
    if (e) document_->RemoveDigitalPin(static_cast<CBehPin*>(e));
}

// The first text field that refers to a parameter of this part wins, in the order of the symbol's
// graphics. The result points into the given symbol's graphics, so it should not be used after
// that symbol is gone.
TGraphicObject* CPart::FindParameterTextField(const CSymbol& symbol) const {
  for (TGraphicObject* g : symbol.GetGraphics())
    if (auto* field = dynamic_cast<TTextField*>(g); field && RefersToPartParameter(*field, this))
      return field;
  return nullptr;
}

}  // namespace skemora
