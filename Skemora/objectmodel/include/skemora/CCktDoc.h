#pragma once
// The circuit document: its lists, settings and state, its wire editing and node-list
// operations. The lifecycle of the control's documents (creation for the control, reset to the
// control settings, delete-contents, title, closing, the circuit password) is implemented by
// the document editing library (Skemora/document_editing), which links this one; a document
// made by the plain constructor is the bare document the wiring code works on: its lists and
// field defaults, never reset.
//
// The document holds one reference on each member of its element lists (the selection list
// holds none).
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <semaphore>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/CMyObArray.h"
#include "skemora/CValue.h"
#include "common/fonts/FontChoice.h"
#include "skemora/PointRect.h"

class QPainter;

namespace skemora {

class CExtPin;
class CIntPin;
class TBus;
class CBehavior;
class CNode;
class CPart;
class CBehavior;
class CBehPin;
class CParamSubModelType;
class CPrimitiveModel;
class CPrimitiveModelType;
class CView;
class CCktView;
class ControlEvents;
class CSegment;
class CSimIF;
class CDigSimResTemplate;
class CGraphDoc;
class CSymbol;
class CadstarObject;
class CLetter;
class CLogicEventList;
class CParmDefn;
class TPointPair;
class CUndoCommand;
class CVertex;
class CWire;
class ViewSeam;
class CDigitalModel;
struct StateDisplayOptions;

// Circuit-wide timing of digital parts.
struct CircuitTiming {
  // When set, every digital model pin takes the circuit-wide delay class.
  bool overrideDeviceDelays = false;
  // 0 minimum, 1 typical, 2 maximum, 3 the times below.
  int delayClass = 1;
  CValue riseTime{kTypeReal, -1};
  CValue fallTime{kTypeReal, -1};
};

// The Digital Simulation Options of the logic run.
struct DigitalRunOptions {
  // The pins' state at a reset: 0 all 0 strong, 1 all 1 resistive, 2 undriven, 3 random (0
  // strong or 1 resistive per pin), 4 the initial value below.
  int initialStateMode = 0;
  // Level as a signed byte (255 unknown, 254 undriven) and strength.
  std::uint8_t initialLevel = 0;
  std::uint8_t initialStrength = 3;
  // Pins keep the document's initial state even where their model overrides it.
  int ignoreModelICs = 0;
  // Timing violations are reported in a message that can stop the run.
  int alertOnViolations = 1;
  // "Set Outputs to Conflict Value after Violation".
  int conflictAfterViolation = 0;
};

// The logic run's state that is not the circuit's: the flag that stops the run (set by a No
// to a fan-out or timing question, cleared when a step starts) and the random bits of initial
// state mode 3, drawn from a seed that tests set.
struct LogicContext {
  bool RunAbortFlag = false;
  // While set, the wire refreshes and redraws of the run leave the wires alone.
  bool suppressWireUpdates = false;
  std::uint64_t randomState = kDefaultSeed;

  static constexpr std::uint64_t kDefaultSeed = 1;
  void SetSeed(std::uint64_t seed) { randomState = seed; }
  // 0 or 1.
  int RandomBit();
  void Reset() { *this = LogicContext(); }
};

// The Monte Carlo default deviation of one class of parts, by MonteCarloClass.
struct MonteCarloDefault {
  std::string distribution;
  bool tie = false;
  // The text as the host wrote it ("5" or "5%"); its given flag says whether it applies.
  CValue tolerance{kTypeString, -1};
};
enum MonteCarloClass { kMcCapacitor, kMcResistor, kMcInductor, kMcX, kMcClassCount };

// The texts of the automatic bridges' ".model" lines, stored as the host gives them.
struct BridgeSettings {
  std::string daOutLow, daOutHigh, daOutUndef, daRise, daFall;
  std::string adInLow, adInHigh, adRiseDelay, adFallDelay;
};

// A lock over a semaphore of one count, not taken when made; the lock given back when it goes.
class CSingleLock {
 public:
  explicit CSingleLock(std::binary_semaphore& semaphore) : semaphore_(semaphore) {}
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  void Lock() {
    semaphore_.acquire();
    locked_ = true;
  }
  void Unlock() {
    if (!locked_) return;
    locked_ = false;
    semaphore_.release();
  }
  bool IsLocked() const { return locked_; }

 private:
  std::binary_semaphore& semaphore_;
  bool locked_ = false;
};

class CCktDoc {
 public:
  CCktDoc();
  CCktDoc(const CCktDoc&) = delete;
  CCktDoc& operator=(const CCktDoc&) = delete;
  // Releases the members of every list. A document that shares its contents
  // (m_bSharedContents) frees none of its lists; otherwise the title box, undo and redo
  // commands, shared models and model types are freed too. The symbol table is always freed,
  // and the module's current document is cleared when it is this one.
  virtual ~CCktDoc();

  // Lifecycle (document editing library).
  // A document for the control: linked to the control current in the module and made the
  // module's current document; zoom 1.0, editable, reset, mixed mode.
  static CCktDoc* CreateObject();
  // Brings the document to a new empty circuit with the control settings' current values;
  // the lists are kept (only missing objects are made). The argument is not used.
  void ResetContents(int unused = 0);
  void InitDocument() { ResetContents(0); }
  // Empties the circuit and resets it; nothing at all when the contents are shared.
  void DeleteContents();
  // Sets the title and tells the owning control (NotifyNewSchematicTitle) when there is one.
  void SetTitle(const std::string& title);
  const std::string& GetTitle() const { return m_strTitle; }
  void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
  bool IsModified() const { return m_bModified; }
  // False, with a message, while a part's symbol editor or probing window is open; else the
  // view's edit is finished and a subcircuit document agrees, a top-level one asks the host's
  // save guard.
  bool CanCloseFrame();
  // Detached as the pending document while a probing document is being opened; otherwise
  // the views are let go, the contents deleted and an auto-delete document deleted.
  void OnCloseDocument();
  // The first view of the view list whose class is exactly CCktView and whose document is
  // this one; null when there is none.
  CCktView* GetCktView() const;
  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_viewList; }

  // The circuit password, held only in its protected (salted, one-way) form.
  // An empty text removes the password.
  void SetPassword(const std::string& password);
  // True when the typed text, in any letter case, is the password.
  bool PasswordMatches(const std::string& typed) const;
  // Takes the stored defectPassword text of a circuit; an older plain password is turned
  // into the protected form at once.
  void TakeStoredPassword(const std::string& stored);
  // "Password..." (40439): after the password step, "Set Password" with both boxes empty; two
  // texts that agree become the password ("" removes it). The document is marked modified when
  // the password changed. Gives up when no dialogs are installed.
  void OnEditPassword();

  // Points of the view's mouse handling; a coordinate below 0 is stored as 0.
  void SetDragAnchor(int x, int y) { m_dragAnchor = NonNegative(x, y); }
  void SetLastPoint(int x, int y) { m_lastPoint = NonNegative(x, y); }
  void SetPreviousPoint(int x, int y) { m_previousPoint = NonNegative(x, y); }
  void SetPinDragPoint(int x, int y) { m_pinDragPoint = NonNegative(x, y); }
  // The view's last click and current pointer position, likewise.
  void SetLastClickPoint(int x, int y) { m_lastClickPoint = NonNegative(x, y); }
  void SetCurrentPoint(int x, int y) { m_currentPoint = NonNegative(x, y); }
  CPoint GetLastClickPoint() const { return m_lastClickPoint; }
  CPoint GetCurrentPoint() const { return m_currentPoint; }
  // The dirty lists: the picked objects the view draws highlighted until it redraws them
  // plainly. Each entry is marked; segments and vertices are retained while listed, free
  // texts and parts are not. The part's index in its list is returned.
  int AddDirtyPart(CPart* part);
  void AddDirtySegment(CSegment* segment);
  void AddDirtyVertex(CVertex* vertex);
  void AddDirtyText(CElementInList* text);
  // Every dirty list emptied: marks cleared, references released.
  void ClearDirtyLists();
  // The part-name map made again: every listed part under its reference name in lower case.
  void RebuildPartNameMap();
  // Selection: the selected mark set and the element listed once in the selection list.
  void SelectElement(CElementInList* element);
  void DeselectElement(CElementInList* element);
  // Models to evaluate in the current settling pass, each at most once (not owned): a listed
  // model carries the mark (evalQueuedIn), so adding one already there costs nothing.
  void AddToEvalList(CBehavior* model);
  // Empties the list and takes the marks off.
  void ClearEvalList();
  // Takes the model off the list (a model that goes while listed).
  void DropFromEvalList(CBehavior* model);
  // The logic run's pending wires, to be re-resolved at the current time: each at most once,
  // by the wire's mark (pendingIn), however many.
  void AddPendingDevice(CWire* wire);
  void ClearPendingWires();
  void DropPendingWire(CWire* wire);
  // The logic run's pending events (never null).
  CLogicEventList& GetEventList() const { return *m_eventList; }
  // Port models whose read value may have moved in the settling at the current time: each
  // tells the host its settled value once the time is settled (end of ProcessCurrentTime).
  // Each at most once; not owned (a model that goes takes itself off).
  void QueuePortReport(CDigitalModel* model);
  void DropPortReport(const CDigitalModel* model);
  void ReportSettledPorts();

  // 2 raised to n; 1 for n of 0 or less.
  static int PowerOfTwo(int n);
  // The number of filled wire slots.
  int CountWires() const;

  // The command being recorded, or null (not owned).
  CUndoCommand* GetUndoCommand() const { return undoCommand; }

  CPart* GetPart(int index) const;
  CWire* GetWire(int index) const;
  // The wire whose level the drawing and the value display show for a wire number of this
  // document's vertices: its own wire of that number here; a probed subcircuit's document
  // resolves the number through the subcircuit's model (null when no wire carries it).
  virtual const CWire* WireShownAt(int index) const { return GetWire(index); }
  // A probing document takes the levels of the run that encloses it and redraws; a circuit
  // document has no enclosing run.
  virtual void ShowEnclosingRun() {}
  // Every probing window open on a subcircuit part of this circuit shows the run's levels.
  void ShowRunInProbingWindows();

  // A new vertex of the document at (x, y), put into the free slot when slot is a free index
  // of the vertex list (else into a hole or at the end), retained, recorded as created.
  void CreateVertex(std::int32_t x, std::int32_t y, CVertex*& vertex, bool recordUndo, int slot);
  // Takes the segment off both end vertices (unless a legacy flag is set).
  void DetachSegmentEnds(CSegment* segment, bool recordUndo);
  // Moves each end that differs to the new vertex, recorded.
  void ReattachSegment(CSegment* segment, CVertex* end0, CVertex* end1);
  // kept takes the far end of removed; removed and the shared vertex go, all recorded.
  void MergeSegments(CSegment* kept, CSegment* removed, CVertex* shared);
  // Deletes the segment (recorded) and each end left with no segment and no pin.
  void DeleteSegmentAndOrphans(QPainter* dc, CSegment* segment, bool clearMarks);
  // Records the deletion, takes the segment out of the segment list and releases it.
  void DeleteSegment(CSegment* segment, bool recordUndo);
  // Records the deletion, takes the vertex out of the vertex list, drops its segments and pin
  // connections (not recorded) and releases it.
  void DeleteVertex(CVertex* vertex, bool recordUndo);

  // One node per node number in use, holding the nets of that number. Returns 1.
  int RebuildNodeList();

  // Nets (connectivity library). Rebuilds every net from parts, pins, vertices, segments,
  // ground parts and net-name markers; true when the nets are current at the end. Refused,
  // with one message, while a simulation run is active.
  void RenumberNodes();
  bool GenWireList(std::int16_t bReportErrors, std::int16_t bSplitAD,
                   std::int16_t bGeneratingSubckt);
  // Steps of the rebuild.
  // The analog/digital split: the bridges of the last split go; a digital wire named "0" is
  // renamed (CWire::RenameGroundDigital); when a wire is mixed, two new bridges (A-to-D,
  // D-to-A) are made and every mixed wire is split with them (CWire::SplitMixed).
  void SplitMixedWires();
  void ResetConnectivity();
  void GroupNetNameMarkers();
  // Bit widths of buses and variable-width parts: the widths that fixed pins give spread
  // over the wiring, the buses sized from what they touch and the markers given a pin per
  // bit, in passes until nothing changes (at most 100). False when the buses or markers do
  // not settle: the connectivity is then reset and those parts carry no pins.
  bool ResolveBusWidths();
  // Spreads one bit of width from the vertex over its wiring (one visit per segment and bit);
  // buses whose pins no longer match a fixed width go on pending. True when a vertex grew.
  bool PropagateWidth(CPart* origin, CSegment* cameFrom, std::set<std::string>& visited,
                      int bit, CVertex* vertex, std::vector<TBus*>& pending);
  // Sizes the buses (own definitions first, then those that follow their wiring) until none
  // is pending, at most 10 iterations; error is set on a cycle. True when anything changed.
  bool CheckBusCycles(std::vector<TBus*>& pending, bool& error);
  // Gives each marker a pin per bit of its vertex. True when anything changed.
  bool CheckMarkerWidths(bool& error);
  // Sets a bus's pin widths from the vertices it touches and recreates its internal pins.
  // True when anything changed.
  bool SizeBusPart(TBus& bus, std::vector<TBus*>& pending);
  // A new empty wire at the end of the wire list (the list holds its reference).
  CWire* AddWire();
  bool IsNodeNumberFree(int n) const;
  // Another wire than except has the name, in any letter case.
  bool AnyWireNamed(const std::string& name, const CWire* except) const;
  // While one lives, IsNodeNumberFree and AnyWireNamed answer from an index of the listed
  // wires' node numbers and names taken when it was made (AddWire and the wire's number and
  // name setters keep it up), in place of a walk of every wire: the net rebuild numbers and
  // names every new wire, and must not walk all of them for each. No wire may leave the list
  // meanwhile. Nested scopes share the outermost one's index.
  class WireIndexScope {
   public:
    explicit WireIndexScope(CCktDoc& doc);
    ~WireIndexScope();
    WireIndexScope(const WireIndexScope&) = delete;
    WireIndexScope& operator=(const WireIndexScope&) = delete;

   private:
    CCktDoc& doc_;
    bool owner_ = false;
  };
  // The index's side of a wire's new number or name: the wire leaves its entries before the
  // change and joins the new ones after. Nothing without a scope or for a wire not listed.
  void LeaveWireIndex(const CWire& wire);
  void JoinWireIndex(const CWire& wire);
  // Carries one bit of the wire from the vertex across segments and part pins; visited holds
  // the segments already crossed for a bit; startPin is never joined again.
  void SpreadNet(CIntPin* startPin, CSegment* cameFrom, std::set<std::string>& visited, int bit,
                 CVertex* vertex, CWire* wire);
  // Carries the bit that reaches the bus's pin at the vertex on to every pin of the bus that
  // joins the same member, and spreads the wire from each of them.
  void CrossBus(TBus& bus, CExtPin& pin, int pinIndex, int bit, CWire* wire,
                std::set<std::string>& visited);
  // The name the wire proposes (explicit pin names first, then the most frequent previous
  // name of its pins); empty when none.
  std::string ChooseWireName(CWire* wire);
  // No other wire has the name (any letter case) and it is not a key of m_ammeterKeyByNode.
  bool IsWireNameFree(const std::string& name, const CWire* wire) const;
  // The first of n, n + 1, ... that no wire has, never "0"; and "%s_%d" from 1 on.
  std::string MakeNumberedWireName(int n) const;
  std::string MakeSuffixedWireName(const std::string& base) const;
  void MapPartAliases();
  void BindModelPins();
  // Joins the ports of every subcircuit part's model to the nets outside, pass after pass
  // while a pass merges a net.
  void SettleSubcircuits();
  // Every vertex entry that designates the old wire designates the new one.
  void RedirectWireIndex(const CWire* oldWire, const CWire* newWire);

  // Undo and redo (document editing library).
  // Opens an edit's named command: the redo stack is cleared, the command goes on top of the
  // undo stack and becomes the current command, which the edit's operations record into.
  CUndoCommand* OpenUndoCommand(const std::string& name);
  // OpenUndoCommand("Place").
  void BeginPlaceUndo();
  // Choosing and placing parts (document editing library, PartChoice.cpp). The chooser runs
  // "Select Device" with the module's browser filter while m_bBrowseDevices is set, else
  // "Choose Part", and starts placing the chosen definition; the name is not looked at.
  void ChoosePart(const std::string& name);
  // Command 40104: the view's edit completed; refused in a subcircuit document; the chooser
  // run with m_bBrowseDevices cleared, which then has its old value again.
  void OnChoosePart();
  // A part read from a part text ("(parttemplate ...)") follows the mouse; a device of
  // sections placed together gives a group and null. Null after "Part could not be
  // rebuilt. ..." (shown when asked) for a text that builds no definition.
  CPart* NewPartFromText(const std::string& text, bool messages);
  // The undo command "Place": the redo stack emptied, the command pushed and made current.
  void BeginPlaceCommand();
  // The top command of the undo stack replayed backwards and moved to the redo stack (Redo:
  // the mirror image). Nothing is recorded meanwhile; afterwards the current command is the
  // new top of the undo stack, or none. Nothing when the stack is empty.
  void Undo();
  void Redo();
  // A new segment between the two vertices, put into the free slot index of the segment list
  // (else into a hole or at the end) and retained by the list; recorded (when asked) as added,
  // its ends set and entered in both vertices' lists, in that order.
  void CreateSegment(CSegment*& segment, CVertex* vertex1, CVertex* vertex2, bool recordUndo,
                     int index);
  // Takes the segment off its vertices and out of the segment list, recorded when asked so
  // that the undo puts it back with its ends.
  void RemoveSegment(CSegment* segment, bool recordUndo);

  // Circuit files (document editing library). A circuit file is a circuit text.
  // Reads the file and builds its circuit in place of this one; a file that cannot be read
  // shows "can't open %s", one that does not build "Couldn't build schematic.", and either
  // leaves the document as it was. The path and the modified flag are the caller's.
  bool OnOpenDocument(const std::string& path);
  // Writes the circuit text to the path whole or not at all; clears the modified flag when
  // written, else shows "Couldn't save the circuit to %s." and leaves the old file whole.
  bool OnSaveDocument(const std::string& path);
  // Saves to the document's path: refused with "Can't save while subcircuit is open for
  // probing." while a subcircuit is probed, and with "The circuit has no file name yet." when
  // it was never opened from or saved to a file.
  bool SaveCircuit();
  void SetPathName(const std::string& path) { m_strPathName = path; }
  const std::string& GetPathName() const { return m_strPathName; }
  // The framework's idle hook; the circuit document does nothing in it.
  void OnIdle() {}
  // No part, segment, vertex, node or wire.
  bool IsEmptyCircuit() const;

  // Texts the host sends in pieces, gathered until their consumer reads them (never cleared
  // by it): the circuit, the symbol being edited, and the host's scrap.
  std::string circuitTransferText;
  std::string symbolTransferText;
  std::string internalScrapText;
  // Texts of the circuit (document editing library).
  // The whole circuit, "(cktDoc " ... ")\n". Writing prepares the circuit first: models no
  // part uses are deleted, unused symbols dropped, behaviours named after their parts, unique
  // names and private behaviour names made unique, model reference names set.
  std::string WriteCircuitText();
  // The scrap of a cut or copy, "(scrap " ... ")\n"; reads the document only for its symbol
  // table and names the scrap parts' private behaviours.
  struct Scrap {
    std::vector<TPointPair*> segments;
    std::map<std::string, CPart*> parts;  // by reference name
    std::vector<CLetter*> texts;
  };
  std::string WriteScrapText(const Scrap& scrap);
  // The simulation set-up's "(SimSetUp " text; the set-up is made when there is none.
  std::string GetSimulationText();

  // The extension blocks of a legacy circuit record (connectivity library), read only and
  // called at the versions that carry them (A from 77, B from 124, C from 128, D from 130, E
  // from 149); the set-up is made when there is none. A results holder that abandons the open
  // (Context().abortOpen) and a graph count above the set-up's graphs end the read with the
  // archive's error; other archive errors pass to the caller.
  // A: the display switches, the inductor tolerance and distribution, old ignored records.
  void ReadBlockA(platform::Archive& ar);
  // B: the capacitors' extension words, the kept graphs by kind (each read and dropped, the
  // set-up keeping a fresh one of its kind and key), above version 125 the part references of
  // the digital results template's signals.
  void ReadBlockB(platform::Archive& ar);
  // C: the inductors' extension words, the Monte Carlo tie flags, the graphs' extensions.
  void ReadBlockC(platform::Archive& ar);
  // D: pad names, symbols with their graphic extras, the set-up's extension, the part packages,
  // the parts' extras pieces, the labels' extensions and the display switches of later files.
  void ReadBlockD(platform::Archive& ar);
  // E: four analysis window records, the graphs' extensions, page boundaries, the parts'
  // display choices, page margins and print scale.
  void ReadBlockE(platform::Archive& ar);
  // The set-up's part of block D: the analyses' extension records and the generic analysis.
  void ReadSetupExtension(platform::Archive& ar);
  // The stored run results of a legacy record (legacy results library): from version 20, 21,
  // 22, 28, 29 or 30 result records by the version, each read into a holder made with its
  // analysis-kind index and deleted at once. Archive errors pass to the caller.
  void ReadStoredResults(platform::Archive& ar);
  // The digital results of a legacy record (digital results library): from version 26 to 69
  // an old digital results document, read and dropped; from version 70 the digital results
  // template, a new one of which replaces the document's (a null reference or one read
  // before leaves it). Storing writes the template at a written version of 70 or more.
  // Archive errors pass to the caller.
  void SerializeDigitalResults(platform::Archive& ar);
  // The legacy circuit file's record (document editing's legacy library). Loading reads the
  // whole file from the archive's start: the version before the magic, the header block, the
  // document's steps by that version, the conversion into the current model. A version below
  // 17 (or no magic) shows its message and changes nothing; a failure shows "Problem opening
  // circuit." (after a record's own message) and leaves the document empty. The version read
  // is the written version again afterwards. Storing shows "Storing circuit... not
  // implemented yet!" and writes nothing. True when the circuit was read.
  bool Serialize(platform::Archive& ar);
  // The package instances of a circuit read from an old file, made anew from its parts: parts
  // of one reference name, part title and value share an instance while their sections are
  // free in it. A part that needs a package and has none adds "No package for part %s.%s"
  // (reference name, CR LF) to messages. partNames is the caller's empty key map.
  void BuildPartPackages(std::string& messages, std::map<std::string, CElementInList*>& partNames);
  // "&Open Circuit...\tCtrl+O" (57601): asks for a ".sch" file and opens it through the
  // control's document template (document editing ui library).
  void OnOpenCircuit();
  // The version of the legacy file read last, and whether that read failed or a record caught
  // a failure of its own.
  int m_fileVersion = 0;
  bool m_bDamaged = false;
  // A real-valued setting of legacy files (step 38a), carried.
  double m_legacyRealSetting = 0.0;
  // Document settings that only legacy files carry, kept as read (block D items 4, 10 and 11).
  std::int32_t m_legacySettingD4 = 0;
  std::array<std::int32_t, 4> m_legacySettingsD10{};
  std::int32_t m_legacySettingD11 = 0;

  // The SPICE deck body (connectivity library): subcircuit and table definitions, the element
  // lines of the parts in list order, the automatic bridges and the ".model" lines of the
  // process models in use, every line ended by CR LF; no title, control lines or ".end".
  // Before writing, pending edits are finished, the nets rebuilt when dirty and the models no
  // part uses purged. A circuit whose nets cannot be built gives "" after a message. With
  // needsVirtAm a zero-volt source is put in front of every pin whose current no element
  // reports (BuildVirtualAmmeters). isInSubcircuit leaves the subcircuit's port parts out.
  std::string GetDeckBody(bool calcFormulas, bool needsVirtAm, int deckFormat, bool showErrors,
                          bool isInSubcircuit);
  // GetDeckBody with every node but "0", every element name and every deck name of a
  // behaviour carrying the suffix, so that several bodies can stand in one netlist.
  std::string GetDeckBodyUsingSuffix(const std::string& suffix, bool calcFormulas, bool needsVirtAm,
                                     int deckFormat, bool showErrors, bool isInSubcircuit);
  // Without the part of that reference name (any letter case); output ports are kept.
  std::string GetDeckBodyNoSource(const std::string& srcName, bool calcFormulas, bool needsVirtAm,
                                  int deckFormat, bool showErrors, bool isInSubcircuit);
  // Without every voltage source between the two nodes (either way round; any letter case).
  std::string GetDeckBodyNoSourceAtNodes(const std::string& nodeNamePos,
                                         const std::string& nodeNameNeg, bool calcFormulas,
                                         bool needsVirtAm, int deckFormat, bool showErrors,
                                         bool isInSubcircuit);
  std::string GetDeckBodyNoSourceAtNodesx2(const std::string& nodeNamePos,
                                           const std::string& nodeNameNeg,
                                           const std::string& nodeNamePos2,
                                           const std::string& nodeNameNeg2, bool calcFormulas,
                                           bool needsVirtAm, int deckFormat, bool showErrors,
                                           bool isInSubcircuit);
  // Rebuilds the branch-current lists and the ammeter maps from the current nets; the text of
  // the zero-volt source lines, each "\r\nV<key>  <new node>  <wire> 0", then CR LF.
  std::string BuildVirtualAmmeters();
  // Brings the circuit into a consistent logic state before and during a run (document
  // editing library, LogicRun.cpp). A changed circuit (m_bWiresDirty) fires
  // SetInitialPlotsDirty, asks for a schedule restart (m_bDigitalStateDirty) and is rebuilt with
  // the two arguments; then the short-circuit check. In digital mode every wire is re-resolved
  // and distributed, the schedule restarted when asked, the queued models evaluated and the
  // current time settled. False when the rebuild failed or a source is shorted.
  virtual bool EvaluatePendingDevices(bool reportErrors, bool splitAD);
  // ".model" lines of the default resistor tolerance (only while it is given): one per
  // resistor whose main value carries no tolerance of its own, "m_" and its reference name, or
  // with the tie flag one "defaultResModel" for them all; each line ends with the line break.
  void WriteResistorToleranceModels(std::string& out) const;
  // The "daConverter" and "adConverter" lines with the bridge settings as they stand (an
  // empty text stays empty); asks the host first (GetOptStringFromName).
  void WriteBridgeModels(std::string& out);
  std::string GetDefaultResistorModels() const {
    std::string out;
    WriteResistorToleranceModels(out);
    return out;
  }
  std::string GetBridgeModels() {
    std::string out;
    WriteBridgeModels(out);
    return out;
  }
  // Queries of the host about the parts (connectivity library); read-only walks of the part
  // list in order.
  // The first part of that reference name (trimmed, any letter case) that is an ammeter or
  // voltage source gives "i(" name ")", a voltmeter or current source the voltage across the
  // nodes of its first two internal pins ("-v(b)" when the first is "0", "v(a)" when the
  // second is, else "v(a,b)"); without one, the trimmed name itself.
  std::string GetElementString(std::string_view name) const;
  // The entries of the initial-condition and node-set lines: " V(node)= value " for each
  // marker whose en_ic (en_nodeset) flag is set, at the node of its first internal pin; ""
  // when there is none. Each marker's enableIC (enableNodeset) takes the flag as read.
  std::string GetICCommand() const;
  std::string GetNodesetCommand() const;
  // The smallest positive period of the voltage sources' waveforms; without one, the
  // smallest 1/freq of the parameterised subcircuits with a non-zero "freq"; 0 when none.
  // sourceName, when given, takes the reference name of the part the period is of ("" when
  // none).
  double GetSmallestSourcePeriod(std::string* sourceName = nullptr) const;
  // The probes whose IsVoltmeter flag is set: their names, internal pin counts, the index of
  // each one's first node in nodeNames, and the nodes of their internal pins.
  struct VoltageProbes {
    std::vector<std::string> names;
    std::vector<std::int16_t> pinCounts;
    std::vector<std::int16_t> firstIndexes;
    std::vector<std::string> nodeNames;
  };
  void CollectVoltageProbes(VoltageProbes& out) const;
  // The probes whose IsAmmeter (IsWattmeter) flag is set, with the first other part met at
  // the probe's first pin and that part's pin there; a probe that meets none still adds one
  // entry to every list, with empty names.
  struct CurrentProbes {
    std::vector<std::string> names;
    std::vector<std::string> partNames;
    std::vector<std::string> pinNames;
  };
  void CollectCurrentProbes(CurrentProbes& out) const;
  void CollectPowerProbes(CurrentProbes& out) const;
  // Some independent source has its AC flag set and an AC magnitude text.
  bool HasACSource() const;
  // Some part's model is a two-port model, which the analyses other than AC ignore.
  bool HasTwoPortModel() const;
  // The expression a meter or probe part measures, in the engine's vector syntax ("v(5)",
  // "-i(r1)", "q1.ic", "i(V<key>)" of a virtual ammeter, "db(v(5))"); "" when none.
  std::string GetProbeText(CPart& meter) const;

  // Lists for the host (document editing library), in the order of the part or wire list,
  // holes skipped; each operation empties the lists it fills first.
  struct HostPartList {
    std::vector<std::string> refNames;
    std::vector<std::int16_t> deviceTypes;
    // The number of pins in the part's first internal pin list.
    std::vector<int> intPinCounts;
  };
  // Every part; BuildDigitalPortList only the ports (CPart::IsPort).
  void BuildPartsList(HostPartList& lists) const;
  void BuildDigitalPortList(HostPartList& lists) const;
  // The name of every wire that is not digital; of every digital wire.
  void BuildNodeList(std::vector<std::string>& names) const;
  void BuildDigitalNodeList(std::vector<std::string>& names) const;
  // The ports that drive the circuit (CPart::IsInputPort): names and device types.
  void BuildDigitalInputList(HostPartList& lists) const;
  // Every marker whose "isprobe" flag is set: its name, its internal pin count, the index in
  // nodeNames of its first node, then its pins' node names.
  struct MarkerProbeLists {
    std::vector<std::string> refNames;
    std::vector<int> intPinCounts;
    std::vector<std::int16_t> firstNodeIndexes;
    std::vector<std::string> nodeNames;
  };
  void BuildMarkerProbeList(MarkerProbeLists& lists) const;
  // Every ammeter, voltage source or voltmeter: name, SPICE name, the node of its first pin
  // and of its second ("" for a missing pin): one entry per part in each of the four lists,
  // which the host reads in parallel by index.
  struct MeterLists {
    std::vector<std::string> refNames;
    std::vector<std::string> spiceNames;
    std::vector<std::string> firstNodes;
    std::vector<std::string> secondNodes;
  };
  void BuildAmmeterList(MeterLists& lists) const;
  void BuildVSourcePortList(MeterLists& lists) const;
  void BuildVoltmeterList(MeterLists& lists) const;

  // Checks before a simulation. The number of AC sources; for each independent source among
  // them whose DC value is not 0 the offset warning is made, and shown when alertUser is set.
  std::int16_t CountACSources(std::int16_t alertUser) const;
  // False after "Short Circuit- Check ammeters and voltage sources" when an analog ammeter,
  // voltage source or controlled voltage source has its first two pins on one wire.
  bool CheckForShort() const;
  // The wiring reports of the wires (CWire::GetWiringErrors) in list order, "\n\n" between
  // two (connectivity library).
  std::string GetWiringErrors() const;
  // True when a package instance has a pad reached by two nets: with collect each failure
  // is appended to the report after "\n\n", else shown.
  bool CheckPackages(std::string& report, bool collect) const;
  // "Check for Wiring Errors" (40483): the nets rebuilt, the wiring report and the package
  // check, the host told CreateWiringErrorsWindow, then a warning for each arbitrary source
  // whose expression reads a meter by name (ArbitrarySourceWarnings); the whole report shown
  // in a message box captioned "Check for Wiring Errors", "No wiring errors were found." when
  // it is empty.
  void OnCheckWiringErrors();
  // "Edit Title Block Fields..." (40388): the date text becomes today's; with a title box, its
  // parameters, visibility, pages, font and colour through the Title Properties dialog
  // (DocumentContext::titleProperties). OK with a change marks the document modified; Cancel
  // changes nothing more.
  void OnEditTitleBlock();

  // Bill of materials (document editing library). Tabs between the columns, or fields of fixed
  // widths right-aligned (longer texts written whole).
  enum class BillLayout { kTabs, kFixedWidth };
  // Pending devices evaluated and the node list built first (the nets rebuilt when dirty). A
  // header with the title and the column line, one line per package instance (reference name,
  // device title, package name, value, the parts' reference names joined by ", "), an empty
  // line, then one line per placed part outside any instance (title, value, reference name).
  // An instance's value is CPartPackage::GetPcbValueText, else, without a package, the value
  // its last part's behaviour shows. Lines end in "\n".
  std::string CreateBillOfMaterials(BillLayout layout = BillLayout::kTabs);
  // "Create Bill of Materials..." (40333): the nets rebuilt (errors reported, analog and
  // digital split), then the bill fired to the host as CreateBillOfMaterials.
  void OnCreateBillOfMaterials();

  // Design files (document editing library): a circuit text a board layout program wrote, with
  // anything before its first "(" ignored.
  // "Update Circuit from Eagle file" (40482): the file asked for (NetlistDialogs' open question,
  // filter "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||", default extension "zdf"),
  // read whole (every line ended by CR LF) and UpdateFromDesignText. Cancel or an empty path
  // does nothing; a file that cannot be read shows "can't open %s", one without "(" "This
  // doesn't appear to be a valid *.zdf file.  Please check the file and try again".
  void OnUpdateFromDesignFile();
  // The drawing replaced by the text's circuit (BuildFromInternalScrap in update mode: a part
  // of a reference name the drawing had is rebuilt from a copy of it), the text tried before
  // anything goes: one that does not read or build shows "Couldn't process commands." and the
  // circuit stays as it was. While a subcircuit is open for probing the view's refusal to
  // delete is shown and nothing changes. Printout resolution 80, wires dirty. True when the
  // whole text was built.
  bool UpdateFromDesignText(const std::string& text);
  // The view's edit state 14: the drawing replaced by the text's circuit from its first "("
  // (parts, wires, free texts), run mode 1 and the view repainted; a text that does not read or
  // build shows "Couldn't build circuit." and leaves the circuit as it was.
  bool LoadEagleText(const std::string& text);
  // The view's edit state 15: the "Update Circuit from Eagle file" command.
  void RunEagleOperation();
  // CADSTAR import (cadstar library, CadstarImport.h): one component read whole, then made a
  // part of this document with its package instance and its drawing as its symbol (entered in
  // the symbol table under its symbol name). A component of type 2 or 3 adds nothing. A failing
  // CADSTAR call ends it with CadstarError before anything of the component is added. The
  // import mode is not used here.
  void ImportCadstarComponent(const std::shared_ptr<CadstarObject>& component, int importMode);
  // A new wire named like the CADSTAR net (owned by the caller); the net's routes cut into
  // wire pieces appended to the import's list, every point read extending its extents. The
  // coordinates stay CADSTAR units. A failing call throws CadstarError.
  CWire* ReadCadstarNet(const std::shared_ptr<CadstarObject>& net);
  // The whole design of the running CADSTAR application into this document (control library,
  // CadstarDesignImport.cpp): the scale asked, components and nets read, the imported
  // elements placed on the grid and wired. A failing CADSTAR call takes back all it added.
  void ImportFromCadstar(const std::shared_ptr<CadstarObject>& application);
  // "\n\n" and the warning for each arbitrary source (a part whose reference prefix holds
  // "B") whose expression names an ammeter or voltmeter in "V(" ... ")" or "v(" ... ")".
  std::string ArbitrarySourceWarnings() const;

  // Netlist files (connectivity library). Each file is written whole or not at all: an
  // existing file keeps its bytes when the text cannot be made or written.
  // The deck body alone; a format other than 0 is refused. True when written.
  bool SaveDeckFile(const std::string& path, int format);
  // Asks for a file (NetlistDialogs) and writes GetSubcircuitText into it.
  bool SaveSubcircuitFile(int deckFormat);
  // "Save Spice Netlist...": asks for the deck format (only Spice 3 is written; the others are
  // refused with a message) and for a file (NetlistDialogs), then SaveDeckFile with format 0.
  // True when written.
  bool SaveSpiceDeck();
  // AddMeterToDigitalSignalList for a digital meter or probe entering the circuit: its name,
  // its number of internal pins, with xspice their node names in order joined by line feeds
  // (else ""), and the flag; fired on events, without them on the document's control.
  void FireAddMeterToDigitalSignalList(const CPart& part, bool xspice,
                                       ControlEvents* events = nullptr) const;

  // Test vector files (logic library): a header line naming digital sources, then lines of
  // a time in nanoseconds and a value per named column.
  // The command after its file question: nothing for an empty path, else LoadTestVectorFile,
  // and "Couldn't process commands." when that fails.
  void LoadTestVectorsCommand(const std::string& path);
  // Replaces the vector texts of the sources the header names and rebuilds each one's
  // stimulus table (its process model's first parameter, marked given). False, nothing
  // changed and the control's error flag (Context().loadError) set, when the file cannot be
  // read whole as a data file.
  bool LoadTestVectorFile(const std::string& path);
  // The header's column names from position on ("time" and "t" included); position is left
  // at the start of the line after the header.
  static std::vector<std::string> ReadVectorHeader(std::string_view text, std::size_t& position);
  // The data lines into the sources' vector texts: column i of each line goes to sources[i]
  // (a null entry drops its column). firstLine is the file line the text starts on.
  static void ReadVectorLines(std::string_view text, const std::vector<CBehavior*>& sources,
                              int firstLine);

  // The ".Subckt" block of the circuit: its header comments, the ports (the pins of the port
  // markers, digital probes, digital sources and digital ports) and the body; "" on failure.
  // portNames and portPins get one entry per port pin (the pins are new, each retained once).
  std::string GetSubcircuitText(std::vector<std::string>& portNames, CMyObArray& portPins,
                                int deckFormat);
  // The digital subcircuit block of the circuit ("(subckt NAME", the database and file names
  // when given, the interface of the subcircuit's port parts, each part's instance element,
  // each net's block): the nets rebuilt first and left dirty; "" with "Cannot save Digital
  // Subcircuit deck.  Problem with netlist." when the rebuild fails. portNames and portPins as
  // above, the input ports first, then the markers, then the output ports (digital subcircuit
  // library, Skemora/logic/subckt).
  std::string GetDigitalSubcircuitText(std::vector<std::string>& portNames, CMyObArray& portPins,
                                       const std::string& name, const std::string& dbName,
                                       const std::string& pathName);
  // Dialog 600 "Part Name", preset with the subcircuit name; OK stores the text typed. The
  // subcircuit name in either case.
  std::string AskSubcircuitName();

  // A circuit as a part (document editing library, PartFromCircuit.cpp). Subcircuit text is
  // made with the Spice 3 format, and the nets are left dirty afterwards.
  // "Create &Part From Circuit...": the title edited in "Part Name" becomes the part name
  // (blanks as "_", "_1" added while a model or part of that name is stored, after a
  // question), then a macro-model or, with user parameters and a Yes, a parameterised
  // subcircuit; its part (the module's createPartFromModel) is stored with its behaviour,
  // symbol and pins in the parts database, and "Successfully Created Part %s" shown.
  void CreatePartFromCircuit();
  // The part of "Create Part From File", made on the scratch document that read the file:
  // analog (a macro-model or a parameterised subcircuit) or digital (a TSubcktModel); null
  // when the user ends it or no behaviour or part could be made. The caller owns the part.
  CPart* CreatePartFromCircuitFile();
  // The making routines: a new behaviour (or definition) in result, null when the circuit's
  // subcircuit text is empty. The behaviour's pins are the circuit's ports, in port order.
  void MakeMacroModelBehavior(const std::string& title, const std::string& name,
                              CBehavior*& result);
  void MakeParamSubModelType(const std::string& name, CParamSubModelType*& result);
  void MakeParamSubBehavior(const std::string& title, const std::string& name,
                            CParamSubModelType* model, CBehavior*& result);
  void MakeDigitalSubcktModel(const std::string& title, const std::string& name,
                              CBehavior*& result);
  // The save-as prompt: refused while a subcircuit is probed; else the file asked with the
  // circuit filter (".sch" added to a name without an extension) and the circuit written
  // there; saved tells whether it was, and the view's window then reads "Zantrax- <path>".
  void PromptSaveAs(bool& saved);
  // Whether a subcircuit part of the circuit has its probing window open.
  bool HasOpenSubcircuitDocument() const;

  // PCB netlists (connectivity library, PcbExport.cpp). Targets: 1 the board script of the
  // layout program whose schematic takes the schematic script below, 2 OrCAD PCB, 3 PADS,
  // 5 SuperPCB (a second file ".ref"), 7 WinBoard, 8 Ultiboard (a second file ".plc"); any
  // other number writes an empty file. The path is checked first; the nets are rebuilt, the
  // common pins checked (a No to the question ends the export), every text is built, and only
  // then each file is replaced whole, with CR LF line ends. Writer messages fire
  // CreatePCBExportErrorsWindow and are shown in one message box. The dirty-wires flag is set
  // at the end.
  void ExportToPcb(const std::string& path, int target);
  // Asks for the file of the target (NetlistDialogs: its filter, default extension "txt") and
  // exports to it; Cancel does nothing.
  void AskAndExportToPcb(int target);
  // The writers build text only; messages get one line (ended by CR LF) per missing alias.
  std::string WriteOrcadPcbNetlist(std::string& messages);
  std::string WriteOrcadNetMembers(const CNode& node) const;
  std::string WriteOrcadPowerNet(const std::string& pinType, const std::string& netName) const;
  std::string WritePadsNetlist(std::string& messages);
  std::string WritePadsSignal(const CNode& node) const;
  std::string WritePadsPowerSignal(const std::string& name) const;
  void WriteSuperPcbNetlist(std::string& netlist, std::string& reference, std::string& messages);
  std::string WriteSuperPcbNet(const CNode& node) const;
  std::string WriteSuperPcbPowerNet(const std::string& pinType, const std::string& name) const;
  // Every package pin reached by a node takes that node's name first.
  std::string WriteWinBoardNetlist(std::string& messages);
  void WriteUltiboardNetlist(std::string& netlist, std::string& placement, std::string& messages);
  std::string WriteUltiboardNet(const CNode& node) const;
  std::string WriteUltiboardPowerNet(const std::string& pinType, const std::string& name) const;

  // The board script (connectivity library, BoardScript.cpp): per package instance its library,
  // an add command at its place on a 10-row grid and its value, then one signal per node and
  // one per power net with pins. Texts that could end a command stand in apostrophes.
  void OnExportEagleBoard();
  std::string WriteEagleBoardScript(std::string& messages);
  // Without a final line end.
  std::string WriteEagleBoardSignal(const CNode& node) const;
  // Ends in a line end.
  std::string WriteEagleSupplySignal(const std::string& name) const;

  // The schematic script (connectivity library, SchematicScript.cpp): every part added or
  // invoked at its place, its value, and every net redrawn along its vertices; a drawing over
  // several printed pages may go to one sheet per page.
  // Asks for the file (NetlistDialogs, the script filter) and exports to it.
  void OnExportEagleSchematic();
  // Checked, replaced whole with CR LF line ends; the messages fire
  // CreateEagleSchematicExportErrorWindow and are shown in one message box.
  void ExportEagleSchematic(const std::string& path);
  std::string WriteEagleSchematicScript(std::string& messages);
  // Column and row -1: the whole drawing. Parts without part title go to oldParts, once each.
  std::string WriteEagleSchematicPage(int column, int row, std::string& messages,
                                      std::vector<std::string>& oldParts);
  // The net commands of the node; page mode (column not -1) writes only the pieces on the
  // page rectangle, moved to its corner.
  std::string WriteEagleNetWires(const CNode& node, int r, int column, int row,
                                 const CRect& page);

  // Walks over the wiring (document editing library); the view's commands call them.
  // Selects the vertex and everything reachable from it over segments; selected segments end
  // the walk, so a loop is selected once.
  void SelectConnectedWire(CVertex* vertex);
  // "Edit Pin Properties" of the first output or bidirectional digital part pin on the wire,
  // in the wire's order (PartPinEditing.h); a part without a digital model ends the walk.
  // True when the form was shown, whatever its outcome.
  bool EditWirePinProperties(CWire* wire);
  // The same walk over the part pins joined at the vertex; true only on OK.
  bool EditVertexPinProperties(CVertex* vertex);
  // Select Wire (flag 0) or Select Net (1) from the first selected vertex; nothing without one.
  void SelectWireAtVertex(int flag);
  // Every vertex, segment, part and free text; selection kind 12.
  void SelectAll();
  // The wire pieces at each pin on the net.
  void SelectWireNet(CWire* wire);
  // Gives the name, as an explicit name, to every internal pin reachable from the vertex;
  // vertices at one location count as one. A probed subcircuit's document names nothing.
  virtual void PropagateWireName(CVertex* vertex, const std::string& name);

  // Look-ups. Searches by name run from the last element to the first (the newest wins),
  // searches by point from the first to the last; holes are skipped.
  //
  // The part of that reference name, in any letter case; among namesakes a selected one.
  CPart* FindPartByRefName(std::string_view name) const;
  // The part map's look-up: the name lower-cased (ASCII) against each part's lower-cased
  // reference name, newest first; blanks around the name are not trimmed, so such a name is
  // not found.
  CPart* FindPartInMap(std::string_view name) const;
  // By name in any letter case, or by "v(" node name ")".
  CWire* FindWire(std::string_view name) const;
  // An output name in the deck's naming, trimmed: an ammeter's or voltage source's name gives
  // "i(" name ")", a voltmeter's or current source's the voltage across its first two pins'
  // nets ("v(a,b)", "v(a)" when the second is "0"); any other name is returned as it is.
  std::string TranslateOutputName(std::string_view name) const;
  // The last wire through the vertex when its name is exactly the name or the name is empty;
  // else the last wire of that name in any case; else, for "a/b", the same with "a"; else
  // FindWire.
  CWire* FindWireForVertex(const CVertex* vertex, std::string_view name) const;
  // FindWireForVertex at the pin's vertex.
  CWire* FindWireAtPin(const CExtPin* pin, std::string_view name) const;
  // The first vertex exactly at the point while the gravity distance is positive.
  CVertex* FindVertexNear(std::int32_t x, std::int32_t y) const;
  void ClearRedoStack();
  // New lists (holding no references) of the segments whose ends' rectangle, grown by 4,
  // meets the rectangle, and of the vertices inside it (right and bottom edges outside).
  // Whoever collects them deletes them with DeleteListOnly and clears the fields.
  CMyObArray* CollectSegmentsInRect(const CRect& rect);
  CMyObArray* CollectVerticesInRect(const CRect& rect);
  CMyObArray* m_segmentsInRect = nullptr;
  CMyObArray* m_verticesInRect = nullptr;

  // Modes and the in-control logic run (document editing library).
  // Run mode 2, 1 or 0 (m_nCircuitMode); the digital mode takes the module's node-number
  // switch back and turns node voltages off. The view, when there is one, is repainted.
  void SetSchematicMode();
  void SetAnalogMode();
  void SetDigitalMode();
  // The logic run (LogicRun.cpp). The reset: time 0; the nets rebuilt when dirty (nothing
  // more when that fails); run mode 0, no pending wire or event; every digital model reset
  // (initialised unless loading), each port-like part's value to the host
  // (InsertDigitalPortChange), the wires refreshed and redrawn, every model evaluated once and
  // time 0 settled.
  virtual void ResetDigitalSimulation(std::int16_t bLoading);
  // One step while the edit state is 4 (idle): a pending edit finished and the pending devices
  // evaluated when the nets or the digital state are dirty; then every event up to the logic
  // time plus the step interval is applied and settled in time order, and the time ends at
  // that target (at the event's time when the run was aborted, run mode 0). A target beyond
  // the 64-bit range shows "Maximum time exceeded", sets run mode 0 and keeps the time. Ends
  // with UpdateAllPureDigitalViews of the time.
  virtual void AdvanceTime();
  // Clears the run's abort flag; when the nets or the digital state are dirty, the pending
  // devices' evaluation (1, 1) and its result, else false.
  bool UpdateDigitalState();
  // Settles the logic state at the logic time: the pending wires pass by pass, then each event
  // due with its passes; more than 100 passes at one time ask
  // "Over 100 iterations to determine state.  Abort Simulation?" (Yes sets the abort flag).
  void ProcessCurrentTime();
  // Applies the events due at the logic time from the head (nothing when skip is set); a port
  // event sets its model's value and pins and reports it to the host.
  void UpdateDevsOnCOSList(bool skip = false);
  // Each pending wire re-resolved and its value distributed (the models whose inputs changed
  // queued for evaluation).
  void UpdatePendingWires();
  // Each wire's value distributed to the pins on it.
  void PropagateWireValues();
  // Unless suppressed, each wire re-resolved, then the inner wires of subcircuit models.
  void RefreshWireValues();
  // Each wire and each inner wire of the subcircuit models re-resolved, suppression not
  // consulted.
  void RefreshAllWireValues();
  // Unless suppressed, each wire shows its value at its pins.
  void RedrawWireValues();
  // Every pending event deleted, then InitialSchedule.
  void RestartSchedule();
  // Outputs still on their way when the events were cleared are posted again: each pin of a
  // digital model without input pins whose scheduled time is not before the logic time posts
  // its stored pair at that time; a model with input pins (a reading port) is evaluated.
  void InitialSchedule();
  // The models in the evaluation list evaluated in order (each counted), stopping when the
  // run's abort flag is set.
  void EvaluateListedModels();
  // True for a document whose wires belong to a parent circuit (a probed subcircuit): its port
  // events are not reported to the host.
  virtual bool WiresBelongToParent() const { return false; }
  // The wire of that name (FindWire) takes the level and strength and passes them to the
  // digital model pins on it; nothing when there is no such wire.
  void SetWireValueDuringRun(std::string_view signalName, std::int16_t value,
                             std::int16_t strength);

  // Results shown on the schematic (document editing library): the display passes, the
  // values the host hands in, the display switches and the node-name labels.
  // Each pass hides the labels of its kind (with replace, or for a label whose net, pin or part
  // is gone, deletes them) and, in circuit mode 1, draws what its switches ask for.
  void DisplayNodeVoltages(bool replace);
  // Only with tool 4 or 6.
  void DisplayBranchCurrents(bool replace);
  void DisplayPower(bool replace);
  // Node voltages on when they are not drawn, off when they are; the pass with replace.
  void ToggleNodeVoltages();
  void ShowNodeValues() { ToggleNodeVoltages(); }
  // The six switches off, the operating point out of date, every pin's voltage to its
  // previous one and no value, every wire's strength -1.
  void ClearResultValues();
  // ClearResultValues, then the three passes without replace and every switch off.
  void ClearStateDisplay();
  // The view's passes while a run paints its results; only with tool 4 or 6.
  void UpdateSchematicInteractive(std::int16_t mode);
  void SetDigitalDisplayStatus(std::uint8_t viewDigital, std::uint8_t viewDigitalText);
  // The wire of the name and each pin on it take the voltage; nothing for an unknown name.
  void SetNodeVoltage(std::string_view name, double voltage);
  // The part of the designator takes the current at the pin; nothing for an unknown one.
  void SetBranchCurrent(std::string_view designator, std::string_view pinName, double current);
  // Looks the part up and changes nothing.
  void SetPortValueDuringRun(std::string_view designator, std::int32_t high, std::int32_t low,
                             std::int16_t strength);
  // The six switches and the meter switch stored; each pass whose pair is on, differs from
  // what is drawn or is forced runs (with the force-replace flag); the view invalidated and
  // the operating point no longer out of date.
  void SetAnalogDisplayStatus(bool viewVoltages, bool viewCurrents, bool viewPower,
                              bool voltageTexts, bool currentTexts, bool powerTexts, bool meters,
                              bool force, bool forceReplace);
  // The circuit's steady-state options applied to the switches (with apply; RunOpAnal fired
  // when any is on) and the passes run as they changed.
  void ApplyStateDisplay(const StateDisplayOptions& options, bool apply, bool force);
  // The commands behind DoOnShowSteadyState, DoOnSteadyStateOptions (the Steady State Display
  // dialog) and DoOnSimStateOptions (the Circuit State Display Options dialog).
  void OnShowSteadyState();
  void OnSteadyStateOptions();
  void OnSimStateOptions();
  // The circuit's display options, made with the simulation set-up when missing.
  StateDisplayOptions& GetStateDisplayOptions();
  // Show Node Names: the switch inverted and written to the setting "Show Node Numbers".
  void OnShowNodeNames();
  // Node-name labels brought up to date while node names are shown (the wiring rebuilt first
  // when it is out of date), else hidden; the view invalidated.
  void RefreshNodeNameLabels();
  // Labels of gone or renamed nets deleted, the others remade by the parts while node names
  // are shown.
  void UpdateNodeNameLabels();
  // After a circuit was read: each value label whose pin or part is missing (not in the part
  // list) is deleted, every value label when allAttached is set; then every port part drawn
  // with its symbol is brought up to date (PortPartAccess::Refresh). Ports drawn with their
  // built-in boxes keep the layout they were read with.
  void CleanUpAfterLoading(bool allAttached);
  // The label's pin still sits on a net of the name it was made for.
  bool IsNodeLabelCurrent(const CLetter& label) const;
  // A new label of the document with the text and rectangle, listed last.
  CLetter* AddTextLabel(const std::string& text, std::int32_t left, std::int32_t top,
                        std::int32_t right, std::int32_t bottom);
  // Moves a value label to its place beside its pin's vertex (a part's label by dx, dy).
  void PlaceLabelAtPin(QPainter* dc, CLetter& label, std::int32_t dx, std::int32_t dy);

  // What the parts make of the circuit (a part without behaviour is no kind of device).
  // Digital: no analog part that is not also digital, and some digital part.
  bool IsDigitalCkt() const;
  // Analog mode: every digital part is also analog or a port with analog support, and some
  // part is analog.
  bool IsAnalogModeCkt() const;
  // Analog: every digital part is a digital interface, and some part is an analog code model.
  bool IsAnalogCkt() const;
  // Neutral: no analog part, and every digital part port-like; so an empty circuit.
  bool IsNeutralCkt() const;

  // The symbol table (document editing library). Names compare exactly, byte for byte.
  // Keeps an entry of equal graphics under the symbol's title; a different symbol of a title
  // in use is renamed "%s_%d" with the first free counter from 1. name gets the title the
  // symbol is entered under.
  void AddSymbol(CSymbol& symbol, std::string& name);
  // Stores a copy under the symbol's title, whether or not one was there.
  void ReplaceSymbol(const CSymbol& symbol);
  // Keeps exactly the symbols of the edit in progress's parts, the circuit's parts and the
  // title box.
  void PruneSymbolTable();
  // The symbol editor's text back, for every part of the symbol or for the edited part only.
  // A text that builds no symbol shows "The symbol text holds no symbol.  The circuit is
  // unchanged." and changes nothing.
  void SetEdifTextForSymbolGlobal(const std::string& text, std::int16_t flag);
  void SetEdifTextForSymbolInstance(const std::string& text, std::int16_t flag);
  // Copies the entry of the symbol's title (or of the name) into the symbol; false and the
  // symbol untouched when there is none.
  bool LoadSymbolFromTable(CSymbol& symbol) const;
  bool GetSymbolByName(const std::string& name, CSymbol& out) const;
  // With counter above 0 the symbol is first named "%s_%d" of base and counter; then the
  // counter rises while the title is taken. Returns the title.
  std::string MakeUniqueSymbolName(CSymbol& symbol, const std::string& base, int counter) const;
  // The name, else the name extended by "%s%i" with a counter from 0 until free: each
  // candidate extends the last (Gate, Gate0, Gate01, ...).
  std::string MakeFreeSymbolName(const std::string& name) const;
  // The first shared behaviour of the list named so (GetName, any letter case); false and a
  // null result when none.
  bool FindSharedBehavior(std::string_view name, CBehavior*& out) const;
  // The same over the process models, by each model's name.
  bool LookUpProcessModel(std::string_view name, CPrimitiveModel*& out) const;
  // Through the circuit view (nothing without one): the part's pins leave their vertices;
  // the part's symbol is refitted to its place.
  void DetachPartPins(CPart& part);
  void RefitPartSymbol(CPart& part);
  // Scale Symbol Size (document editing library): the first selected part's drawing scale
  // multiplied by the factor asked in the Scale Part dialog, the part moved so that its pins'
  // top-left corner stays, its pins tied to new vertices at their new places (with "Keep
  // Vertices WithPins" set, their vertices moved along instead), all in one "Change Symbol"
  // command, which stays empty on Cancel. Nothing without a selected part or when its symbol
  // is not in the table.
  void OnScaleSymbol();

  // The first process-model type of the list with an identifier equal to the alias (case
  // ignored) whose level is the level, or -1 while the level asked is 0; null when none
  // (process model library).
  CPrimitiveModelType* FindModelTypeByAlias(std::string_view alias, std::int16_t level) const;

  // Name queries on the parts (case ignored): true when no part other than the given one
  // (another object with another list index) carries the name as designator, SPICE name,
  // unique name, or deck name of a part that is not a marker.
  bool IsPartRefNameFree(std::string_view name, const CPart* part) const;
  bool IsSpiceNameFree(std::string_view name, const CPart* part) const;
  // While one lives, IsSpiceNameFree answers from an index of the parts' SPICE names taken
  // when it was made (CPart::UpdateSpiceName keeps it up), in place of a walk of every part:
  // the net rebuild and the deck name every part, and must not walk all of them for each. The
  // part list must not change meanwhile. Nested scopes share the outermost one's index.
  class SpiceNameScope {
   public:
    explicit SpiceNameScope(CCktDoc& doc);
    ~SpiceNameScope();
    SpiceNameScope(const SpiceNameScope&) = delete;
    SpiceNameScope& operator=(const SpiceNameScope&) = delete;

   private:
    CCktDoc& doc_;
    bool owner_ = false;
  };
  // The index's side of a part's new SPICE name: the part leaves its old name's entry before
  // it takes a new one and joins the new one's after. Nothing without a scope.
  void LeaveSpiceName(const CPart& part);
  void JoinSpiceName(const CPart& part);
  bool IsUniqueNameFree(std::string_view name, const CPart* part) const;
  // False when a package instance other than the given one has the title (case-insensitive).
  bool IsRefNameUnused(std::string_view name, const CElementInList* instance) const;
  // A newly placed instance against each instance of its device title whose package or pins
  // differ: asked whether the new one takes the existing pins, else whether the existing one
  // takes the new pins.
  void CheckPackageConflict(CElementInList* instance);
  // The part joining (removed: leaving) the package instance, recorded into the current undo
  // command with the instance's title and index and the part's name, index and slot; nothing
  // without a current command.
  void RecordPackageMembership(const CElementInList& instance, const CPart& part, bool removed);
  // The package instance added to the document's instances (removed: about to be taken out, a
  // copy kept by the record), into the current undo command; nothing without one.
  void RecordPartPackage(const CElementInList& instance, bool removed);
  // The part's rename from the old name to its current one, recorded into the current undo
  // command; nothing without one or when the name is unchanged (case-sensitive).
  void RecordPartRefName(const CPart& part, const std::string& oldName);
  // True when a package pin of an instance holding at least one part has the pin type
  // (case-insensitive).
  bool HasPackagePinOfType(std::string_view pinType) const;
  // The given instance (when given), then every other instance of the device title
  // (case-insensitive) with a free slot for the section.
  void FindCompatiblePackages(std::string_view deviceTitle, std::string_view section,
                              std::vector<CElementInList*>& found, CElementInList* instance) const;
  bool IsDeckNameFreeOfNonMarkers(std::string_view name, const CPart* part) const;
  // "0" unchanged, any other node with the node-name suffix and its blanks as underscores.
  std::string DecorateNodeName(const std::string& name) const;

  // Shared models (document editing library). The clone of the part, and the package
  // instance, as the Repeat Place command's source; both retained, the old ones released.
  void SetRecentPart(CPart* part, CElementInList* package);
  // False when an identical type of the name is held (it gains a reference; the new one
  // stays the caller's); a different one of a taken name gets "_" appended until free.
  bool AddModelType(CPrimitiveModelType* type);
  // As AddModelType, except that an identical new definition is released here.
  bool AddParamSubModelType(CParamSubModelType* type);
  CPrimitiveModelType* FindModelType(std::string_view name) const;
  CParamSubModelType* FindParamSubModelType(std::string_view name) const;
  CPrimitiveModel* FindPrimitiveModel(std::string_view name) const;
  void ReleaseModelTypes();
  void ClearModelMarks();
  void MarkUsedModels(bool skipSubcktPorts, bool includeLibrarySubckts);
  // Every shared macro-model from the parts database gets what its text needs: subcircuits
  // and process models found in the document or restored from the database into its shared
  // lists, each marked used (the circuit text and the deck write them). Run before the
  // circuit text and each deck body are written.
  void ResolveModelDependencies();
  // A model unmarked and held only by its list leaves it and is released.
  void PurgeUnusedModels();
  int CountPartsUsingModel(const CPrimitiveModel* model) const;
  int CountPartsUsingParamMacro(const CBehavior* behavior) const;
  int CountPartsUsingMacroModel(const CBehavior* behavior) const;
  int CountPartsWithBehaviorName(const CBehavior* behavior) const;
  // Into the first hole or at the end, list index set, retained once.
  static void AddToSharedList(CMyObArray& list, CElementInList* element);

  // Conflicts when a model of a taken name enters the circuit; the questions go through the
  // model dialogs seam (ModelDialogs.h).
  void ResolveModelConflicts(CPart* part);
  void ResolvePortModelConflicts(CPart* part);
  void ResolvePartMacroModelConflict(CPart* part, CBehavior* model);
  void ResolveParamModelConflict(CPart* part, CBehavior* model);
  void ResolveEditedModelConflict(CPart* part, CBehavior* model);
  void ResolveProcessModelConflict(CBehavior* owner, CPrimitiveModel* model);
  // The readers' forms: remap (may be null) maps the model's list index as read to the model
  // the circuit uses for it. False when the new model is not used (an identical one is held).
  bool ResolveMacroModelConflict(CBehavior* model, std::map<int, CElementInList*>* remap);
  bool AddProcessModelsChecked(CPrimitiveModel* model, std::map<int, CElementInList*>* remap);
  // Asks for a name no other model of the list bears until one is given.
  void RunNamingLoop(CBehavior* model);
  void RunNamingLoop(CPrimitiveModel* model);
  // "Edit Process (shared) Model As Text...".
  void OnEditProcessModelAsText();

  // Models of parts (document editing library).
  // Every part with a model keeps it as its preserved model, holding one reference on it.
  void PreserveOriginalModels();
  // Every part with a model: the reference its preserved model held is given up and its
  // present model becomes the preserved one (held no more).
  void DecreaseModelRefCounts();
  // The part's model chosen from the parts database: the category check over the tree under
  // "root" (repaired through Select Category when both the model's and the part's categories
  // are gone), then Select Simulation Model. ChooseModelForPart makes the chosen model the
  // part's (pins built for it, the document modified, the part repainted) and returns the
  // part's model name; ChooseModel changes no model and returns the selected entry. Empty when
  // there is no such part or the choice was cancelled.
  std::string ChooseModelForPart(const std::string& refName);
  std::string ChooseModel(const std::string& refName);

  // Building from circuit text (text reader library).
  // The whole circuit of the text in place of this document's drawing (parts, wires, nodes,
  // vertices, segments, labels); settings and shared models stay. The text is first built into a
  // scratch document: a text that does not read, or whose build fails, shows "Couldn't build
  // schematic." once and leaves the document as it was. True when the circuit of the text was
  // built.
  bool BuildFromText(const std::string& text);
  // BuildFromText of the text read from the file at the path: a text that does not read or
  // build says which file and why ("The file <path> could not be read: not a circuit file
  // (<why>).", the reader's line and column among the why) instead.
  bool BuildFromFileText(const std::string& text, const std::string& path);
  // BuildFromText, with the run mode then derived from the parts built (analog mode, else
  // digital, else schematic only, else analog) instead of set to analog.
  bool RestoreFromText(const std::string& text);
  // Adds a built part: listed, retained, given the document and checked against the shared
  // models. Reading (place false) enters it under its lower-cased unique name; placing also
  // gives each external pin its symbol pin's place and a new vertex there, recorded as undo.
  void AddPart(CPart* part, bool place);
  // Enters the behaviour under its reference name (its title when that is empty, which then
  // becomes the reference name), case-sensitively; the table holds one reference.
  void RegisterBehavior(CBehavior* behavior);
  // Resolves the names the builders recorded: behaviours and process models of the parts,
  // model types of the process models, pins of wires, labels, segment ends, vertex pins.
  void LinkBuiltCircuit();
  // Package instance and PCB package of a circuit text: listed, retained, given the document;
  // a package is also entered in the package table under its name (the first one stays).
  void AddDevice(CElementInList* device);
  void AddPackage(CElementInList* package);
  // The instance of the title (case-insensitive) and the listed package of the name; null.
  CElementInList* FindPartPackage(const std::string& title) const;
  // The network analyzer: the last part of device type 65. Its first four pins give four nets;
  // a pin is connected when its net joins more than one pin. Ports: 0 without an analyzer, with
  // fewer than four pins, when pin 1 or 2 is unconnected or both are on "0"; else 1 when pin 3
  // or 4 is unconnected or both are on "0"; else 2.
  int CountNetworkAnalyzerPorts() const;
  // The four nets' names (empty without an analyzer of four pins); the analyzer's reference
  // name and port count go to the module (DocumentContext::recordNetworkAnalyzer).
  std::array<std::string, 4> GetNetworkAnalyzerNodes() const;
  // True with the analyzer's reference name when the document has one.
  bool FindNetworkAnalyzer(std::string& refName) const;
  CElementInList* FindPackageByStoredName(const std::string& name) const;
  // Listed (first hole or end), retained, given the document.
  void AddWire(CWire* wire);
  void AddLetter(CLetter* label);
  // The title box a circuit read without one gets: the document library's default
  // (DocContext().createDefaultTitleBox); nothing while none is installed.
  void CreateDefaultTitleBox();
  // A vertex of a circuit text: listed, retained, given the document and entered in the
  // vertex table under "x.y".
  void AddBuiltVertex(CVertex* vertex);
  // A new segment of the document whose ends the linking pass sets to the vertices at the
  // pair's two points; the pair is not kept.
  void AddSegmentFromPointPair(const TPointPair& pair);
  // A copy in the symbol table under the symbol's name; the symbol is given the document.
  void StoreSymbolCopy(CSymbol& symbol);
  // Where an imported sheet lies (see SheetOffset of the Eagle wiring).
  CPoint SheetOffset(int sheet) const;
  // Empties the name tables of a build (the behaviours' references are released).
  void ClearBuildTables();

  // Name tables of a build: parts by lower-cased unique name, behaviours by reference name
  // (one reference each), wires by name, vertices by "x.y". Only parts and behaviours are
  // filled while the children build; the linking pass fills the rest.
  std::map<std::string, CPart*> m_partsByName;
  std::map<std::string, CBehavior*> m_behaviorsByName;
  std::map<std::string, CWire*> m_wiresByName;
  std::map<std::string, CVertex*> m_vertexTable;
  // Segments made from point pairs, with the ends they wait for.
  struct PendingSegment {
    CSegment* segment;
    CPoint ends[2];
  };
  std::vector<PendingSegment> m_pendingSegments;
  // The part, title box or bus built last (not owned).
  CPart* m_pCurrentPart = nullptr;
  // Parts placed since the last redraw (not owned).
  std::vector<CPart*> m_newParts;
  // Set by placing and by edit completion; the view's idle processing clears it.
  int m_pendingUpdate = 0;
  // Printout resolution of the circuit.
  int m_printResolution = 0;

  CMyObArray parts;
  CMyObArray wires;
  CMyObArray segments;
  CMyObArray vertices;
  CMyObArray nodes;
  CMyObArray selection;
  // Device models of legacy devices (model kind 2 refers to them by index).
  CMyObArray deviceModels;
  // The digital model pins of the circuit, for the logic simulation; not owned.
  std::vector<CBehPin*> m_digitalPins;
  void RemoveDigitalPin(const CBehPin* pin) { std::erase(m_digitalPins, pin); }

  CUndoCommand* undoCommand = nullptr;
  std::int16_t gridSpacing = 12;
  bool snapToGrid = true;
  std::int32_t gravityPixels = 5;
  double zoomFactor = 1.0;
  // 4 normal; 3 and 5 exclusive-or.
  int drawingMode = 4;
  // A subcircuit document redraws the digital state of parts on its nets.
  bool isSubcircuit = false;
  CircuitTiming timing;

  // Framework document.
  std::string m_strTitle;
  std::string m_strPathName;
  bool m_bModified = false;
  bool m_bAutoDelete = true;
  std::vector<CView*> m_viewList;

  // 0 digital, 1 mixed-mode (analog), 2 schematic only.
  int m_nCircuitMode = 1;
  std::uint8_t m_bRunActive = 0;
  int m_bEditPending = 0;
  // The selection kind (4 none) and the edit state (4 idle, 5 placing a part).
  int m_nTool = 4;
  int m_nEditKind = 4;
  std::string m_strVersion;
  std::string m_strSymbolText;
  std::string m_strAutosaveName;
  std::uint8_t m_bEditable = 1;
  CPart* m_pSymbolEditPart = nullptr;  // not owned
  // The view showing the document, as element drawing and the label edit see it; null when
  // none does (not owned).
  ViewSeam* m_pViewSeam = nullptr;
  // Digital nets drawn in their logic colours (switched by the host).
  int showDigitalState = 0;
  // Wiring drawn plainly: every segment in the highlight colour, one pixel wide.
  int plainDrawing = 0;
  // The owning control; null for a document made outside a control.
  ControlEvents* m_pControl = nullptr;

  std::uint8_t m_bSimulated = 0;
  std::uint8_t m_bDigitalSim = 0;
  std::uint8_t m_bAnalogSim = 0;
  // What is drawn now, by StateDrawn.
  enum StateDrawn {
    kDrawnNodeNames = 0,
    kDrawnNodeVoltages = 1,
    kDrawnBranchCurrents = 2,
    kDrawnNodeVoltageTexts = 3,
    kDrawnPower = 4,
    kDrawnPowerTexts = 5,
    kDrawnBranchCurrentTexts = 6
  };
  std::uint8_t m_stateDisplayed[7] = {0, 0, 0, 0, 0, 0, 0};
  // A symbol the host asked for by template index (-1: none) or name; the next paint answers
  // it with ReturnRequestedSymbol and clears it.
  struct SymbolRequest {
    bool pending = false;
    int index = -1;
    std::string name;
  };
  SymbolRequest m_symbolRequest;
  int m_metersDrawn = 0;
  // Digital net values as texts (switched by the host with showDigitalState).
  int showDigitalText = 0;

  double m_wireVoltMax = 0.0;
  double m_wireVoltMin = 0.0;
  double m_branchCurrentMax = 0.0;
  double m_branchCurrentMin = 0.0;
  // Not reset: the host sets them before a run shows power.
  double m_powerMax = 0.0;
  double m_powerMin = 0.0;

  // Hundredths of an inch; print scale in percent.
  int m_printTop = 50, m_printLeft = 50, m_printBottom = 50, m_printRight = 50;
  int m_printScale = 100;

  // Appended to node names in the deck and to the names that tell behaviours apart; empty for
  // the top circuit.
  std::string nodeNameSuffix;
  // Whether "Empty pin name" was shown in this generation.
  bool emptyPinNameReported = false;
  // The last body was made with virtual ammeters: the part writers then put each pin that
  // has one on the ammeter's new node.
  bool m_needsVirtAm = false;
  // The branch currents of the last BuildVirtualAmmeters, as three parallel lists: the part's
  // reference name, the model pin's name and the name the engine reports the current under.
  std::vector<std::string> m_branchRefNames;
  std::vector<std::string> m_branchPinNames;
  std::vector<std::string> m_branchAmmeters;
  // Normalised ammeter key (wire, "__", part, "__", pin; lower case, SPICE-safe) to the new
  // node of its zero-volt source; and new node to the wire it was split from.
  std::map<std::string, std::string> m_ammeterNodeByKey;
  std::map<std::string, std::string> m_wireByAmmeterNode;
  // The automatic analog/digital bridges of the nets; null when none (counted references).
  CBehavior* m_adBridge = nullptr;
  CBehavior* m_daBridge = nullptr;
  // Monte Carlo defaults by MonteCarloClass, and the bridges' model texts.
  MonteCarloDefault m_mcDefaults[kMcClassCount];
  BridgeSettings m_bridgeSettings;
  // The subcircuit name last entered.
  std::string m_subcircuitName;
  // The kind of deck being generated, read by the sources' line tails: a DC deck, an AC deck,
  // a deck without transients (which is a DC deck too).
  bool m_deckNoTransients = false;
  bool m_deckDCsim = false;
  bool m_deckACsim = false;
  // The port of the network analyzer that the host's network analysis drives: 0 or 1; -1
  // while no such analysis is set up. The analyzer is an AC source while it is 0 or 1.
  int m_networkAnalyzerPort = -1;

  // The title-block title, written in the circuit text's header.
  std::string m_circuitTitle;
  // The title block's designer, identifier and date texts, and the title box's font and colour
  // (0x00BBGGRR), copied from the control's "TITLE BOX FONT" and "TITLE BOX COLOR" at reset.
  std::string m_designer, m_identifier, m_dateText;
  common::LogFont m_titleBoxFont;
  std::uint32_t m_titleBoxColor = 0;
  // The circuit parameters: definition i goes with value i.
  std::vector<std::shared_ptr<CParmDefn>> m_paramDefns;
  std::vector<std::shared_ptr<CValue>> m_paramValues;
  // The circuit's simulation set-up (analyses and options); made on first use.
  std::shared_ptr<CSimIF> m_simulationSetUp;
  // The document's synchronisation object and the lock over it: each reset makes a new lock,
  // not taken (the one before is given back and freed); delete-contents and destruction give
  // it back and free it. No operation waits on it.
  std::binary_semaphore m_semaphore{1};
  std::unique_ptr<CSingleLock> m_pLock;
  // The digital results template the host keeps with the circuit; made by ResetContents
  // through DocumentContext::makeDigitalResults, which the control installs.
  std::shared_ptr<CDigSimResTemplate> m_digitalResults;
  // The plotted-results holder an old binary circuit file keeps with the document (its graph
  // fonts, colours and text fields), with the one use the document holds; none for a circuit
  // text. Delete-contents lets it go.
  std::shared_ptr<CGraphDoc> m_graphHolder;

  // Protected form only (see SetPassword); empty when the circuit has none.
  std::string defectPassword;
  std::uint8_t isPasswordEnabled = 0;
  std::uint8_t m_bPasswordGiven = 0;

  int m_nUseHL = 0;
  int m_nSymbolClass = 0;
  int m_dirtyCktState = 1, m_dirtyOpState = 1, m_dirtyOpCurrentState = 1;
  CValue m_stepInterval{kTypeInteger, -1};
  // Three further real values of the logic run; reset 0, not given.
  CValue m_runValues[3] = {CValue{kTypeReal, -1}, CValue{kTypeReal, -1}, CValue{kTypeReal, -1}};
  std::int64_t m_logicTime = 0;
  int m_nSimState = 0;

  CPart* m_pTitleBox = nullptr;  // owned
  std::string m_strTitleBoxSymbol;
  double m_titleBoxScale = 1.0;
  double m_drawScale = 1.0;
  int showGrid = 1, showNodeNos = 0, showBorder = 1, showTitleBox = 1, showPageBoundaries = 1;
  int m_titleBoxPosition = 0;
  int showNodeVoltages = 0, showBranchCurrents = 0, showNodeVoltageText = 0;
  int showBranchCurrentText = 0, showPower = 0, showPowerText = 0, showMeters = 0;
  int showSymbolPreview = 1, showAllParts = 1, showAllPartsInMenu = 1;
  int showDevTitles = 0, showTitles = 1, showPartText = 1, showPartValues = 1;
  int showPinNames = 0, showPadNames = 0;
  // Marked (selected) parts drawn like the others in the marked pass.
  int drawMarkedNormally = 0;
  std::int16_t showPinVertex = 1;
  // When set, the lists belong to another document.
  int m_bSharedContents = 0;
  int m_nTextPointSize = 100;
  CPart* m_pRecentPart = nullptr;              // counted reference
  CElementInList* m_pRecentPackage = nullptr;  // counted reference

  // State-display scaling and value-display options copied from the control settings.
  int m_bZeroVoltageMidpoint = 1, m_bZeroVoltageMinimum = 0, m_bZeroCurrentMinimum = 1;
  int m_bZeroPowerMinimum = 0, m_bZeroPowerMidpoint = 1;
  int m_useLogForVoltageNodeSize = 0, m_useLogForVoltageNodeColor = 0;
  int m_useLogForBranchCurrentSize = 0, m_useLogForBranchCurrentColor = 0;
  int m_use_x_for_noModelPins = 1;
  int m_tiePartNamesToDevices = 1;

  // Colours, 0x00BBGGRR.
  std::uint32_t m_segmentColor = 0xFF0000, m_vertexColor = 0x00FF00;
  std::uint32_t m_lowLogicColor = 0xFF0000, m_highLogicColor = 0x0000FF;
  std::uint32_t m_undefinedLogicColor = 0x7D7D7D, m_otherLogicColor = 0x00FF00;
  std::uint32_t m_refnameColor = 0x000080, m_freeTextColor = 0, m_partStaticColor = 0;
  std::uint32_t m_valueColor = 0x008000, m_devTitleColor = 0x800000;
  std::uint8_t m_bColorWires = 1;

  int m_bDigitalStateDirty = 0;
  int m_bWiresDirty = 0;
  // Set while a CADSTAR import runs; the view paints nothing meanwhile.
  std::uint8_t m_bImporting = 0;
  // Objects were moved: the wires attached to them are re-routed when the edit finishes.
  int m_bRerouteWires = 0;
  // Set while a part chosen from a dynamic part menu is placed.
  int m_bPlacingFromMenu = 0;
  // The chooser opens "Select Device" while set, else "Choose Part", whose "Display all parts
  // initially" switch is kept here.
  int m_bBrowseDevices = 0;
  int m_nChooseShowAll = 0;
  // Parts by their reference names in lower case (not owning).
  std::map<std::string, CPart*> m_partNameMap;

  // Nets of the last rebuild (connectivity library).
  CWire* m_groundWire = nullptr;  // in the wire list, not owned
  int m_bNetsChanged = 0;
  int m_bDirtyNodes = 0;
  int m_nodeCount = 0;
  // Node-name index: lower-case node names and part aliases to node names; shared with the
  // deck generator.
  std::map<std::string, std::string> m_ammeterKeyByNode;
  // "v(%d)" of each wire's node number to the wire (not owned).
  std::map<std::string, CWire*> m_wireByNodeKey;
  // The logic run's wires waiting to be re-resolved, in the order queued (not owned; see
  // AddPendingDevice).
  std::vector<CWire*> m_pendingDigitalDevices;
  // Net-name marker behaviours by marker name, while a rebuild runs (not owned).
  std::map<std::string, std::vector<CBehavior*>> m_markerGroups;
  std::uint8_t m_bUpdateRefused = 0;
  std::uint8_t m_bNoGroundWarningOff = 0;
  // A wire driven only by high-impedance outputs reads high.
  int m_floatingHigh = 0;

  // Newest last; owned.
  std::vector<std::unique_ptr<CUndoCommand>> m_undoStack;
  std::vector<std::unique_ptr<CUndoCommand>> m_redoStack;

  // The text labels (CLetter), topmost last.
  CMyObArray textFields;
  // The font of free text placed in this document, which the ports' drawings measure too.
  common::LogFont m_textFieldFont;
  // A new text font: every part whose layout follows it is laid out again.
  void SetTextFont(const common::LogFont& font);
  // The fonts the Options command shows and stores; a reset takes the control's.
  common::DocumentFonts m_fonts;
  // The general simulation log includes the netlist.
  int m_bNetlistInLog = 0;
  CMyObArray partPackages;
  // The PCB packages a circuit text lists, and the same by name (not owning).
  CMyObArray packages;
  std::map<std::string, CElementInList*> m_packageTable;
  CMyObArray m_processModels;
  CMyObArray m_sharedBehaviors;
  // Process-model types by name (not owning) and the list that holds them.
  std::map<std::string, CElementInList*> m_mapModelTypes;
  CMyObArray m_modelTypes;
  // Parameterised-subcircuit model definitions by lower-cased name (not owning) and the list
  // that holds them.
  std::map<std::string, CElementInList*> m_mapParamSubTypes;
  CMyObArray m_paramSubTypes;
  CPoint m_dragAnchor, m_lastPoint, m_previousPoint, m_pinDragPoint;
  CPoint m_lastClickPoint, m_currentPoint;
  CMyObArray m_dirtySegments, m_dirtyVertices, m_dirtyTexts, m_dirtyParts;
  // Set by the view's autosave timer for the host's autosave to take.
  bool m_bAutosaveRequested = false;
  // The in-control logic run: 0 stopped, 1 fast, 2 slow.
  int m_logicRunSpeed = 0;
  // See AddToEvalList.
  std::vector<CBehavior*> m_evalList;
  // See QueuePortReport.
  std::vector<CDigitalModel*> m_portReports;
  DigitalRunOptions m_runOptions;
  LogicContext m_logic;
  // The pending events, made with the document.
  std::unique_ptr<CLogicEventList> m_eventList;

  // The symbol table: one copy of each symbol the parts use, keyed by the exact name.
  std::map<std::string, std::unique_ptr<CElementInList>> m_symbols;
  // Parts the edit in progress holds outside the part list (parts just deleted, for one); like
  // the other lists it releases its members when it goes.
  CMyObArray m_editElements2;

 protected:
  static CPoint NonNegative(int x, int y) { return CPoint{x < 0 ? 0 : x, y < 0 ? 0 : y}; }
  // Steps of delete-contents that destruction shares.
  void FreeContents(bool destroying);

 private:
  // Parts by the lower-case form of their SPICE names, while a SpiceNameScope lives.
  std::unique_ptr<std::map<std::string, std::vector<const CPart*>>> spiceNameIndex_;
  // Listed wires by node number and by the lower-case form of their names, while a
  // WireIndexScope lives.
  struct WireIndex {
    std::map<int, std::vector<const CWire*>> byNumber;
    std::map<std::string, std::vector<const CWire*>> byName;
  };
  std::unique_ptr<WireIndex> wireIndex_;
};

// Appends the element unless the array holds it already; the array takes no reference.
void AddUniquePointer(CMyObArray& array, CElementInList* element);

}  // namespace skemora
