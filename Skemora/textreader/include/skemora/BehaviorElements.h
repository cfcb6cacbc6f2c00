#pragma once
// Elements of behaviours: the model pin lists ("modelpin", "digitalmodelpin"), the primitive
// behaviour ("primitivebehavior") and the device lists built on it: resistor, capacitor,
// inductor, network analyzer, arbitrary source, the four controlled sources and the two
// switches; the digital device and port models. A behaviour list is made by the factory of
// the device type it names; the element class decides which properties beyond the common
// ones are read.
//
// Every flag a behaviour list carries takes the truth of its value (CProp::Truth), and the
// device type name is looked up upper-cased: "(prop DeviceType resistor)" is a resistor.
#include "skemora/CParseElement.h"

namespace skemora {

class CBehavior;
class CProp;

// "modelpin": a new CBehPin given the document; a pin list without "active" is inactive.
class CModelPinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "digitalmodelpin": a new TModelPin with the model pin's fields, its delays and its flags.
// Only property children are built; the pin's owner gives it the document.
class CDigitalPinPE : public CParseElement {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "behavior": builds nothing. The base of the behaviour elements.
class CBehaviorPE : public CParseElement {};

// "primitivebehavior": a behaviour of the device type the list names (null for a type the
// factory does not know), its model and reference names, its parameter values rebuilt from
// its device record, then the common properties and children.
class CPrimitiveBehaviorPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
  // The primitive build alone, without the element's own properties.
  CBehavior* BuildPrimitive(CCktDoc* doc, bool flag);

 protected:
  // Applies the element's own properties to the behaviour the primitive build made; a
  // behaviour of another class than the element's ignores them.
  virtual void ApplyOwnProperty(CBehavior&, const CProp&) {}
  // Whether the element reads properties of its own (a second walk over the list).
  virtual bool HasOwnProperties() const { return false; }
};

// The device lists: the primitive build, then their properties.
class CResistorBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

// "capacitorbehavior" and "inductorbehavior" read the same flag.
class CCapacitorBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

class CInductorBehaviorPE : public CCapacitorBehaviorPE {};

// "markerbehavior": the primitive build, then the flags (by their presence; a flag the list
// leaves out reads clear), copied into the marker's flag parameters, the name, vname and the
// initial-condition and node-set texts ("Null" reads as empty).
class CMarkerBehaviorPE : public CPrimitiveBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "probebehavior": the seven display flags by their presence, and vname.
class CProbeBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

// "xspicebehavior": the code-model text, the bit count, and the hexadecimal and port flags by
// their presence (the port flag cleared before reading, so a left-out flag reads clear).
class CXSpiceBehaviorPE : public CPrimitiveBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

class CNetworkAnalyzerBehPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

// "twoportmodel": the primitive block and the two-port's table text.
class CTwoPortBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

class CASRCBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

// The current-controlled sources: controller and gain. The gain also becomes the first
// parameter value when the behaviour has one.
class CCCCSBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

class CCCVSBehaviorPE : public CCCCSBehaviorPE {};

// The voltage-controlled sources: controller, controlling nodes and gain.
class CVCCSBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

class CVCVSBehaviorPE : public CVCCSBehaviorPE {};

class CSwitchBehaviorPE : public CPrimitiveBehaviorPE {
 protected:
  bool HasOwnProperties() const override { return true; }
  void ApplyOwnProperty(CBehavior& behavior, const CProp& p) override;
};

// "cswitchbehavior": nothing beyond the primitive build.
class CCSwitchBehaviorPE : public CPrimitiveBehaviorPE {};

// "parammacrobehavior": a parameterised macro-model of the device type the list names (null
// for a type that makes none), empty model and reference names, its values rebuilt from its
// device record, then the common properties and its "text".
class CParamMacroBehaviorPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "macrobehavior": a CMacroBehavior with the common properties, then its "text", its
// "fileName" and each dependency block in the order written.
class CMacroBehaviorPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "paramsubbehavior": a CParamSubBehavior with the values of its value arrays, the definition
// name "modelTypeName" and any definition block inside it (entered in the document); the
// document's definition of that name, when it has one already, is attached and the values
// rebuilt from it before the common properties (value arrays included) are applied. A
// definition written later in the text is attached by the linking pass.
class CParamSubBehaviorPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "digitalbehavior": the model of the block's "digitalDevClass" (or "devClass") through the
// digital model factory; without either, of its device type (a port-type code makes that port
// model, any other the plain model). The block's "digitalmodelpin" lists, when it has any, are
// its pins in order; then the common properties, and every property by its lower-case key to
// the model (CDigitalModel::SetTextProperty).
class CDigitalModelPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

// "digitalportmodel": the port model of the block's device type, then as the digital block.
class CDigitalPortModelPE : public CBehaviorPE {
 public:
  platform::ArchiveObject* Build(CCktDoc* doc, bool flag) override;
};

}  // namespace skemora
