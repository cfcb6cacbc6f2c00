// The lifecycle of the control's circuit documents: creation for the control, reset to the
// control settings, delete-contents, title, modified flag, closing and its guard.
#include <algorithm>
#include <cfloat>
#include <memory>

#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CPart.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {

namespace {

// CanCloseFrame shows this text when a part's symbol is open for editing, and the next one when a
// subcircuit part has its probing window open.
constexpr const char* kSymbolEditorOpen =
    "Document can't be closed until symbol editor windows are closed.";
constexpr const char* kProbingWindowOpen =
    "Document can't be closed until subcircuit probing windows are closed.";

// ResetContents uses these letters both as the argument to the model type factory and as the keys
// of m_mapModelTypes, so they must match whatever keys the lookups in that map use.
constexpr const char* kDefaultModelTypeLetters[] = {"R", "C", "L"};

}  // namespace

// The context is built on the first call. The second static exists for its initializer, which
// registers the reset callback once however often this is called. The callback resets the context
// in place, so references handed out earlier remain valid.
DocumentContext& DocContext() {
  static DocumentContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

// Links the new document to the active control, if there is one, and makes it current before
// ResetContents fills it from the settings. The caller gets a raw pointer; OnCloseDocument deletes
// the object when m_bAutoDelete is set.
CCktDoc* CCktDoc::CreateObject() {
  auto* doc = new CCktDoc;
  doc->m_pControl = DocContext().activeControl;
  if (doc->m_pControl) doc->m_pControl->SetCurrentDocument(doc);
  Context().currentDocument = doc;
  InstallCircuitEvaluator();
  doc->zoomFactor = 1.0;
  doc->m_bEditable = 1;
  doc->m_pSymbolEditPart = nullptr;
  doc->m_bSharedContents = 0;
  doc->ResetContents(0);
  doc->m_nCircuitMode = 1;
  return doc;
}

// Puts settings, display switches and run state back to their starting values; the argument is
// ignored. Parts, title and views are not touched here, so DeleteContents frees the contents first
// and then calls this.
void CCktDoc::ResetContents(int) {
  const ControlSettings& s = DocContext().settings;
  m_pLock = std::make_unique<CSingleLock>(m_semaphore);

  m_bZeroVoltageMidpoint = s.zeroVoltageMidpoint;
  m_bZeroVoltageMinimum = s.zeroVoltageMinimum;
  m_bZeroCurrentMinimum = s.zeroCurrentMinimum;
  m_bZeroPowerMinimum = s.zeroPowerMinimum;
  m_bZeroPowerMidpoint = s.zeroPowerMidpoint;

  // Mode 0 is digital only, 1 analog only, and 2 switches simulation off. Any other number leaves
  // the three flags as they were.
  switch (DocContext().simulationMode) {
    case 0:
      m_bSimulated = 1, m_bAnalogSim = 0, m_bDigitalSim = 1;
      break;
    case 1:
      m_bSimulated = 1, m_bAnalogSim = 1, m_bDigitalSim = 0;
      break;
    case 2:
      m_bSimulated = 0, m_bAnalogSim = 0, m_bDigitalSim = 0;
      break;
    default:
      break;
  }

  // Empty ranges: the first value reported sets both ends.
  m_wireVoltMax = -DBL_MAX;
  m_wireVoltMin = DBL_MAX;
  // -DBL_MAX is the lowest finite double. DBL_MIN would be the smallest positive normal number,
  // and a maximum started there would never be replaced by negative currents.
  m_branchCurrentMax = -DBL_MAX;
  m_branchCurrentMin = DBL_MAX;

  // A title box left from before would otherwise be lost without being freed.
  delete m_pTitleBox;
  m_pTitleBox = nullptr;
  m_tiePartNamesToDevices = s.tiePartNamesToDevices;
  m_use_x_for_noModelPins = s.useXForNoModelPins;
  m_useLogForVoltageNodeSize = s.logVoltageNodeSize;
  m_useLogForVoltageNodeColor = s.logVoltageNodeColor;
  m_useLogForBranchCurrentSize = s.logBranchCurrentSize;
  m_useLogForBranchCurrentColor = s.logBranchCurrentColor;
  showPinVertex = s.showPinVertex;
  m_undefinedLogicColor = s.undefinedLogicColor;
  m_otherLogicColor = s.otherLogicColor;
  m_nUseHL = s.useHL;
  m_nSymbolClass = s.symbolClass;

  m_stepInterval = CValue(kTypeInteger, -1);
  m_stepInterval.SetInteger(200);
  // Marking the value as not given comes last, so that 200 stays readable as a default whatever
  // SetInteger does to the mark. The run values below follow the same order with 0.0.
  m_stepInterval.SetGiven(false);
  for (CValue& value : m_runValues) {
    value = CValue(kTypeReal, -1);
    value.SetReal(0.0);
    value.SetGiven(false);
  }

  showAllPartsInMenu = s.showAllPartsInMenu;
  zoomFactor = s.zoomFactor;
  snapToGrid = s.snapToGrid != 0;
  m_titleBoxScale = s.titleBoxScale;
  m_drawScale = 1.0;
  m_printTop = s.printTopMargin;
  m_printLeft = s.printLeftMargin;
  m_printBottom = s.printBottomMargin;
  m_printRight = s.printRightMargin;
  m_printScale = s.printoutResolution;
  gravityPixels = s.gravityPixels;
  // The spacing is narrowed to 16 bits, so a setting above 32767 would not keep its value.
  gridSpacing = static_cast<std::int16_t>(s.gridSpacing);
  showGrid = s.showGrid;
  showBorder = s.showBorder;
  showTitleBox = s.showTitleBox;
  showPageBoundaries = s.showPageBoundaries;
  m_titleBoxPosition = s.titleBoxPosition;

  showNodeNos = 0;
  showNodeVoltages = showNodeVoltageText = 0;
  showBranchCurrents = showBranchCurrentText = 0;
  showPower = showPowerText = 0;
  showMeters = 0;
  showSymbolPreview = 1;
  showAllParts = 1;

  showPinNames = s.showPinNames;
  showPadNames = s.showPadNames;
  showTitles = s.showTitles;
  showDevTitles = s.showDeviceNames;
  showPartText = s.showPartText;
  showPartValues = s.showPartValues;

  // Made when missing: a second reset keeps the simulation interface it has.
  if (!m_simulationSetUp) m_simulationSetUp = std::make_shared<CSimIF>(this);
  // The factory is optional: without one the document has no digital results, and results it
  // already has are kept.
  if (!m_digitalResults && DocContext().makeDigitalResults)
    m_digitalResults = DocContext().makeDigitalResults();

  m_nTool = 4;
  m_nEditKind = 4;
  isPasswordEnabled = 0;
  m_bPasswordGiven = 0;
  defectPassword.clear();

  m_refnameColor = s.refnameColor;
  m_freeTextColor = s.freeTextColor;
  m_partStaticColor = s.partStaticColor;
  m_valueColor = s.valueColor;
  m_devTitleColor = s.devTitleColor;
  m_bColorWires = s.useWireColoring ? 1 : 0;
  m_segmentColor = s.segmentColor;
  m_vertexColor = s.vertexColor;
  m_lowLogicColor = s.lowLogicColor;
  m_highLogicColor = s.highLogicColor;
  m_nTextPointSize = s.pointSize;
  m_fonts = DocContext().documentFonts;
  m_titleBoxFont = DocContext().titleBoxFont;
  m_titleBoxColor = DocContext().titleBoxColor;

  m_bRunActive = 0;
  m_bEditPending = 0;
  undoCommand = nullptr;
  m_logicTime = 0;
  m_nSimState = 0;
  m_bDigitalStateDirty = 0;
  m_bWiresDirty = 0;
  // These three states start out dirty, while the digital state and the wires above start out
  // clean.
  m_dirtyCktState = m_dirtyOpState = m_dirtyOpCurrentState = 1;
  std::fill(std::begin(m_stateDisplayed), std::end(m_stateDisplayed), 0);

  Context().resetDocument = this;

  if (DocContext().makeModelType)
    for (const char* letter : kDefaultModelTypeLetters) {
      // A letter already in the map is skipped, so repeated resets do not add a second R, C or L
      // type.
      if (m_mapModelTypes.count(letter)) continue;
      CElementInList* type = DocContext().makeModelType(letter);
      if (!type) continue;
      type->AddToList(m_modelTypes);
      // List and map both hold the pointer, but only one reference is taken here. The map entry is
      // not counted, which is why ReleaseModelTypes clears the map together with the list.
      type->Retain();
      m_mapModelTypes[letter] = type;
    }
}

// A document with shared contents returns at once, neither freed nor reset. Otherwise the contents
// go first, while the simulation interface still exists. The interface and the digital results
// must then be dropped before ResetContents, which makes new ones only where they are missing.
void CCktDoc::DeleteContents() {
  if (m_bSharedContents) return;
  FreeContents(false);
  m_pLock.reset();
  m_simulationSetUp.reset();
  m_digitalResults.reset();
  m_graphHolder.reset();
  // A new circuit's Monte Carlo defaults are those of a new document; a loaded one brings its
  // own.
  for (MonteCarloDefault& d : m_mcDefaults) d = MonteCarloDefault();
  ResetContents(0);
}

// Counts one bit for each filled slot in the part's two pin lists and collects node names only for
// xspice. Without a given receiver the event goes to the control; with neither, nothing happens.
// Two xspice pins, one named "A" and one unnamed on node 5, give 2 bits and "A\n5".
void CCktDoc::FireAddMeterToDigitalSignalList(const CPart& part, bool xspice,
                                              ControlEvents* events) const {
  if (!events) events = m_pControl;
  if (!events) return;
  int bits = 0;
  std::string nodes;
  if (const CIntPins* pins = part.GetIntPins())
    for (int kind = 0; kind < 2; ++kind)
      for (CElementInList* element : pins->List(kind).Slots()) {
        if (!element) continue;
        ++bits;
        if (!xspice) continue;
        const auto* pin = static_cast<const CIntPin*>(element);
        if (!nodes.empty()) nodes += '\n';
        // The name wins over the number. The number is used only when the name is empty and the
        // number is zero or more; an unnamed pin with a negative number adds empty text.
        nodes += !pin->nodeName.empty() || pin->nodeNumber < 0 ? pin->nodeName
                                                               : std::to_string(pin->nodeNumber);
      }
  events->FireAddMeterToDigitalSignalList(part.GetRefName(), static_cast<std::int16_t>(bits),
                                              nodes, xspice ? 1 : 0);
}

// The title is stored before the control hears of it, and is kept even without a control. The
// modified flag is not changed here.
void CCktDoc::SetTitle(const std::string& title) {
  m_strTitle = title;
  if (m_pControl) m_pControl->FireNotifyNewSchematicTitle(title);
}

// Refuses with an alert at the first part that still has an editor or probing window open. Once
// past the parts, the saving guard has the last word.
bool CCktDoc::CanCloseFrame() {
  for (CElementInList* element : parts.Slots()) {
    if (!element || !element->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(element);
    if (part->m_symbolOpenForEdit) {
      platform::Alert(kSymbolEditorOpen);
      return false;
    }
    if (part->IsSubcircuit() && part->IsProbingWindowOpen()) {
      platform::Alert(kProbingWindowOpen);
      return false;
    }
  }
  // The view's edit is finished before IsModified is asked, so that a change it makes still
  // counts.
  if (CCktView* view = GetCktView()) view->FinishEdit();
  if (isSubcircuit) return true;
  if (!IsModified()) return true;
  // With no guard installed, a modified document may close.
  return DocContext().saveModifiedGuard ? DocContext().saveModifiedGuard(*this) : true;
}

void CCktDoc::OnCloseDocument() {
  for (CView* view : m_viewList) view->SetDocument(nullptr);
  m_viewList.clear();
  // While a probing document is being opened, this one is only parked in pendingDocument, with its
  // contents intact and the object alive. Its views are already detached by then.
  if (DocContext().openingProbingDocument) {
    DocContext().pendingDocument = this;
    return;
  }
  DeleteContents();
  // This must remain the last statement, since no member may be used after it, and callers must
  // not use the pointer again.
  if (m_bAutoDelete) delete this;
}

// The class name is compared before the static_cast, which does no check of its own. The first
// matching view in the order of adding is returned, or null.
CCktView* CCktDoc::GetCktView() const {
  for (CView* view : m_viewList)
    if (view && view->GetRuntimeClassName() == "CCktView" && view->GetDocument() == this)
      return static_cast<CCktView*>(view);
  return nullptr;
}

// Null and a view already in the list are ignored, so each view is listed once.
void CCktDoc::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  m_viewList.push_back(view);
  view->SetDocument(this);
}

// Only the list entry goes; the view's own document pointer is left alone, unlike in
// OnCloseDocument.
void CCktDoc::RemoveView(CView* view) { std::erase(m_viewList, view); }

}  // namespace skemora
