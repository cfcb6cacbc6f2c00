// The model library and its model file reader on files the tests write, over a copy of the
// starter parts database: the library's opening and ownership, the reader's messages and
// models, and the dependency rows it writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelLibraryFixture.h"
#include "kettrin/ProcessModelText.h"
#include "platform/Archive.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CDependency.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CValue.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CLibrary;
using skemora::CMacroBehavior;
using skemora::CPrimitiveModel;

// These tests write a model file, open it with Open and then check what came out in four places:
// the library's two model lists, the messages shown, the error text and the dependency rows in the
// database. The fixture's SetUp resets the shared context, turns showNotes on and clears the
// messages, so a test that needs other settings changes them after SetUp and before it opens a
// file.
class ModelFileReaderTest : public testing::ModelLibraryFixture {};

// SimulationModels also lists the behaviors of process models, so the cast picks out the
// subcircuits. A null element fails the cast as well and is passed over. The pointers belong to
// the library and must not be used after it is gone.
std::vector<CMacroBehavior*> Subcircuits(const CLibrary& lib) {
  std::vector<CMacroBehavior*> out;
  for (int k = 0; k < lib.SimulationModels().GetSize(); ++k)
    if (auto* m = dynamic_cast<CMacroBehavior*>(lib.SimulationModels().GetElement(k)))
      out.push_back(m);
  return out;
}

// The comparison is exact. The reader stores titles in lower case even with convertOnImport off,
// so ZX_OPA1 in a file is asked for as zx_opa1. The first match is returned, or null, which
// callers must check before they use the result.
CMacroBehavior* SubcircuitNamed(const CLibrary& lib, const std::string& name) {
  for (CMacroBehavior* m : Subcircuits(lib))
    if (m->title == name) return m;
  return nullptr;
}

// Searches the other list, ProcessModels, by name. Null tells that the model was not loaded, which
// some tests expect.
CPrimitiveModel* ProcessModelNamed(const CLibrary& lib, const std::string& name) {
  for (int k = 0; k < lib.ProcessModels().GetSize(); ++k)
    if (auto* m = dynamic_cast<CPrimitiveModel*>(lib.ProcessModels().GetElement(k)))
      if (m->name == name) return m;
  return nullptr;
}

// Matches a whole message, not a part of one. Messages pile up until they are cleared, so a hit
// may come from an earlier open in the same test.
bool Shown(const std::string& text) {
  for (const std::string& t : Messages().Texts())
    if (t == text) return true;
  return false;
}

// --- The library -------------------------------------------------------------------------

TEST_F(ModelFileReaderTest, AnEmptyFileOpensAndRunsNoReader) {
  // A library comes back with its path set, but without the uploaded message. A file of comments
  // alone does give that message, with no models, so its absence here tells the two apart.
  std::unique_ptr<CLibrary> lib = Open("");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->SimulationModels().GetUsedCount(), 0);
  EXPECT_FALSE(Shown(kLibraryUploaded));
  EXPECT_EQ(lib->GetPathName(), dir + "/models.lib");
}

TEST_F(ModelFileReaderTest, AnotherLibraryKindReadsNothing) {
  KettrinContext::Get().libraryKind = 0x1234;
  // OpenLibrary is called directly because Open would set the text kind again. The subcircuit
  // itself is well formed, so only the kind can be what keeps it from being read.
  std::unique_ptr<CLibrary> lib =
      OpenLibrary(WriteModelFile("k.lib", ".subckt kindtest 1 2\nr1 1 2 1k\n.ends\n").c_str());
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->SimulationModels().GetUsedCount(), 0);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(DependencyRows("kindtest"), "");
}

TEST_F(ModelFileReaderTest, AMissingFileIsToldAndGivesNoLibrary) {
  EXPECT_EQ(OpenLibrary((dir + "/absent.lib").c_str()), nullptr);
  // The whole list is compared, so a second message would fail the test too.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"File could not be opened."});
  // Without a path the library is the empty one.
  std::unique_ptr<CLibrary> empty = OpenLibrary(nullptr);
  ASSERT_NE(empty, nullptr);
  // The count stays at -1 when no data table has been read; reading an S-parameter table sets it,
  // for example to 8.
  EXPECT_EQ(empty->dataColumnCount, -1);
}

// A plain TEST, since nothing here needs the database or the context. The same Serialize both
// writes and reads, depending on the archive it is given.
TEST(ModelLibraryDependency, RoundTripsThroughTheArchive) {
  skemora::CDependency d("amp", "OpAmp", 3);
  platform::Archive out;
  d.Serialize(out);
  platform::Archive in(out.Bytes());
  skemora::CDependency back;
  back.Serialize(in);
  EXPECT_EQ(back.parent, "amp");
  EXPECT_EQ(back.child, "OpAmp");
  EXPECT_EQ(back.kind, 3);
  // Nothing left over means that reading takes exactly the bytes that writing made. A field added
  // to one direction only would show here or in the values above.
  EXPECT_EQ(in.BytesLeft(), 0u);
  // Made by name, as an archive makes it.
  ASSERT_NE(skemora::CDependency::StaticClass().create, nullptr);
}

// Adds one to the caller's counter when it is destroyed. The counter is held by reference and must
// outlive the object. This type and the two after it differ only in their base, one for each kind
// of object the library has to free.
struct TrackedSubcircuit : CMacroBehavior {
  explicit TrackedSubcircuit(int& gone) : gone_(gone) {}
  ~TrackedSubcircuit() override { ++gone_; }
  int& gone_;
};
struct TrackedProcessModel : CPrimitiveModel {
  explicit TrackedProcessModel(int& gone) : gone_(gone) {}
  ~TrackedProcessModel() override { ++gone_; }
  int& gone_;
};
struct TrackedDependency : skemora::CDependency {
  explicit TrackedDependency(int& gone) : gone_(gone) {}
  ~TrackedDependency() override { ++gone_; }
  int& gone_;
};

TEST_F(ModelFileReaderTest, DeletingALibraryFreesEveryModelItLists) {
  // Declared outside the block because the library's destructor, at the block's end, makes the
  // tracked objects write to it.
  int gone = 0;
  {
    std::unique_ptr<CLibrary> lib = Open(".subckt owned 1 2\nr1 1 2 1k\n.ends\n");
    ASSERT_NE(lib, nullptr);
    ASSERT_EQ(lib->SimulationModels().GetUsedCount(), 1);
    // A slot emptied earlier is the next model's.
    skemora::CElementInList* read = lib->SimulationModels().GetElement(0);
    // The pointer is used again after the removal, so taking an element out of the list does not
    // free it; its reference is released separately. Removing first keeps the list from pointing
    // at an object that the release may delete.
    lib->SimulationModels().RemoveElement(read);
    read->Release();
    int index = -1;
    lib->SimulationModels().AddElement(new TrackedSubcircuit(gone), &index);
    EXPECT_EQ(index, 0);
    lib->SimulationModels().AddElement(new TrackedSubcircuit(gone));
    auto* model = new TrackedProcessModel(gone);
    // This model goes in with a reference taken first, while the subcircuits and dependencies go
    // in with none. The library has to free them either way.
    model->Retain();
    lib->ProcessModels().AddElement(model);
    lib->subcircuitDependencies.Add(new TrackedDependency(gone));
    lib->modelDependencies.Add(new TrackedDependency(gone));
  }
  // Two subcircuits, one process model and two dependencies make five. The subcircuit read from
  // the file is not a tracked one and does not count.
  EXPECT_EQ(gone, 5);
}

// --- The reader's messages -----------------------------------------------------------------

struct ReaderCase {
  const char* label;
  const char* text;
  const char* message;  // shown, or in the error text for a note
  // True when the uploaded message must appear too. A note such as the one for .lib goes with a
  // completed load, while an error that stops the reader leaves it out.
  bool uploaded;
  // Counts the used slots of SimulationModels. It is 0 for the subcircuit without .ends, because
  // an unfinished one is not listed.
  int models;
};

TEST_F(ModelFileReaderTest, EachKindOfLineIsToldAsItShouldBe) {
  const ReaderCase cases[] = {
      {"comments only", "* a comment\n; another one\n\n* last\n", kLibraryUploaded, true, 0},
      {"continuation at top", "+ r=1\n",
       "Error parsing file. Illegal character at start of line +,  Continue?", false, 0},
      {"an ampersand at top", "& r=1\n",
       "Error parsing file. Illegal character at start of line &,  Continue?", false, 0},
      {"a device at top", "* first a comment\nR1 1 2 1k\n",
       "Illegal first character R.  The text file should contain subcircuits and/or process "
       "models, which start with .subckt or .model",
       false, 0},
      {"an unknown keyword", ".OPTION x\n",
       "Error in model file: illegal string option.  Acceptable strings are subckt & model.",
       false, 0},
      {"no .ends", ".subckt noend 1 2\nr1 1 2 1k\n", "End of Subcircuit not found", false, 0},
      {"a quoted .lib", ".lib 'other.lib' tt\n",
       "Be sure to also load models from the following .lib file, other.lib ", true, 0},
      {"an unquoted .lib", ".lib tt\n", "Invalid library line. tt", true, 0},
      {"a quoted .include", ".include 'x.inc'\n",
       "Be sure to also load models from the following .include file, x.inc", true, 0},
      {"a top-level .param", ".param a=1\n",
       "Can't handle param statements.  See if the internals of the subcircuit depend on this, "
       "and if so, modify accordingly.",
       true, 0},
      {"keywords in capitals", ".SUBCKT Caps 1 2\nR1 1 2 1k\n.ENDS\n", kLibraryUploaded, true,
       1},
      {"a section of a library", ".lib tt\n.subckt sect 1 2\nr1 1 2 1\n.ends\n.endl tt\n",
       kLibraryUploaded, true, 1},
      {"the end statement", ".subckt ended 1 2\nr1 1 2 1\n.ends\n.end\n", kLibraryUploaded,
       true, 1},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this, the uploaded message of an earlier case would still be found and the cases
    // that expect none would fail.
    Messages().Clear();
    KettrinContext::Get().g_errorText.Empty();
    std::unique_ptr<CLibrary> lib = Open(c.text);
    // A library is returned even when the reader stops on an error, so a caller can't take a
    // non-null result as a sign of success.
    ASSERT_NE(lib, nullptr);
    EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(Messages().Texts());
    EXPECT_EQ(Shown(kLibraryUploaded), c.uploaded);
    EXPECT_EQ(lib->SimulationModels().GetUsedCount(), c.models);
  }
}

TEST_F(ModelFileReaderTest, MessagesOtherThanTheFatalOnesAreNotesInTheErrorText) {
  // With notes off, the two complaints about .lib and .param go to the error text instead of being
  // shown.
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<CLibrary> lib = Open(".lib tt\n.param a=1\n.model qq npn(bf=100)\n");
  ASSERT_NE(lib, nullptr);
  // The streamed front() runs only when the check fails, that is, when there is at least one
  // message, so it is not called on an empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_NE(ErrorText().find("Invalid library line. tt\r\n"), std::string::npos);
  EXPECT_NE(ErrorText().find("Can't handle param statements."), std::string::npos);
  // The notice of a loaded model is not kept in the error text, though the next check shows that
  // the model was loaded.
  EXPECT_EQ(ErrorText().find("Loaded process model"), std::string::npos);
  EXPECT_NE(ProcessModelNamed(*lib, "qq"), nullptr);
}

TEST_F(ModelFileReaderTest, AKeptLibLineIsACommentInTheNextSubcircuitsText) {
  std::unique_ptr<CLibrary> lib = Open(
      "* header\n.lib 'other.lib' tt\n.subckt withlib 1 2\nr1 1 2 1k\n.ends withlib\n");
  ASSERT_NE(lib, nullptr);
  CMacroBehavior* m = SubcircuitNamed(*lib, "withlib");
  ASSERT_NE(m, nullptr);
  // rfind from position 0 can match only at the start, so a result of 0 means that the text begins
  // with the header comment.
  EXPECT_EQ(m->text.rfind("* header", 0), 0u) << m->text;
  // The kept line has gained a leading '*', and the file's bare line feeds have become CR LF.
  EXPECT_NE(m->text.find("\r\n*.lib 'other.lib' tt\r\n"), std::string::npos) << m->text;
}

TEST_F(ModelFileReaderTest, AnOpenSubcircuitWritesTheDependenciesFoundSoFar) {
  // There is no .ends, so the file runs out inside the subcircuit. The call of stage is still
  // written with 1 and the diode's model dx with 0, in order of child name.
  std::unique_ptr<CLibrary> lib = Open(".subckt halfread 1 2\nx1 1 2 stage\nd1 1 2 dx\n");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(DependencyRows("halfread"), "halfread,dx,0\nhalfread,stage,1\n");
}

// --- Dependencies of the subcircuits read ---------------------------------------------------

struct DependencyCase {
  // Names the case in the trace of a failure.
  const char* label;
  // The lines placed between .subckt and .ends; the loop adds both of those.
  const char* body;
  // Expected rows as parent,child,IsSubckt, where 1 marks a called subcircuit and 0 a device's
  // model. They are sorted by child name, not by place in the text, so other comes before stage.
  const char* rows;
};

TEST_F(ModelFileReaderTest, TheSubcircuitsUsesBecomeDependencyRows) {
  // A name defined inside the subcircuit gives no row, even when the definition follows its use:
  // inner and dloc drop out while outer and dout stay. Words after the called name, such as
  // params: or gain=2, are not taken for it, and resistors and capacitors with plain values add
  // nothing.
  const DependencyCase cases[] = {
      {"substrate node skipped", "q1 3 2 0 4 qnpn\n", "p0,qnpn,0\n"},
      {"three nodes", "Q1 3 2 0 qnpn\n", "p1,qnpn,0\n"},
      {"a named substrate", "q1 3 2 0 sub qnpn\n", "p2,sub,0\n"},
      {"one call however spelled", "x1 1 2 Opamp\nX2 2 3 OPAMP\n", "p3,Opamp,1\n"},
      {"a nested subcircuit",
       "x1 1 2 inner\nx2 1 2 outer\n.subckt inner a b\nr1 a b 1\n.ends inner\n",
       "p4,outer,1\n"},
      {"a model defined inside", "d1 1 2 dloc\nd2 2 0 dout\n.model dloc d(is=1e-14)\n",
       "p5,dout,0\n"},
      {"parameters after the call", "xb 1 2 stage params: rout=50\nxc 1 2 other gain=2\n",
       "p6,other,1\np6,stage,1\n"},
      {"devices of every letter",
       "j1 1 2 3 jm\nm1 1 2 3 4 mm\nr1 1 2 10k\nc1 1 2 1n\ns1 1 2 3 4 sm\nw1 1 2 vc wm\n",
       "p7,jm,0\np7,mm,0\np7,sm,0\np7,wm,0\n"},
  };
  // The names p0, p1 and so on come from the position in the table and are written out in the
  // expected rows. A case put in the middle shifts the ones after it, so new cases belong at the
  // end, and p8 and p9 are used below.
  int k = 0;
  for (const DependencyCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The cases share one database, so a name for each keeps their rows apart.
    const std::string name = "p" + std::to_string(k++);
    std::unique_ptr<CLibrary> lib =
        Open(".subckt " + name + " 1 2 3\n" + c.body + ".ends " + name + "\n");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(DependencyRows(name), c.rows);
  }
  // Each name has one [subcircuit names] row, whatever number of subcircuits used it.
  Open(".subckt p8 1 2\nx1 1 2 Opamp\n.ends\n.subckt p9 1 2\nx1 1 2 opamp\n.ends\n");
  // The p3 case above has already stored Opamp. The column compares without regard to case, so a
  // second row under either spelling would raise the count to 2.
  EXPECT_EQ(Sql("SELECT count(*) FROM [subcircuit names] WHERE name = 'opamp';"), "1\n");
}

TEST_F(ModelFileReaderTest, NamesWithQuotesAreLookedUpWhole) {
  // Each quoted name has a twin without the quote. If the quote were lost on the way, both would
  // fall on the same row and the pairs below would not come out. DependencyRows can't be used
  // here, because it sets the parent's name between single quotes, which the one in it's would end
  // early.
  Open(".subckt it's 1 2\nx1 1 2 o'clock\n.ends\n.subckt its 1 2\nx1 1 2 oclock\n.ends\n");
  EXPECT_EQ(Sql("SELECT p.name, c.name FROM [Dependency relationships] d JOIN [subcircuit names] "
                "p ON p.ID = d.parent JOIN [subcircuit names] c ON c.ID = d.child WHERE p.name "
                "LIKE 'it%' ORDER BY p.name;"),
            "it's,o'clock\nits,oclock\n");
}

// --- A vendor's file ---------------------------------------------------------------------

constexpr const char* kVendorFile =
    "* Zeta Devices model library\r\n"
    "; diodes, transistors and switches\r\n"
    ".model ZXD1 D (IS=2.52n RS=0.568 N=1.752 CJO=4p\r\n"
    "+ TT=20n BV=100 IBV=100u mfg=ZetaDevices)\r\n"
    "\r\n"
    ".MODEL ZXQ1 NPN(IS=1E-14 BF=200 VAF=100\r\n"
    "+ CJE=1p)\r\n"
    ".model ZXSW vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
    "* ZX_OPA1: 1 non-inverting input, 2 inverting input, 3 positive supply,\r\n"
    "* 4 negative supply, 5 output\r\n"
    ".SUBCKT ZX_OPA1 1 2 3 4 5 PARAMS: ROUT=75\r\n"
    ".PARAM RINV=2MEG\r\n"
    "RIN 1 2 {RINV}\r\n"
    "EGAIN 10 0 POLY(1) 1 2 0 2E5\r\n"
    "RP 10 11 1K\r\n"
    "CP 11 0 15.9N\r\n"
    "EOUT 12 0 POLY(2) 11 0 3 0 0 1 0\r\n"
    "ROUT 12 5 {ROUT}\r\n"
    "D1 5 3 DCLAMP\r\n"
    "D2 4 5 DCLAMP\r\n"
    ".MODEL DCLAMP D (IS=1E-15\r\n"
    "+ N=1)\r\n"
    ".ENDS ZX_OPA1\r\n"
    "* two in one package\r\n"
    ".SUBCKT ZX_DUAL 1 2 3 4 5 6 7 8\r\n"
    "XA 1 2 8 4 3 ZX_OPA1\r\n"
    "XB 5 6 8 4 7 ZX_OPA1 PARAMS: ROUT=50\r\n"
    "Q1 9 9 4 ZXQ1\r\n"
    ".ENDS ZX_DUAL\r\n"
    ".END\r\n";

TEST_F(ModelFileReaderTest, AVendorsFileImportsAsItComes) {
  // The lower-case texts and rewritten sources checked below depend on conversion, so the test
  // stops here if the context does not have it on.
  ASSERT_TRUE(KettrinContext::Get().convertOnImport);
  std::unique_ptr<CLibrary> lib = Open(kVendorFile, "zeta.lib");
  ASSERT_NE(lib, nullptr);
  EXPECT_TRUE(Shown(kLibraryUploaded)) << ::testing::PrintToString(Messages().Texts());

  for (const char* name : {"zxd1", "zxq1", "zxsw"}) {
    SCOPED_TRACE(name);
    CPrimitiveModel* m = ProcessModelNamed(*lib, name);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->behavior, nullptr);
    EXPECT_EQ(m->behavior->title, name);
    // A process model's behavior is listed in SimulationModels as well, under the same title,
    // which is why that list holds more than subcircuits.
    EXPECT_GE(lib->SimulationModels().IndexOf(m->behavior), 0);
    EXPECT_EQ(m->behavior->modelFilePath, dir + "/zeta.lib");
  }
  CPrimitiveModel* sw = ProcessModelNamed(*lib, "zxsw");
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(platform::IEquals(GetTypeWord(*sw), "sw")) << GetTypeWord(*sw);
  // The file gives von=1 and voff=0, and the threshold is their midpoint: (1 + 0) / 2 = 0.5.
  EXPECT_NE(GetSpiceText(*sw).find("vt = 0.500000"), std::string::npos) << GetSpiceText(*sw);
  // BV stands on the '+' line of the diode, so finding it shows that continuation lines are
  // joined. The lookup needs no null check, since the loop above has already stopped the test if
  // zxd1 is absent.
  EXPECT_NE(GetSpiceText(*ProcessModelNamed(*lib, "zxd1")).find("bv = 100"), std::string::npos);

  CMacroBehavior* opa = SubcircuitNamed(*lib, "zx_opa1");
  ASSERT_NE(opa, nullptr);
  EXPECT_EQ(opa->deviceType, 35);
  EXPECT_EQ(opa->modelname, "zx_opa1");
  // The words after the fifth node, PARAMS: ROUT=75, are not counted as pins.
  ASSERT_EQ(opa->GetModelPinCount(), 5);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(opa->GetModelPin(k)->name, std::to_string(k + 1));
    // Pin numbers start at 1 while the index starts at 0.
    EXPECT_EQ(opa->GetModelPin(k)->num, k + 1);
  }
  // The comments before the subcircuit begin its text; the POLY sources are arbitrary sources
  // after their commented statements.
  const std::string& text = opa->text;
  EXPECT_EQ(text.rfind("* zx_opa1: 1 non-inverting input", 0), 0u) << text;
  EXPECT_NE(text.find("\r\n.subckt zx_opa1 1 2 3 4 5 params: rout=75\r\n"), std::string::npos)
      << text;
  const std::size_t gain = text.find("egain 10 0 poly(1) 1 2 0 2e5");
  ASSERT_NE(gain, std::string::npos) << text;
  // The character after the last line feed before the match is the first of that line. A '*' there
  // means that the original statement is kept only as a comment.
  EXPECT_EQ(text[text.rfind("\n", gain) + 1], '*') << text;
  // The search starts at the commented line, so the new source must follow it. POLY(1) 1 2 0 2E5
  // has a constant of 0 and a linear factor of 2e5 on v(1, 2), which leaves 2e5 * v(1, 2).
  EXPECT_NE(text.find("\r\nbegain 10 0 v = 2e5 * v(1, 2)", gain), std::string::npos) << text;
  const std::size_t out = text.find("eout 12 0 poly(2)");
  ASSERT_NE(out, std::string::npos) << text;
  EXPECT_NE(text.find("\r\nbeout 12 0 ", out), std::string::npos) << text;
  EXPECT_NE(text.find(".model dclamp d"), std::string::npos) << text;

  CMacroBehavior* dual = SubcircuitNamed(*lib, "zx_dual");
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(dual->GetModelPinCount(), 8);
  // The comment after .ENDS ZX_OPA1 goes to the next subcircuit, not to the one just closed.
  EXPECT_EQ(dual->text.rfind("* two in one package", 0), 0u) << dual->text;

  const std::string note = "Parameter 'mfg' for model 'zxd1' is not a valid Spice3F5 parameter.";
  const std::string errors = ErrorText();
  ASSERT_NE(errors.find(note), std::string::npos) << errors;
  // A second search from just past the first hit must fail: the parameter is noted once, not again
  // at a later step.
  EXPECT_EQ(errors.find(note, errors.find(note) + 1), std::string::npos) << errors;

  // Two calls of ZX_OPA1 give one row, and child names keep the file's spelling. ZX_OPA1 sorts
  // before ZXQ1 because the column compares letters as lower case, where '_' comes before 'q'.
  EXPECT_EQ(DependencyRows("zx_dual"), "zx_dual,ZX_OPA1,1\nzx_dual,ZXQ1,0\n");
  // Its only model, DCLAMP, is defined inside it, so there is nothing to record.
  EXPECT_EQ(DependencyRows("zx_opa1"), "");
  // Process models and subcircuits share this list in file order. DCLAMP is missing because it
  // stays part of zx_opa1's text.
  EXPECT_EQ(KettrinContext::Get().importedModelNames,
            (std::vector<std::string>{"zxd1", "zxq1", "zxsw", "zx_opa1", "zx_dual"}));
}

TEST_F(ModelFileReaderTest, WithoutConversionTheTextsStayAsRead) {
  // Set after SetUp, whose Reset would undo it, and before Open, which reads it.
  KettrinContext::Get().convertOnImport = false;
  std::unique_ptr<CLibrary> lib = Open(kVendorFile, "zeta.lib");
  ASSERT_NE(lib, nullptr);
  CMacroBehavior* opa = SubcircuitNamed(*lib, "zx_opa1");
  ASSERT_NE(opa, nullptr);
  EXPECT_NE(opa->text.find("EGAIN 10 0 POLY(1) 1 2 0 2E5\r\n"), std::string::npos);
  EXPECT_EQ(opa->text.find("bgain"), std::string::npos);
  // The switch model is not the engine's: the parse refuses its type.
  EXPECT_EQ(ProcessModelNamed(*lib, "zxsw"), nullptr);
  // A refused model does not end the read; the others in the file still load.
  EXPECT_NE(ProcessModelNamed(*lib, "zxq1"), nullptr);
}

}  // namespace
}  // namespace kettrin
