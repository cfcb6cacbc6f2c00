// The library editor's process model text: ParseText in both modes over a registry of the
// engine's model classes, the one-line card written and read back, the instance assignments
// over the behaviour the parse made, and the model type check and switch conversion.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelTypeCheck.h"
#include "kettrin/ProcessModelText.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace {

// The types stay for the whole run: a reference held from a pointer that is never let go keeps
// them reachable for the leak check at exit.
std::vector<skemora::CPrimitiveModelType*>* const g_types =
    new std::vector<skemora::CPrimitiveModelType*>;

void LoadTypes() {
  kettrin::ModelTypeRegistry& registry = kettrin::KettrinContext::Get().modelTypes;
  const struct {
    const char* className;
    int number;
  } classes[] = {{"R", 0},    {"C", 1},    {"D", 2},     {"BJT", 3}, {"JFET", 4}, {"MOS1", 5},
                 {"MOS2", 6}, {"MOS3", 7}, {"CSW", 12},  {"SW", 13}, {"LTRA", 14}, {"URC", 11},
                 {"MES", 16}};
  for (const auto& c : classes) {
    auto* type = new skemora::CPrimitiveModelType;
    type->SetFromSpiceClass(c.className);
    type->name = c.className;
    type->modelClass = static_cast<std::int16_t>(c.number);
    type->Retain();
    g_types->push_back(type);
    registry.Add(type, c.number);
  }
}

void ParseAndWrite(const std::string& text, kettrin::ParseMode mode) {
  auto* model = new skemora::CPrimitiveModel;
  model->Retain();
  if (kettrin::ParseText(*model, text, mode) == 1) {
    const std::string written = kettrin::GetSpiceText(*model);
    if (auto* behavior = dynamic_cast<skemora::CPrimitiveBehavior*>(model->behavior))
      kettrin::SetParametersFromText(*behavior, text);
    delete model->behavior;
    model->behavior = nullptr;
    auto* back = new skemora::CPrimitiveModel;
    back->Retain();
    if (kettrin::ParseText(*back, written, kettrin::ParseMode::kImport) != 1) __builtin_trap();
    delete back->behavior;
    back->behavior = nullptr;
    back->Release();
  }
  delete model->behavior;
  model->behavior = nullptr;
  model->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zxfuzz::Quiet();
  static const bool loaded = (LoadTypes(), true);
  (void)loaded;
  kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
  context.showNotes = false;
  context.g_errorText.Empty();
  const std::string text = zxfuzz::Input(data, size);
  ParseAndWrite(text, kettrin::ParseMode::kImport);
  ParseAndWrite(text, kettrin::ParseMode::kEditor);

  kettrin::CheckModelTypes(text, "sub");
  std::string copy = text;
  std::string output;
  std::int32_t changed = 0;
  kettrin::FixModels(copy, output, "sub", changed);
  kettrin::ConvertModelLine(text, output, "sub", changed);
  context.g_errorText.Empty();
  return 0;
}
