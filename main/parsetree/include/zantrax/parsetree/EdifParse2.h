#pragma once
// The main program's reader of parenthesised texts (project files, simulation set-up texts,
// value texts): a tree of parse elements, one element class per keyword, read first and
// built into program objects afterwards.
//
// Notation: "(" keyword content ")". Keywords compare without regard to case. The generic
// content is a sequence of child elements; leaves carry text through "prop" elements.
// Double-quoted texts unescape \" and \\; other backslashes are plain characters.
//
// Errors: reading at or past the end of the text raises TextRangeError to the caller; a
// text nested deeper than kMaxParseNesting raises ParseNestingError; a character where none
// may stand is malformed text, after which the whole read stops (the tree keeps what was read
// and says IsMalformed() and where). None of them is a program fault: the caller that started
// the read reports it once. An element that builds nothing (a block of the control's circuit
// text, a graphic, an unknown keyword) gives none and is passed over.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"
#include "zantrax/core/scan.h"

namespace zantrax {

class CParseTree;
class CValue;
class ParseProject;

// Deeper texts are refused: every level costs a few frames of the reader's stack.
inline constexpr int kMaxParseNesting = 2000;

class ParseNestingError : public std::runtime_error {
 public:
  explicit ParseNestingError(int position)
      : std::runtime_error("the text is nested too deeply at position " + std::to_string(position)),
        position_(position) {}
  int position() const { return position_; }

 private:
  int position_;
};

// One per element class, plus the four keywords that have no class.
enum class ParseElementType : std::uint8_t {
  CircuitProject,
  Circuit,
  Scrap,
  Schematic,
  CktDoc,
  GraphDoc,
  GraphTemplate,
  Signal,
  Category,
  CategoryList,
  PartRef,
  NetRef,
  SchematicText,
  Wire,
  ModelPin,
  Dependency,
  SimSetup,
  Options,
  SimIf,
  Simulation,
  ScenarioArray,
  PartDistribution,
  ParameterDistribution,
  AmmeterInstrument,
  VoltmeterInstrument,
  WattmeterInstrument,
  DistoMeter,
  IMDistoMeter,
  FreqSweep,
  FuncGeneratorInstrument,
  SwitchInstrument,
  ScopeInstrument,
  RecorderInstrument,
  PSInstrument,
  Gainmeter,
  NetworkAnalyzerInst,
  Behavior,
  MacroBehavior,
  ParamMacroBehavior,
  PrimitiveBehavior,
  ParamSubBehavior,
  ParamSubModelType,
  ResistorBehavior,
  CapacitorBehavior,
  InductorBehavior,
  NetworkAnalyzerBeh,
  ASRCBehavior,
  CCCSBehavior,
  CCVSBehavior,
  VCCSBehavior,
  VCVSBehavior,
  SwitchBehavior,
  CSwitchBehavior,
  XSpiceBehavior,
  ProbeBehavior,
  TwoPortBehavior,
  PrimitiveModel,
  PrimitiveModelType,
  ParamDefn,
  PointPair,
  Bus,
  ValueArray,
  WordArray,
  StringArray,
  DoubleArray,
  ParamValue,
  Value,
  Property,
  Pos,
  Pointlist,
  ColorRef,
  Rect,
  Sheet,
  Group,
  Line,
  Pin,
  LogFont,
  ChooseFont,
  Text,
  SymbolPin,
  Arc,
  Ellipse,
  RectObject,
  Polygon,
  Circle,
  Segment,
  Device,
  DevicePin,
  Part,
  PartPin,
  Symbol,
  Net,
  Package,
  Pad,
  // Keywords the table holds without an element class: their blocks are skipped whole.
  PinRef,
  Project,
  Instrument,
  ArbitraryDistribution,
};

struct KeywordEntry {
  std::string_view keyword;
  ParseElementType type;
};

// The keyword table's entries in the order they are inserted. "value" comes twice; the later
// entry (the value element) stands.
const KeywordEntry* KeywordTableEntries(int& count);

// Process-wide state of the reader: the keyword table. Reset() empties it (the test main, before
// every test); the next read fills it again.
struct ParseTreeContext {
  static ParseTreeContext& Get();
  void Reset() { keywords.clear(); }

  // Lower-case keyword to type. A keyword that a text brings and the table lacks joins it
  // with the type of "circuit".
  std::map<std::string, ParseElementType, std::less<>> keywords;
};

// The type of a keyword (any case), adding an unknown keyword as "circuit".
ParseElementType LookUpKeyword(std::string_view keyword);

// Base of every element class. Elements own their first child and their next sibling.
class CParseElement : public CElementInList {
 public:
  CParseElement() = default;
  CParseElement(const CParseElement&) = delete;
  // Deletes the children and the rest of the sibling chain; the recursion follows the
  // nesting of the text, never the length of a chain.
  ~CParseElement() override;

  virtual bool IsValueArrayPE() const { return false; }
  // Reads the content up to and including the closing ")"; pos ends just after it.
  virtual void ReadChildren(std::string_view text, int& pos);
  // The object the element makes, or none. project is none when a lone value is built.
  virtual CElementInList* Build(ParseProject* project);
  virtual bool IsPosPE() const { return false; }
  virtual bool IsModelPinPE() const { return false; }
  virtual bool IsLogFontPE() const { return false; }
  virtual bool IsChooseFontPE() const { return false; }
  virtual bool IsRectPE() const { return false; }
  virtual bool IsValuePE() const { return false; }
  virtual bool IsParamValuePE() const { return false; }
  virtual bool IsColorRefPE() const { return false; }
  virtual bool IsDoubleArrayPE() const { return false; }
  virtual bool IsWordArrayPE() const { return false; }
  virtual bool IsStringArrayPE() const { return false; }
  virtual bool IsPartDistributionPE() const { return false; }
  virtual bool IsParameterDistributionPE() const { return false; }
  virtual bool IsReservedPE() const { return false; }
  virtual bool IsPropertyPE() const { return false; }
  virtual bool IsGraphDocPE() const { return false; }
  virtual bool IsGraphTemplatePE() const { return false; }
  virtual bool IsSignalPE() const { return false; }
  virtual bool IsPartRefPE() const { return false; }
  virtual bool IsNetRefPE() const { return false; }
  virtual bool IsSchematicPE() const { return false; }
  virtual bool IsCktDocPE() const { return false; }

  CParseElement* m_next = nullptr;
  CParseElement* m_firstChild = nullptr;
  CParseTree* m_tree = nullptr;
  CString m_keyword;
  // Index of the "(" that opened the element.
  int m_start = -1;
  ParseElementType m_type = ParseElementType::Circuit;

  CParseElement* NextSibling() const { return m_next; }
  CParseElement* FirstChild() const { return m_firstChild; }
  int ChildCount() const;

  // Lets go of what a child built and the parent does not keep. Arrays that array elements
  // return stay theirs; analyses stay with their simulation interface, instruments with their
  // project.
  static void DropBuilt(const CParseElement* child, CElementInList* built);

 protected:
  // Creates the element of the next "(" and reads it whole. A block whose keyword has no
  // element class is skipped to its closing ")" and gives none.
  CParseElement* ReadNestedElement(std::string_view text, int& pos);
  // Appends a child as the last of the chain.
  void LinkChild(CParseElement* child);
  // Marks the tree malformed at pos, the first such place kept; the read stops.
  void ReportMalformed(int pos);
  // What an element that has no build gives: none.
  static CElementInList* NoBuild();
  bool Stopped() const;
};

// Creates the element for the next "(" at or after pos and its keyword; pos ends just after
// the keyword. None for an empty text and for the keywords without an element class.
CParseElement* CreateParseElement(CParseTree* tree, std::string_view text, int& pos);

// The character at pos; TextRangeError when pos lies outside the text.
char ParseCharAt(std::string_view text, int pos);
// Skips C white space; TextRangeError when the text ends first.
void SkipParseSpace(std::string_view text, int& pos);
// The next word (ends at blank, tab, CR, LF, "(" or ")"; a parenthesis alone is a word and
// consumed). Sets last to the character that ended it (NUL at the end of the text).
CString ReadParseAtom(std::string_view text, int& pos, char& last);
// A double-quoted text with its leading white space dropped; white space after it skipped.
CString ReadParseQuoted(std::string_view text, int& pos);
// The C library's atol of a text.
long ParseAtol(std::string_view text);

class CParseTree : public CElementInList {
 public:
  CParseTree() = default;
  CParseTree(const CParseTree&) = delete;
  ~CParseTree() override;

  // From the first "(" of the text, reads one element as the head. A text without "("
  // reads nothing. TextRangeError (also for a text of 2 GiB or more) or ParseNestingError
  // reach the caller; the tree keeps what was read.
  void ReadText(std::string_view text);

  // Builds the head into the project, whose objects it changes in place.
  void BuildIntoProject(ParseProject* project);
  // Builds every top element into the project and completes the project around them (the
  // project's load steps); what a top element builds that is not the project is dropped.
  void LoadProject(ParseProject* project);
  // The value a value head builds with no project, or none (any other head); the caller owns it.
  CValue* BuildValue();

  CParseElement* Head() const { return m_head; }
  bool IsMalformed() const { return m_malformed; }
  int MalformedAt() const { return m_malformedAt; }
  // Where the reading of the head element stopped: just past its closing ")"; -1 before a read.
  int EndOfHead() const { return m_endOfHead; }

  CParseElement* m_head = nullptr;
  // While set, the generic reader drops each child as soon as it has been read.
  bool m_discardChildren = false;

  // Reader bookkeeping.
  bool m_malformed = false;
  int m_malformedAt = -1;
  int m_endOfHead = -1;
  int m_depth = 0;
};

// The two readers of whole texts. Neither builds anything from a text that ends inside an
// element, is nested too deeply or is malformed, so a bad text changes nothing.
//
// A value text (a "value" block): the value, owned by the caller, or none.
CValue* ValueFromParseText(std::string_view text);
// A text whose top element changes the project in place (a "SimSetUp" block): false when it
// could not be read and nothing was built.
bool BuildParseTextIntoProject(std::string_view text, ParseProject* project);
// A project text loaded into the project (CParseTree::LoadProject): false when it could not
// be read or holds no project block, and then nothing was built. Each of these is reported
// once here, in a message that says where the text went wrong.
bool LoadProjectText(std::string_view text, ParseProject* project);

}  // namespace zantrax
