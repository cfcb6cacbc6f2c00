#pragma once
// The curve tracer's world: the projects' world (a fake application, a workspace, scripted
// schematic controls) with a parts database made by the schema code, its category tree
// Root > Analog > BJT > Power > Darlington and Root > Diodes, the data module over it, test
// files in a folder of the test's own, and the device models the forms are tried on: a diode
// double with a process model and a model type, a subcircuit and a parameterised subcircuit.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PartsFile.h"
#include "ProjectFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/behaviors/BehPrim.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/testspanel/CurveTracerHost.h"
#include "zantrax/testspanel/CurveTracerTests.h"

namespace zxtest {

inline constexpr int kRootId = 1, kAnalogId = 2, kBjtId = 3, kPowerId = 4, kDarlingtonId = 5,
                     kDiodesId = 6;

// A diode whose own text block is written from its process model's values, so what the grid
// stores shows in the text the control is given.
class DiodeDouble final : public CPrimitiveBehavior {
 public:
  DiodeDouble* Clone() const override { return new DiodeDouble(*this); }
  CString WriteText() override {
    std::string text = "(PrimitiveBehavior (prop modelName \"" + std::string(m_modelName) + "\")";
    if (m_processModel)
      for (const auto& v : m_processModel->m_values)
        text += " " + (v && v->m_given ? std::string(v->m_text) : std::string("x"));
    return CString(text + ")\n");
  }
};

// A subcircuit model: its text is its subcircuit.
class MacroDouble final : public CBehavior {
 public:
  MacroDouble* Clone() const override { return new MacroDouble(*this); }
  bool IsMacro() const override { return true; }
  CString GetSubcktText(bool) override { return m_text; }
  void SetText(std::string_view text) override { m_text = text; }
  CString m_text = ".subckt q1 c b e\n.ends\n";
};

struct DefnSpec {
  int index;
  const char* name;
  std::int32_t flags;
  bool shown;
  bool required;
  const char* defaultText;
};

inline std::unique_ptr<CParmDefn> MakeDefinition(const DefnSpec& s) {
  auto d = std::make_unique<CParmDefn>();
  d->m_name = s.name;
  d->m_description = std::string(s.name) + " text";
  d->m_type = kDefnReal | s.flags;
  d->m_isInput = s.shown;
  d->m_isRequired = s.required;
  d->m_defValue = s.defaultText;
  d->m_arrayIndex = static_cast<std::int16_t>(s.index);
  return d;
}

// The diode DTEST of type D: IS (required), N, RS (not shown), AREA (a vector), ALIAS
// (redundant), CJO (not settable), TT and BV; five values, IS 1e-14 and N 1 given, no value
// object for TT's position 4, BV's position 5 past the list.
inline BehaviorHandle MakeDiode() {
  auto* type = new CPrimitiveModelType;
  type->m_name = "D";
  const DefnSpec specs[] = {
      {0, "IS", kDefnSettable, true, true, "1e-14"},  {1, "N", kDefnSettable, true, false, "1"},
      {2, "RS", kDefnSettable, false, false, "0"},    {3, "AREA", kDefnSettable | 0x8000, true, false, "1"},
      {4, "ALIAS", kDefnSettable | kDefnRedundant, true, false, ""},
      {5, "CJO", 0, true, false, "0"},                {6, "TT", kDefnSettable, true, false, "0"},
      {7, "BV", kDefnSettable, true, false, "100"}};
  for (const DefnSpec& s : specs) type->m_paramList.Place(MakeDefinition(s), s.index);
  auto* model = new CPrimitiveModel;
  model->m_name = "DTEST";
  model->SetModelInfo(type);
  for (const char* text : std::initializer_list<const char*>{"1e-14", "1", "", "", nullptr}) {
    if (!text) {
      model->m_values.emplace_back();
      continue;
    }
    auto value = std::make_unique<CValue>();
    value->SetText(text);
    model->m_values.push_back(std::move(value));
  }
  auto* diode = new DiodeDouble;
  diode->m_modelName = "DTEST";
  model->Retain();
  diode->m_processModel = model;
  return HoldBehavior(diode);
}

inline BehaviorHandle MakeParamSub() {
  auto* sub = new CParamSubBehavior;
  sub->m_definition = new CParamSubModelType;
  sub->m_definition->m_name = "bjt_sub";
  sub->m_definition->m_modelText = ".subckt bjt_sub c b e\n.ends\n";
  sub->m_definition->m_paramList.Place(MakeDefinition({0, "BF", 0, true, true, "100"}), 0);
  sub->m_definition->m_paramList.Place(MakeDefinition({1, "VAF", 0, false, false, "50"}), 1);
  for (int k = 0; k < 2; ++k) sub->m_values.push_back(std::make_unique<CValue>());
  sub->m_values[0]->SetText("150");
  return HoldBehavior(sub);
}

class CurveTracerWorld : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    dir = (std::filesystem::path(platform::testing::TempDir()) / "tracer").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = std::make_unique<zantrax::testing::PartsFile>("tracer.mdb");
    const char* names[] = {"Root", "Analog", "BJT", "Power", "Darlington", "Diodes"};
    for (int i = 0; i < 6; ++i) file->Category(i + 1, names[i]);
    file->Relation(kRootId, kAnalogId, 0);
    file->Relation(kAnalogId, kBjtId, 0);
    file->Relation(kBjtId, kPowerId, 0);
    file->Relation(kPowerId, kDarlingtonId, 0);
    file->Relation(kRootId, kDiodesId, 1);
    OpenModule();
    CurveTracerHost& host = CurveTracerHost::Get();
    host.Reset();
    host.setMark = [this](bool on) { marks.push_back(on); };
    host.testDir = [this] { return dir; };
    Messages().Clear();
  }
  void TearDown() override {
    CurveTracerHost::Get().Reset();
    PartsDbContext::Get().categoryTree = nullptr;
    module.reset();
    tree.reset();
    file.reset();
    ProjectWorld::TearDown();
  }

  void OpenModule() {
    module.reset();
    tree = std::make_unique<CCategoryTree>();
    module = std::make_unique<TDataModule1>(nullptr, file->db);
    BuildModuleCategoryTree(*tree, "root");
    PartsDbContext::Get().categoryTree = tree.get();
  }

  void AddTest(const std::string& name, const std::string& category, const std::string& pathname,
               const std::string& dut = "D1") {
    file->Add("Curve Tracer Tests", {{"name", name}, {"description", name + " test"},
                                     {"pathname", pathname}, {"DUT", dut}, {"category", category}});
  }
  std::vector<CurveTracerTest> Rows() { return testspanel::ReadTests({}); }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static std::string Cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().toStdString() : std::string();
  }

  std::string dir;
  std::unique_ptr<zantrax::testing::PartsFile> file;
  std::unique_ptr<CCategoryTree> tree;
  std::unique_ptr<TDataModule1> module;
  std::vector<bool> marks;
};

}  // namespace zxtest
