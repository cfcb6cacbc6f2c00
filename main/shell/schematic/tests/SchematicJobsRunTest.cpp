// The pending schematic jobs on real schematic controls in the program as it starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "RealControlFixture.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::TSchematicForm;
using V = platform::automation::Variant;

class SchematicJobRuns : public RealProgram {
 protected:
  // The divider (V1, R1, R2) opened through the program's own open into a project of its own.
  CCircuitProject* OpenDivider() {
    const std::filesystem::path dir = TestDir() / "circuits";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(DataPath("divider.ckt"), dir / "divider.ckt",
                               std::filesystem::copy_options::overwrite_existing);
    if (!app().OpenSchematicFile(nullptr, (dir / "divider.ckt").string(), {}, {}, {}, false, true))
      return nullptr;
    return workspace().GetActiveProject();
  }
  // A second schematic of the project with the divider's circuit, in a control of its own.
  TSchematicForm* AddSecondDivider(CCircuitProject& project) {
    auto* doc = new CCktDoc;
    doc->SetTitle("second");
    project.AddSchematic(doc);
    doc->m_embeddedText = ReadWhole(DataPath("divider.ckt"));
    return dynamic_cast<TSchematicForm*>(doc->OpenFromEmbeddedText());
  }
  static void Raise(TSchematicForm& form, platform::automation::DispId id, std::vector<V> values) {
    for (const auto& b : zantrax::shell::SchematicEventBindings())
      if (b.id == id) {
        platform::automation::EventArgs args(values);
        b.handle(form, args);
        return;
      }
    ADD_FAILURE() << "event " << id << " is not bound";
  }
  // Lower-cased, as the control's part list gives the names.
  static std::set<std::string> PartList(TSchematicForm& form) {
    std::set<std::string> names;
    form.Document()->SelectCircuit();
    const int count = form.m_ctl.GetPartsListCount();
    for (int i = 0; i < count; ++i)
      names.insert(platform::AsciiLower(form.m_ctl.GetPartRefname(static_cast<std::int16_t>(i))));
    return names;
  }
};

TEST_F(SchematicJobRuns, ANewPartNamedAsAnotherSchematicsPartIsRenamedAtTheIdlePass) {
  CCircuitProject* project = OpenDivider();
  ASSERT_NE(project, nullptr);
  TSchematicForm* second = AddSecondDivider(*project);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(PartList(*second).count("r1"));
  project->FindDuplicatePartNames();
  ASSERT_EQ(project->m_partRefs.count("r1"), 1u);

  // The control announces R1 as it does when the part is dropped.
  Raise(*second, 87, {V("R1"), V(std::int16_t(4))});
  EXPECT_TRUE(PartList(*second).count("r1")) << "nothing runs inside the event";
  form->OnIdleWork();
  const std::set<std::string> names = PartList(*second);
  EXPECT_TRUE(names.count("r1_1"));
  EXPECT_FALSE(names.count("r1"));
  EXPECT_EQ(project->m_partRefs.count("r1_1"), 1u);
  EXPECT_EQ(project->m_partRefs.count("r1"), 1u);
  auto* first = dynamic_cast<TSchematicForm*>(project->m_schematics.Get(0)->GetSchematicForm());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(PartList(*first).count("r1"));
}

// The project's map already lists the part when its names were checked after the drop; the
// part keeps the name it holds alone.
TEST_F(SchematicJobRuns, ANewPartListedUnderItsOwnNameKeepsIt) {
  CCircuitProject* project = OpenDivider();
  ASSERT_NE(project, nullptr);
  auto* own = dynamic_cast<TSchematicForm*>(project->m_schematics.Get(0)->GetSchematicForm());
  ASSERT_NE(own, nullptr);
  project->FindDuplicatePartNames();
  ASSERT_EQ(project->m_partRefs.count("r1"), 1u);

  Raise(*own, 87, {V("R1"), V(std::int16_t(4))});
  form->OnIdleWork();
  form->OnIdleWork();
  const std::set<std::string> names = PartList(*own);
  EXPECT_TRUE(names.count("r1"));
  EXPECT_FALSE(names.count("r1_1"));
  EXPECT_EQ(project->m_partRefs.count("r1"), 1u);
  EXPECT_EQ(project->m_partRefs.count("r1_1"), 0u);
}

}  // namespace
}  // namespace zxtest
