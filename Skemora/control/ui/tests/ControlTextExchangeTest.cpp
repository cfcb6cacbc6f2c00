// The document, text exchange and query rows as a host calls them: the built library created
// by its ProgID, circuits sent as circuit text, read from files and queried part by part.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "HostedControlSupport.h"
#include "PartsDbFixture.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/DocumentHosting.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using namespace platform::automation;
using platform::testing::Messages;
using testing::DrawnCircuit;
using testing::ProgIdControl;
using testing::QtApp;
using testing::RecordingHost;

std::string Fixture(const char* name) { return platform::testing::DataPath(name); }

std::string FileText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(platform::ReadWholeFile(path, text)) << path;
  return text;
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A chain of resistors from a source to ground, long enough that its text passes the size,
// drawn in a row near the top of the sheet.
std::string LongCircuitText(std::size_t atLeast) {
  for (int count = 1;; ++count) {
    DrawnCircuit c;
    c.DrawSymbols();
    c.row = 48;
    c.step = 64;
    CPart* ground = c.Part("GND1", "GND", "GROUND", {"g"});
    CPart* v = c.Part("V1", "SRC", "VSOURCE", {"+", "-"});
    c.Join(v, 1, ground, 0);
    CPart* previous = v;
    int pin = 0;
    for (int i = 1; i <= count; ++i) {
      CPart* r = c.Part("R" + std::to_string(i), "RES", "RESISTOR", {"1", "2"});
      DrawnCircuit::SetValue(r, 1, std::to_string(i) + "k");
      c.Join(previous, pin, r, 0);
      previous = r;
      pin = 1;
    }
    c.Join(previous, 1, ground, 0);
    const std::string text = c.Text();
    if (text.size() >= atLeast) return text;
  }
}

// Every kind the host asks about, wired: V1 feeds R1 into AM1 and R2 to ground, VM1 across
// R2 the other way round, probes and markers on "out".
struct KindsCircuit {
  KindsCircuit() {
    CPart* ground = c.Part("GND1", "GND", "GROUND", {"g"});
    CPart* v = c.Part("V1", "SRC", "VSOURCE", {"+", "-"});
    DrawnCircuit::SourceOf(v).useAC = 1;
    DrawnCircuit::SourceOf(v).SetParamByName("acmag", "1");
    CPart* i = c.Part("I1", "SRC", "CSOURCE", {"+", "-"});
    CPart* r1 = c.Part("R1", "RES", "RESISTOR", {"1", "2"});
    CPart* am = c.Part("AM1", "RES", "AMMETER", {"1", "2"});
    CPart* r2 = c.Part("R2", "RES", "RESISTOR", {"1", "2"});
    CPart* vm = c.Part("VM1", "RES", "VOLTMETER", {"1", "2"});
    CPart* pv = Probe("PV", "t", "f");
    CPart* pi = Probe("PI", "f", "t");
    CPart* mk = c.Part("MK", "ONE", "MARKER", {"M"});
    mk->SetParamValue("isprobe", "T");
    CPart* mn = c.Part("MN", "ONE", "MARKER", {"M"});
    c.Join(v, 0, r1, 0);
    c.Join(r1, 1, am, 0);
    c.Join(am, 1, r2, 0);
    c.Join(r2, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    c.Join(i, 0, r1, 0);
    c.Join(i, 1, ground, 0);
    c.Join(vm, 0, ground, 0);
    c.Join(vm, 1, r2, 0);
    c.Join(pv, 0, r2, 0);
    c.Join(pi, 0, r2, 0);
    c.Join(mk, 0, r2, 0);
    c.Join(mn, 0, r2, 0);
    DrawnCircuit::Name(v, 0, "in");
    DrawnCircuit::Name(r2, 0, "out");
    text = c.Text();
  }
  CPart* Probe(const std::string& name, const char* volts, const char* amps) {
    CPart* p = c.Part(name, "ONE", "PROBE", {"pin"});
    for (const char* flag : {"IsWattmeter", "ApplyMag", "ApplyDb", "ApplyPhdeg", "ApplyPh"})
      p->SetParamValue(flag, "f");
    p->SetParamValue("IsVoltmeter", volts);
    p->SetParamValue("IsAmmeter", amps);
    return p;
  }
  DrawnCircuit c;
  std::string text;
};

class ControlTextExchangeTest : public testing::HostedLibraryTest {};

// What the control's circuit view shows, as a 400 x 300 control draws it offscreen.
QImage ViewGrab(ProgIdControl& ctrl) {
  auto* view = ctrl.widget()->findChild<QAbstractScrollArea*>("circuitView");
  EXPECT_NE(view, nullptr);
  return view ? view->viewport()->grab().toImage() : QImage();
}

// Dark pixels on the sheet, below and right of the border's zone strips: the parts' bodies.
int DarkSheetPixels(const QImage& image) {
  int dark = 0;
  for (int y = 24; y < image.height(); ++y)
    for (int x = 24; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 64) ++dark;
  return dark;
}

TEST_F(ControlTextExchangeTest, ALongCircuitSentInThreePiecesComesBackByteForByte) {
  const std::string text = LongCircuitText(25000);
  ASSERT_GE(text.size(), 25000u);
  ASSERT_LE(text.size(), 30000u);
  ProgIdControl ctrl;
  EXPECT_EQ(ctrl.I2("IsEmptyCkt"), 1);
  ctrl.SendCircuit(text, 10000);
  EXPECT_EQ(ctrl.Text("GetEdifText"), text);
  EXPECT_EQ(ctrl.I2("IsEmptyCkt"), 0);
  EXPECT_EQ(ctrl.I2("IsModified"), 0);  // the restore leaves the flag alone
  EXPECT_TRUE(Messages().messages.empty());

  // The view shows the restored parts as it shows the same circuit built in one call.
  ProgIdControl direct;
  EXPECT_TRUE(direct.Call("BuildFromText", text).ok());
  ProgIdControl empty;
  const QImage restored = ViewGrab(ctrl);
  EXPECT_EQ(DarkSheetPixels(ViewGrab(empty)), 0);
  EXPECT_GT(DarkSheetPixels(restored), 500);
  EXPECT_EQ(restored, ViewGrab(direct));

  // A text cut in the middle builds nothing: the circuit stays as it was, and the library's
  // message reaches the host's sink once.
  ctrl.SendCircuit(text.substr(0, text.size() / 2), 10000);
  EXPECT_EQ(ctrl.Text("GetEdifText"), text);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."});
}

// The same rows run in this process, where the document can be looked at.
TEST_F(ControlTextExchangeTest, ACutCircuitTextShowsItsMessageOnceAndKeepsTheCircuit) {
  const std::string text = LongCircuitText(1);
  auto ctrl = testing::ShownControl();
  auto call = [&](std::string_view name, std::vector<Variant> args) {
    EXPECT_TRUE(ctrl->InvokeByName(name, args).ok()) << name;
  };
  call("AppendEdifText", {Variant(text), Variant(std::int16_t{1})});
  call("RestoreSchematicFromEdifText", {Variant("")});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string before = ctrl->ownDocument->WriteCircuitText();
  call("SetModified", {Variant(std::int16_t{1})});
  call("AppendEdifText", {Variant(text.substr(0, text.size() / 3)), Variant(std::int16_t{1})});
  call("AppendEdifText", {Variant(text.substr(text.size() / 3, 40)), Variant(std::int16_t{0})});
  call("RestoreSchematicFromEdifText", {Variant("")});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."});
  EXPECT_EQ(ctrl->ownDocument->WriteCircuitText(), before);
  EXPECT_TRUE(ctrl->ownDocument->IsModified());
  Messages().Clear();

  // A whole circuit in the last piece after an emptied buffer; BuildFromText clears the flag.
  call("AppendEdifText", {Variant(""), Variant(std::int16_t{1})});
  call("RestoreSchematicFromEdifText", {Variant(text)});
  EXPECT_EQ(ctrl->ownDocument->WriteCircuitText(), text);
  EXPECT_TRUE(ctrl->ownDocument->IsModified());
  call("BuildFromText", {Variant(text)});
  EXPECT_FALSE(ctrl->ownDocument->IsModified());
  EXPECT_TRUE(Messages().messages.empty());

  // A whole text cut in the middle keeps the flag and the title too.
  ctrl->ownDocument->SetModifiedFlag(true);
  call("BuildFromText", {Variant(text.substr(0, text.size() / 2))});
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."});
  Messages().Clear();
  EXPECT_TRUE(ctrl->ownDocument->IsModified());
  EXPECT_EQ(ctrl->ownDocument->WriteCircuitText(), text);
  const std::string cut = dir_ + "/cut.scm";
  WriteFile(cut, text.substr(0, text.size() / 2));
  // The file's text did not read: said once, naming the file and where the reader stopped, and
  // the call fails so that the host knows.
  EXPECT_FALSE(ctrl->InvokeByName("BuildFromTextFile", std::vector<Variant>{Variant(cut)}).ok());
  ASSERT_EQ(Messages().Texts().size(), 1u);
  const std::string cutSaid = Messages().Last().text;
  EXPECT_EQ(cutSaid.rfind("The file " + cut + " could not be read: not a circuit file (the text "
                          "ends inside a list", 0), 0u) << cutSaid;
  EXPECT_NE(cutSaid.find(" at line "), std::string::npos) << cutSaid;
  Messages().Clear();
  EXPECT_TRUE(ctrl->ownDocument->IsModified());
  EXPECT_EQ(ctrl->ownDocument->GetTitle(), "");
  EXPECT_EQ(ctrl->ownDocument->WriteCircuitText(), text);
  // Nor does another kind of file, with its own message naming it.
  const std::string letter = dir_ + "/letter.scm";
  WriteFile(letter, "Dear reader, (not a circuit)\n");
  EXPECT_FALSE(ctrl->InvokeByName("BuildFromTextFile", std::vector<Variant>{Variant(letter)}).ok());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The file " + letter +
                                     " could not be read: not a circuit file (the list \"(not\" "
                                     "at line 1, column 14 is none the circuit reader knows)."});
  Messages().Clear();
  // One without a list at all says so too.
  WriteFile(letter, "Dear reader,\nthis is a letter and nothing else.\n");
  EXPECT_FALSE(ctrl->InvokeByName("BuildFromTextFile", std::vector<Variant>{Variant(letter)}).ok());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The file " + letter +
                                     " could not be read: not a circuit file (the text holds no "
                                     "list at line 1, column 1)."});
  Messages().Clear();
  EXPECT_EQ(ctrl->ownDocument->WriteCircuitText(), text);
}

// The pieces through the dispatch table as the host sends them: the host is asked about its
// project, the run mode follows the parts and the modified flag stays.
TEST_F(ControlTextExchangeTest, ACircuitSentInPiecesAsksTheHostAndTakesTheRunModeOfItsParts) {
  const std::string text = LongCircuitText(25000);
  auto ctrl = testing::ShownControl();
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl->Advise(host.sink());
  auto send = [&](const std::string& whole) {
    const std::size_t third = whole.size() / 3 + 1;
    for (std::size_t at = 0, n = 0; n < 3; at += third, ++n) {
      const std::vector<Variant> args{Variant(whole.substr(std::min(at, whole.size()), third)),
                                      Variant(static_cast<std::int16_t>(n == 0 ? 1 : 0))};
      EXPECT_TRUE(ctrl->InvokeByName("AppendEdifText", args).ok());
    }
    EXPECT_TRUE(
        ctrl->InvokeByName("RestoreSchematicFromEdifText", std::vector<Variant>{Variant("")}).ok());
  };
  CCktDoc& doc = *ctrl->ownDocument;
  doc.SetModifiedFlag(true);
  doc.m_nCircuitMode = 0;
  send(text);
  EXPECT_EQ(doc.WriteCircuitText(), text);
  EXPECT_EQ(host.events, (std::vector<std::string>{"77", "53", "54"}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_nCircuitMode, 1);

  // A host that has the project is not asked to make one; a circuit without analog parts is a
  // schematic only.
  host.events.clear();
  host.answer = 1;
  send("(cktDoc (prop title \"\"))");
  EXPECT_EQ(host.events, (std::vector<std::string>{"77", "54"}));
  EXPECT_EQ(doc.m_nCircuitMode, 2);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // A first piece marked as a continuation appends to what the buffer held.
  doc.circuitTransferText = "(cktDoc ";
  EXPECT_TRUE(ctrl->InvokeByName("AppendEdifText",
                                 std::vector<Variant>{Variant(")"), Variant(std::int16_t{0})})
                  .ok());
  EXPECT_EQ(doc.circuitTransferText, "(cktDoc )");
}

TEST_F(ControlTextExchangeTest,
       OpenDocumentFileReadsTheCircuitAndAFileThatDoesNotReadChangesNothing) {
  const std::string file = dir_ + "/halfwave.scm";
  std::filesystem::copy_file(Fixture("halfwave.scm"), file);
  ProgIdControl ctrl;
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl.get()->Advise(host.sink());
  EXPECT_EQ(ctrl.Text("GetPathName"), "");
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", file), 1);
  EXPECT_EQ(ctrl.Text("GetPathName"), file);
  EXPECT_EQ(ctrl.I2("IsEmptyCkt"), 0);
  EXPECT_EQ(ctrl.I2("IsModified"), 0);
  const std::string opened = ctrl.Text("GetEdifText");
  EXPECT_EQ(opened, FileText(Fixture("halfwave.scm")));
  // Opening builds the circuit as a project load does: the host is asked and told.
  EXPECT_EQ(host.events, (std::vector<std::string>{"77", "53", "54"}));

  const std::string cut = dir_ + "/cut.scm";
  WriteFile(cut, opened.substr(0, opened.size() / 2));
  const std::string binary = dir_ + "/legacy.ckt";
  WriteFile(binary, std::string("\x0b\x00\x43\x43\x6b\x74\x44\x6f\x63", 9));
  for (const std::string& bad : {dir_ + "/missing.scm", cut, binary, dir_}) {
    EXPECT_EQ(ctrl.I2("OpenDocumentFile", bad), 0) << bad;
    EXPECT_EQ(ctrl.Text("GetPathName"), file) << bad;
    EXPECT_EQ(ctrl.Text("GetEdifText"), opened) << bad;
  }

  // Saved back over its file after a change of title, and opened again by another control.
  ctrl.Call("SetCircuitTitle", std::string("Rectifier"));
  EXPECT_EQ(ctrl.Text("GetTitle"), "Rectifier");
  ctrl.Call("SetModified", std::int16_t{1});
  EXPECT_EQ(ctrl.I2("IsModified"), 1);
  EXPECT_TRUE(ctrl.Call("SaveFile").ok());
  EXPECT_EQ(ctrl.I2("IsModified"), 0);
  const std::string saved = ctrl.Text("GetEdifText");
  EXPECT_NE(saved.find("(property title \"Rectifier\")"), std::string::npos);
  EXPECT_EQ(FileText(file), saved);
  // The title is the host's: the control that opens the file has its own.
  ProgIdControl again;
  again.Call("SetCircuitTitle", std::string("Rectifier"));
  ASSERT_EQ(again.I2("OpenDocumentFile", file), 1);
  EXPECT_EQ(again.Text("GetEdifText"), saved);
  EXPECT_EQ(again.Call("IsCSubcktDocRunTimeClass").value, Variant(std::int32_t{0}));
}

TEST_F(ControlTextExchangeTest, SavingACircuitWithoutAFileSaysSoAndWritesNothing) {
  auto ctrl = testing::ShownControl();
  EXPECT_TRUE(ctrl->InvokeByName("SaveFile", std::vector<Variant>{}).ok());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"The circuit has no file name yet."});
  Messages().Clear();
  ctrl->ownDocument->SetPathName(dir_ + "/no/such/folder/a.scm");
  ctrl->ownDocument->SetModifiedFlag(true);
  EXPECT_FALSE(ctrl->ownDocument->SaveCircuit());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't save the circuit to " + dir_ +
                                                         "/no/such/folder/a.scm."});
  EXPECT_TRUE(ctrl->ownDocument->IsModified());
  Messages().Clear();
}

TEST_F(ControlTextExchangeTest,
       BuildFromTextFileReadsLinesAsTextModeDoesAndNamesAnUntitledCircuit) {
  const std::string text = FileText(Fixture("halfwave.scm"));
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  while (!crlf.empty() && (crlf.back() == '\n' || crlf.back() == '\r')) crlf.pop_back();
  const std::string file = dir_ + "/crlf.scm";
  WriteFile(file, crlf);
  ProgIdControl ctrl;
  ctrl.Call("SetModified", std::int16_t{1});
  EXPECT_TRUE(ctrl.Call("BuildFromTextFile", file).ok());
  EXPECT_EQ(ctrl.Text("GetTitle"), "crlf.scm");
  EXPECT_EQ(ctrl.I2("IsModified"), 0);
  ProgIdControl fromText;
  fromText.Call("SetCircuitTitle", std::string("crlf.scm"));
  fromText.Call("BuildFromText", text);
  const std::string built = fromText.Text("GetEdifText");
  EXPECT_EQ(ctrl.Text("GetEdifText"), built);
  // A file that does not open fails the call and changes nothing.
  EXPECT_FALSE(ctrl.Call("BuildFromTextFile", dir_ + "/missing.scm").ok());
  EXPECT_EQ(ctrl.Text("GetEdifText"), built);
}

// The symbol editor's text back in pieces: every part of the symbol shows the edited one.
TEST_F(ControlTextExchangeTest, AnEditedSymbolSentInPiecesReplacesTheSymbolOfItsName) {
  const std::string text = FileText(Fixture("halfwave.scm"));
  const std::size_t from = text.find("(Symbol (prop title \"RES\")");
  ASSERT_NE(from, std::string::npos);
  const std::string block = text.substr(from, text.find("(Symbol", from + 1) - from);
  std::string edited = block;
  const std::size_t thickness = edited.find("(prop thickness    1)");
  ASSERT_NE(thickness, std::string::npos);
  edited.replace(thickness, 21, "(prop thickness    3)");

  ProgIdControl ctrl;
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", Fixture("halfwave.scm")), 1);
  ctrl.Call("AppendSymbolEdifText", std::string("stale"), std::int16_t{1});
  ctrl.Call("AppendSymbolEdifText", edited.substr(0, 100), std::int16_t{1});
  ctrl.Call("AppendSymbolEdifText", edited.substr(100), std::int16_t{0});
  EXPECT_TRUE(ctrl.Call("SetEdifTextForSymbolGlobal", std::int16_t{1}).ok());
  const std::string expected = ctrl.Text("GetEdifText");
  EXPECT_NE(expected.find(edited), std::string::npos);
  EXPECT_EQ(expected.find(block), std::string::npos);
  EXPECT_EQ(ctrl.I2("IsModified"), 1);

  // A text that holds no symbol changes nothing.
  ctrl.Call("AppendSymbolEdifText", std::string("(part)"), std::int16_t{1});
  ctrl.Call("SetEdifTextForSymbolInstance", std::int16_t{0});
  EXPECT_EQ(ctrl.Text("GetEdifText"), expected);
}

// The symbol editor's text stored into the parts database the host chose: added under its title,
// then overwritten without a question, read back with the sqlite3 tool.
TEST_F(ControlTextExchangeTest, AStoredSymbolTextAddsItsSymbolAndThenOverwritesIt) {
  const std::string path = dir_ + "/parts.mdb";
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, path);
  }
  const std::string text = FileText(Fixture("halfwave.scm"));
  const std::size_t from = text.find("(Symbol (prop title \"RES\")");
  ASSERT_NE(from, std::string::npos);
  const std::string block = text.substr(from, text.find("(Symbol", from + 1) - from);
  auto sql = [&](const std::string& query) { return partsdbtest::SqlRows(path, query); };

  ProgIdControl ctrl;
  ASSERT_EQ(ctrl.Call("SetDatabase", path).value, Variant(true));
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", Fixture("halfwave.scm")), 1);
  const std::string circuit = ctrl.Text("GetEdifText");
  Messages().Clear();
  ctrl.Call("AppendSymbolEdifText", block.substr(0, 100), std::int16_t{1});
  ctrl.Call("AppendSymbolEdifText", block.substr(100), std::int16_t{0});
  EXPECT_TRUE(ctrl.Call("StoreSymbolToDatabase").ok());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(sql("SELECT ID, SymbolID, PinName FROM Sym_Pins ORDER BY ID;"), "1,1,1\n2,1,2\n");

  // Pin 2 renamed 3: the stored symbol is replaced in place, pin 1 keeps its row.
  std::string edited = block;
  edited.replace(edited.find("(prop name \"2\")"), 15, "(prop name \"3\")");
  ctrl.Call("AppendSymbolEdifText", edited, std::int16_t{1});
  EXPECT_TRUE(ctrl.Call("StoreSymbolToDatabase").ok());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(sql("SELECT ID, PinName FROM Sym_Pins WHERE ID = 1 OR PinName = '2';"), "1,1\n");
  EXPECT_EQ(sql("SELECT count(*) FROM Sym_Pins WHERE SymbolID = 1 AND PinName = '3';"), "1\n");
  // The circuit is not changed by the store.
  EXPECT_EQ(ctrl.Text("GetEdifText"), circuit);

  // A text that builds no symbol is said and stores nothing.
  ctrl.Call("AppendSymbolEdifText", std::string("(part)"), std::int16_t{1});
  EXPECT_TRUE(ctrl.Call("StoreSymbolToDatabase").ok());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The symbol text holds no symbol.  Nothing was stored."});
  EXPECT_EQ(sql("SELECT count(*) FROM Symbols;"), "1\n");
  Messages().Clear();
  EXPECT_TRUE(ctrl.Call("CloseDatabase").ok());
}

// Lets the control's window paint.
void PaintAndSettle(ProgIdControl& ctrl) {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    if (QWidget* w = ctrl.widget()) w->repaint();
    QApplication::processEvents();
  }
}

// A symbol asked for by id comes at once and again after the next paint; by name only after it,
// and only when the database has it.
TEST_F(ControlTextExchangeTest, RequestedSymbolsArriveAfterTheNextPaintWhenTheDatabaseHasThem) {
  const std::string path = dir_ + "/parts.mdb";
  {
    platform::db::Database db;
    common::CreatePartsDatabase(db, path);
  }
  const std::string text = FileText(Fixture("halfwave.scm"));
  const std::size_t from = text.find("(Symbol (prop title \"RES\")");
  ASSERT_NE(from, std::string::npos);
  const std::string block = text.substr(from, text.find("(Symbol", from + 1) - from);
  ProgIdControl ctrl;
  ASSERT_EQ(ctrl.Call("SetDatabase", path).value, Variant(true));
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", Fixture("halfwave.scm")), 1);
  ctrl.Call("AppendSymbolEdifText", block, std::int16_t{1});
  ASSERT_TRUE(ctrl.Call("StoreSymbolToDatabase").ok());
  RecordingHost host(RecordingHost::TypeLibraryEvents());
  ctrl.get()->Advise(host.sink());
  PaintAndSettle(ctrl);
  ASSERT_TRUE(host.events.empty());

  EXPECT_EQ(ctrl.Text("GetEdifTextForSymbolFromName", std::string("RES")), "");
  EXPECT_TRUE(host.events.empty());
  PaintAndSettle(ctrl);
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].rfind("99:(Symbol", 0), 0u) << host.events[0];
  EXPECT_NE(host.events[0].find("(prop title \"RES\")"), std::string::npos) << host.events[0];
  const std::string delivered = host.events[0].substr(3);
  // Answered once: a later paint fires nothing.
  PaintAndSettle(ctrl);
  EXPECT_EQ(host.events.size(), 1u);

  EXPECT_EQ(ctrl.Text("GetEdifTextForSymbolFromID", std::int32_t{1}), delivered);
  PaintAndSettle(ctrl);
  EXPECT_EQ(host.events, (std::vector<std::string>{"99:" + delivered, "99:" + delivered}));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // Symbols the database lacks: no text and no event.
  host.events.clear();
  EXPECT_EQ(ctrl.Text("GetEdifTextForSymbolFromName", std::string("NOTHERE")), "");
  PaintAndSettle(ctrl);
  EXPECT_EQ(ctrl.Text("GetEdifTextForSymbolFromID", std::int32_t{7}), "");
  PaintAndSettle(ctrl);
  EXPECT_TRUE(host.events.empty());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_TRUE(ctrl.Call("CloseDatabase").ok());
}

TEST_F(ControlTextExchangeTest, TheModelAndSetUpTextsOfTheCircuitByName) {
  ProgIdControl ctrl;
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", Fixture("halfwave.scm")), 1);
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelZdfText", std::string("DMOD")).rfind("(spiceModel", 0), 0u);
  EXPECT_EQ(ctrl.Text("GetPrimitiveModelTypeZdfText", std::string("D")).rfind("(modelType", 0), 0u);
  EXPECT_NE(ctrl.Text("GetModelZdfText", std::string("d1")), "");
  for (const char* method : {"GetPrimitiveModelZdfText", "GetPrimitiveModelTypeZdfText",
                             "GetModelZdfText", "GetParamSubModelTypeZdfText"})
    EXPECT_EQ(ctrl.Text(method, std::string("nothere")), "") << method;
  EXPECT_EQ(ctrl.Text("GetEdifSimulationText").rfind("(SimSetUp", 0), 0u);
}

TEST_F(ControlTextExchangeTest, EachKindQueryAnswersForEachKindOfPart) {
  KindsCircuit k;
  ProgIdControl ctrl;
  ctrl.SendCircuit(k.text, 10000);
  ASSERT_EQ(ctrl.Text("GetEdifText"), k.text);

  const char* const methods[] = {"IsVSource",     "IsAmmeter",      "IsVoltmeter",
                                 "IsMarkerProbe", "IsVoltageProbe", "IsCurrentProbe",
                                 "IsXPort",       "IsDigitalPort",  "IsDigitalInput"};
  struct Row {
    std::string name;
    std::set<std::string> yes;
    int type;
  };
  const Row rows[] = {
      {"V1", {"IsVSource"}, 2},
      {"I1", {}, 9},
      {"AM1", {"IsAmmeter"}, 8},
      {"am1", {"IsAmmeter"}, 8},
      {"VM1", {"IsVoltmeter"}, 7},
      {"PV", {"IsVoltageProbe"}, 98},
      {"PI", {"IsCurrentProbe"}, 98},
      {"MK", {"IsMarkerProbe"}, 43},
      {"MN", {}, 43},
      {"R1", {}, 4},
      {"nothere", {}, -1},
      {" AM1", {}, -1},
  };
  for (const Row& row : rows) {
    for (const char* method : methods)
      EXPECT_EQ(ctrl.I2(method, row.name), row.yes.count(method) ? 1 : 0)
          << method << "(" << row.name << ")";
    EXPECT_EQ(ctrl.I2("GetPartType", row.name), row.type) << row.name;
  }

  EXPECT_EQ(ctrl.I2("GetPartPinCount", std::string("r1")), 2);
  EXPECT_EQ(ctrl.I2("GetPartPinCount", std::string("nothere")), -1);
  EXPECT_EQ(ctrl.Text("GetPartPinName", std::string("R1"), std::int16_t{1}), "2\t2");
  EXPECT_EQ(ctrl.Text("GetPartPinName", std::string("nothere"), std::int16_t{0}), "");
  for (std::int16_t outside : {std::int16_t{-1}, std::int16_t{2}})
    EXPECT_EQ(ctrl.Call("GetPartPinName", std::string("R1"), outside).status, E_INVALIDARG);

  EXPECT_EQ(ctrl.Text("GetElementString", std::string("  am1 ")), "i(am1)");
  EXPECT_EQ(ctrl.Text("GetElementString", std::string("v1")), "i(v1)");
  EXPECT_EQ(ctrl.Text("GetElementString", std::string("VM1")), "-v(out)");
  EXPECT_EQ(ctrl.Text("GetElementString", std::string("I1")), "v(in)");
  EXPECT_EQ(ctrl.Text("GetElementString", std::string(" R1 ")), "R1");
  EXPECT_EQ(ctrl.Text("GetProbeText", std::string("pv")), "v(out)");
  EXPECT_EQ(ctrl.Text("GetProbeText", std::string("R1")), "");
  EXPECT_EQ(ctrl.Text("GetProbeText", std::string("nothere")), "");

  // The probe counts leave the probes' names for the entry row; a count of none empties it.
  EXPECT_EQ(ctrl.I2("GetVoltageProbeCount"), 1);
  EXPECT_EQ(ctrl.Text("GetNodeListEntry", std::int16_t{0}), "PV");
  EXPECT_EQ(ctrl.I2("GetCurrentProbeCount"), 1);
  EXPECT_EQ(ctrl.Text("GetNodeListEntry", std::int16_t{0}), "PI");
  EXPECT_EQ(ctrl.I2("GetPowerProbeCount"), 0);
  EXPECT_EQ(ctrl.Call("GetNodeListEntry", std::int16_t{0}).status, E_INVALIDARG);

  EXPECT_EQ(ctrl.I2("HasACSource"), 1);
  EXPECT_EQ(ctrl.I2("IsAConlyCkt"), 0);
  EXPECT_EQ(ctrl.Call("GetMaxFrequency").value, Variant(0.0));
  ASSERT_EQ(ctrl.I2("OpenDocumentFile", Fixture("halfwave.scm")), 1);
  EXPECT_EQ(ctrl.I2("HasACSource"), 0);
  EXPECT_EQ(ctrl.Call("GetMaxFrequency").value, Variant(50.0));
  EXPECT_EQ(ctrl.Text("GetMaxFreqACSource"), "V1");
}

// Markers on "out" and "in" carry the initial conditions and node sets through the circuit
// text; a marker whose switch is off gives nothing.
TEST_F(ControlTextExchangeTest, InitialConditionsAndNodeSetsComeFromTheMarkersSwitchedOn) {
  DrawnCircuit c;
  CPart* ground = c.Part("GND1", "GND", "GROUND", {"g"});
  CPart* r = c.Part("R1", "RES", "RESISTOR", {"1", "2"});
  c.Join(r, 1, ground, 0);
  DrawnCircuit::Name(r, 0, "in");
  const auto marker = [&](const char* name, int pinOfR, const char* sw, const char* ic,
                          const char* nodeSet) {
    CPart* m = c.Part(name, "ONE", "MARKER", {"pin"});
    if (sw) m->SetParamValue(sw, "T");
    auto* b = dynamic_cast<CMarkerBehavior*>(m->GetBehavior());
    b->ic = ic;
    b->nodeSet = nodeSet;
    c.Join(m, 0, r, pinOfR);
  };
  marker("MA", 0, "en_ic", "2.5", "9");
  marker("MB", 0, "en_nodeset", "7", "1.5");
  marker("MC", 0, "en_ic", "3", "");
  marker("MD", 0, nullptr, "4", "4");
  const std::string text = c.Text();
  ProgIdControl ctrl;
  EXPECT_EQ(ctrl.Text("Get_IC_cmd"), "");
  ctrl.SendCircuit(text, 10000);
  EXPECT_EQ(ctrl.Text("GetEdifText"), text);
  EXPECT_EQ(ctrl.Text("Get_IC_cmd"), " V(in)= 2.5  V(in)= 3 ");
  EXPECT_EQ(ctrl.Text("Get_Nodeset_cmd"), " V(in)= 1.5 ");

  // "Null" reads as no value, and a marker without a value holds nothing.
  std::string nulled = text;
  nulled.replace(nulled.find("(prop ic \"2.5\")"), 15, "(prop ic Null)");
  ctrl.Call("BuildFromText", nulled);
  EXPECT_EQ(ctrl.Text("Get_IC_cmd"), " V(in)= 3 ");
}

TEST_F(ControlTextExchangeTest, ACircuitWithATwoPortModelIsAnACOnlyCircuit) {
  DrawnCircuit c;
  CPart* ground = c.Part("GND1", "GND", "GROUND", {"g"});
  CPart* n = c.Part("N1", "RES", "TWOPORT", {"1", "2"});
  c.Join(n, 1, ground, 0);
  ProgIdControl ctrl;
  ctrl.SendCircuit(c.Text(), 10000);
  EXPECT_EQ(ctrl.I2("IsAConlyCkt"), 1);
  EXPECT_EQ(ctrl.I2("GetPartType", std::string("n1")), 59);
}

// Digital ports come from the digital device models; a behaviour that is one stands in here.
TEST_F(ControlTextExchangeTest, DigitalPortsAndInputsAreTheDigitalPortModels) {
  struct Port final : CBehavior {
    explicit Port(bool drives) : drives_(drives) {}
    bool IsDigital() const override { return true; }
    bool IsPortModel() const override { return true; }
    bool DrivesPort() const override { return drives_; }
    bool drives_;
  };
  auto ctrl = testing::ShownControl();
  CCktDoc* doc = ctrl->ownDocument;
  for (auto [name, drives] : {std::pair{"IN1", true}, std::pair{"OUT1", false}}) {
    CPart* part = testing::AddPart(*doc, 3, false);
    part->SetRefName(name);
    part->SetBehavior(new Port(drives));
  }
  auto ask = [&](const char* method, const char* name) {
    return ctrl->InvokeByName(method, std::vector<Variant>{Variant(name)}).value;
  };
  using I = std::int16_t;
  EXPECT_EQ(ask("IsDigitalPort", "in1"), Variant(I{1}));
  EXPECT_EQ(ask("IsDigitalInput", "in1"), Variant(I{1}));
  EXPECT_EQ(ask("IsDigitalPort", "OUT1"), Variant(I{1}));
  EXPECT_EQ(ask("IsDigitalInput", "OUT1"), Variant(I{0}));
}

TEST_F(ControlTextExchangeTest, SelectCircuitMakesTheLastCircuitOfTheTitleCurrent) {
  auto first = testing::ShownControl();
  auto second = testing::ShownControl();
  auto third = testing::ShownControl();
  first->ownDocument->SetTitle("A");
  second->ownDocument->SetTitle("B");
  third->ownDocument->SetTitle("B");
  auto select = [&](const char* method, const char* title) {
    EXPECT_TRUE(first->InvokeByName(method, std::vector<Variant>{Variant(title)}).ok());
  };
  select("SelectCircuit", "B");
  EXPECT_EQ(Context().currentDocument, third->ownDocument);
  EXPECT_EQ(Controls().currentControl, third.get());
  select("SetActiveSchematic", "A");
  EXPECT_EQ(Context().currentDocument, first->ownDocument);
  EXPECT_EQ(Controls().currentControl, first.get());
  EXPECT_EQ(Hosting().currentFrame, first->GetFrame());
  // An unknown title keeps the current circuit and makes its control current again.
  Controls().currentControl = second.get();
  select("SelectCircuit", "a");
  EXPECT_EQ(Context().currentDocument, first->ownDocument);
  EXPECT_EQ(Controls().currentControl, first.get());
}

TEST_F(ControlTextExchangeTest, TheModelTransferGathersItsPiecesInTheControl) {
  auto ctrl = testing::ShownControl();
  ctrl->modelTransferText = "old";
  EXPECT_TRUE(ctrl->InvokeByName("BeginTransferZDF", std::vector<Variant>{Variant("")}).ok());
  for (const char* piece : {"(spiceModel ", "(prop title \"q\"))"})
    EXPECT_TRUE(
        ctrl->InvokeByName("ContinueTransferZDF", std::vector<Variant>{Variant(piece)}).ok());
  EXPECT_EQ(ctrl->modelTransferText, "(spiceModel (prop title \"q\"))");
}

}  // namespace
}  // namespace skemora
