/*
 * Turns bracketed project text into a tree of parse elements and starts the building of project
 * objects from it. CParseTree::ReadText creates the head element, whose ReadChildren reads nested
 * lists recursively, with the keyword table choosing the element class. The two functions at the
 * end finish the reading before they build anything. Text that ends early or nests too deeply
 * raises an exception, while a misplaced character sets a flag on the tree that stops the reading.
 * Elements own their children, and DropBuilt decides which built results are released.
 */
#include "zantrax/parsetree/EdifParse2.h"

#include <cstdlib>
#include <limits>

#include "common/SexprTokens.h"
#include "platform/Contexts.h"
#include "platform/Text.h"
#include "zantrax/parsetree/ArrayElements.h"
#include "zantrax/parsetree/ElementFamily.h"
#include "zantrax/parsetree/PropertyElements.h"
#include "zantrax/parsetree/SignalElements.h"
#include "zantrax/parsetree/SimSetupElements.h"

namespace zantrax {
namespace {

using T = ParseElementType;

// Insertion order of the keyword table. The first "value" row is overwritten by the second.
constexpr KeywordEntry kKeywords[] = {
    {"circuitproject", T::CircuitProject},
    {"circuit", T::Circuit},
    {"scrap", T::Scrap},
    {"schematic", T::Schematic},
    {"cktdoc", T::CktDoc},
    {"graph", T::GraphDoc},
    {"graphtemplate", T::GraphTemplate},
    {"signal", T::Signal},
    {"category", T::Category},
    {"categories", T::CategoryList},
    {"partref", T::PartRef},
    {"netref", T::NetRef},
    {"schematictext", T::SchematicText},
    {"wire", T::Wire},
    {"modelpin", T::ModelPin},
    {"dependency", T::Dependency},
    {"simsetup", T::SimSetup},
    {"options", T::Options},
    {"simif", T::SimIf},
    {"simulation", T::Simulation},
    {"scenarioarray", T::ScenarioArray},
    {"sweeparray", T::ScenarioArray},
    {"mcarray", T::ScenarioArray},
    {"partdistribution", T::PartDistribution},
    {"parameterdistribution", T::ParameterDistribution},
    {"paramdist", T::ParameterDistribution},
    {"ammeterinstrument", T::AmmeterInstrument},
    {"voltmeterinstrument", T::VoltmeterInstrument},
    {"wattmeterinstrument", T::WattmeterInstrument},
    {"distometerinstrument", T::DistoMeter},
    {"imdistometerinstrument", T::IMDistoMeter},
    {"freqsweepinstrument", T::FreqSweep},
    {"funcgeneratorinstrument", T::FuncGeneratorInstrument},
    {"switchinstrument", T::SwitchInstrument},
    {"scopeinstrument", T::ScopeInstrument},
    {"transientrecorderinstrument", T::RecorderInstrument},
    {"recorderinstrument", T::RecorderInstrument},
    {"psinstrument", T::PSInstrument},
    {"gainmeterinstrument", T::Gainmeter},
    {"networkinst", T::NetworkAnalyzerInst},
    {"behavior", T::Behavior},
    {"macrobehavior", T::MacroBehavior},
    {"parammacrobehavior", T::ParamMacroBehavior},
    {"primitivebehavior", T::PrimitiveBehavior},
    {"paramsubbehavior", T::ParamSubBehavior},
    {"paramsubmodeldefn", T::ParamSubModelType},
    {"resistorbehavior", T::ResistorBehavior},
    {"capacitorbehavior", T::CapacitorBehavior},
    {"inductorbehavior", T::InductorBehavior},
    {"networkanalyzerbeh", T::NetworkAnalyzerBeh},
    {"asrcbehavior", T::ASRCBehavior},
    {"cccsbehavior", T::CCCSBehavior},
    {"ccvsbehavior", T::CCVSBehavior},
    {"vccsbehavior", T::VCCSBehavior},
    {"vcvsbehavior", T::VCVSBehavior},
    {"switchbehavior", T::SwitchBehavior},
    {"cswitchbehavior", T::CSwitchBehavior},
    {"xspicebehavior", T::XSpiceBehavior},
    {"probebehavior", T::ProbeBehavior},
    {"twoportbehavior", T::TwoPortBehavior},
    {"primitivemodel", T::PrimitiveModel},
    {"spicemodel", T::PrimitiveModel},
    {"modeltype", T::PrimitiveModelType},
    {"paramdefn", T::ParamDefn},
    {"pointpair", T::PointPair},
    {"bus", T::Bus},
    {"valuearray", T::ValueArray},
    {"wordarray", T::WordArray},
    {"stringarray", T::StringArray},
    {"doublearray", T::DoubleArray},
    {"value", T::ParamValue},
    {"value", T::Value},
    {"prop", T::Property},
    {"property", T::Property},
    {"pos", T::Pos},
    {"point", T::Pos},
    {"pointlist", T::Pointlist},
    {"colorref", T::ColorRef},
    {"rectangle", T::Rect},
    {"sheet", T::Sheet},
    {"group", T::Group},
    {"line", T::Line},
    {"pin", T::Pin},
    {"logfont", T::LogFont},
    {"choosefont", T::ChooseFont},
    {"text", T::Text},
    {"textfield", T::Text},
    {"symbolpin", T::SymbolPin},
    {"arc", T::Arc},
    {"ellipse", T::Ellipse},
    {"rect", T::RectObject},
    {"rectobject", T::RectObject},
    {"polygon", T::Polygon},
    {"circle", T::Circle},
    {"segment", T::Segment},
    {"device", T::Device},
    {"devicepin", T::DevicePin},
    {"part", T::Part},
    {"partinstance", T::Part},
    {"partpin", T::PartPin},
    {"symbol", T::Symbol},
    {"net", T::Net},
    {"package", T::Package},
    {"pad", T::Pad},
    {"pinref", T::PinRef},
    {"project", T::Project},
    {"instrument", T::Instrument},
    {"arbitrarydistribution", T::ArbitraryDistribution},
};

// Assignment lets a later row replace an earlier one with the same keyword. Keywords in the rows
// have to be lower case, because LookUpKeyword searches with a lowered key.
void FillKeywordTable(ParseTreeContext& context) {
  for (const KeywordEntry& e : kKeywords) context.keywords[std::string(e.keyword)] = e.type;
}

// Maps a type to a new element that the caller owns. A new type needs a case here as well as a
// keyword row; without the case it ends in the null below and its blocks are skipped.
CParseElement* NewElement(ParseElementType type) {
  switch (type) {
    case T::CircuitProject:
      return new CCircuitProjectPE;
    case T::Circuit:
      return new CCircuitPE;
    case T::Scrap:
      return new CScrapPE;
    case T::Schematic:
      return new CSchematicPE;
    case T::CktDoc:
      return new CCktDocPE;
    case T::GraphDoc:
      return new CGraphDocPE;
    case T::GraphTemplate:
      return new CGraphTemplatePE;
    case T::Signal:
      return new CSignalPE;
    case T::Category:
      return new CCategoryPE;
    case T::CategoryList:
      return new CCategoryListPE;
    case T::PartRef:
      return new CPartRefPE;
    case T::NetRef:
      return new CNetRefPE;
    case T::SchematicText:
      return new CSchematicTextPE;
    case T::Wire:
      return new CWirePE;
    case T::ModelPin:
      return new CModelPinPE;
    case T::Dependency:
      return new CDependencyPE;
    case T::SimSetup:
      return new CSimSetupPE;
    case T::Options:
      return new COptionsPE;
    case T::SimIf:
      return new CSimIfPE;
    case T::Simulation:
      return new CSimulationPE;
    case T::ScenarioArray:
      return new CScenarioArrayPE;
    case T::PartDistribution:
      return new CPartDistributionPE;
    case T::ParameterDistribution:
      return new CParameterDistributionPE;
    case T::AmmeterInstrument:
      return new CAmmeterInstrumentPE;
    case T::VoltmeterInstrument:
      return new CVoltmeterInstrumentPE;
    case T::WattmeterInstrument:
      return new CWattmeterInstrumentPE;
    case T::DistoMeter:
      return new CDistoMeterPE;
    case T::IMDistoMeter:
      return new CIMDistoMeterPE;
    case T::FreqSweep:
      return new CFreqSweepPE;
    case T::FuncGeneratorInstrument:
      return new CFuncGeneratorInstrumentPE;
    case T::SwitchInstrument:
      return new CSwitchInstrumentPE;
    case T::ScopeInstrument:
      return new CScopeInstrumentPE;
    case T::RecorderInstrument:
      return new CRecorderInstrumentPE;
    case T::PSInstrument:
      return new CPSInstrumentPE;
    case T::Gainmeter:
      return new CGainmeterPE;
    case T::NetworkAnalyzerInst:
      return new CNetworkAnalyzerInstPE;
    case T::Behavior:
      return new CBehaviorPE;
    case T::MacroBehavior:
      return new CMacroBehaviorPE;
    case T::ParamMacroBehavior:
      return new CParamMacroBehaviorPE;
    case T::PrimitiveBehavior:
      return new CPrimitiveBehaviorPE;
    case T::ParamSubBehavior:
      return new CParamSubBehaviorPE;
    case T::ParamSubModelType:
      return new CParamSubModelTypePE;
    case T::ResistorBehavior:
      return new CResistorBehaviorPE;
    case T::CapacitorBehavior:
      return new CCapacitorBehaviorPE;
    case T::InductorBehavior:
      return new CInductorBehaviorPE;
    case T::NetworkAnalyzerBeh:
      return new CNetworkAnalyzerBehPE;
    case T::ASRCBehavior:
      return new CASRCBehaviorPE;
    case T::CCCSBehavior:
      return new CCCCSBehaviorPE;
    case T::CCVSBehavior:
      return new CCCVSBehaviorPE;
    case T::VCCSBehavior:
      return new CVCCSBehaviorPE;
    case T::VCVSBehavior:
      return new CVCVSBehaviorPE;
    case T::SwitchBehavior:
      return new CSwitchBehaviorPE;
    case T::CSwitchBehavior:
      return new CCSwitchBehaviorPE;
    case T::XSpiceBehavior:
      return new CXSpiceBehaviorPE;
    case T::ProbeBehavior:
      return new CProbeBehaviorPE;
    case T::TwoPortBehavior:
      return new CTwoPortBehaviorPE;
    case T::PrimitiveModel:
      return new CPrimitiveModelPE;
    case T::PrimitiveModelType:
      return new CPrimitiveModelTypePE;
    case T::ParamDefn:
      return new CParamDefnPE;
    case T::PointPair:
      return new CPointPairPE;
    case T::Bus:
      return new CBusPE;
    case T::ValueArray:
      return new CValueArrayPE;
    case T::WordArray:
      return new CWordArrayPE;
    case T::StringArray:
      return new CStringArrayPE;
    case T::DoubleArray:
      return new CDoubleArrayPE;
    case T::ParamValue:
      return new CParamValuePE;
    case T::Value:
      return new CValuePE;
    case T::Property:
      return new CPropertyPE;
    case T::Pos:
      return new CPosPE;
    case T::Pointlist:
      return new CPointlistPE;
    case T::ColorRef:
      return new CColorRefPE;
    case T::Rect:
      return new CRectPE;
    case T::Sheet:
      return new CSheetPE;
    case T::Group:
      return new CGroupPE;
    case T::Line:
      return new CLinePE;
    case T::Pin:
      return new CPinPE;
    case T::LogFont:
      return new CLogFontPE;
    case T::ChooseFont:
      return new CChooseFontPE;
    case T::Text:
      return new CTextPE;
    case T::SymbolPin:
      return new CSymbolPinPE;
    case T::Arc:
      return new CArcPE;
    case T::Ellipse:
      return new CEllipsePE;
    case T::RectObject:
      return new CRectObjectPE;
    case T::Polygon:
      return new CPolygonPE;
    case T::Circle:
      return new CCirclePE;
    case T::Segment:
      return new CSegmentPE;
    case T::Device:
      return new CDevicePE;
    case T::DevicePin:
      return new CDevicePinPE;
    case T::Part:
      return new CPartPE;
    case T::PartPin:
      return new CPartPinPE;
    case T::Symbol:
      return new CSymbolPE;
    case T::Net:
      return new CNetPE;
    case T::Package:
      return new CPackagePE;
    case T::Pad:
      return new CPadPE;
    // These types have a keyword but no element. The null makes the reader skip the whole list,
    // nested lists included, whereas an unknown keyword gets a CCircuitPE and has its ReadChildren
    // called.
    case T::PinRef:
    case T::Project:
    case T::Instrument:
    case T::ArbitraryDistribution:
      return nullptr;
  }
  return nullptr;
}

// Deletes a sibling chain one element at a time; each element deletes its own children.
void DeleteChain(CParseElement* element) {
  while (element) {
    CParseElement* next = element->m_next;
    // The destructor deletes whatever m_next still points to. Without this cut, deleting the first
    // element would recurse along the whole chain and leave next pointing at freed memory.
    element->m_next = nullptr;
    delete element;
    element = next;
  }
}

// Counts one level of nesting for as long as it lives.
class NestingLevel {
 public:
  // A destructor does not run when its constructor throws, so the count is taken back by hand
  // first. Exactly kMaxParseNesting levels are accepted; one more raises the error. Without a tree
  // nothing is counted.
  NestingLevel(CParseTree* tree, int pos) : tree_(tree) {
    if (tree_ && ++tree_->m_depth > kMaxParseNesting) {
      --tree_->m_depth;
      tree_ = nullptr;
      throw ParseNestingError(pos);
    }
  }
  ~NestingLevel() {
    if (tree_) --tree_->m_depth;
  }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  CParseTree* tree_;
};

}  // namespace

const KeywordEntry* KeywordTableEntries(int& count) {
  count = static_cast<int>(std::size(kKeywords));
  return kKeywords;
}

ParseTreeContext& ParseTreeContext::Get() {
  static ParseTreeContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

ParseElementType LookUpKeyword(std::string_view keyword) {
  ParseTreeContext& context = ParseTreeContext::Get();
  if (context.keywords.empty()) FillKeywordTable(context);
  const std::string key = platform::AsciiLower(keyword);
  auto it = context.keywords.find(key);
  if (it != context.keywords.end()) return it->second;
  // An unknown keyword is remembered as a circuit, so the next lookup finds it directly.
  // CCircuitPE builds nothing, so such a block is read through but yields no object.
  context.keywords.emplace(key, T::Circuit);
  return T::Circuit;
}

char ParseCharAt(std::string_view text, int pos) {
  // This bound check is what ends the scanning loops of this file: an unclosed list or trailing
  // space runs into the exception instead of past the end of the text.
  if (pos < 0 || pos >= static_cast<int>(text.size())) throw TextRangeError(pos);
  return text[static_cast<std::size_t>(pos)];
}

void SkipParseSpace(std::string_view text, int& pos) {
  while (platform::IsAsciiSpace(ParseCharAt(text, pos))) ++pos;
}

CString ReadParseAtom(std::string_view text, int& pos, char& last) {
  long p = pos;
  last = '\0';
  std::string word = common::ReadWord(text, p, last);
  pos = static_cast<int>(p);
  return CString(std::move(word));
}

CString ReadParseQuoted(std::string_view text, int& pos) {
  long p = pos;
  char last = '\0';
  std::string content = common::ReadQuotedString(text, p, last);
  pos = static_cast<int>(p);
  return CString(std::move(content));
}

long ParseAtol(std::string_view text) {
  // atol needs a terminated string, which a view does not promise, so the text is copied.
  // Conversion stops at the first character that is no digit: 12ab gives 12, and text with no
  // leading number gives 0.
  const std::string s(text);
  return std::atol(s.c_str());
}

// Finds the next opening bracket, skipping whatever stands before it, and creates the element for
// the keyword behind it. On return pos has moved past the keyword and the children are still
// unread. Null means empty text or a type without an element; in the second case the caller must
// skip the rest of the list itself. If no bracket follows, ParseCharAt throws.
CParseElement* CreateParseElement(CParseTree* tree, std::string_view text, int& pos) {
  if (text.empty()) return nullptr;
  if (pos < 0) pos = 0;
  while (ParseCharAt(text, pos) != '(') ++pos;
  const int start = pos;
  ++pos;
  SkipParseSpace(text, pos);
  char last = '\0';
  CString keyword = ReadParseAtom(text, pos, last);
  keyword.MakeLower();
  keyword.Trim();
  const ParseElementType type = LookUpKeyword(keyword);
  CParseElement* element = NewElement(type);
  if (!element) return nullptr;
  element->m_keyword = keyword;
  element->m_tree = tree;
  element->m_start = start;
  element->m_type = type;
  return element;
}

// ---- CParseElement

CParseElement::~CParseElement() {
  // An element takes its children and also its later siblings with it. Code that deletes one
  // linked element has to clear its m_next first, as DeleteChain does.
  DeleteChain(m_firstChild);
  m_firstChild = nullptr;
  DeleteChain(m_next);
  m_next = nullptr;
}

int CParseElement::ChildCount() const {
  int n = 0;
  for (const CParseElement* c = m_firstChild; c; c = c->m_next) ++n;
  return n;
}

bool CParseElement::Stopped() const { return m_tree && m_tree->m_malformed; }

void CParseElement::ReportMalformed(int pos) {
  // Only the first report counts, so m_malformedAt keeps the place where the reading first went
  // wrong. An element without a tree has nowhere to record it.
  if (!m_tree || m_tree->m_malformed) return;
  m_tree->m_malformed = true;
  m_tree->m_malformedAt = pos;
}

// Releases a built object that its caller does not keep, except where someone else owns it.
// Calling Release directly is right only where the result is known to be the caller's, as with a
// CProp.
void CParseElement::DropBuilt(const CParseElement* child, CElementInList* built) {
  // Analyses stay with their simulation interface, instruments with their project.
  if (!built || built->IsSimulation() || built->IsInstrument()) return;
  // An array element returns the address of its own member array, so the result is not the
  // caller's to release and goes with the element.
  if (child && (child->IsDoubleArrayPE() || child->IsWordArrayPE() || child->IsStringArrayPE()))
    return;
  built->Release();
}

CElementInList* CParseElement::NoBuild() { return nullptr; }

void CParseElement::LinkChild(CParseElement* child) {
  if (!m_firstChild) {
    m_firstChild = child;
    return;
  }
  CParseElement* last = m_firstChild;
  while (last->m_next) last = last->m_next;
  last->m_next = child;
}

CParseElement* CParseElement::ReadNestedElement(std::string_view text, int& pos) {
  NestingLevel level(m_tree, pos);
  CParseElement* child = CreateParseElement(m_tree, text, pos);
  if (!child) {
    long p = pos;
    // The keyword is already consumed, so the skip runs from inside the list to its end and leaves
    // pos ready for the next sibling. A list that never closes is reported as text that ran out.
    if (!common::SkipRestOfList(text, p)) throw TextRangeError(static_cast<int>(p));
    pos = static_cast<int>(p);
    return nullptr;
  }
  try {
    child->ReadChildren(text, pos);
  } catch (...) {
    // The child is not linked to its parent yet, so nothing else would free it when the text ends
    // early or the nesting limit is hit further down.
    delete child;
    throw;
  }
  return child;
}

void CParseElement::ReadChildren(std::string_view text, int& pos) {
  // Children are linked as they are read; the last one is remembered so a long chain is
  // not walked again for each new child.
  CParseElement* last = m_firstChild;
  while (last && last->m_next) last = last->m_next;
  // Reads child lists up to the closing bracket and leaves pos just behind it. Anything else
  // between children is malformed: in "(a) x)" the first list is read, then x sets the flag and
  // pos stays on it. Classes whose content is not made of lists, such as CWordArrayPE, override
  // this function.
  while (true) {
    SkipParseSpace(text, pos);
    const char c = ParseCharAt(text, pos);
    if (c == ')') {
      ++pos;
      return;
    }
    if (c != '(') {
      ReportMalformed(pos);
      return;
    }
    while (ParseCharAt(text, pos) == '(') {
      CParseElement* child = ReadNestedElement(text, pos);
      if (child) {
        // Discarded children are still read in full, since the reading is what moves pos past
        // them.
        if (m_tree && m_tree->m_discardChildren) {
          delete child;
        } else if (last) {
          last->m_next = child;
          last = child;
        } else {
          m_firstChild = last = child;
        }
      }
      // A malformed child can leave pos inside its own text, where its remains would be misread as
      // siblings. The check comes after the linking, so a partly read child is freed with its
      // parent.
      if (Stopped()) return;
      SkipParseSpace(text, pos);
    }
  }
}

CElementInList* CParseElement::Build(ParseProject*) { return nullptr; }

// ---- Elements that build nothing

CElementInList* CCircuitPE::Build(ParseProject*) { return NoBuild(); }
CElementInList* CScrapPE::Build(ParseProject*) { return NoBuild(); }
CElementInList* CBehaviorPE::Build(ParseProject*) { return NoBuild(); }
CElementInList* CPointPairPE::Build(ParseProject*) { return NoBuild(); }

// ---- CParseTree

CParseTree::~CParseTree() {
  DeleteChain(m_head);
  m_head = nullptr;
}

void CParseTree::ReadText(std::string_view text) {
  // Positions are ints, as the scanners have them.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw TextRangeError(std::numeric_limits<int>::max());
  // Text before the first bracket is ignored. Text without any bracket raises no error and leaves
  // m_head as it was, so a caller that needs a block must check Head, as BuildParseTextIntoProject
  // does.
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return;
  int pos = static_cast<int>(open);
  NestingLevel level(this, pos);
  CParseElement* head = CreateParseElement(this, text, pos);
  if (!head) {
    long p = pos;
    if (!common::SkipRestOfList(text, p)) throw TextRangeError(static_cast<int>(p));
    return;
  }
  DeleteChain(m_head);
  // The head is stored before its children are read, so the tree owns it and frees it if the
  // reading throws.
  m_head = head;
  head->ReadChildren(text, pos);
  m_endOfHead = pos;
}

void CParseTree::BuildIntoProject(ParseProject* project) {
  if (!project || !m_head) return;
  // A set-up block changes the project in place; what any other head builds is not kept.
  CParseElement::DropBuilt(m_head, m_head->Build(project));
}

CValue* CParseTree::BuildValue() {
  // Only a value block is a value: any other head may need the project it lacks.
  if (!m_head || !(m_head->IsValuePE() || m_head->IsParamValuePE())) return nullptr;
  CElementInList* built = m_head->Build(nullptr);
  if (!built) return nullptr;
  // The value is passed on without a release, so the caller takes it over. ValueFromParseText
  // destroys the tree on its way out, so the value must not be a part of an element.
  if (built->IsValue()) return static_cast<CValue*>(built);
  CParseElement::DropBuilt(m_head, built);
  return nullptr;
}

namespace {

// Reads the whole text; false when it cannot be read or is malformed.
bool ReadWholeText(CParseTree& tree, std::string_view text) {
  // Text that ends early or nests too deeply arrives as an exception, but malformed text only sets
  // the tree's flag and has to be asked for after the read. Other exceptions, such as a failed
  // allocation, pass through.
  try {
    tree.ReadText(text);
  } catch (const TextRangeError&) {
    return false;
  } catch (const ParseNestingError&) {
    return false;
  }
  return !tree.IsMalformed();
}

}  // namespace

CValue* ValueFromParseText(std::string_view text) {
  CParseTree tree;
  if (!ReadWholeText(tree, text)) return nullptr;
  return tree.BuildValue();
}

bool BuildParseTextIntoProject(std::string_view text, ParseProject* project) {
  CParseTree tree;
  // Building starts only after the whole read has succeeded, so a text that fails leaves the
  // project as it was. True reports a good text with a head, not that an object came of it: with a
  // null project the result is still true.
  if (!ReadWholeText(tree, text) || !tree.Head()) return false;
  tree.BuildIntoProject(project);
  return true;
}

}  // namespace zantrax
