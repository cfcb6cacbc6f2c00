// The User-Defined Parameters command run through the document's command table with a scripted
// dialog: what OK and Cancel leave in the document, its circuit text read back, its undo stack
// and its modified flag.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/DocumentCommands.h"
#include "skemora/UserParameters.h"

namespace skemora {
namespace {

class ScriptedUserParams final : public UserParamsDialogs {
 public:
  ScriptedUserParams() : previous_(SetUserParamsDialogs(this)) {}
  ~ScriptedUserParams() override { SetUserParamsDialogs(previous_); }
  bool EditUserParams(UserParamsEdit& edit) override {
    ++opened;
    return script(edit);
  }
  std::function<bool(UserParamsEdit&)> script;
  int opened = 0;

 private:
  UserParamsDialogs* previous_;
};

void AddUserParameter(CCktDoc& doc, const std::string& name, const std::string& value) {
  auto def = std::make_shared<CParmDefn>();
  def->name = name;
  def->type = 4 | kParmSet;
  def->isInput = 1;
  doc.m_paramDefns.push_back(def);
  auto v = std::make_shared<CValue>();
  v->SetRealFromText(value);
  doc.m_paramValues.push_back(v);
}

// The dialog gets copies; OK renames the first, changes its value and adds a second.
bool Edit(UserParamsEdit& edit) {
  EXPECT_EQ(edit.defs.size(), 1u) << "the empty pair skipped";
  if (edit.defs.empty()) return false;
  edit.defs[0]->name = "gain";
  edit.values[0]->SetRealFromText("7");
  auto def = std::make_shared<CParmDefn>();
  def->name = "offset";
  def->type = 4 | kParmSet;
  edit.defs.push_back(def);
  auto v = std::make_shared<CValue>();
  v->SetRealFromText("2m");
  edit.values.push_back(v);
  return true;
}

TEST(UserParametersCommand, OkPutsTheDialogsListsInTheDocumentAndMarksItModified) {
  CCktDoc doc;
  AddUserParameter(doc, "rval", "1k");
  doc.m_paramDefns.push_back(nullptr);
  doc.m_paramValues.push_back(nullptr);
  doc.SetModifiedFlag(false);
  const std::size_t commands = doc.m_undoStack.size();
  ScriptedUserParams dialogs;
  dialogs.script = &Edit;
  ASSERT_TRUE(RunDocumentCommand(doc, kIdUserDefinedParameters));
  EXPECT_EQ(dialogs.opened, 1);
  ASSERT_EQ(doc.m_paramDefns.size(), 2u);
  ASSERT_EQ(doc.m_paramValues.size(), 2u);
  EXPECT_EQ(doc.m_paramDefns[0]->name, "gain");
  EXPECT_EQ(doc.m_paramValues[0]->GetText(), "7");
  EXPECT_EQ(doc.m_paramDefns[1]->name, "offset");
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_undoStack.size(), commands);

  const std::string text = doc.WriteCircuitText();
  EXPECT_NE(text.find("(ParamDefnWithValue " + doc.m_paramDefns[0]->WriteText()),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("offset"), std::string::npos);
  EXPECT_EQ(text.find("rval"), std::string::npos);
}

TEST(UserParametersCommand, CancelLeavesTheListsAndTheFlagAsTheyWere) {
  CCktDoc doc;
  AddUserParameter(doc, "rval", "1k");
  doc.SetModifiedFlag(false);
  const std::size_t commands = doc.m_undoStack.size();
  ScriptedUserParams dialogs;
  // Edited copies, then Cancel: the document's own entries never changed.
  dialogs.script = [](UserParamsEdit& edit) {
    Edit(edit);
    return false;
  };
  ASSERT_TRUE(RunDocumentCommand(doc, kIdUserDefinedParameters));
  ASSERT_EQ(doc.m_paramDefns.size(), 1u);
  EXPECT_EQ(doc.m_paramDefns[0]->name, "rval");
  EXPECT_EQ(doc.m_paramValues[0]->GetText(), "1k");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_undoStack.size(), commands);
}

}  // namespace
}  // namespace skemora
