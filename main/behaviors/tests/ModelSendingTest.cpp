// Model types, parameterised-subcircuit definitions and process models sent to a scripted
// schematic control served with the control's dispatch table: each text in pieces into the
// transfer buffer, then the import that reads it, in order.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/Windows.h"

namespace zxtest {
namespace {

using platform::automation::ScriptedControl;
using zantrax::CParamSubModelType;
using zantrax::CParmDefn;
using zantrax::CPrimitiveModel;
using zantrax::CPrimitiveModelType;
using zantrax::SchematicControl;

// Qt allows one application object in a process, so it is made on the first call and kept.
// QApplication holds on to argc and argv by reference, which is why they are static too.
QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "zantrax_behaviors_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

// A text the control gathered and the import that read it.
struct Import {
  std::string method;
  std::string text;
  bool operator==(const Import&) const = default;
};

// The control's calls as imports of the texts gathered before each; a failure for a call out
// of that order, a piece over 1,000 characters or an import given a text of its own.
std::vector<Import> Imports(const ScriptedControl& control) {
  // Begin, two pieces and an import give one entry holding both pieces joined. The checks inside
  // do not stop the walk, so a wrong order is reported along with the list it led to.
  std::vector<Import> imports;
  std::string gathered;
  bool open = false;
  for (const auto& call : control.calls()) {
    // at throws for a call without arguments, which fails the test instead of reading past the
    // end.
    const std::string& text = call.args.at(0).text();
    if (call.name == "BeginTransferZDF") {
      EXPECT_EQ(text, "");
      gathered.clear();
      open = true;
    } else if (call.name == "ContinueTransferZDF") {
      EXPECT_TRUE(open) << "a piece before the transfer began";
      EXPECT_LE(text.size(), 1000u);
      gathered += text;
    } else {
      EXPECT_TRUE(open) << call.name << " without a transfer";
      EXPECT_EQ(text, "") << call.name << " is to read the gathered text";
      imports.push_back({call.name, gathered});
      // An import uses up the transfer: a second one needs its own begin, which also empties the
      // gathered text.
      open = false;
    }
  }
  return imports;
}

class ModelSending : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    // Type and model are counted references. The fixture takes one on each here and gives it back
    // in TearDown, so neither may be deleted directly.
    type->Retain();
    type->m_name = "D";
    // A long description takes the type's text past one piece.
    type->m_description = std::string(1500, 'd');
    type->m_identifiers = {"D"};
    auto is = std::make_unique<CParmDefn>();
    is->m_name = "is";
    is->m_type = 0x2004;
    // The parameter must be in the type before the model is given that type and its values are
    // reset, because m_values[0] exists only for a parameter the type lists.
    type->m_paramList.Place(std::move(is), 0);
    model->Retain();
    model->m_name = "d1n4148";
    model->SetModelInfo(type);
    model->ResetValues();
    model->m_values[0]->SetText("2.5n");
    definition.m_name = "capacitor_real";
    definition.m_modelText = "C1 1 2 {c}";
  }
  void TearDown() override {
    model->Release();
    type->Release();
  }

  std::unique_ptr<ScriptedControl> NewControl() {
    return std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures());
  }

  CPrimitiveModelType* type = new CPrimitiveModelType;
  CPrimitiveModel* model = new CPrimitiveModel;
  CParamSubModelType definition;
};

TEST_F(ModelSending, AModelGoesAfterItsTypeEachReadByItsOwnImport) {
  auto control = NewControl();
  // The wrapper is given a bare pointer while the unique_ptr keeps ownership. Being declared
  // later, the wrapper is destroyed first and never outlives the control.
  SchematicControl wrapper(control.get());
  const std::string typeText = type->WriteText();
  model->SendToControl(wrapper);
  EXPECT_EQ(Imports(*control),
            (std::vector<Import>{{"ImportPrimitiveModelTypeDefnZDF", typeText},
                                 {"ImportPrimitiveModelZDF", model->WriteText()}}));
  // Together with the limit of 1,000 characters a piece in Imports, this proves that the type's
  // text was sent in more than one piece.
  EXPECT_GT(typeText.size(), 1000u);

  // The control goes on recording, so the earlier calls are dropped before the next sending is
  // checked.
  control->ClearCalls();
  definition.SendToControl(wrapper);
  EXPECT_EQ(Imports(*control), (std::vector<Import>{{"ImportParamSubModelTypeDefnZDF",
                                                     definition.WriteText()}}));

  // A model without a type sends itself alone.
  control->ClearCalls();
  CPrimitiveModel* bare = new CPrimitiveModel;
  bare->Retain();
  bare->m_name = "bare";
  bare->SendToControl(wrapper);
  EXPECT_EQ(Imports(*control),
            (std::vector<Import>{{"ImportPrimitiveModelZDF", bare->WriteText()}}));
  bare->Release();

  // A wrapper around no control must be accepted quietly by all three kinds of sender.
  SchematicControl none;
  model->SendToControl(none);
  type->SendToControl(none);
  definition.SendToControl(none);
}

TEST_F(ModelSending, AProjectSendsToItsFirstSchematicFormAndWithoutOneSendsNothing) {
  auto first = NewControl();
  auto second = NewControl();
  auto* project = new zantrax::CCircuitProject;
  zantrax::SchematicForm firstForm(first.get()), secondForm(second.get());
  for (zantrax::SchematicForm* form : {&firstForm, &secondForm}) {
    auto* doc = new zantrax::CCktDoc;
    project->AddSchematic(doc);
    // Form and document are linked in both directions by hand. The forms live on the stack and the
    // documents go to the project, so the forms outlast the project deleted below.
    doc->SetForm(form);
    form->m_document = doc;
  }
  definition.SendToProject(*project);
  model->SendToProject(*project);
  type->SendToProject(*project);
  const std::string typeText = type->WriteText();
  // The type arrives twice, once ahead of the model and once by its own call: a sending does not
  // check whether the control already has it.
  EXPECT_EQ(Imports(*first),
            (std::vector<Import>{{"ImportParamSubModelTypeDefnZDF", definition.WriteText()},
                                 {"ImportPrimitiveModelTypeDefnZDF", typeText},
                                 {"ImportPrimitiveModelZDF", model->WriteText()},
                                 {"ImportPrimitiveModelTypeDefnZDF", typeText}}));
  EXPECT_TRUE(second->calls().empty());
  zantrax::DeleteElement(project);
  // Counted before the next two projects are used, so that the comparison at the end shows they
  // added no calls.
  const std::size_t sent = first->calls().size();

  // Two ways of having nowhere to send: a schematic without a form, and a project without
  // schematics. Neither may fail, send to the earlier control or raise a message.
  auto* formless = new zantrax::CCircuitProject;
  formless->AddSchematic(new zantrax::CCktDoc);
  definition.SendToProject(*formless);
  model->SendToProject(*formless);
  zantrax::DeleteElement(formless);
  auto* empty = new zantrax::CCircuitProject;
  definition.SendToProject(*empty);
  zantrax::DeleteElement(empty);
  EXPECT_EQ(first->calls().size(), sent);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
