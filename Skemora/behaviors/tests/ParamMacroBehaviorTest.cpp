// The parameterised macro-model base: the kinds the factory makes, the number format, the
// subcircuit name, unique naming, make unique, the properties dialog, the values comparison
// and the circuit text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ModelDialogs.h"
#include "skemora/testing/BehaviorDoubles.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Builds the kind for a type code with its values already rebuilt. The caller gets a raw pointer
// and must either wrap it in a unique_ptr or hand it to a shared list. A code that makes some
// other class is reported with its number and gives null, so tests that walk a table check the
// pointer first.
CParamMacroBehavior* MakeParamMacro(int code) {
  CBehavior* b = CreateBehaviorByType(code, "");
  auto* macro = dynamic_cast<CParamMacroBehavior*>(b);
  EXPECT_NE(macro, nullptr) << code;
  if (macro) macro->RebuildValues();
  return macro;
}

// What is expected of one kind. The parameters number is compared twice: with the settable entries
// in the descriptor and with the values the behaviour holds, so the two must agree with each other
// as well.
struct KindRow {
  int code;
  const char* className;
  const char* keyword;
  const char* description;
  std::vector<std::string> pins;
  int parameters;
};

// Several tests walk this table, so a kind added here is checked at once for creation by code,
// creation from a template and parameter descriptions. Pins are compared in order, not as a set.
const KindRow kKinds[] = {
    {28, "COpampBehavior", "OPAMP", "OpAmp", {"+IN", "-IN", "OUT", "+VS", "-VS"}, 19},
    {44, "CZFFMBehavior", "ZFFM", "Discrete-Time Domain Transfer Function", {"+IN", "-IN"}, 4},
    {45, "CPEAKBehavior", "PEAK", "Peak Detector Model", {"IN", "OUT"}, 3},
    {46,
     "CAPPLBehavior",
     "APPL",
     "Analog Phase Locked Look Macromodel",
     {"IN", "PDOUT", "LFOUT", "TFOUT", "SFOUT"},
     16},
    {47,
     "CCFFMBehavior",
     "CFFM",
     "Continuous Filtering Function Macromodel",
     {"IN", "OUT", "Gnd"},
     5},
    {48, "CSAMPLEBehavior", "SAMPLE", "Sample-and-Hold Circuit Model", {"IN", "OUT"}, 4},
    {49, "CSCHMITTBehavior", "SCHMITT", "Schmitt Trigger Model", {"IN", "OUT"}, 7},
    {50, "CVNOISEBehavior", "VNOISE", "Voltage noise source model", {"+", "-"}, 2},
    {51, "CANOISEBehavior", "ANOISE", "Current noise source model", {"+", "-"}, 2},
    {52,
     "CPWLMBehavior",
     "PWLM",
     "Piecewise Linear circuits and systems model",
     {"IN", "OUT", "Gnd"},
     9},
    {53, "COpamp3Behavior", "OPAMP3", "OpAmp", {"+IN", "-IN", "OUT"}, 20},
};

// Besides the descriptor, this pins down how a macro model answers the kind queries, which other
// code can branch on: it is a macro and a parameterised model, but neither a primitive device nor
// a parameterised subcircuit.
TEST(ParamMacroBehavior, EveryCodeMakesItsKindWithModelClass3AndItsDescriptor) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.keyword);
    std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(row.code));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRuntimeClass().name, row.className);
    EXPECT_EQ(b->modelClass, 3);
    EXPECT_EQ(b->GetModelClass(), 3);
    EXPECT_TRUE(b->IsParamMacro());
    EXPECT_TRUE(b->IsParamMacroBehavior());
    EXPECT_TRUE(b->IsParameterisedModel());
    EXPECT_FALSE(b->IsPrimitiveDevice());
    EXPECT_FALSE(b->IsParamSubBehavior());
    EXPECT_TRUE(b->IsSharedKind());
    EXPECT_EQ(b->modelRequired, 0);
    EXPECT_EQ(b->modelAvailable, 0);
    ASSERT_NE(b->deviceRecord, nullptr);
    EXPECT_EQ(b->deviceRecord->name, row.keyword);
    EXPECT_EQ(b->deviceRecord->description, row.description);
    std::vector<std::string> pins(b->deviceRecord->terminals.begin(),
                                  b->deviceRecord->terminals.end());
    EXPECT_EQ(pins, row.pins);
    EXPECT_EQ(common::CountSettable(b->deviceRecord->params), row.parameters);
    EXPECT_EQ(static_cast<int>(b->values.size()), row.parameters);
    // The whole flag word is compared, so each parameter must carry exactly one of these four
    // values; one extra bit fails the test.
    for (const common::DeviceParam& p : b->deviceRecord->params)
      EXPECT_TRUE(p.flags == 0x23004 || p.flags == 0x23020 || p.flags == 0x23002 ||
                  p.flags == 0x23001)
          << p.keyword;
    // The copy is taken through the list element base class and must still report the derived
    // class, so a kind that inherits its parent's Clone without overriding it would fail here.
    std::unique_ptr<CElementInList> clone(b->Clone());
    EXPECT_EQ(clone->GetRuntimeClass().name, row.className);
  }
  // The primitive devices answer the other way.
  std::unique_ptr<CBehavior> r(CreateBehaviorByType(4, ""));
  EXPECT_TRUE(r->IsPrimitiveDevice());
  EXPECT_FALSE(r->IsParamMacro());
  EXPECT_FALSE(r->IsParameterisedModel());
  // Code 57 shows that IsParameterisedModel is the wider question: it is true for macros and for
  // parameterised subcircuits, while IsParamMacro is true for the former only.
  std::unique_ptr<CBehavior> sub(CreateBehaviorByType(57, ""));
  EXPECT_TRUE(sub->IsParameterisedModel());
  EXPECT_FALSE(sub->IsParamMacro());
}

TEST(ParamMacroBehavior, APartsDatabaseTemplateMakesItsKindWithModelClass3AndNoNeededMark) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.keyword);
    CPrimitiveBehaviorTemplate t;
    t.name = "T";
    // The template's own class is 0, so the 3 found on the behaviour below can't have been copied
    // from it.
    t.modelClass = 0;
    // The type code and device type are set before InitParamValues, and the values before
    // CreateBehavior, so that the behaviour starts from a template that already has the kind's
    // parameters.
    t.SetDeviceTypeCode(row.code);
    t.SetDeviceType(row.code);
    t.InitParamValues();
    std::unique_ptr<CBehavior> b(t.CreateBehavior());
    auto* macro = dynamic_cast<CParamMacroBehavior*>(b.get());
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->GetRuntimeClass().name, row.className);
    EXPECT_EQ(macro->modelClass, 3);
    EXPECT_EQ(macro->marked, 0);
    EXPECT_EQ(macro->text, "");
    EXPECT_EQ(static_cast<int>(macro->values.size()), row.parameters);
  }
  // What the template makes writes its subcircuit from the template's defaults.
  CPrimitiveBehaviorTemplate schmitt;
  schmitt.name = "ST";
  schmitt.SetDeviceTypeCode(49);
  schmitt.SetDeviceType(49);
  schmitt.InitParamValues();
  std::unique_ptr<CParamMacroBehavior> st(
      dynamic_cast<CParamMacroBehavior*>(schmitt.CreateBehavior()));
  ASSERT_NE(st, nullptr);
  // The expected line mixes two number forms: the offset and the last factor have three exponent
  // digits, while -1e7 is written short. The match is on the exact text, line break included.
  EXPECT_NE(st->GetSubcircuitText().find("BE1 3 0 V=1.500000e+007 + -1e7 * V(100) + "
                                         "1.000000e+007 * V(4)\r\n"),
            std::string::npos);
}

// Kinds share keywords but not their data, so a default can't be moved from one kind to another:
// f_zero is -30e6 for code 53 and 5e6 for code 28. Units differ in spelling too, "Ohm" for code 45
// and "OHM" for code 47.
TEST(ParamMacroBehavior, TheControlsTablesWhereTheSharedRowsDiffer) {
  struct Row {
    int code;
    const char* keyword;
    const char* defaultText;
    const char* unit;
    std::uint32_t flags;
  };
  // Defaults are compared as text and not as numbers; "15.0" would not match "15".
  const Row rows[] = {
      {53, "f_pole2", "2.55e6", "Hz", 0x23004},
      {53, "f_pole3", "30e6", "Hz", 0x23004},
      {53, "f_zero", "-30e6", "Hz", 0x23004},
      {53, "f_pole4", "100e9", "Hz", 0x23004},
      {53, "vcc", "15.0", "V", 0x23004},
      {28, "f_zero", "5e6", "Hz", 0x23004},
      {45, "RIN", "1", "Ohm", 0x23004},
      {45, "ROUT", "1", "Ohm", 0x23004},
      {51, "In", "5", "Amp/Hz", 0x23004},
      {50, "En", "5", "V/root_Hz", 0x23004},
      {44, "COEFF_DEN", "1 10 100 1000 10000", "", 0x23020},
      {44, "COEFF_NUM", "1 200 10000", "", 0x23020},
      {44, "freq", "1K", "Hz", 0x23004},
      {44, "ZDEG", "2", "", 0x23002},
      {47, "RIN", "1", "OHM", 0x23004},
      {49, "INVERTING", "FALSE", "", 0x23001},
  };
  for (const Row& row : rows) {
    std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(row.code));
    const int at = common::FindKeyword(b->deviceRecord->params, row.keyword);
    // A missing keyword gives a negative index, so the test has to stop here before the index is
    // used.
    ASSERT_GE(at, 0) << row.keyword;
    const common::DeviceParam& p = b->deviceRecord->params[at];
    EXPECT_EQ(p.defaultText, row.defaultText) << row.code << " " << row.keyword;
    EXPECT_EQ(p.unit, row.unit) << row.code << " " << row.keyword;
    EXPECT_EQ(p.flags, row.flags) << row.code << " " << row.keyword;
  }
}

TEST(ParamMacroBehavior, EveryParameterOfTheBuiltKindsHasItsDescription) {
  for (const KindRow& row : kKinds) {
    if (row.code == 52) continue;  // the piecewise-linear model's rows are its own
    std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(row.code));
    for (const common::DeviceParam& p : b->deviceRecord->params)
      EXPECT_FALSE(CParamMacroBehavior::ParamDescription(row.code, p.keyword).empty())
          << row.keyword << " " << p.keyword;
  }
  // The trailing blank is part of the description.
  EXPECT_EQ(CParamMacroBehavior::ParamDescription(53, "vcc"),
            "VCC (symmetric voltage source value) ");
  // The keyword is found whatever its case: the table row for code 51 is "In" and the query is
  // "in".
  EXPECT_EQ(CParamMacroBehavior::ParamDescription(51, "in"), "In (Amp/root Hz)");
  // The keyword En belongs to code 50. Asked of code 45 it gives an empty text, which is why the
  // loop above can take an empty text to mean that no description exists.
  EXPECT_EQ(CParamMacroBehavior::ParamDescription(45, "En"), "");
}

// The form is six decimals, a signed exponent and at least three exponent digits, so 3.125e-6
// gives 3.125000e-006 and zero gives 0.000000e+000. The C library's %e promises only two exponent
// digits, so its raw output can't be relied on for these texts.
TEST(ParamMacroBehavior, FormatExpWritesThreeExponentDigits) {
  const std::pair<double, const char*> cases[] = {
      {1000, "1.000000e+003"},     {-0.5, "-5.000000e-001"}, {0, "0.000000e+000"},
      {3.125e-6, "3.125000e-006"}, {1e12, "1.000000e+012"},  {-1e-7, "-1.000000e-007"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(CParamMacroBehavior::FormatExp(value), text);
}

// The name written on an instance and the one in the subcircuit definition have to be the same
// text, or the deck would refer to a subcircuit it doesn't define. Both are checked with the
// suffix.
TEST(ParamMacroBehavior, SubcircuitNameAndInstanceTailCarryTheDocumentSuffix) {
  CCktDoc doc;
  doc.nodeNameSuffix = "_2";
  std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(28));
  b->title = "my amp";
  // Without a document there is no suffix, but the blank has already become an underscore.
  EXPECT_EQ(b->GetInstanceModelText(), "my_amp");
  b->SetDocument(&doc);
  EXPECT_EQ(b->GetInstanceModelText(), "my_amp_2");
  EXPECT_EQ(b->WriteDeviceParams(0, true, true), "my_amp_2");
  // The op-amp writes its opening keyword as .SubCkt while the kinds in the loop below write
  // .SUBCKT, so the case-sensitive search needs a separate check for it.
  EXPECT_NE(b->GetSubcircuitText().find(".SubCkt my_amp_2 2 4 14 9 11\r\n"), std::string::npos);
  // The blank after the name in the first search and the line break in the second make sure that
  // nothing follows the suffix.
  for (int code : {44, 46, 47, 52}) {
    std::unique_ptr<CParamMacroBehavior> other(MakeParamMacro(code));
    other->title = "my amp";
    other->SetDocument(&doc);
    const std::string text = other->GetSubcircuitText();
    EXPECT_NE(text.find(".SUBCKT my_amp_2 "), std::string::npos) << code;
    EXPECT_NE(text.find(".ENDS my_amp_2\r\n"), std::string::npos) << code;
  }
}

// A document whose shared list holds behaviours of the model names.
struct SharedList {
  CCktDoc doc;
  // Puts an op-amp under the given name at the end of the setup: title and model name are equal
  // and the document is set before the list takes it. The pointer returned is borrowed; the tests
  // that need a longer life call Retain themselves.
  CParamMacroBehavior* Add(const std::string& name) {
    CParamMacroBehavior* b = MakeParamMacro(28);
    b->title = b->modelname = name;
    b->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, b);
    return b;
  }
};

// The behaviour under test is not in the list itself, so each clash comes from an entry added by
// hand. The names go LM741, U1_LM741, U1_LM741_0, U1_LM741_1: first the prefix, then a counter
// from 0.
TEST(ParamMacroBehavior, MakeModelNameUniquePrefixesTheFirstNameUntilNoOtherBearsIt) {
  SharedList list;
  std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(28));
  b->title = "old";
  b->modelname = "LM741";
  // Nothing clashes yet, so the model name stays, but the title is still brought in line with it:
  // "old" becomes "LM741".
  b->MakeModelNameUnique("U1", &list.doc);
  EXPECT_EQ(b->modelname, "LM741");
  EXPECT_EQ(b->title, "LM741");

  // Only the case differs from LM741, and that already counts as a clash.
  list.Add("lm741");
  b->MakeModelNameUnique("U1", &list.doc);
  EXPECT_EQ(b->modelname, "U1_LM741");
  EXPECT_EQ(b->title, "U1_LM741");
  list.Add("U1_LM741");
  // The current name U1_LM741 is now taken. The new one is built from the remembered first name,
  // which is why it is U1_LM741_0 and not U1_U1_LM741.
  b->MakeModelNameUnique("U1", &list.doc);
  EXPECT_EQ(b->modelname, "U1_LM741_0");
  list.Add("U1_LM741_0");
  b->MakeModelNameUnique("U1", &list.doc);
  EXPECT_EQ(b->modelname, "U1_LM741_1");
  // Another shared behaviour bears the current name: the next prefix starts from the first.
  list.Add("U1_LM741_1");
  b->MakeModelNameUnique("U2", &list.doc);
  EXPECT_EQ(b->modelname, "U2_LM741");
  // The first name survives all the renames above; without it, prefixes would pile up.
  EXPECT_EQ(b->firstModelName, "LM741");
}

TEST(ParamMacroBehavior, TheSameNameSearchesFindItselfOrOnlyOthers) {
  SharedList list;
  CParamMacroBehavior* self = list.Add("LM741");
  // The pointer starts out non-null, so the null checked below proves that a search without a
  // result clears it.
  CBehavior* found = self;
  EXPECT_FALSE(self->FindOtherSameModelName(list.doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(self->FindSameModelName(list.doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, self);
  CParamMacroBehavior* other = list.Add("lm741");
  EXPECT_TRUE(self->FindOtherSameModelName(list.doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, other);
  // The search that may find itself returns the first match in list order. From the second entry
  // it therefore finds the first, whose name differs only in case.
  EXPECT_TRUE(other->FindSameModelName(list.doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, self);
  // With the first slot empty, the search has to step over the hole and arrives at the entry it
  // was started from. The test then gives up the reference to the first behaviour itself.
  list.doc.m_sharedBehaviors.ClearSlot(0);
  EXPECT_TRUE(other->FindSameModelName(list.doc.m_sharedBehaviors, found));
  EXPECT_EQ(found, other);
  self->Release();

  // The first argument has no effect on the result; title and model name both take the second.
  other->RenameModel("ignored", "LM358");
  EXPECT_EQ(other->title, "LM358");
  EXPECT_EQ(other->modelname, "LM358");
}

// A model the shared list holds, with count references in all.
struct Shared {
  SharedList list;
  testing::ScriptedModelDialogs names;
  CParamMacroBehavior* b = nullptr;
  // The list accounts for one reference, so the loop starts at 1 and adds count - 1 more. A count
  // of 3 stands for the list and two users.
  explicit Shared(int count) {
    b = list.Add("LM741");
    for (int i = 1; i < count; ++i) b->Retain();
  }
};

// Each refusal must leave a null result, the old name and an unchanged list. A count of 2 is the
// list plus a single user, which is already unique; the other cases use 3 to get as far as the
// name.
TEST(ParamMacroBehavior, MakeUniqueRefusesWithTheReasonsAndKeepsTheName) {
  struct Case {
    int count;
    std::optional<std::string> answer;
    const char* message;  // none: no message
  };
  const Case cases[] = {
      {2, "NEW", "This model is already unique."},
      {3, std::nullopt, nullptr},
      {3, "lm741", "Model is still the same."},
      {3, "LM358", "Model name already in use."},
      {3, "", "Invalid Model Name"},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Shared s(c.count);
    s.list.Add("lm358");
    s.names.names.push_back(c.answer);
    // Starting from the model itself shows that a refusal resets the result to null.
    CBehavior* made = s.b;
    s.b->MakeUnique(&made);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(s.b->modelname, "LM741");
    // Two entries are the model and "lm358"; a third would be a clone left behind by a refusal.
    EXPECT_EQ(s.list.doc.m_sharedBehaviors.GetUsedCount(), 2);
    if (c.message) {
      ASSERT_EQ(Messages().messages.size(), 1u) << c.message;
      EXPECT_EQ(Messages().messages[0].text, c.message);
    } else {
      EXPECT_TRUE(Messages().messages.empty());
    }
    // Gives back the references taken in the constructor, leaving the list's own.
    for (int i = 1; i < c.count; ++i) s.b->Release();
  }
}

TEST(ParamMacroBehavior, MakeUniqueAddsACloneHoldingOneReferenceUnderTheNewName) {
  Shared s(3);
  s.names.names.push_back("MYAMP");
  CBehavior* made = nullptr;
  s.b->MakeUnique(&made);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(made->GetRuntimeClass().name, std::string("COpampBehavior"));
  // The single reference is the list's. Whoever puts the new model on a part adds another, as the
  // make unique test of the properties dialog shows with a count of 2.
  EXPECT_EQ(made->GetRefCount(), 1);
  EXPECT_EQ(made->title, "MYAMP");
  EXPECT_EQ(made->modelname, "MYAMP");
  // The index stored in the clone must be its real slot in the list, since the element reports its
  // position without a search.
  EXPECT_EQ(s.list.doc.m_sharedBehaviors.IndexOf(made), made->GetListIndex());
  EXPECT_GE(made->GetListIndex(), 0);
  EXPECT_EQ(s.b->modelname, "LM741");
  EXPECT_EQ(s.b->title, "LM741");
  s.b->Release();
  s.b->Release();
}

// Two parts placed on one shared op-amp.
struct TwoParts {
  CCktDoc doc;
  testing::ScriptedModelDialogs names;
  testing::ScriptedMacroModelDialogs dialogs;
  CParamMacroBehavior* amp = nullptr;
  CPart* u1 = nullptr;
  CPart* u2 = nullptr;
  TwoParts() {
    testing::AddSymbol(doc, "OPAMP", {"+IN", "-IN", "OUT", "+VS", "-VS"});
    amp = MakeParamMacro(28);
    amp->title = amp->modelname = "LM741";
    amp->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, amp);
    const std::vector<std::string> pins{"+IN", "-IN", "OUT", "+VS", "-VS"};
    u1 = testing::PlaceNamedPart(doc, new CPart(&doc), "U1", "OPAMP", {0, 0}, amp, pins);
    u2 = testing::PlaceNamedPart(doc, new CPart(&doc), "U2", "OPAMP", {200, 0}, amp, {});
  }
};

// The callback plays the user. It makes the same edits twice, first with Cancel and then with OK,
// so any difference in the results comes from the answer alone.
TEST(ParamMacroBehavior, EditPropertiesOnOkTakesTheWorkingCopyAndCancelChangesNothing) {
  TwoParts t;
  ASSERT_EQ(t.amp->GetRefCount(), 3);
  const std::string before = t.amp->GetText();
  t.dialogs.editParamMacro = [&](ParamMacroEdit& edit) {
    EXPECT_NE(edit.workCopy, t.amp);
    // The working copy is a separate object, yet it reports the shared model's count of 3 and not
    // a count of its own.
    EXPECT_EQ(edit.workCopy->GetRefCount(), 3);
    EXPECT_TRUE(edit.shared);
    EXPECT_EQ(edit.partTitle, "U1");
    edit.workCopy->SetParamRealText(3, "100");
    edit.workCopy->RenameModel("", "LM358");
    edit.partTitle = "U9";
    return false;
  };
  // Deliberately non-null: EditProperties must reset it. A null result tells the caller that the
  // part keeps its model.
  CBehavior* out = t.amp;
  t.amp->EditProperties(&t.doc, t.u1, &out);
  EXPECT_EQ(out, nullptr);
  // Comparing the whole text block catches a leak of any edited value from the working copy, not
  // just of the one changed here.
  EXPECT_EQ(t.amp->GetText(), before);
  EXPECT_EQ(t.u1->GetRefName(), "U1");
  EXPECT_FALSE(t.doc.IsModified());

  t.dialogs.editParamMacro = [&](ParamMacroEdit& edit) {
    edit.workCopy->SetParamRealText(3, "100");
    edit.workCopy->RenameModel("", "LM358");
    edit.partTitle = "U9";
    return true;
  };
  t.amp->EditProperties(&t.doc, t.u1, &out);
  // Still null after OK, because the shared model was changed in place and both parts go on using
  // it. Only make unique returns a model.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(t.amp->FindParamValue(3)->GetText(), "100");
  EXPECT_EQ(t.amp->title, "LM358");
  EXPECT_EQ(t.amp->modelname, "LM358");
  // Taking over the working copy's contents must not disturb the model's own bookkeeping: three
  // references and the same document.
  EXPECT_EQ(t.amp->GetRefCount(), 3);
  EXPECT_EQ(t.amp->spareFlag, 1);
  EXPECT_EQ(t.u1->GetRefName(), "U9");
  EXPECT_TRUE(t.doc.IsModified());
  EXPECT_EQ(t.amp->GetDocument(), &t.doc);
}

TEST(ParamMacroBehavior, EditPropertiesWithMakeUniqueGivesThePartANewModelWithTheEdits) {
  TwoParts t;
  // The scripted answer for the new name, asked for once the dialog returns with makeUnique set.
  t.names.names.push_back("MYAMP");
  t.dialogs.editParamMacro = [&](ParamMacroEdit& edit) {
    edit.workCopy->SetParamRealText(3, "100");
    edit.makeUnique = true;
    return true;
  };
  CBehavior* out = nullptr;
  t.amp->EditProperties(&t.doc, t.u1, &out);
  ASSERT_NE(out, nullptr);
  auto* made = dynamic_cast<COpampBehavior*>(out);
  ASSERT_NE(made, nullptr);
  // The caller switches the part.
  t.u1->SetBehavior(made);
  EXPECT_EQ(made->title, "MYAMP");
  EXPECT_EQ(made->modelname, "MYAMP");
  EXPECT_EQ(made->FindParamValue(3)->GetText(), "100");
  EXPECT_TRUE(made->FindParamValue(3)->IsGiven());
  EXPECT_EQ(t.amp->modelname, "LM741");
  // The edit went to the new model only; the shared one still has the parameter as not given, so
  // U2 sees no change.
  EXPECT_FALSE(t.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(t.u2->GetBehavior(), t.amp);
  // U1 has moved over. The old model keeps the list and U2, the new one has the list and U1, so
  // both stand at 2.
  EXPECT_EQ(t.amp->GetRefCount(), 2);
  EXPECT_EQ(made->GetRefCount(), 2);
}

TEST(ParamMacroBehavior, EditPropertiesWhoseMakeUniqueIsRefusedLeavesTheSharedModel) {
  TwoParts t;
  // The properties dialog is confirmed, but the name question is cancelled. The edits must then be
  // dropped altogether and not fall back on the shared model, where U2 would get them too.
  t.names.names.push_back(std::nullopt);
  t.dialogs.editParamMacro = [&](ParamMacroEdit& edit) {
    edit.workCopy->SetParamRealText(3, "100");
    edit.makeUnique = true;
    return true;
  };
  CBehavior* out = t.amp;
  t.amp->EditProperties(&t.doc, t.u1, &out);
  EXPECT_EQ(out, nullptr);
  EXPECT_FALSE(t.amp->FindParamValue(3)->IsGiven());
  EXPECT_EQ(t.amp->modelname, "LM741");
  EXPECT_EQ(t.doc.m_sharedBehaviors.GetUsedCount(), 1);
}

TEST(ParamMacroBehavior, ValuesDifferByKindDeviceTypeAndValue) {
  std::unique_ptr<CParamMacroBehavior> a(MakeParamMacro(28)), b(MakeParamMacro(28)),
      c(MakeParamMacro(53)), d(MakeParamMacro(45));
  // Two fresh models of one kind are equal, so the differences below come from what is changed.
  EXPECT_FALSE(a->ValuesDiffer(*b));
  b->SetParamRealText(3, "100");
  EXPECT_TRUE(a->ValuesDiffer(*b));
  EXPECT_TRUE(a->ValuesDiffer(*c));
  EXPECT_TRUE(a->ValuesDiffer(*d));
  // Same device type, another class.
  std::unique_ptr<CParamMacroBehavior> e(MakeParamMacro(45));
  // The clone of a code 45 model keeps its class. Setting its device type to 28 then makes the
  // type agree with the op-amp's, and the two must still be told apart.
  auto* opampCode = static_cast<CParamMacroBehavior*>(e->Clone());
  std::unique_ptr<CParamMacroBehavior> f(opampCode);
  f->deviceType = 28;
  EXPECT_TRUE(a->ValuesDiffer(*f));
}

// The copy must start without a remembered first name. The name belongs to the original's
// renaming, not to its contents, and MakeModelNameUnique builds new names from it.
TEST(ParamMacroBehavior, CopiesKeepTextAndTheNeededMarkButNotTheFirstName) {
  std::unique_ptr<CParamMacroBehavior> a(MakeParamMacro(49));
  a->text = "free \"text\"";
  a->marked = 1;
  a->firstModelName = "X";
  a->SetParamRealText(1, "0.5");
  std::unique_ptr<CParamMacroBehavior> copy(static_cast<CParamMacroBehavior*>(a->Clone()));
  EXPECT_EQ(copy->text, a->text);
  EXPECT_EQ(copy->marked, 1);
  EXPECT_EQ(copy->firstModelName, "");
  EXPECT_EQ(copy->modelClass, 3);
  // Assignment to an existing object has to carry the same contents as a clone does.
  std::unique_ptr<CParamMacroBehavior> other(MakeParamMacro(49));
  other->AssignFrom(*a);
  EXPECT_EQ(other->text, a->text);
  EXPECT_EQ(other->marked, 1);
  EXPECT_EQ(other->FindParamValue(1)->GetText(), "0.5");
}

TEST(ParamMacroBehavior, TheTextBlockEscapesTheFreeTextAndLeavesItAsItWas) {
  std::unique_ptr<CParamMacroBehavior> b(MakeParamMacro(50));
  b->title = "noise";
  b->text = "a \"quoted\" back\\slash";
  const std::string block = b->GetText();
  // A search backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(block.rfind(" (ParamMacroBehavior (prop DeviceType \"VNOISE\")", 0), 0u) << block;
  // Each quote becomes backslash quote and each backslash is doubled, so back\slash is written
  // with two. Without this a quote inside the free text would end the property early.
  EXPECT_NE(block.find("(prop text \"a \\\"quoted\\\" back\\\\slash\") )\n"), std::string::npos)
      << block;
  // The escaping works on what is written and not on the member; otherwise a second call would
  // escape the text again.
  EXPECT_EQ(b->text, "a \"quoted\" back\\slash");
}

}  // namespace
}  // namespace skemora
