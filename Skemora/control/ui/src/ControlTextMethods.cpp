// Circuit, symbol, scrap and model texts between the control and its host. Long texts come in
// pieces gathered in buffers that their consumer reads and never clears: the next first
// piece replaces them.

#include <stdexcept>
#include <string>

#include "platform/Messages.h"

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CircuitFiles.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DrawingRebuild.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CCktView.h"
#include "skemora/CParseTree.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ModelContext.h"
#include "skemora/TextExchange.h"

namespace skemora {

namespace {

// ---- Symbol requests --------------------------------------------------------------------------

// The view's next paint answers it (ReturnRequestedSymbol, when the database has the symbol).
void PostSymbolRequest(CCktDoc& doc, std::int32_t id, const std::string& name) {
  doc.m_symbolRequest = CCktDoc::SymbolRequest{true, id, name};
  if (CCktView* view = doc.GetCktView()) view->InvalidateAll();
}

}  // namespace

using platform::automation::AutomationError;
using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr const char* kCaption = "skemora_test";

// A text that does not build leaves the circuit, its title and its modified flag as they were.
Method BuildFromText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      if (doc->BuildFromText(a.Text(0))) doc->SetModifiedFlag(false);
    return Variant();
  };
}

// The file's text; a file that cannot be opened fails the call and touches nothing.
std::string ReadFileOrFail(const std::string& path, std::string& fileName) {
  std::string text;
  if (!ReadCircuitTextFile(path, text, fileName)) throw std::runtime_error("can't open " + path);
  return text;
}

// A text that does not build has been reported by the build (or here, when it holds no circuit)
// and fails the call, so that the host knows the circuit did not come.
Method BuildFromTextFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    std::string fileName;
    const std::string text = ReadFileOrFail(a.Text(0), fileName);
    // Another kind of file would read as an empty circuit, the drawing lost without a word;
    // what is said names the file and why it is none.
    if (const std::string why = CircuitTextProblem(text); !why.empty()) {
      platform::ShowMessage(NotACircuitFileMessage(a.Text(0), why), kCaption);
      throw AutomationError(platform::automation::E_FAIL, "no circuit in " + a.Text(0));
    }
    if (!doc->BuildFromFileText(text, a.Text(0)))
      throw AutomationError(platform::automation::E_FAIL, "the circuit of " + a.Text(0) +
                                                              " did not build");
    if (doc->GetTitle().empty()) doc->SetTitle(fileName);
    doc->SetModifiedFlag(false);
    return Variant();
  };
}

// The file's parts into the parts database; the circuit, its title and flag stay.
Method PatchFromTextFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    std::string fileName;
    StorePartsFromText(*doc, ReadFileOrFail(a.Text(0), fileName));
    return Variant();
  };
}

Method GetEdifText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->WriteCircuitText() : std::string());
  };
}

// Gathers a piece of a text in the target document's buffer; nothing without a document.
template <std::string CCktDoc::*Buffer>
Method AppendPiece(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      if (a.I2(1) != 0) (doc->*Buffer).clear();
      doc->*Buffer += a.Text(0);
    }
    return Variant();
  };
}

// The gathered pieces and the last one; unlike BuildFromText the modified flag stays.
Method RestoreSchematicFromEdifText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      doc->RestoreFromText(doc->circuitTransferText + a.Text(0));
    return Variant();
  };
}

Method GetEdifSimulationText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? doc->GetSimulationText() : std::string());
  };
}

// Kept for the Eagle-file load; the paste takes the module's own scrap.
Method SetIntScrapEdifText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->internalScrapText = a.Text(0);
    return Variant();
  };
}

Method SetEdifTextForSymbolGlobal(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      doc->SetEdifTextForSymbolGlobal(std::string(doc->symbolTransferText), a.I2(0));
    return Variant();
  };
}

Method SetEdifTextForSymbolInstance(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      doc->SetEdifTextForSymbolInstance(std::string(doc->symbolTransferText), a.I2(0));
    return Variant();
  };
}

// The gathered symbol text stored into the parts database in mode 7, overwriting a stored
// symbol of its title.
Method StoreSymbolToDatabase(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      StoreSymbolTextToDatabase(*doc, std::string(doc->symbolTransferText));
    return Variant();
  };
}

// The control's own buffer: no document is touched.
Method BeginTransferZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    ctrl.modelTransferText = a.Text(0);
    return Variant();
  };
}

Method ContinueTransferZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    ctrl.modelTransferText += a.Text(0);
    return Variant();
  };
}

// The model texts by name work on the current document as last recorded, the name lower-cased
// first; "" when there is no such thing.
CCktDoc* TextCurrentDocument() { return Context().currentDocument; }

Method GetModelZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = TextCurrentDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    CBehavior* b = part ? part->GetBehavior() : nullptr;
    return Variant(b ? b->GetText() : std::string());
  };
}

Method GetParamSubModelTypeZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = TextCurrentDocument();
    CParamSubModelType* type =
        doc ? doc->FindParamSubModelType(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(type ? type->WriteText() : std::string());
  };
}

Method GetPrimitiveModelZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = TextCurrentDocument();
    CPrimitiveModel* model =
        doc ? doc->FindPrimitiveModel(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(model ? model->WriteText() : std::string());
  };
}

Method GetPrimitiveModelTypeZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = TextCurrentDocument();
    CPrimitiveModelType* type = doc ? doc->FindModelType(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(type ? type->WriteText() : std::string());
  };
}

// ---- Model imports ---------------------------------------------------------------------------

// The argument, else the gathered model text.
const std::string& ModelText(const Cskemora_testCtrl& ctrl, const Args& a, std::size_t at) {
  return a.Text(at).empty() ? ctrl.modelTransferText : a.Text(at);
}

// What the text's first list builds, when it is of the kind asked for; anything else built is
// let go.
template <class T>
T* BuildKind(CCktDoc& doc, const std::string& text, bool (CElementInList::*is)() const) {
  platform::ArchiveObject* built = BuildFirstElement(doc, text);
  auto* element = dynamic_cast<CElementInList*>(built);
  if (element && (element->*is)()) {
    if (T* object = dynamic_cast<T*>(element)) return object;
  }
  if (element)
    element->Release();
  else
    delete built;
  return nullptr;
}

Method ImportParamSubModelTypeDefnZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    auto* type = BuildKind<CParamSubModelType>(*doc, ModelText(ctrl, a, 0),
                                               &CElementInList::IsParamSubModelType);
    if (!type) {
      platform::ShowMessage("Failed to restore model type definition.", kCaption);
      return Variant();
    }
    type->SetDocument(doc);
    doc->AddParamSubModelType(type);
    return Variant();
  };
}

Method ImportPrimitiveModelTypeDefnZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    auto* type = BuildKind<CPrimitiveModelType>(*doc, ModelText(ctrl, a, 0),
                                                &CElementInList::IsPrimitiveModelType);
    if (!type) {
      platform::ShowMessage("Failed to restore model type definition.", kCaption);
      return Variant();
    }
    type->SetDocument(doc);
    // An identical type already held stays the one used; the new one is let go.
    if (!doc->AddModelType(type)) type->Release();
    return Variant();
  };
}

Method ImportPrimitiveModelZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    auto* model =
        BuildKind<CPrimitiveModel>(*doc, ModelText(ctrl, a, 0), &CElementInList::IsPrimitiveModel);
    if (!model) {
      platform::ShowMessage("Failed to restore shared primitive model.", kCaption);
      return Variant();
    }
    model->SetDocument(doc);
    doc->AddProcessModelsChecked(model, nullptr);
    return Variant();
  };
}

Method ImportMacroModelZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    auto* model =
        BuildKind<CMacroBehavior>(*doc, ModelText(ctrl, a, 0), &CElementInList::IsMacroBehavior);
    if (!model) {
      platform::ShowMessage("Failed to restore MacroModel (subcircuit based model).", kCaption);
      return Variant();
    }
    model->SetDocument(doc);
    model->RebuildPins();
    doc->ResolveMacroModelConflict(model, nullptr);
    return Variant();
  };
}

// ---- A part's model from text -----------------------------------------------------------------

constexpr const char* kModelFailed = "Failed to restore model.";
constexpr const char* kOtherPinCount =
    "This new model has a different number of pins than the old model.  Do you want to "
    "continue with this new model?";
constexpr const char* kOtherPins =
    "This new model has different pins than the old model.  Do you want to continue with this "
    "new model?";

bool AskYes(const char* question) {
  return platform::ShowMessage(question, kCaption, platform::Buttons::YesNo,
                               platform::Icon::Question) == platform::Answer::Yes;
}

CBehavior* BuildBehavior(CCktDoc& doc, const std::string& text) {
  platform::ArchiveObject* built = BuildFirstElement(doc, text);
  if (auto* behavior = dynamic_cast<CBehavior*>(built)) return behavior;
  if (auto* element = dynamic_cast<CElementInList*>(built))
    element->Release();
  else
    delete built;
  return nullptr;
}

Method SelectModelFromZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const auto answer = [](int value) { return Variant(static_cast<std::int16_t>(value)); };
    CCktDoc* doc = ctrl.TargetDocument();
    const std::string& text = ModelText(ctrl, a, 1);
    CPart* part = doc ? doc->FindPartByRefName(a.Text(0)) : nullptr;
    if (!part || text.empty()) {
      platform::ShowMessage(kModelFailed, kCaption);
      return answer(0);
    }
    CBehavior* fresh = BuildBehavior(*doc, text);
    if (!fresh) {
      platform::ShowMessage(kModelFailed, kCaption);
      return answer(0);
    }
    CBehavior* old = part->GetBehavior();
    bool matchByHand = old == nullptr;
    if (old) {
      const bool sameCount = old->CountActivePins() == fresh->CountActivePins();
      if (!sameCount || !old->PinsMatch(*fresh)) {
        if (!AskYes(sameCount ? kOtherPins : kOtherPinCount)) {
          fresh->Release();
          return answer(0);
        }
        matchByHand = true;
      }
      old->Retain();  // kept until the new model is settled
    }
    const std::string oldModelName = part->m_modelname;
    part->SetBehavior(fresh);
    part->m_modelname = fresh->GetName();
    fresh->SetDocument(part->GetDocument());
    bool success = true;
    if (!matchByHand || part->EditPinMatching()) {
      if (CPrimitiveModel* own = fresh->GetProcessModel()) {
        if (CPrimitiveModel* shared = doc->FindPrimitiveModel(own->GetTitle()))
          if (shared != own) fresh->SetProcessModel(shared);
      } else if (!fresh->modelname.empty()) {
        // A text that only names its process model takes the circuit's model of that name, as
        // a circuit read from text does; the purge below would drop it otherwise.
        if (CPrimitiveModel* shared = doc->FindPrimitiveModel(fresh->modelname))
          fresh->SetProcessModel(shared);
      }
    } else {
      success = false;
      part->SetBehavior(old);
      if (old) part->m_modelname = oldModelName;
    }
    if (CBehavior* model = part->GetBehavior()) {
      part->BuildPartPins();
      model->SetDocument(part->GetDocument());
      doc->MarkUsedModels(false, false);
      doc->PurgeUnusedModels();
      doc->ResolveModelConflicts(part);
    }
    if (old) old->Release();
    if (success) doc->SetModifiedFlag(true);
    return answer(success ? 1 : 0);
  };
}

// The waveform of the first source the text builds becomes the named source's current one;
// the source keeps its waveforms of the other kinds.
Method SetSourceTransient(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartByRefName(a.Text(0)) : nullptr;
    auto* source = part ? dynamic_cast<CSourceBehavior*>(part->GetBehavior()) : nullptr;
    if (!source) return Variant();
    CBehavior* built = BuildBehavior(*doc, a.Text(1));
    auto* given = dynamic_cast<CSourceBehavior*>(built);
    if (given && given->GetTransient()) source->InstallTransient(given->GetTransient()->Clone());
    if (built) built->Release();
    return Variant();
  };
}

// The text now and again after the next paint; "" when the database has no such symbol.
Method GetEdifTextForSymbolFromID(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant(std::string());
    PostSymbolRequest(*doc, a.I4(0), std::string());
    return Variant(App().StoredSymbolText(a.I4(0), std::string()));
  };
}

// Always ""; the text comes after the next paint, when the database has the symbol.
Method GetEdifTextForSymbolFromName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) PostSymbolRequest(*doc, -1, a.Text(0));
    return Variant(std::string());
  };
}

// ---- A part from text --------------------------------------------------------------------------

constexpr const char* kPartNotRebuilt =
    "Part could not be rebuilt.  Please report this fault, with the part's text, to the "
    "program's support.";

// The part the text's part definition makes follows the pointer for placing, named from its
// default reference root; a device of several sections asks for its section first.
Method NewPartFromZDF(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    auto* view = dynamic_cast<CCircuitView*>(doc->GetCktView());
    if (view) view->FinishEdit(false);
    CPartTemplate* definition = nullptr;
    try {
      CParseTree tree;
      tree.ReadText(ModelText(ctrl, a, 0));
      platform::ArchiveObject* built = tree.BuildPartTemplate(doc);
      definition = dynamic_cast<CPartTemplate*>(built);
      if (!definition) delete built;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception&) {
      definition = nullptr;
    }
    if (!definition) {
      platform::ShowMessage(kPartNotRebuilt, kCaption);
      return Variant();
    }
    if (CPart* part = CreateDeviceWithSections(*doc, definition)) {
      part->SetDefaultRefRoot();
      if (view) view->BeginPlacePart(part, false);
      part->Release();
    }
    definition->Release();
    return Variant();
  };
}

constexpr ServedMethod kTextMethods[] = {
    {"BuildFromText", &BuildFromText},
    {"BuildFromTextFile", &BuildFromTextFile},
    {"GetEdifText", &GetEdifText},
    {"AppendEdifText", &AppendPiece<&CCktDoc::circuitTransferText>},
    {"RestoreSchematicFromEdifText", &RestoreSchematicFromEdifText},
    {"GetEdifSimulationText", &GetEdifSimulationText},
    {"SetIntScrapEdifText", &SetIntScrapEdifText},
    {"AppendSymbolEdifText", &AppendPiece<&CCktDoc::symbolTransferText>},
    {"SetEdifTextForSymbolGlobal", &SetEdifTextForSymbolGlobal},
    {"SetEdifTextForSymbolInstance", &SetEdifTextForSymbolInstance},
    {"StoreSymbolToDatabase", &StoreSymbolToDatabase},
    {"BeginTransferZDF", &BeginTransferZDF},
    {"ContinueTransferZDF", &ContinueTransferZDF},
    {"GetModelZdfText", &GetModelZdfText},
    {"GetParamSubModelTypeZdfText", &GetParamSubModelTypeZdfText},
    {"GetPrimitiveModelZdfText", &GetPrimitiveModelZdfText},
    {"GetPrimitiveModelTypeZdfText", &GetPrimitiveModelTypeZdfText},
    {"PatchFromTextFile", &PatchFromTextFile},
    {"ImportParamSubModelTypeDefnZDF", &ImportParamSubModelTypeDefnZDF},
    {"ImportPrimitiveModelTypeDefnZDF", &ImportPrimitiveModelTypeDefnZDF},
    {"ImportPrimitiveModelZDF", &ImportPrimitiveModelZDF},
    {"ImportMacroModelZDF", &ImportMacroModelZDF},
    {"SelectModelFromZDF", &SelectModelFromZDF},
    {"SetSourceTransient", &SetSourceTransient},
    {"GetEdifTextForSymbolFromID", &GetEdifTextForSymbolFromID},
    {"GetEdifTextForSymbolFromName", &GetEdifTextForSymbolFromName},
    {"NewPartFromZDF", &NewPartFromZDF},
};

}  // namespace

std::span<const ServedMethod> TextMethods() { return kTextMethods; }

}  // namespace skemora
