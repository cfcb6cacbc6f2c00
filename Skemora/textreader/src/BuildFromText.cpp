// A whole circuit from its text, in place of the document's parts and wires.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "common/SexprTokens.h"

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CWire.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TGraphicObject.h"
#include "skemora/CUndoCommand.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ReaderContext.h"

namespace skemora {

namespace {

constexpr const char* kBuildFailed = "Couldn't build schematic.";

// Reads the text and builds its top list into the document; what fails raises.
void ReadAndBuild(const std::string& text, CCktDoc& doc) {
  CParseTree tree;
  tree.ReadText(text);
  for (CParseElement* e = tree.Root(); e; e = e->Next())
    DisposeUnclaimed(*e, e->Build(&doc, false));
}

// Messages go nowhere while the trial build runs; questions take their first answer.
class SilentSink final : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    return platform::DefaultAnswer(message.buttons);
  }
};

}  // namespace

std::string TextPosition(std::string_view text, long offset) {
  const std::size_t end =
      std::min(text.size(), static_cast<std::size_t>(std::max(offset, 0L)));
  long line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string RaisedProblem(std::string_view text, const std::exception_ptr& raised) {
  try {
    std::rethrow_exception(raised);
  } catch (const common::ParseError& e) {
    return std::string(e.what()) + " at " + TextPosition(text, e.offset());
  } catch (const std::exception& e) {
    if (*e.what()) return e.what();
  } catch (...) {
  }
  return "an internal error";
}

std::string NotACircuitFileMessage(const std::string& path, const std::string& why) {
  return "The file " + path + " could not be read: not a circuit file (" + why + ").";
}

std::optional<std::string> ScratchBuildProblem(const std::string& text) {
  SilentSink silent;
  platform::MessageSink* sink = platform::SetMessageSink(&silent);
  ModelDialogs* dialogs = SetModelDialogs(nullptr);
  CCktDoc* current = Context().currentDocument;
  const ReaderContext reader = TextReaderContext();
  const std::set<const void*> pasted = PastedObjects().Contents();
  const int gridSpacing = DocContext().settings.gridSpacing;
  std::optional<std::string> problem;
  {
    CCktDoc scratch;
    try {
      ReadAndBuild(text, scratch);
    } catch (...) {
      problem = RaisedProblem(text, std::current_exception());
    }
    // What the trial put into the paste registries belongs to the scratch document.
    PastedObjects().DropAllBut(pasted);
  }
  DocContext().settings.gridSpacing = gridSpacing;
  TextReaderContext() = reader;
  Context().currentDocument = current;
  SetModelDialogs(dialogs);
  platform::SetMessageSink(sink);
  return problem;
}

bool BuildsInScratch(const std::string& text) { return !ScratchBuildProblem(text); }

namespace {

// Every wire and part of the document replaced by those of the text, after a trial build in
// a scratch document: Unchanged when the trial fails (the document as it was), Partly when
// the trial succeeded but the real build raised (what was built so far stays).
enum class Built { Unchanged, Partly, Whole };

// Says why the text did not build.
using FailureReport = std::function<void(const std::string& why)>;

void ReportBuildFailed(const std::string&) {
  platform::ShowMessage(kBuildFailed, kApplicationCaption);
}

Built Rebuild(CCktDoc& doc, const std::string& text, const FailureReport& report) {
  Context().currentDocument = &doc;
  if (const std::optional<std::string> problem = ScratchBuildProblem(text)) {
    report(*problem);
    return Built::Unchanged;
  }

  if (doc.m_pControl) {
    std::int16_t exists = 0;
    doc.m_pControl->FireRecentlyLoadedProjectExists(&exists);
    if (!exists) doc.m_pControl->FireCreateProject();
    doc.m_pControl->FireSetProjectCircuit();
  }

  ClearDrawing(doc);
  // The edits on record were made on the circuit now gone: replayed, they would find the parts
  // of the one read by their places and names.
  doc.m_undoStack.clear();
  doc.ClearRedoStack();
  doc.undoCommand = nullptr;
  // A part being placed or a pick being dragged went with the drawing: no edit is under way.
  doc.m_nEditKind = 4;

  Built built = Built::Whole;
  try {
    ReadAndBuild(text, doc);
  } catch (...) {
    report(RaisedProblem(text, std::current_exception()));
    built = Built::Partly;
  }
  Context().currentDocument = &doc;
  doc.m_printResolution = 80;
  doc.m_bWiresDirty = 1;
  return built;
}

// A symbol read without a single text field (a circuit text written by hand or by another
// program) takes those of the parts database's symbol of its name, the template its parts were
// placed from: each part then shows its reference name and value as a placed part does. Not
// without a database, nor for a symbol the database does not hold.
void TakeTemplateTextFields(CCktDoc& doc) {
  PartsContext& parts = Parts();
  if (!parts.applicationSymbol || !CPartsDatabase::Current().IsConnected()) return;
  const auto isText = [](const TGraphicObject* g) {
    return g && g->GetShapeType() == kShapeTextField;
  };
  // The symbol of the part given the template's fields, once a name; whether it took any.
  const auto give = [&](CPart& part) {
    CSymbol symbol;
    if (!part.LoadSymbol(symbol) ||
        std::any_of(symbol.GetGraphics().begin(), symbol.GetGraphics().end(), isText))
      return false;
    const std::unique_ptr<CSymbol> stored = parts.applicationSymbol(part.m_symbolname);
    if (!stored) return false;
    bool added = false;
    for (const TGraphicObject* g : stored->GetGraphics())
      if (isText(g)) {
        symbol.InsertGraphicObject(-1, static_cast<TGraphicObject*>(g->Clone()));
        added = true;
      }
    if (added) doc.ReplaceSymbol(symbol);
    return added;
  };
  std::map<std::string, bool> given;
  std::vector<CPart*> refreshed;
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    auto [entry, first] = given.try_emplace(part->m_symbolname, false);
    if (first) entry->second = give(*part);
    if (entry->second) refreshed.push_back(part);
  }
  for (CPart* part : refreshed) part->RefreshMacroFields();
}

void Redraw(CCktDoc& doc, bool intoEmpty) {
  if (CCktView* view = doc.GetCktView()) {
    view->InvalidateAll();
    view->ShowReadCircuit(intoEmpty);
  }
}

}  // namespace

bool CCktDoc::BuildFromText(const std::string& text) {
  const bool intoEmpty = IsEmptyCircuit();
  const Built built = Rebuild(*this, text, ReportBuildFailed);
  if (built == Built::Unchanged) return false;
  m_nCircuitMode = 1;
  Redraw(*this, intoEmpty);
  return built == Built::Whole;
}

bool CCktDoc::BuildFromFileText(const std::string& text, const std::string& path) {
  const bool intoEmpty = IsEmptyCircuit();
  const Built built = Rebuild(*this, text, [&path](const std::string& why) {
    platform::ShowMessage(NotACircuitFileMessage(path, why), kApplicationCaption);
  });
  if (built == Built::Unchanged) return false;
  TakeTemplateTextFields(*this);
  m_nCircuitMode = 1;
  Redraw(*this, intoEmpty);
  return built == Built::Whole;
}

bool CCktDoc::RestoreFromText(const std::string& text) {
  const bool intoEmpty = IsEmptyCircuit();
  const Built built = Rebuild(*this, text, ReportBuildFailed);
  if (built == Built::Unchanged) return false;
  TakeTemplateTextFields(*this);
  if (IsAnalogModeCkt())
    m_nCircuitMode = 1;
  else if (IsDigitalCkt())
    m_nCircuitMode = 0;
  else if (IsNeutralCkt())
    m_nCircuitMode = 2;
  else
    m_nCircuitMode = 1;
  Redraw(*this, intoEmpty);
  return built == Built::Whole;
}

void ClearDrawing(CCktDoc& doc) {
  doc.ClearDirtyLists();
  doc.ClearBuildTables();
  doc.selection.RemoveAll();
  doc.ClearEvalList();
  doc.wires.DeleteAll();
  doc.nodes.DeleteAll();
  for (CElementInList* part : doc.parts.Slots())
    if (part) part->SetDocument(nullptr);
  doc.parts.DeleteAll();
  doc.partPackages.DeleteAll();
  doc.m_packageTable.clear();
  doc.packages.DeleteAll();
  doc.textFields.DeleteAll();
  doc.vertices.DeleteAll();
  doc.segments.DeleteAll();
}

void DisposeUnclaimed(const CParseElement& element, platform::ArchiveObject* built) {
  if (!built) return;
  if (std::strcmp(element.ClassName(), "CPinRefPE") == 0) {
    auto* pin = dynamic_cast<CIntPin*>(built);
    if (pin && pin->nodeNumber == -999) delete pin;
    return;
  }
  if (std::strcmp(element.ClassName(), "CSimulationPE") == 0) return;
  if (auto* listed = dynamic_cast<CElementInList*>(built))
    listed->Release();
  else
    delete built;
}

void DisposeUnclaimedIn(const CCktDoc& doc, const CParseElement& element,
                        platform::ArchiveObject* built) {
  if (auto* wire = dynamic_cast<CWire*>(built); wire && doc.wires.IndexOf(wire) >= 0) return;
  DisposeUnclaimed(element, built);
}

}  // namespace skemora
