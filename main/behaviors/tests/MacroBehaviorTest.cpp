// The subcircuit behaviour: its text helpers (line normalisation, the XSPICE scan, renaming the
// header, comparisons, pin names), the dependency scan of its text with its question, copies,
// and its block written and read back.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/TestSupport.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/Devices.h"
#include "zantrax/behaviors/MacroBehavior.h"
#include "zantrax/core/Chg_str.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using zantrax::BehaviorHandle;
using zantrax::CBehPin;
using zantrax::CMacroBehavior;
using zantrax::CString;

// A subcircuit behaviour held for the test, with the text and its header's pins.
struct Macro {
  // The text has to be in place before RebuildPins, since the pins are read from its header.
  // Nothing rebuilds them when m_text is changed afterwards, so a test can set the text and the
  // pins against each other.
  explicit Macro(std::string_view text) : held(zantrax::HoldBehavior(new CMacroBehavior)) {
    b()->m_text = text;
    b()->m_deviceType = zantrax::kSubcircuitDeviceType;
    b()->RebuildPins();
  }
  // The cast is unchecked. It holds because the constructor puts a CMacroBehavior into the handle,
  // so no other class may be stored in held.
  CMacroBehavior* b() const { return static_cast<CMacroBehavior*>(held.get()); }
  CMacroBehavior* operator->() const { return b(); }
  BehaviorHandle held;
};

// A dependency cut down to what the tests compare. In the lists below kind 1 goes with a called
// subcircuit and kind 0 with a device's model.
struct Dep {
  std::string child;
  int kind;
  bool operator==(const Dep&) const = default;
};
// Lets a failed comparison print a readable list, such as opa(1), dmod(0), instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Dep& d) {
  return out << d.child << "(" << d.kind << ")";
}

// Keeps the order and any repeats of m_dependencies, so comparing two lists also checks the order
// of the scan. The parent is left out and is checked on its own where it matters.
std::vector<Dep> Dependencies(const CMacroBehavior& b) {
  std::vector<Dep> deps;
  for (const auto& d : b.m_dependencies) deps.push_back({d->m_child, d->m_kind});
  return deps;
}

// The amplifier of the scan: two calls of an outside op-amp, two outside models, an inner
// model and an inner subcircuit used.
constexpr const char* kAmp =
    ".subckt amp in out\n"
    "x1 in m opa\n"
    "x2 m out opa\n"
    "q1 c b e 0 qmod\n"
    "d1 a k dmod\n"
    ".model qin npn\n"
    ".subckt inner a b\n"
    ".ends\n"
    "x3 a b inner\n"
    "q2 c b e qin\n"
    ".ends\n";

// Called subcircuits come before models, and within each kind the one met last stands first: q1 is
// read before d1, yet dmod precedes qmod. The two calls of opa give one entry, while inner and qin
// are missing because the text defines them itself.
const std::vector<Dep> kAmpNeeds = {{"opa", 1}, {"dmod", 0}, {"qmod", 0}};

// ---- Text helpers.

TEST(MacroText, NormaliseLinesEndsEveryLineWithOneFeed) {
  // Each pair of feeds is reduced once, not the whole run: three feeds between a and b become two.
  // A carriage return stays, a missing last feed is added, and an empty text stays empty without
  // gaining one.
  const struct {
    const char* text;
    const char* normalised;
  } cases[] = {{"a", "a\n"},
               {"a\n\nb", "a\nb\n"},
               {"a\r\nb\n", "a\r\nb\n"},
               {"", ""},
               {"a\n\n\nb\n", "a\n\nb\n"},
               {".subckt s 1 2\nr1 1 2 1k\n.ends", ".subckt s 1 2\nr1 1 2 1k\n.ends\n"}};
  for (const auto& c : cases) EXPECT_EQ(zantrax::NormaliseLines(c.text), c.normalised) << c.text;
  Macro m("a\n\nb");
  EXPECT_EQ(m->GetSubcktText(false), "a\nb\n");
  EXPECT_EQ(m->GetInstanceText(), "a\nb\n");
}

// What counts is how deep in .subckt lines the "a" line stands. In the second case the depth is 2
// at a1, so the answer is true. In the third a stray .ends must not take the depth below zero, or
// the header after it would only bring it back to zero and a1 would be missed.
TEST(MacroText, UsesXSpiceOnlyForAnALineInsideASubcircuit) {
  const struct {
    const char* text;
    bool uses;
  } cases[] = {
      {".subckt s 1 2\nr1 1 2 1k\n.ends\na1 1 2 amod\n", false},
      {".subckt outer 1\n.subckt inner 1\na1 1 m amod\n.ends\n.ends\n", true},
      {".ends\n.subckt s 1\na1 1 m amod\n.ends\n", true},
      {".ends\n.ends\n.subckt s 1\nr1 1 0 1k\n.ends\na1 1 2 amod\n", false},
      {"  .SUBCKT s 1\n   A1 1 m amod\n.ENDS\n", true},
      {".subckt s 1\nr1 1 0 1k\n.ends s\na1 1 2 amod\n", false},
      {".subckt s 1\n* a1 in a comment line\n; a2 too\n.ends\n", false},
      {"a1 1 2 amod\n", false},
  };
  for (const auto& c : cases) {
    Macro m(c.text);
    EXPECT_EQ(m->UsesXSpice(), c.uses) << c.text;
  }
}

TEST(MacroText, RenameSubcktLineRewritesOnlyTheFirstHeaderOfTheOldName) {
  const std::string text =
      ".subckt amp in out\nr1 in out 1k\n.ends\n.subckt amp b c\nr2 b c 1k\n.ends\n";
  struct Case {
    const char* oldName;
    bool found;
    std::string result;
  };
  // The old name must be the whole name in its exact lower-case form: "AMP" does not match, and
  // "ckt" is not found inside the word .subckt. When nothing is found the output still receives
  // the text, unchanged, so a caller can use it either way.
  const Case cases[] = {
      {"amp", true,
       ".subckt amp2 in out\nr1 in out 1k\n.ends\n.subckt amp b c\nr2 b c 1k\n.ends\n"},
      {"AMP", false, text},
      {"ckt", false, text},
  };
  for (const Case& c : cases) {
    // The behaviour's own text is empty on purpose, as RenameSubcktLine works on the text passed
    // in and writes to out.
    Macro m("");
    CString out;
    EXPECT_EQ(m->RenameSubcktLine(text, out, false, c.oldName, "amp2"), c.found) << c.oldName;
    EXPECT_EQ(std::string(out), c.result) << c.oldName;
  }
  // A header in capitals behind blanks is found and written in lower case; empty lines and
  // carriage returns go.
  Macro m("");
  CString out;
  // Only the header is lowered: "In Out" becomes "in out" there, while the R1 line and .ENDS keep
  // their capitals. The last line had no feed and gets one.
  EXPECT_TRUE(m->RenameSubcktLine("  .SUBCKT amp In Out\r\n\r\nR1 In Out 1k\r\n.ENDS", out, false,
                                  "amp", "gain"));
  EXPECT_EQ(std::string(out), ".subckt gain in out\nR1 In Out 1k\n.ENDS\n");

  Macro renamed(".subckt amp in out\nr1 in out 1k\n.ends\n");
  // Rename, unlike the call above, changes the behaviour's own text and carries the title and the
  // model name along, so the three stay in step.
  renamed->Rename("amp", "amp2");
  EXPECT_EQ(renamed->m_text, ".subckt amp2 in out\nr1 in out 1k\n.ends\n");
  EXPECT_EQ(renamed->m_title, "amp2");
  EXPECT_EQ(renamed->m_modelName, "amp2");
}

TEST(MacroText, DiffersIgnoresCaseAndBlanksOfTheTextsNotPins) {
  constexpr const char* kText = ".subckt amp a b\nr1 a b 1k\n.ends\n";
  Macro a(kText);
  struct Case {
    const char* what;
    std::string text;
    // Runs after the pins are built from the case's text, or not at all when null. The lambdas
    // capture nothing, which is what lets them convert to a plain function pointer.
    void (*change)(CMacroBehavior&);
    bool differs;
  };
  // The pin cases leave the texts equal so that only the pins can decide. For the pin count, b is
  // built from a header with three pins and then given the two-pin text of a, which leaves three
  // pins against two.
  const Case cases[] = {
      {"same", kText, nullptr, false},
      {"case and blanks", "\n  .SUBCKT AMP a b\nR1 A B 1K\n.ENDS \r\n\t", nullptr, false},
      {"pin name case", kText, [](CMacroBehavior& b) { b.m_pins[1]->m_name = "B"; }, false},
      {"another text", ".subckt amp a b\nr1 a b 2k\n.ends\n", nullptr, true},
      {"a pin name", kText, [](CMacroBehavior& b) { b.m_pins[1]->m_name = "c"; }, true},
      {"a pin count", ".subckt amp a b c\nr1 a b 1k\n.ends\n",
       [](CMacroBehavior& b) { b.m_text = ".subckt amp a b\nr1 a b 1k\n.ends\n"; }, true},
  };
  for (const Case& c : cases) {
    Macro b(c.text);
    if (c.change) c.change(*b.b());
    EXPECT_EQ(a->Differs(*b.b()), c.differs) << c.what;
  }
  // Another model class differs whatever it holds.
  BehaviorHandle resistor = zantrax::HoldBehavior(zantrax::CreateBehavior(4, ""));
  EXPECT_TRUE(a->Differs(*resistor));
  EXPECT_TRUE(a->DiffersFromTemplate(*resistor));
  // Against a template the text is compared unstripped, its letter case ignored.
  Macro upper(".SUBCKT AMP A B\nR1 A B 1K\n.ENDS\n");
  // The pins get the names that a has, so the letter case of the text is the only thing left that
  // could tell the two apart.
  upper->m_pins[0]->m_name = "a";
  upper->m_pins[1]->m_name = "b";
  EXPECT_FALSE(a->DiffersFromTemplate(*upper.b()));
  // One leading blank is enough to differ here, whereas Differs passes over blanks at the ends of
  // the text.
  Macro blank(std::string(" ") + kText);
  EXPECT_TRUE(a->DiffersFromTemplate(*blank.b()));
}

TEST(MacroText, PinsComeFromTheHeaderAndEmptyNamesTakeTheirNumber) {
  // The semicolon ends the header's pin list, so the words of the comment do not become pins and
  // the count stays at three.
  Macro m(".subckt amp 1 2 out ; a comment\nr1 1 2 1k\n.ends\n");
  ASSERT_EQ(m->m_pins.size(), 3u);
  EXPECT_EQ(m->m_modelName, "amp");
  EXPECT_EQ(m->m_pinNames, (std::vector<CString>{"1", "2", "out"}));
  EXPECT_EQ(m->GetPinCount(), 3);
  // Indexes start at 0, so 2 is the last pin. An index past the end gives an empty name rather
  // than a failure.
  EXPECT_EQ(m->GetPinName(2), "out");
  EXPECT_EQ(m->GetPinName(3), "");
  EXPECT_EQ(m->GetPinAlias(7), "");
  // An empty name is filled from m_number and not from the index: the pin at index 2 becomes "3".
  // Pin 1 is given the name of pin 0 to show that a duplicate is left alone.
  m->m_pins[2]->m_name = "";
  m->m_pins[2]->m_number = 3;
  m->m_pins[1]->m_name = "1";
  m->MakePinNamesUnique();
  EXPECT_EQ(m->m_pins[2]->m_name, "3");
  EXPECT_EQ(m->m_pins[1]->m_name, "1") << "names are not made unique";
  // More names than pins: the pins beyond are not there to read.
  m->m_pinNames.push_back("extra");
  EXPECT_EQ(m->GetPinName(3), "");
  EXPECT_EQ(m->GetPinAlias(3), "");
}

TEST(MacroText, SpiceNamesModelNamesDefaultsAndTheModelText) {
  Macro m(".subckt my_amp a\n.ends\n");
  m->m_title = "my amp";
  // The two names have different sources: the first is the title with its blank kept, the second
  // the name from the header.
  EXPECT_EQ(m->GetSpiceName(), "my amp");
  EXPECT_EQ(m->GetModelSpiceName(), "my_amp");
  EXPECT_TRUE(m->IsMacro());
  EXPECT_FALSE(m->IsPrimitive());
  zantrax::CChangingString buffer;
  m->AppendModelText(buffer);
  // The text is followed by one blank, which is part of what callers get in the buffer.
  EXPECT_EQ(buffer.GetText(), ".subckt my_amp a\n.ends\n ");
  CMacroBehavior fresh;
  fresh.InitDefaults();
  EXPECT_EQ(fresh.m_title, "SUBCKT");
  EXPECT_EQ(fresh.m_deviceType, 35);
  EXPECT_EQ(fresh.m_modelClass, 17);
  // The restore by id answers false, yet it still moves the model class from the 17 of the
  // defaults to 2.
  EXPECT_EQ(fresh.RestoreDBById(12, true), false);
  EXPECT_EQ(fresh.m_modelClass, 2);

  // The search has to step over null entries. It matches on m_modelName without regard to case;
  // the two texts differ, so they play no part. A failed search also resets found, which still
  // held m from the search before.
  std::vector<zantrax::CBehavior*> list = {nullptr, m.b()};
  Macro other(".subckt x a\n.ends\n");
  other->m_modelName = "MY_AMP";
  m->m_modelName = "my_amp";
  zantrax::CBehavior* found = nullptr;
  EXPECT_TRUE(other->FindSameInList(list, found));
  EXPECT_EQ(found, m.b());
  other->m_modelName = "nosuch";
  EXPECT_FALSE(other->FindSameInList(list, found));
  EXPECT_EQ(found, nullptr);
}

// ---- The dependency scan.

TEST(MacroScan, TheAmplifierNeedsItsOpAmpAndTwoModelsAndTakesItsName) {
  Macro m(kAmp);
  m->m_title = "before";
  // The message record is shared between tests, so it is emptied before the scan whose silence is
  // checked.
  Messages().Clear();
  m->ReparseSubcircuitText();
  EXPECT_EQ(Dependencies(*m.b()), kAmpNeeds);
  for (const auto& d : m->m_dependencies) {
    EXPECT_EQ(d->m_parent, "amp");
    EXPECT_EQ(d->m_depSpare, 0);
  }
  // The scan replaces the title with the name from the header, here "before" with "amp".
  EXPECT_EQ(m->m_title, "amp");
  EXPECT_TRUE(Messages().messages.empty()) << "no question";

  // Again, the same list; a copy the same list once.
  m->ReparseSubcircuitText();
  EXPECT_EQ(Dependencies(*m.b()), kAmpNeeds);
  BehaviorHandle copy = zantrax::HoldBehavior(m->Clone());
  ASSERT_EQ(typeid(*copy), typeid(CMacroBehavior));
  EXPECT_EQ(Dependencies(static_cast<CMacroBehavior&>(*copy)), kAmpNeeds);
  EXPECT_EQ(static_cast<CMacroBehavior&>(*copy).m_text, kAmp);
  Macro into("");
  into->ReparseSubcircuitText();
  // CopyFrom replaces the list instead of adding to it: after two copies there are still three
  // entries, not six.
  into->CopyFrom(*m.b());
  EXPECT_EQ(Dependencies(*into.b()), kAmpNeeds);
  into->CopyFrom(*m.b());
  EXPECT_EQ(Dependencies(*into.b()), kAmpNeeds);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(MacroScan, AFifthWordThatMayBeTheSubstrateAsksWhichItIs) {
  std::string text = kAmp;
  // rfind picks the .ends of the outer subcircuit, so q3 lands in the body of amp and not inside
  // inner, whose own .ends comes earlier.
  text.insert(text.rfind(".ends"), "q3 c b e sub qm\n");
  constexpr const char* kQuestion =
      "Bipolar transistor 'q3' parameter #5 is 'sub' in the following line.\nq3 c b e sub qm\n"
      "It could be either the substrate pin or the model name.  Is 'sub' the model name?";
  for (const auto& [answer, model] :
       {std::pair{platform::Answer::Yes, "sub"}, std::pair{platform::Answer::No, "qm"}}) {
    Macro m(text);
    Messages().Clear();
    // The answer has to be waiting before the scan starts, because the question is asked from
    // within ReparseSubcircuitText.
    Messages().Script({answer});
    m->ReparseSubcircuitText();
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text, kQuestion);
    EXPECT_EQ(Messages().Last().caption, "query");
    EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
    // The answer decides which word of the q3 line is the model: yes takes the fifth, "sub", and
    // no takes the sixth, "qm". It stands ahead of dmod because q3 is the last device read. The q1
    // line raises no question, its fifth word being the node 0.
    EXPECT_EQ(Dependencies(*m.b()),
              (std::vector<Dep>{{"opa", 1}, {model, 0}, {"dmod", 0}, {"qmod", 0}}));
  }
  // A fifth word with nothing after it can only be the model: no question.
  Macro plain(".subckt t a\nq1 c b e qx\n.ends\n");
  Messages().Clear();
  plain->ReparseSubcircuitText();
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Dependencies(*plain.b()), (std::vector<Dep>{{"qx", 0}}));
}

// A line too short to name its model still leaves an entry with an empty child. Names are compared
// and stored in lower case. In a call the subcircuit is the last word before the parameters: filt
// before r=1k, opa before params:. Without a header, or with the outer .ends missing, the title is
// not touched; in the latter case inner and nm are listed although the text defines them.
TEST(MacroScan, ShortLinesMixedCaseHeadersAndUnendedTexts) {
  const struct {
    const char* what;
    const char* text;
    std::vector<Dep> needs;
    const char* title;
  } cases[] = {
      {"too few words", ".subckt t a\nD1 A\n.ends\n", {{"", 0}}, "t"},
      {"mixed case", ".SUBCKT T a b\nX9 A B OPA\n.ENDS\n", {{"opa", 1}}, "t"},
      {"a header in a comment",
       "* the .subckt fake x\n.subckt t a\nx1 a opb\n.ends\n", {{"opb", 1}}, "t"},
      {"a header mid-line", "r1 a b 1k .subckt fake a\n.subckt t a\nx1 a opb\n.ends\n",
       {{"opb", 1}}, "t"},
      {"no header", "r1 a b 1k\nx1 a b opc\n", {}, "before"},
      {"no matching end",
       ".subckt t a\n.subckt inner a\n.ends\nx1 a inner\nx2 a opd\nm1 d g s b nm\n.model nm nmos\n",
       {{"opd", 1}, {"inner", 1}, {"nm", 0}}, "before"},
      {"calls with parameters", ".subckt t a\nx1 a b filt r=1k c=1n\nx2 a opa params: g=2\n.ends\n",
       {{"opa", 1}, {"filt", 1}}, "t"},
      {"each device's model",
       ".subckt t a\nj1 d g s jm\nm1 d g s b mm\nz1 d g s zm\nu1 a b c um\nw1 a b vw wm\n"
       "s1 a b c d sm\no1 a b c d om\n.ends\n",
       {{"om", 0}, {"sm", 0}, {"wm", 0}, {"um", 0}, {"zm", 0}, {"mm", 0}, {"jm", 0}}, "t"},
  };
  for (const auto& c : cases) {
    Macro m(c.text);
    m->m_title = "before";
    Messages().Clear();
    m->ReparseSubcircuitText();
    EXPECT_EQ(Dependencies(*m.b()), c.needs) << c.what;
    EXPECT_EQ(m->m_title, c.title) << c.what;
    EXPECT_TRUE(Messages().messages.empty()) << c.what;
  }
}

TEST(MacroScan, InnerDefinitionsAndRemovingDependencies) {
  Macro m(kAmp);
  std::vector<CString> subckts, models;
  // Only what is defined inside the outer subcircuit is collected, so amp itself is not in the
  // list.
  m->CollectInnerDefinitions(subckts, models);
  EXPECT_EQ(subckts, (std::vector<CString>{"inner"}));
  EXPECT_EQ(models, (std::vector<CString>{"qin"}));
  m->ReparseSubcircuitText();
  // The count is cut to what is there: from index 1 of three entries, asking for five removes two.
  // A start at the end of the list or below zero removes nothing.
  zantrax::RemoveDependencies(m->m_dependencies, 1, 5);
  EXPECT_EQ(Dependencies(*m.b()), (std::vector<Dep>{{"opa", 1}}));
  zantrax::RemoveDependencies(m->m_dependencies, 1, 1);
  zantrax::RemoveDependencies(m->m_dependencies, -1, 1);
  EXPECT_EQ(m->m_dependencies.size(), 1u);
  zantrax::RemoveDependencies(m->m_dependencies, 0, 1);
  EXPECT_TRUE(m->m_dependencies.empty());
}

// ---- The block.

TEST(MacroBlock, TheBlockListsItsDependenciesAndItsTextAndReadsBack) {
  Macro m(kAmp);
  m->ReparseSubcircuitText();
  // The common part is taken from the behaviour itself, so the test fixes only what a subcircuit
  // adds: its dependencies in list order, then its text.
  const std::string common(m->WriteCommonText());
  std::string expected = "(MacroBehavior " + common;
  for (const char* child : {"opa", "dmod", "qmod"})
    expected += std::string(" (dependency (prop child \"") + child + "\") (prop parent \"amp\"))\n";
  expected += std::string(" (prop text \"") + kAmp + "\")" + ")\n";
  EXPECT_EQ(std::string(m->WriteText()), expected);
  EXPECT_EQ(std::string(m->WriteTextWithModel()), expected);

  BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(m->WriteText()));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(typeid(*read), typeid(CMacroBehavior));
  auto& back = static_cast<CMacroBehavior&>(*read);
  EXPECT_EQ(back.m_text, kAmp);
  EXPECT_EQ(back.m_title, "amp");
  EXPECT_EQ(back.m_deviceType, 35);
  EXPECT_EQ(back.GetModelClass(), 2);
  ASSERT_EQ(back.m_dependencies.size(), 3u);
  EXPECT_EQ(back.m_dependencies[2]->m_child, "qmod");
  EXPECT_EQ(back.m_dependencies[2]->m_parent, "amp");
  EXPECT_EQ(back.m_pinNames, (std::vector<CString>{"in", "out"}));
  // Writing the read behaviour again must give the same block, which shows that nothing was lost
  // or reordered on the way in.
  EXPECT_EQ(std::string(back.WriteText()), expected) << "read without a rescan";
  EXPECT_FALSE(m->Differs(back));
}

TEST(MacroBlock, ATextWithQuotesAndBackslashesReadsBackUnchanged) {
  const std::string text = ".subckt q a b\n* \"quoted\" and a \\ backslash\nr1 a b 1k\n.ends\n";
  Macro m(text);
  // Quotes and backslashes would end or alter the quoted text in the block, so they have to be
  // escaped there, in a copy, and restored on reading.
  const CString block = m->WriteText();
  EXPECT_EQ(m->m_text, text) << "the behaviour's own text is not changed";
  BehaviorHandle read = zantrax::HoldBehavior(zantrax::ReadBehaviorText(block));
  ASSERT_NE(read, nullptr) << block;
  EXPECT_EQ(static_cast<CMacroBehavior&>(*read).m_text, text);
  // A block without its text or pins: its pins from nowhere, no text written.
  CMacroBehavior empty;
  empty.m_deviceType = 35;
  EXPECT_EQ(std::string(empty.WriteText()).find("(prop text"), std::string::npos);
}

TEST(MacroBlock, TheFactoryMakesASubcircuitForItsCode) {
  // The device code alone chooses the class; 35 is the code the other subcircuit tests expect as
  // well.
  BehaviorHandle made = zantrax::HoldBehavior(zantrax::CreateBehavior(35, "x"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(typeid(*made), typeid(CMacroBehavior));
  EXPECT_EQ(made->m_deviceType, 35);
  EXPECT_EQ(made->m_deviceDescriptor, nullptr);
  EXPECT_FALSE(made->m_modelAvailable);
  EXPECT_FALSE(made->m_modelRequired);
  EXPECT_EQ(made->GetModelClass(), 2);
  // A primitive block of the subcircuit's device type is not a subcircuit block.
  EXPECT_EQ(zantrax::ReadBehaviorText("(PrimitiveBehavior (prop DeviceType \"SUBCKTTEXT\"))"),
            nullptr);
}

}  // namespace
}  // namespace zxtest
