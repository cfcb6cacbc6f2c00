// The dependency scan of subcircuit models and its rows in [subcircuit names] and [Dependency
// relationships], on a copy of the starter parts database read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <string>

#include "StarterDatabaseCopy.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelDependencies.h"
#include "platform/TestSupport.h"
#include "skemora/CDependency.h"
#include "skemora/CPrimitiveBehavior.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CDependencyList;
using skemora::CMacroBehavior;

// Builds subcircuit models in memory from short texts and checks what the scan finds in them and
// what is stored for them. Children prints the lists that CollectDependencies fills, Rows the
// relations that GenerateDependencies writes to the database. SetUp starts from a reset context
// and attaches the test's database to it, because the stored rows go through the application's
// record sets. The later tests call GenerateDependencies again or for a second model, so rows from
// an earlier call are part of what they check.
class ModelDependenciesTest : public testing::StarterDatabaseCopy {
 protected:
  void SetUp() override {
    StarterDatabaseCopy::SetUp();
    KettrinContext& context = KettrinContext::Get();
    context.Reset();
    context.SetCurrentDatabase(pdb->GetDatabase());
    context.Sets().AttachDatabase(pdb->GetDatabase());
  }
  void TearDown() override { KettrinContext::Get().Reset(); }

  static std::unique_ptr<CMacroBehavior> Model(const std::string& title, const std::string& text) {
    // Only title and text are set; the other fields stay as constructed, which is why a text
    // without a subcircuit can be checked for a deviceType of -1.
    auto model = std::make_unique<CMacroBehavior>();
    model->title = title;
    model->text = text;
    return model;
  }
  // "child,IsSubckt" of every dependency row of the parent, by child name.
  std::string Rows(const std::string& parent) {
    // The names table is joined twice, as p for the parent and as c for the child. The parent's
    // name goes straight into the literal, so a caller has to double an apostrophe in it.
    return Sql("SELECT c.name, c.IsSubckt FROM [Dependency relationships] d JOIN [subcircuit "
               "names] p ON p.ID = d.parent JOIN [subcircuit names] c ON c.ID = d.child WHERE "
               "p.name = '" +
               parent + "' ORDER BY c.name;");
  }
  static std::string Children(const CDependencyList& list) {
    std::string out;
    // List order is kept and a blank follows every pair, so expected strings end with a blank and
    // an empty list gives an empty string.
    for (const skemora::CDependency* d : list.Items()) out += d->parent + ">" + d->child + " ";
    return out;
  }
};

// The last two fields hold the expected output of Children, for the called subcircuits and for the
// device models; an empty string means none.
struct ScanCase {
  const char* label;
  const char* body;
  const char* subcircuits;
  const char* models;
};

TEST_F(ModelDependenciesTest, TheScanFindsWhatTheTextUses) {
  // In the substrate case q1 has a number as fourth node, so the word after it, qnpn, is the
  // model. For q3 the fourth word is sub, not a number, so sub is taken as the model and qx is
  // left alone. Names defined inside the text are dropped, even when the definition comes after
  // the use.
  const ScanCase cases[] = {
      {"a call", "x1 1 2 3 opamp\r\n", "amp>opamp ", ""},
      {"the same call twice", "x1 1 2 3 opamp\r\nX2 3 2 1 OPAMP\r\n", "amp>opamp ", ""},
      {"a diode", "d1 1 2 dmod\r\n", "", "amp>dmod "},
      {"a resistor", "r1 1 2 10k\r\n", "", ""},
      {"substrates", "q1 3 2 0 4 qnpn\r\nq2 3 2 0 qpnp\r\nq3 3 2 0 sub qx\r\n", "",
       "amp>qnpn amp>qpnp amp>sub "},
      {"a continuation names nothing", "d1 1 2 dmod\r\n+ area=2\r\n", "", "amp>dmod "},
      {"what is defined inside",
       "x1 1 2 inner\r\nd1 1 2 dloc\r\n.subckt inner a b\r\nr1 a b 1\r\n.ends inner\r\n"
       ".model dloc d(is=1e-14)\r\n",
       "", ""},
      {"after the closing .ends", ".ends amp\r\nx9 1 2 later\r\nd9 1 2 dlater\r\n", "", ""},
      {"a call with parameters", "xb 5 6 8 4 7 zx_opa1 params: rout=50\r\n", "amp>zx_opa1 ", ""},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The title, the header and some calls use capitals while the expected names are small: the
    // scan lowers names, which is also why opamp and OPAMP count as one.
    auto model = Model("Amp", std::string(".SUBCKT AMP 1 2 3\r\n") + c.body + ".ends amp\r\n");
    CDependencyList subcircuits, models;
    CollectDependencies(*model, subcircuits, models);
    EXPECT_EQ(Children(subcircuits), c.subcircuits);
    EXPECT_EQ(Children(models), c.models);
    // Read to its end, the model takes the subcircuit's name and type.
    EXPECT_EQ(model->title, "amp");
    EXPECT_EQ(model->modelname, "amp");
    EXPECT_EQ(model->deviceType, 35);
    subcircuits.DeleteAll();
    models.DeleteAll();
  }
}

TEST_F(ModelDependenciesTest, GeneratingReplacesTheModelsRows) {
  auto model = Model("amp", ".subckt amp 1 2 3\r\nx1 1 2 3 opamp\r\nd1 1 2 dmod\r\n.ends\r\n");
  GenerateDependencies(*model);
  // The 0 and 1 tell a device model from a subcircuit: dmod is used by a diode, opamp by a call.
  EXPECT_EQ(Rows("amp"), "dmod,0\nopamp,1\n");
  GenerateDependencies(*model);
  EXPECT_EQ(Rows("amp"), "dmod,0\nopamp,1\n");
  // The second run must reuse the name rows: one for the parent and one for each of its two
  // children.
  EXPECT_EQ(Sql("SELECT count(*) FROM [subcircuit names] WHERE name IN ('amp', 'opamp', 'dmod');"),
            "3\n");
  // A changed text leaves only what it uses now.
  model->text = ".subckt amp 1 2 3\r\nx1 1 2 3 buffer\r\n.ends\r\n";
  GenerateDependencies(*model);
  EXPECT_EQ(Rows("amp"), "buffer,1\n");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ModelDependenciesTest, ATextWithoutASubcircuitTouchesNothing) {
  auto model = Model("Lone", "r1 1 2 1k\r\n.ends\r\n");
  const std::string before = Sql("SELECT count(*) FROM [subcircuit names];");
  GenerateDependencies(*model);
  EXPECT_EQ(model->title, "Lone");
  // There was no subcircuit to take a name and type from, so the values the model was built with
  // remain.
  EXPECT_EQ(model->deviceType, -1);
  EXPECT_EQ(Sql("SELECT count(*) FROM [subcircuit names];"), before);
}

TEST_F(ModelDependenciesTest, NamedPinsAreNotedButShownNowhere) {
  // With notes switched on, the empty message list below shows that the remarks go to the error
  // text and not to the user.
  KettrinContext::Get().showNotes = true;
  auto model = Model("amp", ".subckt amp in out 3 params: gain=2\r\nx1 in out buf\r\n.ends\r\n");
  GenerateDependencies(*model);
  const std::string errors = KettrinContext::Get().g_errorText.GetText();
  // Two entries for a header with two named pins, in and out; the named pins do not keep the call
  // of buf from being stored.
  EXPECT_EQ(errors,
            "Illegal Model -amp- pins must be represented by numbers for Spice\r\n"
            "Illegal Model -amp- pins must be represented by numbers for Spice\r\n");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Rows("amp"), "buf,1\n");
}

TEST_F(ModelDependenciesTest, AnOpenTextKeepsItsNamesAndStoresWhatItFound) {
  auto model = Model("Half", ".subckt half 1 2\r\nx1 1 2 inner\r\n.subckt inner a b\r\n");
  GenerateDependencies(*model);
  // The names are taken over once the closing .ends is reached. This text has none, so the title
  // keeps its capital.
  EXPECT_EQ(model->title, "Half");
  // The inner definition was not closed: its call is not filtered out.
  EXPECT_EQ(Rows("half"), "inner,1\n");
}

TEST_F(ModelDependenciesTest, AnExistingNameRowKeepsItsKind) {
  auto a = Model("a", ".subckt a 1\r\nd1 1 0 shared\r\n.ends\r\n");
  GenerateDependencies(*a);
  auto b = Model("b", ".subckt b 1\r\nx1 1 shared\r\n.ends\r\n");
  GenerateDependencies(*b);
  // The name shared was first stored for a diode with kind 0. The call in b finds that row and
  // uses it as it is, so the kind stays 0 although a call would otherwise give 1.
  EXPECT_EQ(Rows("b"), "shared,0\n");
  // Quotes are part of names.
  auto q = Model("q", ".subckt q'1 1\r\nx1 1 it's\r\n.ends\r\n");
  GenerateDependencies(*q);
  // The parent is q'1; its apostrophe is doubled here because Rows puts the name into an SQL
  // literal.
  EXPECT_EQ(Rows("q''1"), "it's,1\n");
}

}  // namespace
}  // namespace kettrin
