#pragma once
// A placed part: a symbol drawn at a position (named, loaded as a copy from the symbol
// table), a simulation behaviour, the part pins tying the behaviour's model pins to the
// symbol's pins, the internal and external pins through which wires and nodes reach it, its
// text fields, names and library data. Base of every special part.
//
// The wiring code sees this header only; the class is implemented by the parts library
// (Skemora/parts), which also holds the part pin classes.
//
// Ownership: the part owns its pin holders, part pins, part pin records and text fields (with
// their elements). m_behavior and m_altBehavior are counted references: a shared kind
// (macro-model, op-amp macro, parameterised subcircuit) is shared between the parts that use
// it, any other behaviour is the part's own clone. Each owned pin points back at the part.
#include <cfloat>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPinLists.h"
#include "skemora/PointRect.h"

class QPainter;

namespace common {
struct LogFont;
}

namespace common {
class CParts;
}  // namespace common

namespace skemora {

class PortPartAccess;

class CBehavior;
class CBehPin;
class CExtPin;
class CIntPin;
class CLetter;
class CMiniPartPin;
class CPackagePin;
struct PartDefinitionRecord;
class CPartPin;
using common::CParts;
class CPartTemplate;
class CPin;
class CSymbol;
class CValue;
class CWire;
class TGraphicObject;
class TTextField;
class ViewSeam;

// The display choices of a part, in the order of their given flags.
enum PartDisplayChoice {
  kShowPinNames,
  kShowPadNames,
  kShowValues,
  kShowStatic,
  kShowDevTitle,
  kShowRefname,
  kShowPinVertex,
  kUseX,
  kDisplayChoiceCount
};

inline constexpr double kNoPowerValue = -99999.0;

inline constexpr const char* kNameNeedsACharacter = "Illegal name.  Need at least one character";
inline constexpr const char* kIllegalNameCharacters =
    "Illegal name.  Numbers, Letters, $ and _ are OK.";
inline constexpr const char* kNameMadeUnique =
    "Part name has been changed to make it unique and to give it the correct prefix for Spice.";

// A part name: at least one character, each an ASCII letter or digit, "$", "_", "(" or ")".
// A refused name shows why (the parentheses are accepted though the message leaves them out).
bool IsLegalName(std::string_view name);

class CPart : public CElementInList {
  SKEMORA_DECLARE_CLASS(CPart)

 public:
  // Every field at its default, then Reset.
  CPart();
  // As the default constructor, then for the document: slot 1, section 0, no packaged
  // sections; the document also goes to the behaviour.
  explicit CPart(CCktDoc* doc);
  // A part placed from a parts-database template (not kept): its symbol entered in the
  // document's symbol table (the part takes the title the table gave), clones of both
  // behaviours with the pin-name maps, the part pins from the template's records, the names
  // and catalogue data, the pins and both extents. An empty reference root takes the device
  // kind's default; a reference name longer than 15 characters becomes the root's first 13
  // and "_".
  CPart(const CPartTemplate& source, CCktDoc* doc);
  // A part of a symbol reachable by its title and a behaviour (one reference taken): its pins
  // and both extents; slot -1, no package.
  CPart(const CSymbol& symbol, CBehavior* behavior, CCktDoc* doc);
  // The base copy, then Reset and CopyFrom.
  CPart(const CPart& other);
  CPart& operator=(const CPart&) = delete;
  // Detaches the label, deletes part pins and records, releases package and behaviours
  // (telling them they have no part), deletes pin holders and text fields.
  ~CPart() override;

  CElementInList* Clone() const override;
  bool IsPart() const override { return true; }
  // The part record of a legacy circuit file. Counts that the bytes left cannot hold and
  // negative pin counts are the archive's errors; the error ends the whole load and the
  // archive disposes of the half-read part. A storing archive gets the same record at the
  // written version (no text fields, no obsolete packages, the legacy rotation). Part
  // classes with records of their own (buses, ports, displays) put theirs after this one.
  void Serialize(platform::Archive& ar) override;
  // After a legacy read: the model pins, part pins, symbol pins and the internal and external
  // pins tied again by name, older files' vertices and part pins repaired, then RepairExtPins,
  // CheckPinOrder, the default pin types and the empty pin names. The flag is not used.
  virtual void FixUpAfterRead(int flag);
  // The part pin records from the part pins, one per section and named pin (group "COM" for
  // a shared pin, else the section's letter); parts per package 0 becomes 1.
  void RebuildPinRecords();
  // External pins off their symbol pin renamed from the part pins at their place, internal
  // pins tied again to the external pin of their part pin's symbol pin (the document's edit
  // pending flag set when a tie changed). Indexes outside the lists leave a pin alone.
  void RepairExtPins();
  // Symbol pin numbers carried between part pins and external pins (a positive one from the
  // part pin, else back to it), the pin name following; model pin numbers into the part pins.
  void CheckPinOrder();
  void SetDocument(CCktDoc* doc) override;

  using CElementInList::CopyFrom;
  // A copy without package instance, PCB package and label, and without unique name, family
  // name, keyword, Eagle group, SPICE name and Eagle sheet number; a shared behaviour gains
  // one reference, any other is cloned for this part. The owner becomes the current document.
  void CopyFrom(const CPart& other);
  // The editing path's copy: position, extents, naming and library fields, text fields, pins
  // and part pins; the behaviour is shared for kind codes 2 and 3, cloned otherwise.
  void AssignFrom(const CPart& other);
  // Defaults of the fields a new or copied part starts from; new empty pin holders and text
  // fields (the old ones are deleted).
  virtual void Reset();

  // Virtual operations of the part classes.
  virtual bool IsInactiveInMode() const;
  // The "(part" block of the circuit text; refreshes the part pins' node names and fills
  // their missing model pin indexes.
  virtual std::string WriteText();
  // Port parts answer from their symbol.
  virtual bool IsPortSymbol() const { return false; }
  // Ports, buses and subcircuits draw extra graphics of their own.
  virtual void DrawOwnGraphics(QPainter*) {}
  // The bidirectional port resets its state.
  virtual void ResetState() {}
  virtual void StateHook(int) {}
  virtual bool IsDigital() const;
  virtual bool IsDigitalInterface() const;
  virtual bool IsAnalog() const;
  // The behaviour's port-model test.
  virtual bool IsPort() const;
  virtual bool IsSubcircuit() const { return false; }
  virtual bool IsBus() const { return false; }
  virtual bool IsDigitalProbe() const;
  virtual bool IsAnalogCodeModel() const;
  virtual bool IsSevenSegment() const;
  virtual bool IsClock() const;
  // A port model with a pin that receives from the circuit (input or bidirectional).
  virtual bool IsOutputPort() const;
  // A port model with a pin that drives the circuit (output or bidirectional).
  virtual bool IsInputPort() const;
  virtual bool IsPLD() const;
  // The port family (ports, clock, keypads, toggle, DIP switch) and the seven-segment
  // displays; not the behaviour's IsPortLike, which is the subcircuit-port flag of code models.
  virtual bool IsPortLike() const;
  // A port whose model puts an analog element into the deck: one that drives its port, or
  // the clock.
  virtual bool IsPortWithAnalogSupport() const;
  // A current source, else a voltage source.
  virtual bool IsSource() const;
  // A part whose behaviour is a digital port model; the port part classes answer it.
  virtual bool IsPortPart() const { return false; }
  // What the port models ask of their part (PortPartAccess.h); null for every other part.
  virtual PortPartAccess* AsPortPart() { return nullptr; }
  virtual bool IsNetworkAnalyzer() const { return false; }
  virtual bool IsWattMeter() const { return false; }
  // A subcircuit part whose probing window is open.
  virtual bool IsProbingWindowOpen() const { return false; }
  // The document of that probing window; null when none is open.
  virtual CCktDoc* GetProbingDocument() const { return nullptr; }
  virtual int GetDeviceType() const;
  virtual void SetDeviceType(int type);
  virtual std::string GetDeckName() const { return refName_; }
  virtual CPoint GetPosition() const { return position; }
  // No part class of the control turns by this code.
  virtual void SetOrientation(int) {}
  virtual void ExtraHook(int) {}
  virtual void Offset(int dx, int dy) {
    position.x += dx;
    position.y += dy;
  }
  // Builds the internal and external pins from the part pins, the behaviour and the symbol;
  // a non-zero report flag reports active model pins that have no symbol pin.
  virtual void CreatePins(int report);

  // Kind tests answered by the behaviour; false without one.
  bool IsResistor() const;
  bool IsCapacitor() const;
  bool IsInductor() const;
  bool IsVoltageSource() const;
  bool IsCurrentSource() const;
  bool IsGround() const;
  bool IsMarker() const;
  bool IsNetNameMarker() const;
  bool IsProbe() const;
  bool IsAmmeter() const;
  bool IsVoltmeter() const;
  bool IsMeter() const;
  bool IsDigitalSource() const;
  bool UsesCodeModels() const;
  // The behaviour is an XSPICE code model.
  bool IsXSpice() const;
  // A part that exchanges a digital signal with its container: a code-model digital source
  // or a digital probe.
  bool IsXPort() const;
  // The part's own choice when given, else the document's default; false without document.
  bool ShowsRefName() const;
  bool ShowsDevTitle() const;
  bool ShowsValues() const;
  // The model class of the behaviour's device type, stored in the behaviour; -1 without one.
  int UpdateModelClass();
  // The behaviour's value of the parameter (it gets the part's document first when it has
  // none); null without a behaviour.
  CValue* GetParamValue(std::string_view name) const;
  void SetParamValue(std::string_view name, const std::string& text);
  void SetView(CCktView* view) { m_view = view; }
  void SetRotation(std::int16_t code) { m_rotation = code; }
  CElementInList* GetPartPackage() const { return m_partPackage; }
  // The package set before, else the one given (which is kept).
  CElementInList* SetPackageIfNone(CElementInList* package);
  // The PCB package of the package instance; null without an instance.
  CElementInList* GetInstancePackage() const;
  // Gives the instance the package as its footprint and returns the instance; null (and
  // nothing set) without one.
  CElementInList* SetInstanceFootprint(CElementInList* package);
  // The package instance's legacy record; nothing without an instance.
  void SerializePackage(platform::Archive& ar);
  // True when the part is one of several sections of a package and a part pin is shared
  // among them.
  bool HasSharedPinsInMultiSectionPackage() const;
  // The value the PCB netlists give the part: the text of its value parameter (the
  // behaviour's value name when none is set: "resistance" of a resistor) when it sits in an
  // instance with a package; empty otherwise.
  std::string GetPcbValueText() const;
  // The text of the part's value parameter (the behaviour's value name when none is set);
  // empty without one.
  std::string GetValueText() const;

  // Design exchange (parts library, CPartDesignExchange.cpp).
  // m_cadstarPinMap (kept trimmed) applied pair by pair: the part pin of the key (by name, else
  // a number 1..n as a position) takes the model pin of the value; pairs naming no pin pass.
  void ApplyModelPinMap();
  // An imported value (Eagle, CADSTAR) into the resistance, capacitance or inductance, else
  // into the "R" and "C" parameters a parameterised subcircuit has (an empty text sets no
  // value). With ask, a value that differs from the current one (in text, any letter case, and
  // in number) is set only when the user answers Yes to "Part %s.  Current value %s.  Incoming
  // Value %s.  Replace current value with Incoming?". A tolerance text then gives each of
  // those parameters its tolerance. Nothing without a behaviour.
  void SetValueFromEagle(const std::string& value, const std::string& tolerance, bool ask);
  // Offers the package of that name from the application (PartsContext::eaglePackage) in
  // place of the instance's package when the pin counts agree and the names differ.
  void AskEaglePackage(const std::string& eaglePackage);
  // "Value <name> <value>;\n" for a resistor, capacitor or inductor with a value text, under
  // GetEagleElementName; empty otherwise. Texts that could end a command stand in apostrophes.
  std::string GetValueLine() const;
  std::string GetEagleValueLine() const { return GetValueLine(); }
  // The name the layout program's schematic knows the part by: its instance's title, else
  // "Dummy_" + refname; blanks become "_".
  std::string GetEagleElementName() const;
  // The symbol is a power symbol ("PWR...") or every part pin is a common pin.
  bool IsCommonGate() const;
  // The instance holds more than one part and one of this part's pins is a common pin.
  bool HasSharedPins() const;
  // The drawn bounds lie wholly within the rectangle (drawing units, edges included).
  bool IsOnPage(const CRect& page) const;
  // The schematic script's lines of the part: its add (or, for a further gate of its instance,
  // invoke) command, then a line end. r is the y of the script's origin, g the gate offset.
  // The library, group and gate letter it derives are kept in the part.
  std::string WriteEagleSchematicPart(int r, int g);
  // A digital part's model pins leave the document's digital pins; nothing for other parts.
  void RemoveFromDigitalLists();
  // The first text field of the symbol that names a parameter of the part's behaviour or
  // model; null when none.
  TGraphicObject* FindParameterTextField(const CSymbol& symbol) const;

  // Names and position.
  const std::string& GetRefName() const { return refName_; }
  void SetRefName(const std::string& name) { refName_ = name; }
  // The designator and the behaviour's; with record, a change of the name (case-sensitive) is
  // recorded into the document's current undo command, when it has one.
  void SetRefName(const std::string& name, bool record);
  void SetRefNameRecorded(const std::string& name) { SetRefName(name, true); }
  // A legal name (IsLegalName, which shows its message; 0 and nothing changed otherwise) set
  // and then made unique in the document, with a note when the numbering changed it; 1.
  int SetUniqueRefName(const std::string& name, int withSpicePrefix, bool record = true);
  // The same without the legality check; always 1.
  int SetUniqueRefNameUnchecked(const std::string& name, int withSpicePrefix, bool record = true);
  // A marker's name: checked as above, then set and passed through CheckMarkerName.
  int SetMarkerRefName(const std::string& name);
  // m_uniquename := the root (the default one when empty) + suffix; no check.
  void SetUniqueNameFromRoot(const std::string& suffix);
  std::string GetUniqueName() const { return uniqueName_; }
  void SetUniqueName(const std::string& name) { uniqueName_ = name; }
  CPoint GetTopLeft() const { return position; }

  // SPICE names and reference designators. Name tests ignore letter case.
  // The name with the SPICE letter of the part's device kind put in front when it does not
  // start with it; a name of the form X<digit> gets a further X.
  std::string ApplySpicePrefix(const std::string& name) const;
  // The SPICE letter of the part's device kind, 0 for none.
  char GetSpicePrefixLetter() const;
  // The root a new part is numbered from when it has none.
  std::string GetDefaultRefRoot() const;
  // m_spicename from the designator, numbered until no other part of the document carries it;
  // non-zero when it differs from the designator.
  int UpdateSpiceName(CCktDoc* doc);
  virtual std::string GetSpiceName();
  // The designator numbered from its root until it is free; non-zero when it changed. The
  // rename is recorded as one change while the document has a current undo command.
  int MakeUniqueName(CCktDoc* doc, bool withSpicePrefix);
  // Keeps a unique name that no other part carries and that is not the bare reference root;
  // otherwise the first free of "1", root1, root2, ... (a ground without a root takes the root
  // "gnd"). Document editing library.
  void AssignUniqueName(CCktDoc* doc);
  // A pasted or placed part's designator from its root or its package instance, made free.
  void RenumberRefName(CCktDoc* doc);
  // Warns of names the simulator may misread and stores the name, cut to 30 characters;
  // non-zero when it changed (recorded as MakeUniqueName's).
  int CheckMarkerName(CCktDoc* doc);
  void SetDefaultRefRoot();
  // The designator and the behaviour's; the root made first when empty, then root + number.
  void SetRefNameAndBehavior(const std::string& name);
  void SetRefNameFromRoot(const std::string& number, bool record = false);

  // Deck lines: the element line with its node fields and the behaviour's tail, the instance
  // line of a library subcircuit, the wattmeter's sense source and the defect elements. The
  // options go to the behaviour unchanged.
  virtual std::string GetDeckLines(int deckFormat, bool calcFormulas, bool showErrors);
  // One node field, beginning with a blank; empty for a pin that writes none. An index outside
  // the model pins throws std::invalid_argument.
  std::string GetPinNodeText(int deckFormat, bool calcFormulas, bool showErrors, int modelPinIndex);

  // Pins.
  CIntPins* GetIntPins() const { return intPins_; }
  CExtPins* GetExtPins() const { return extPins_; }
  // Takes both holders (either may be null); the old ones are deleted with their pins.
  void SetPinLists(CIntPins* intPins, CExtPins* extPins);
  // Pins of the first lists; null outside them.
  CExtPin* GetExtPin(int index) const { return extPins_ ? extPins_->Find(index) : nullptr; }
  CIntPin* GetIntPin(int index) const { return intPins_ ? intPins_->Find(index) : nullptr; }
  // A new internal pin at the end of the list for one more bit of the external pin: no wire,
  // no model pin and no symbol tie. Null without pin lists.
  CIntPin* AppendBitPin(int extPinIndex);
  // New empty pin holders; the old ones are not deleted (callers free them first).
  void NewPinLists();
  // Offset of the second pin group, added to kind-1 pin connections.
  std::int16_t secondGroupOffset = 0;

  // Answers of the behaviour. Without one: every internal pin counts as modelled, no pin has
  // a model pin, the part has no simulation model and no device type. With one, the model pin
  // of an internal pin is the behaviour's pin at its place among the first list's pins that
  // stand for an external pin.
  virtual bool HasBehavior() const { return m_behavior != nullptr; }
  virtual bool ModelsIntPin(const CIntPin& pin) const;
  virtual CBehPin* GetModelPinFor(const CIntPin& pin) const;
  virtual bool HasSimulationModel() const { return false; }
  virtual int GetBehaviorTypeCode() const { return -1; }
  // Kind tests of the part classes.
  virtual bool JoinsPinsIntoOneNet() const { return false; }
  virtual bool ShowsDigitalState() const { return false; }
  virtual void RedrawDigitalState(QPainter*) {}
  // Parts whose pins name no nets (skipped when a vertex's net name is collected).
  virtual bool NamesNoNets() const { return false; }

  // Behaviour: the part takes one reference and tells the behaviour its part and document.
  // Null releases the old one.
  void SetBehavior(CBehavior* behavior);
  CBehavior* GetBehavior() const { return m_behavior; }

  // Symbol.
  // A copy of the named symbol from the document's symbol table, else the global table, else
  // the parts database through the application's look-up (which enters it into the document's
  // table, or the global one without a document): false when none holds the name.
  bool LoadSymbol(CSymbol& symbol) const;

  // The copy the part draws: the table's symbol turned, mirrored and scaled with the part,
  // its pin corner kept in place, with the part's text-field layout; false when the name is
  // not in the document's table.
  bool PrepareSymbol(CSymbol& symbol, QPainter* dc, int flag) const;
  void SetSymbolNameFrom(const CSymbol* symbol);
  // A symbol of the table named "<symbol name>:<section>" (the symbol name in any case).
  bool HasSectionSymbols() const;
  bool HasConditionalGraphics() const;
  // The prepared symbol at three times its coordinates, moved to the part (without and with
  // its text fields); empty when the symbol is not in the table.
  virtual CRect GetSymbolBounds() const;
  virtual CRect GetDrawBounds() const;
  // The symbol prepared on the context (its text fields measured there), with its text
  // fields, at three times its coordinates, moved to the part; empty without the symbol.
  CRect GetBoundsWithTexts(QPainter* dc) const;
  // The loaded (not prepared) symbol's preview bounds with the pins' labels in the font, at
  // three times its coordinates, moved to the part; empty without the symbol.
  CRect GetBoundsWithPinNames(QPainter* dc, const common::LogFont* font, bool flag) const;
  // The part's drawn area: with its pins' labels while part-pin or pad names show for it,
  // else with its text fields.
  CRect GetShownBounds(QPainter* dc) const;
  // Invalidates the part's area on the view (grown by a unit of the view's zoom, and for pin
  // labels further), then each shown own text field's; the pins flag is not used.
  void Invalidate(ViewSeam* view, QPainter* dc, bool pins) const;
  // The table symbol's own bounds, untransformed.
  CRect GetTableSymbolBounds() const;
  CPoint GetCentre() const;
  CPoint GetBoundsCentre() const;
  // Within the drawn bounds grown by 9 (right and bottom edges outside).
  bool HitTest(CPoint point, int flag) const;
  // The symbol bounds in device units lie wholly inside the rectangle (edges included).
  bool IsInsideRect(QPainter* dc, const CRect& rect) const;
  // The symbol bounds with a 4 x 4 handle on each corner.
  void DrawSelection(QPainter* dc) const;
  // A clone of the first operable graphic hit at the point, or null.
  TGraphicObject* CloneGraphicAt(QPainter* dc, int x, int y) const;
  // The questions before the part is stored over a symbol, model or part of the same name in
  // the parts database; false when the user declines one.
  bool ConfirmStore() const;
  // A replacement symbol against the behaviour's model pins: the answer of the question when
  // asked, else true; ok tells whether everything matched.
  bool CheckSymbolPins(const CBehavior* behavior, const CSymbol* symbol, bool& ok, bool ask,
                       bool report) const;
  // The model of the other domain through the parts database's analog/digital map: the row
  // of the behaviour's database ID (an ID of -1 is first looked up by the model name) gives
  // m_altBehavior (one reference, bound to the part and its document), and every row adds its
  // pin names to m_altPinNames (analog to digital) and m_altPinNamesBack. A behaviour neither
  // analog nor digital, or without a row, changes nothing but m_modelname. Database failures
  // are passed on.
  void LookUpAlternateBehavior();
  // Empties the part before an edited copy is assigned to it: no symbol name, behaviour (one
  // reference released), internal or external pins, text fields or part pins.
  void ClearContents();
  // Fields "[...]" of the part's symbol; 0 without a symbol.
  int CountSymbolParameterFields() const;
  // Set by editing the part; the store asks before overwriting the stored part.
  int m_modified = 0;

  // Part pins.
  CTypedElementList<CMiniPartPin>& GetPartPins() { return m_partPins; }
  const CTypedElementList<CMiniPartPin>& GetPartPins() const { return m_partPins; }
  CMiniPartPin* GetPartPin(int i) const;
  int GetPartPinCount() const { return m_partPins.GetSize(); }
  // Appends a part pin the part takes over, giving it the part and its position.
  void AddPartPin(CMiniPartPin* pin);
  void BuildPartPins();
  void RepairPartPins();
  void MakePartPinsFromRecords(CTypedElementList<CPartPin>& records);
  void AssignDefaultPinTypes();
  void RematchSymbolPins();
  // The pin-matching dialog; true when the user changed the matching.
  bool EditPinMatching();
  // Exchanges the analog and digital behaviours; the part pins' model pin names follow the
  // map toward the new one (names not in it stay).
  void SwitchModelDomain();
  // A MOS part whose bulk pin is drawn on its drain pin: with the user's consent (asked once
  // per control life) the bulk goes to the source's node, vertex and place.
  void CheckMosBulk(bool recordUndo);
  // Whether the check is due: the part is drawn with the "MOS nmos" symbol (any letter case)
  // and the user has not declined the repair.
  bool WantsMosBulkCheck() const;
  // The pin-name map between the analog and digital models as the [AD Model Map] rows of their
  // two ids, in place of the rows they had, in one transaction; database failures pass on.
  void StoreModelPinMap();
  // A pasted part's models made its own: a subcircuit-text or shared behaviour is replaced by
  // a clone in the part's document named for the part; a primitive behaviour joins the target
  // document and its process model is replaced by a clone attached there, named for the part.
  void MakeModelsOwn(CCktDoc* target);
  // Appends the SPICE instance line: the designator, each internal pin's node number, then the
  // behaviour's model name and its parameter text.
  virtual void WriteInstanceLine(std::string& buffer, int flag);
  // "Set Part's Group": the Device and Section dialog on the part's compatible instances (a new
  // instance of its own when there is none); on OK the part moves to the chosen instance and
  // section as one undo command, an instance left without parts leaving the document.
  void ChooseSection();
  // Edit Part on a clone of the part (the given document, else the part's own): on OK the part
  // takes the clone, its typed name made legal and unique, a one-slot instance the part's name
  // when no other instance has it. Without a document it says so.
  virtual void EditProperties(QPainter* dc, CCktDoc* doc);
  // Edit Device on a copy of the part's instance (a part without one gets a one-slot instance
  // first, kept after Cancel): on OK the instance takes the copy, the typed title (made unique
  // when taken) and the part names per position; a new title offers to rename the parts.
  virtual void EditDeviceName(QPainter* dc, CCktDoc* doc);
  // The behaviour's property dialog; a logic run pauses meanwhile and goes on at its old speed
  // unless keepRunStopped (the view's run timer: 1 ms fast, 750 ms slow). A ground has none.
  virtual void EditModelProperties(QPainter* dc, std::uint8_t keepRunStopped);
  // Edit Symbol on the part: the host is asked to edit the part's symbol (RequestSymbolEdit
  // with the part's reference name); a port with the built-in appearance refuses it.
  virtual void EditSymbol();
  // The host's edit of the part's symbol under that name: nothing when the symbol cannot be
  // loaded; "The symbol is already open for editing" while an edit is open; else the open flag
  // set, the part made the document's part whose symbol is edited and EditSymbol (66) fired
  // with the name and the symbol's text.
  void RequestSymbolEdit(const std::string& name);
  // The top-left corner of the part's external pins on the sheet (the smallest x and y of part
  // position plus pin offset); the part's position without pins.
  CPoint GetPinCorner() const;
  // Set up Device Pins for the part's instance; on OK its package pins are the edited ones.
  // False, after "Choose a package first.", for a part without instance.
  bool EditPackagePins();
  // Every internal and external pin released and made again by CreatePins(1).
  void RecreatePins();
  // After a change of symbol: each part pin whose symbol pin the new symbol lacks takes the
  // new symbol's pin named like its model pin's alias or like the model pin, in the order
  // aliasFirst says; without either it is left without a symbol pin.
  void RematchPinsToSymbol(const CSymbol& symbol, bool aliasFirst);
  // Writes the pin map to the [partPins] rows of m_partID in one transaction; a failure
  // shows "exception in CPart::StorePartPins", leaves the rows as they were and answers
  // false. A part of a package instance writes nothing and answers true.
  bool StorePartPins();

  // Parts database storage (parts library). Edit modes: 1 update the row of m_partID (a
  // changed title is a rename), 2 add as new (a taken title asks, Yes updates that row), 5 and
  // 7 update the row of the title or add one, 8 add unless the title is taken. Without the
  // skip flag the store also holds the behaviour's store (mode 7, with its process model), the
  // symbol's (mode 7, graphics and Sym_Pins rows) and the part pins'. The whole store is one
  // transaction: a refusal, a No or a failure anywhere leaves the database as it was and
  // answers false. The row gets the description, keywords and package name cut to 50
  // characters; the part keeps its own texts. Titles reach SQL only as bound values.
  virtual bool StoreDB(CParts& set, std::int16_t editMode, bool skipDependents);
  // StoreDB on a parts-table record set of the control's connection; false without one.
  virtual bool StoreInPartsTable(std::int16_t editMode);
  // The sort key of a part name: its runs of letters and digits, each padded with "0" to 9,
  // 18 or 27 characters ("R10" gives "R00000000" "000000010" and 18 "0").
  static std::string MakeNameIndex(std::string_view name);
  // Deletes the [DevicePartMap] rows of m_partID; failures are passed on.
  void ClearDevicePartMap();
  // The package pin of the part's package instance for an Eagle pin and pad, through the
  // [Eagle Pin Map] row of the pin, else the pads of the package; a one-pin part in a one-pin
  // package gets a new package pin made from its part pin (made is set; the caller owns it).
  // Null when nothing fits.
  CPackagePin* FindPackagePinForEaglePin(std::string_view eaglePin, std::string_view eaglePad,
                                         bool* made = nullptr);
  // The part pin for an Eagle pin, through its [Eagle Pin Map] row, else by name, else from the
  // symbol's pin count (one pin; "1" and "2" of a two-pin resistor, capacitor or inductor).
  CMiniPartPin* FindPartPinForEaglePin(std::string_view eaglePin);
  void RebuildPartPinsFromModel();
  void DetachFromWires();

  // Pin geometry and wiring. External pin locations are relative to the part's position.
  // Turns (quarter turns q: 1, 2, 3) and mirrors (flip 1 left-right, 2 top-bottom, first) the
  // external pins of both lists within the pin frame (outline's right and bottom, taken
  // before the corners are swapped).
  virtual void RotatePins(int quarterTurns, int flip);
  // One or three quarter turns swap the right and bottom of bodyBox and outline.
  virtual void SwapCorners(int quarterTurns, int flip);
  // The planned counts of the first and second internal and external pin lists, then the
  // pins built from the part pins, behaviour and symbol (CreatePins with reporting).
  virtual void SetPinCounts(int int1, int int2, int ext1, int ext2);
  // The planned counts, then RebuildPinObjects.
  virtual void SetPinCountsOnly(int int1, int int2, int ext1, int ext2);
  // Both lists of each holder sized to their planned counts, the old pins released; the
  // first internal list filled with default pins (model-pin ordinal = position), the first
  // external list with default pins each standing for the internal pin of its position.
  void RebuildPinObjects();
  // Unties and deletes the internal pins (first list) and the behaviour's model pins (each
  // also leaves the document's digital pins), then the part pins.
  void DeleteAllPins();
  // A single-pin part's pins again from the wires at its pin vertex: one bit per wire (an
  // output port that is digital and not a seven-segment display takes only digital wires),
  // named after the symbol's first pin, with ":k" when the vertex holds more than one wire.
  // Nothing when the symbol cannot be loaded or has no pin.
  void RebuildPinsFromWires(CCktDoc* doc);
  // n bit pins on the first external pin, all of the given model pin direction, named after
  // the symbol's first pin ("A" without one) with ":i" when n is above 1; the document's
  // wiring and digital state marked dirty. Without an external pin the part has no pins.
  void SetBusWidth(int n, int direction);
  // One more bit on the external pin when bit is its current count (else nothing): a pin named
  // after the symbol's first pin, without a suffix. Nothing when the symbol cannot be loaded.
  void AddBusBitPin(CExtPin& ext, std::int16_t bit);
  // Position, name, rotation, the behaviour's two record counts, pin vertices and the wires of
  // the internal pins from the record, each pin named from the symbol; external pins recorded out of model pin order are swapped
  // back. A record whose vertex or wire indexes lie outside the document's lists is refused
  // (as a port without an external pin refuses any): false, and the part is as it was.
  virtual bool RebuildFromPartRecord(const PartDefinitionRecord& record);
  // Legacy piece after the part's other fields, for file versions above 154: one object
  // reference per external pin of the first list, the label linked to that pin (a label read
  // before, or none). Any other object is the archive's read error.
  void ReadExtPinLinks(platform::Archive& ar);
  // Legacy pieces read after every part record of a file (read only: a storing archive is the
  // archive's write-only error). The package piece: the package flag and record (a second pair
  // below version 92), a reserved dword, the section and its letter, which files up to version
  // 130 append to the reference name of a part of several sections.
  void ReadLegacyPackagePiece(platform::Archive& ar);
  // The extras piece (version 130 and above): the package instance (one more reference), the
  // part pins replacing the old ones, the instance's contents, the library part name, the
  // device title (from 135; below it the part title), the alternate behaviour and its two pin
  // name maps (from 136), the device flag (from 138), the Eagle title and library (from 141)
  // and the label (from 144; a label read before, else the archive's error).
  void ReadLegacyExtras(platform::Archive& ar);
  // From version 148: the package instance's alias default flags.
  void ReadExtensionV148(platform::Archive& ar);
  // From version 153: twenty dwords, the eight display choices and their eight given flags in
  // the order of PartDisplayChoice, then four passed over.
  void ReadExtensionV153(platform::Archive& ar);
  // Each external pin of the first list takes the location of the symbol's pin of its name,
  // at three times the symbol's coordinates; pins without one stay.
  void SetExtPinLocationsFromSymbol(const CSymbol& symbol);
  void UpdateExtPinLocations();
  // The smallest pin x and y of the first list (kNoPinOrigin without pins), plus the position.
  static constexpr int kNoPinOrigin = 999999;
  CPoint GetPinsOrigin() const;
  // A new vertex of the document at each external pin (both lists), holding the pin's
  // connection (part index, list, position) and the pin; recorded while the document records.
  void AttachPinVertices(CCktDoc* doc);
  // Each external pin whose internal pin is on a wire moves to that wire's vertex nearest to
  // it, unless that is its own vertex already.
  void ReattachPinVertices(CCktDoc* doc);
  // The wire links of the internal pins (first list) and of the model pins go; the wires'
  // lists are not touched.
  void ClearWireLinks();
  // The part owns its part pins and pins again; the behaviour its model pins.
  void RelinkPins();

  // Look-ups (null when nothing matches). Names compare without regard to case unless said.
  static CPin* FindSymbolPin(const CSymbol& symbol, std::string_view name);
  // By name (not empty), else by alias (exact case, not empty).
  CBehPin* FindModelPin(std::string_view name) const;
  CBehPin* FindModelPinEither(std::string_view name, std::string_view secondName) const;
  CIntPin* GetIntPinOfActivePin(int n) const;
  CExtPin* FindExtPin(std::string_view name) const;
  CExtPin* FindExtPinOfSymbolPin(int n) const;
  CIntPin* FindIntPinByModelPin(std::string_view name) const;
  CIntPin* FindIntPinByPinName(std::string_view name) const;
  CBehPin* GetModelPinOfPin(CIntPin* pin) const;
  CMiniPartPin* GetPartPinOfIntPin(const CIntPin* pin) const;
  // bit -1 takes any bit.
  CMiniPartPin* FindPartPinOfSymbolPin(const CPin& pin, int bit) const;
  CMiniPartPin* FindPartPinBySymbolPinName(std::string_view name, int bit) const;
  CMiniPartPin* FindPartPinByModelPinName(std::string_view name) const;
  CMiniPartPin* FindPartPinByName(std::string_view name) const;
  // A row of the parts database's [Eagle Pin Map]: the pin of this system ([qv pin name]) and
  // the row's Eagle name, gate.pin ([eagle pin name]).
  struct EaglePinEntry {
    std::string pinName;
    std::string fullName;
  };
  // The first row for the part's database part name and the Eagle pin name whose partner is
  // empty or the given one; none without a match or a connection. A database failure is
  // shown and gives none.
  std::optional<EaglePinEntry> FindEaglePinEntry(std::string_view pinName,
                                                 std::string_view partner) const;
  CMiniPartPin* FindPartPinOfModelPin(const CBehPin& modelPin) const;
  // Position of the model pin's part pin, as the pin-order pass finds it; -1 for none.
  int FindPartPinIndexOfModelPin(const CBehPin& modelPin) const;
  void DeletePartPins();
  void CopyPartPins(const CTypedElementList<CMiniPartPin>& pins);
  void FillEmptyPinNames();
  bool IsPowerOnlyPart() const;
  // A part no board holds: a ground, marker, meter or probe, a port, an independent or digital
  // source, or a power-only part; such a part needs no package.
  bool NeedsNoPackage() const;

  // Text fields (parts library). A field's kind follows from its text: "[refname]",
  // "[devname]", "[devtitle]", "[title]", another bracketed word (a value), else plain.
  // Finders look at the symbol's text fields (graphic kind 5) and give the first match.
  static TTextField* FindRefNameField(const CSymbol& symbol);
  static TTextField* FindDevNameField(const CSymbol& symbol);
  static TTextField* FindTitleField(const CSymbol& symbol);
  // The n-th (from 0) text field that holds no name macro and names no part parameter.
  TTextField* FindPlainField(const CSymbol& symbol, int n) const;
  // The last own text field whose drawn rectangle holds the point.
  TTextField* FindTextFieldAt(QPainter* dc, int x, int y) const;
  // The fonts of Edit Part Display: the fields reached take the custom-font flag, the font
  // and the colour.
  void ApplyFontToRefName(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour);
  void ApplyFontToDevName(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour);
  void ApplyFontToPlainFields(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour);
  void ApplyFontToParameterFields(const common::LogFont& font, std::uint32_t colour);
  // Every text field of the symbol and of the own fields gets its font, escapement and
  // colour; m_orientation is kept in 0..3599.
  void LayOutTextFields(CSymbol& symbol);
  // Renews the own text fields from the symbol's bracketed upright fields (kept marks); a
  // turned or mirrored part copies none.
  void CollectValueFields(CSymbol& symbol, bool show);
  // The part's macros expanded into the symbol and its own fields, the symbol drawn at the
  // part's place, then each own field measured and drawn in its place.
  void DrawSymbolAndTexts(CSymbol& symbol, QPainter* dc, bool flag);
  // A part just placed: its own fields renewed from the symbol's bracketed fields (shown as
  // show says), the macros expanded into the symbol and the own fields, then, with a context,
  // each shown own field measured and drawn in its place.
  void ApplySymbolTexts(CSymbol& symbol, QPainter* dc, bool show);
  // Each own field measured on the context after the macros are expanded; nothing without
  // the symbol or a document.
  void MeasureTextFields(QPainter* dc, bool flag);
  // The legacy display-choice block, read only above schema 152: eight values, four dropped
  // ones, eight given flags.
  void ReadDisplayChoices(platform::Archive& ar, std::uint32_t schema);

  // Text macros (parts library): each text field of the symbol gets its display text, shown
  // flag and alternate-font flag from its text as written ("[title]", "[refname]",
  // "[devname]", bus widths, parameters, a port's "[value]"). setShown lets the pass take the
  // static-text choice. A title box's symbol keeps its name macros.
  virtual void ExpandTextMacros(CSymbol& symbol, bool setShown);
  // The same pass over the own text fields, for every part.
  void ExpandOwnTextMacros();

  // Live values (parts library). Power and its level are kept only with a behaviour.
  void SetPower(double value);
  void SetPowerLevel(double level, double minimum, double maximum);
  // The internal pin of the first active model pin of that alias (any case; the first active
  // one for an empty name) takes the current and widens its range.
  void SetBranchCurrent(std::string_view pinName, double value);
  // Digital port values over the behaviour's model pins start, start + step, ... end: -1 when
  // a level is undetermined, the range is empty, holds more pins than the result has bits
  // (63) or the part has no external pin; the first pin is the lowest bit.
  std::int64_t GetBusValue(int start, int end, int step) const;
  // Over the stored states of start ... end, 32-bit (at most 31 pins).
  std::int32_t GetStoredBusValue(int start, int end) const;
  // The strongest drive of the range, at least 0.
  int GetMaxStrength(int start, int end, int step) const;
  // The symbol takes the power colour (pass 7), the inactive colour, or the appearance its
  // conditions choose.
  void ApplyConditions(int pass, CSymbol& symbol) const;
  // The power colour by the level between its extremes, then the part drawn in it; nothing
  // without a power value or with equal extremes.
  virtual void DrawPowerColour(QPainter* dc, int rasterMode);
  // Node-name labels at the pin vertices, each vertex once: made (in the document's labels)
  // when missing, re-texted when the net name changed, placed and marked shown. Unnamed
  // nets and the ground net "0" get none.
  virtual void DrawNodeValues(QPainter* dc);
  // The shown own text fields that name a part parameter, at the part's place, scale 3.
  virtual void DrawTextFields(QPainter* dc, CCktDoc* doc, int mode, int pass);
  // Value labels in the document's labels, each made once and re-texted afterwards: the
  // voltage at each pin vertex, the part's power, the current at each pin (new ones hidden).
  // force re-texts and shows a label whose text did not change.
  virtual void DrawVoltages(QPainter* dc, bool force);
  virtual void DrawPower(QPainter* dc, bool force);
  void DrawCurrentTexts(QPainter* dc, bool force);
  // Level marks of analog node voltages at the pin vertices, each vertex once.
  virtual void DrawPinStates(QPainter* dc, int rasterMode);
  // Branch-current arrows of the pins' currents at vertices with one connection, each vertex
  // once; nothing for a ground part.
  virtual void DrawCurrents(QPainter* dc, int rasterMode);
  // Crosses over symbol pins without a model pin (UseX), not for buses, ports or markers.
  void DrawNoModelPinMarks(QPainter* dc, int drawType, int drawMode) const;
  // A meter's own text fields with drawing kind 4; nothing for other parts.
  void DrawMeterTexts(QPainter* dc, bool flag);

  // Drawing (parts library): a fresh prepared copy of the symbol with the part's macros,
  // text layout and conditions, drawn at the part's place; the layout saved back.
  void Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) override;
  void DrawPlain(QPainter* dc, CCktDoc* doc) { Draw(dc, doc, 4, 0); }
  // The pin and pad names beside the symbol's pins, when the part or the document shows them,
  // without the symbol's graphics (the drawings of their own that ports end with).
  void DrawPinNames(QPainter* dc, CCktDoc* doc, int mode, int pass);
  // The document's text font changed: parts whose geometry follows it lay it out again.
  virtual void DocumentFontChanged() {}
  // Own text fields stacked 48 units apart right of a part turned a quarter.
  void PlaceTextFieldsAfterTurn(QPainter* dc);
  // Own text fields in line with the symbol's bracketed texts; the symbol texts the part
  // must not show hidden; the symbol replaces its table entry.
  void RefreshMacroFields();

  // Fields, in declaration order of the part.
  CElementInList* m_partPackage = nullptr;  // package instance, not owned
  CElementInList* m_package = nullptr;      // PCB package, counted reference
  std::string m_cadstarPinMap;
  std::string m_cadstarValue;
  std::string m_cadstarTolerance;
  std::string m_eagleCat;
  double m_power = kNoPowerValue;
  double m_powerMax = -DBL_MAX;
  double m_powerMin = DBL_MAX;
  double m_powerLevel = 0.0;
  double m_previousPower = kNoPowerValue;
  std::uint32_t m_powerColour = 0;
  CLetter* m_label = nullptr;
  int m_isDevice = 1;
  std::string m_familyname;
  std::string m_libraryPartName;
  int m_UseLibrarySubcircuit = 0;
  std::string m_valueParamName;
  std::string m_sectionLetter;
  int m_slot = -1;
  int m_section = 0;
  int m_partsPerPkg = 0;
  std::string m_packagename;
  std::string m_parttitle;
  std::string m_devtitle;
  int m_eagleSheetNumber = 0;
  std::string m_eagleTitle;
  std::string m_eagleLibrary;
  std::string m_eagleGroup;
  std::string m_eaglePackage;
  // The parts database's library name of the part; empty when it gave none.
  std::string m_libraryName;
  std::string m_refroot;
  std::string m_spicename;
  std::string m_nameIndex;
  int m_partID = -1;
  int m_symbolID = -1;
  CPoint position;  // m_topLeft: top-left, document units
  CRect bodyBox;    // m_symbolRect: first stored extent
  CRect outline;    // m_drawRect: second stored extent; right and bottom are the pin frame
  // Where the texts of the part's symbol were drawn at its last paint, in document units, and
  // whether each names one of its parameters (a value); the run's labels keep off them. Not
  // copied or stored: the next paint makes it again.
  struct DrawnText {
    CRect area;
    bool value = false;
  };
  std::vector<DrawnText> m_drawnTexts;
  std::int16_t m_orientation = 0;
  std::int16_t m_rotation = 0;
  std::int16_t m_legacyRotation = 0;
  // The behaviour kind of a legacy part record (0 primitive, 2 macro-model, 3 and 10
  // parameterised subcircuit, else the part's own); m_modelID holds the behaviour's index in
  // the reader's lists. -1 for a part not read from such a record.
  std::int16_t m_legacyBehaviorKind = -1;
  double m_scale = 1.0;
  std::int16_t m_flipx = 0;
  std::int16_t m_flipy = 0;
  int m_symbolOpenForEdit = 0;
  // Values and given flags, indexed by PartDisplayChoice.
  int m_show[kDisplayChoiceCount] = {};
  int m_given[kDisplayChoiceCount] = {};
  CBehavior* m_altBehavior = nullptr;
  std::map<std::string, std::string> m_altPinNames;
  std::map<std::string, std::string> m_altPinNamesBack;
  CBehavior* m_behavior = nullptr;
  // The model PreserveOriginalModels kept for RestoreModelFromOriginal. It holds a reference
  // of its own (m_preservedHeld) from PreserveOriginalModels until DecreaseModelRefCounts gives
  // it up; after that it names the model the part had then without holding it.
  CBehavior* m_preservedBehavior = nullptr;
  bool m_preservedHeld = false;
  int m_modelID = -1;
  int m_deviceType = -1;
  CElementInList* m_template = nullptr;  // not owned; only while built from a template
  CTypedElementList<CPartPin> m_pinRecords;
  CTypedElementList<CMiniPartPin> m_partPins;
  CMyObArray* m_textFields = nullptr;
  std::string m_manufacturer;
  std::string m_category;
  int m_categoryID = -1;
  int m_manufacturerID = -1;
  std::string m_keyword;
  std::string m_description;
  std::string m_modelname;
  std::string m_symbolname;
  std::string m_modelRefName;
  CCktView* m_view = nullptr;
  // The first word of the part-definition record the part was last rebuilt from.
  std::int16_t m_recordWord = 0;

 protected:
  // Pieces of the legacy part record.
  void WriteLegacyRecord(platform::Archive& ar);
  void ReadLegacyPins(platform::Archive& ar, int version, int intCount, int extCount);
  void ReadLegacyBehavior(platform::Archive& ar, int version, int kind);
  // External pins whose internal pins name each other's external pins crosswise exchange
  // those indexes; indexes outside the lists leave the pin alone.
  void RepairCrossedPinLinks();
  // The symbol a legacy record carried: kept in the document's table under its title, or
  // under the title of an equal private copy, or as a new private copy "<title>:<refname>".
  void IdentifyLegacySymbol(CSymbol& symbol);
  // The part pin whose model pin name is the name, letter case counting.
  CMiniPartPin* FindPartPinByModelPinNameExact(const std::string& name) const;
  // MakeUniqueName and CheckMarkerName without their undo record.
  int MakeUniqueNameUnrecorded(CCktDoc* doc, bool withSpicePrefix);
  int CheckMarkerNameUnrecorded(CCktDoc* doc);
  void ReplaceTextFields(const CPart& other);
  void ReplacePinsFrom(const CPart& other);
  void NameExtPinsFromSymbol();
  CBehavior* AdoptBehavior(CBehavior* other, bool share);
  CIntPin* AppendIntPin(bool tied, int symbolPinIndex);
  // The rebuild's check: the record's vertex and wire indexes lie in the document's lists.
  bool AcceptsPartRecord(const PartDefinitionRecord& record) const;
  // The port's one-bus pins: all pins deleted, then n input bits "A" behind the first
  // external pin, which must exist.
  void MakeOneBusPins(int n);
  // One bit of a bus pin: what its model pin takes; the rest stay at their defaults.
  struct BusBit {
    int bit = 0;
    std::string name;
    std::string alias;
    std::int32_t strength = 0;
    std::int32_t direction = 0;
    std::int16_t kind = 0;
    CWire* wire = nullptr;
    // The internal pin binds to its model pin when the nets are built.
    bool bound = false;
    std::int16_t intPinOrdinal = -1;
  };
  // A tied internal pin on the symbol pin and the external pin of that position (linked with the
  // bit's wire), a model pin of the behaviour when the part has one, and a part pin, each
  // appended to its list.
  void AppendBusBit(int symbolPin, const BusBit& bit);
  // The pin records, refreshed from the internal pins of their names, and the text fields,
  // as the part's text writes them.
  std::string WritePinsAndFields();

  std::string refName_;
  std::string uniqueName_;
  CIntPins* intPins_ = nullptr;
  CExtPins* extPins_ = nullptr;
};

}  // namespace skemora
