// Circuit, symbol, scrap and model texts between the control and its host. Long texts come in
// pieces gathered in buffers that their consumer reads and never clears: the next first
// piece replaces them.
#include <stdexcept>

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
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

Method BuildFromText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      doc->BuildFromText(a.Text(0));
      doc->SetModifiedFlag(false);
    }
    return Variant();
  };
}

// A file that cannot be opened fails the call and touches nothing.
Method BuildFromTextFile(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    std::string text, fileName;
    if (!ReadCircuitTextFile(a.Text(0), text, fileName))
      throw std::runtime_error("can't open " + a.Text(0));
    doc->BuildFromText(text);
    if (doc->GetTitle().empty()) doc->SetTitle(fileName);
    doc->SetModifiedFlag(false);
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
CCktDoc* CurrentDocument() { return Context().currentDocument; }

Method GetModelZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    CBehavior* b = part ? part->GetBehavior() : nullptr;
    return Variant(b ? b->GetText() : std::string());
  };
}

Method GetParamSubModelTypeZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    CParamSubModelType* type =
        doc ? doc->FindParamSubModelType(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(type ? type->WriteText() : std::string());
  };
}

Method GetPrimitiveModelZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    CPrimitiveModel* model =
        doc ? doc->FindPrimitiveModel(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(model ? model->WriteText() : std::string());
  };
}

Method GetPrimitiveModelTypeZdfText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    CPrimitiveModelType* type = doc ? doc->FindModelType(platform::AsciiLower(a.Text(0))) : nullptr;
    return Variant(type ? type->WriteText() : std::string());
  };
}

constexpr ServedMethod kMethods[] = {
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
};

}  // namespace

std::span<const ServedMethod> TextMethods() { return kMethods; }

}  // namespace skemora
