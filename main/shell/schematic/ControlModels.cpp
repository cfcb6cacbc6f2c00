// The schematic form's model services: the control's behaviour and model texts built into the
// program's behaviour, definition, process model and model type objects.
#include <regex>
#include <string>

#include "TSchematicForm.h"
#include "platform/Text.h"
#include "zantrax/behaviors/BehPrim.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

namespace {

// The unescaped text of the block's first (prop <name> "...") property; none without one.
std::optional<std::string> QuotedProp(const std::string& text, const char* name) {
  const std::regex prop(std::string(R"(\(prop\s+)") + name + R"(\s+"((?:[^"\\]|\\.)*)\"\s*\))",
                        std::regex::icase);
  std::smatch match;
  if (!std::regex_search(text, match, prop)) return std::nullopt;
  std::string value;
  const std::string raw = match[1].str();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
    value += raw[i];
  }
  return value;
}

// A device the engine implements itself, as the control wrote it: its catalogue texts and model
// name are read from the block, which it writes back unchanged; its process model, when given,
// travels separately (the control imports it by its name).
class ControlPrimitiveBehavior final : public CPrimitiveBehavior {
 public:
  explicit ControlPrimitiveBehavior(std::string text) : m_block(std::move(text)) {
    for (const auto& [name, field] : {std::pair{"title", &m_title}, std::pair{"refname", &m_refName},
                                      std::pair{"category", &m_category},
                                      std::pair{"description", &m_description}})
      if (std::optional<std::string> value = QuotedProp(m_block, name)) *field = *value;
    if (std::optional<std::string> model = QuotedProp(m_block, "modelName")) m_modelName = *model;
  }
  ControlPrimitiveBehavior* Clone() const override { return new ControlPrimitiveBehavior(*this); }
  CString WriteText() override { return CString(m_block); }

 private:
  std::string m_block;
};

bool Starts(const std::string& text, const char* keyword) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && text.compare(start, std::char_traits<char>::length(keyword), keyword) == 0;
}

}  // namespace

BehaviorHandle TSchematicForm::RestoreBehaviorFromControl(std::string_view refName) {
  if (!m_ctl) return nullptr;
  const std::string text(m_ctl.GetModelZdfText(refName));
  if (text.empty()) return nullptr;
  if (Starts(text, "(ParamSubBehavior")) return HoldBehavior(ReadParamSubBehaviorText(text));
  // The passive devices' blocks are primitive devices of their own keyword.
  for (const char* keyword :
       {"(PrimitiveBehavior", "(ResistorBehavior", "(CapacitorBehavior", "(InductorBehavior"})
    if (Starts(text, keyword)) return HoldBehavior(new ControlPrimitiveBehavior(text));
  return nullptr;
}

CParamSubModelType* TSchematicForm::RestoreParamSubModelTypeFromControl(std::string_view typeName) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetParamSubModelTypeZdfText(typeName)));
  if (auto* type = dynamic_cast<CParamSubModelType*>(built)) return type;
  if (built) DeleteElement(built);
  return nullptr;
}

CPrimitiveModel* TSchematicForm::RestorePrimitiveModelFromControl(std::string_view modelName,
                                                                  CPrimitiveModelType* type) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetPrimitiveModelZdfText(modelName)), type);
  if (auto* model = dynamic_cast<CPrimitiveModel*>(built)) return model;
  if (built) DeleteElement(built);
  return nullptr;
}

CPrimitiveModelType* TSchematicForm::RestorePrimitiveModelTypeFromControl(std::string_view typeName) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetPrimitiveModelTypeZdfText(typeName)));
  if (auto* type = dynamic_cast<CPrimitiveModelType*>(built)) return type;
  if (built) DeleteElement(built);
  return nullptr;
}

}  // namespace zantrax
