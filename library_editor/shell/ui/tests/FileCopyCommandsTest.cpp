// The file copies and whole-table checks of the started library editor, each clicked in its
// Tools menu over a copy of the build's starter database, with the data folder the test's own:
// the files written read back through the application's restores, the data file byte for byte,
// the rows read back with the sqlite3 tool.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "../../tests/KettrinAppFixture.h"
#include "common/PartSets.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartFile.h"
#include "kettrin/SymbolRecord.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "platform/Archive.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin_test {
namespace {

using kettrin::CMainFrame;
using kettrin::KettrinContext;
using platform::testing::Messages;

constexpr int kStoreNames = 32815, kSymbols = 32816, kProcessModels = 32818, kModels = 32819,
              kParts = 32820, kEverything = 32828, kPartPins = 32832, kPrimitives = 32833,
              kSwitches = 32835, kProcessOwners = 32866;

TEST(MakeFileNameSafe, KeepsEveryNameInsideItsFolder) {
  const std::map<std::string, std::string> cases = {
      {"a.b/c", "a_b_c"},
      {"a\\b", "a_b"},
      {"x:y", "x_y"},
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxy"},
      {"exactly_twenty_five_chars", "exactly_twenty_five_chars"},
      {"", ""},
  };
  for (const auto& [name, safe] : cases) {
    std::string text = name;
    kettrin::MakeFileNameSafe(text);
    EXPECT_EQ(text, safe) << name;
  }
}

class FileCopyCommandsTest : public KettrinAppTest {
 protected:
  CMainFrame& Frame() {
    if (!app) {
      Start();
      EXPECT_NE(app->GetDatabase(), nullptr);
    }
    CMainFrame* frame = app->Frame();
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  // Opens Tools from the menu bar and clicks the command's item, as a user does.
  void Click(int id) {
    CMainFrame& frame = Frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QMenu* menu = frame.menuBar()->findChild<QMenu*>("Tools");
    ASSERT_NE(menu, nullptr);
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* action = frame.Action(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    const QRect place = menu->actionGeometry(action);
    ASSERT_TRUE(menu->rect().contains(place)) << id;
    QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
  }
  std::string Sql(const std::string& command) {
    std::string out = Sqlite(database, command);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  fs::path Data() const { return fs::path(app->dataPath); }
  std::string ErrorLog() const { return KettrinContext::Get().errorLog.GetText(); }
  // The files under a kind's folder, relative to the data folder.
  std::set<std::string> FilesUnder(const std::string& folder) const {
    std::set<std::string> files;
    if (!fs::exists(Data() / folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(Data() / folder))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), Data()).string());
    return files;
  }
  std::size_t NamedRows(const std::string& table, const std::string& column) {
    return std::stoul(Sql("SELECT count(*) FROM " + table + " WHERE " + column + " <> '';"));
  }
  std::unique_ptr<skemora::CPartTemplate> FromDatabase(const std::string& name) {
    common::CParts set(app->GetDatabase());
    std::unique_ptr<skemora::CPartTemplate> part(app->RestorePartByName(set, name, true));
    set.CloseIfOpen();
    return part;
  }
};

std::vector<std::string> PinNames(const skemora::CPartTemplate& part) {
  std::vector<std::string> names;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (const skemora::CPartPin* pin = part.partPins.GetAt(i))
      names.push_back(pin->m_symbolPinName + "/" + pin->m_modelPinName + "/" + pin->m_group);
  return names;
}

// The fields a part file keeps of a part, with its pins.
void ExpectSamePart(const skemora::CPartTemplate& file, const skemora::CPartTemplate& stored) {
  EXPECT_EQ(file.deviceName, stored.deviceName);
  EXPECT_EQ(file.description, stored.description);
  EXPECT_EQ(file.modelName, stored.modelName);
  EXPECT_EQ(file.symbolName, stored.symbolName);
  EXPECT_EQ(file.packageName, stored.packageName);
  EXPECT_EQ(file.value, stored.value);
  EXPECT_EQ(file.refRoot, stored.refRoot);
  EXPECT_EQ(file.partsPerPackage, stored.partsPerPackage);
  EXPECT_EQ(PinNames(file), PinNames(stored));
}

std::string SymbolBytes(glyfedx::CSymbolTemplate& symbol) {
  platform::Archive ar;
  kettrin::SerializeSymbol(symbol, ar);
  return ar.Bytes();
}

// What a model file keeps of a model besides its database ids and the names the store adds
// (its category name, its process model's path).
std::string ModelSummary(const skemora::CBehavior& model) {
  std::string text = model.title + "|" + std::to_string(model.behaviorKind) + "|" +
                     std::to_string(model.deviceType) + "|" + model.description + "|" +
                     model.keywords + "|" + std::to_string(model.categoryID) + "|" +
                     std::to_string(model.manufacturerID) + "|" + model.subcircuitText + "|" +
                     (model.GetProcessModel() ? model.GetProcessModel()->name : "-") + "|pins";
  for (int i = 0; i < model.pins.GetSize(); ++i)
    if (const skemora::CBehPin* pin = model.GetModelPin(i))
      text += " " + pin->name + "/" + pin->symbolPin + "/" + std::to_string(pin->active);
  text += "|values";
  for (const skemora::CValue* value : model.values)
    if (value) text += " " + std::to_string(value->GetParamIndex()) + "=" + value->GetText() +
                       (value->IsGiven() ? "!" : "");
  return text;
}

TEST_F(FileCopyCommandsTest, TheNamesGoToTheChosenDataFileAsTwoStringArrays) {
  Frame();
  ASSERT_EQ(Sql("DELETE FROM Manufacturer; INSERT INTO Manufacturer (Manufacturer) VALUES "
                "('Acme'), ('Bolt'), ('Core'); DELETE FROM categories; "
                "INSERT INTO categories (name) VALUES ('Diodes'), ('Op-amps');"),
            "");
  std::vector<skemora::DatabaseFileRequest> asked;
  std::optional<std::string> answer;
  app->textFileChooser = [&](const skemora::DatabaseFileRequest& request) {
    asked.push_back(request);
    return answer;
  };
  const std::string former = app->manufacturerFile;

  // Cancel writes nothing and keeps the setting.
  Click(kStoreNames);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "dat");
  EXPECT_EQ(asked[0].initialName, former);
  EXPECT_EQ(asked[0].filter, "Spice Data (*.dat);;All Files (*)");
  EXPECT_TRUE(asked[0].overwritePrompt);
  EXPECT_EQ(app->manufacturerFile, former);

  const fs::path out = root / "names.dat";
  answer = out.string();
  Click(kStoreNames);
  const std::string expected = std::string("\x03\x00", 2) + "\x04" "Acme" "\x04" "Bolt" "\x04" "Core" +
                               std::string("\x02\x00", 2) + "\x06" "Diodes" "\x07" "Op-amps";
  EXPECT_EQ(ReadWhole(out), expected);
  EXPECT_EQ(app->manufacturerFile, out.string());
  EXPECT_EQ(Profile().GetString(kFiles, "Man_File", ""), out.string());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(asked.back().initialName, former);
}

TEST_F(FileCopyCommandsTest, ADataFileThatCannotBeWrittenIsToldAndKeptWhole) {
  Frame();
  const fs::path out = root / "names.dat";
  std::ofstream(out) << "former";
  if (!ProtectFile(out)) GTEST_SKIP() << "the file system cannot protect a file";
  app->textFileChooser = [&](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>(out.string());
  };
  Messages().Clear();
  Click(kStoreNames);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0].rfind("Could not write the file " + out.string() + ": ", 0), 0u);
  EXPECT_EQ(ReadWhole(out), "former");
}

TEST_F(FileCopyCommandsTest, EveryPartGoesToAFileOfItsNameAndReadsBackAsStored) {
  Frame();
  ASSERT_EQ(Sql("INSERT INTO Parts ([Device Name], SymbolID, modelID) VALUES ('', 1, 1);"), "");
  Messages().Clear();
  Click(kParts);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::set<std::string> files = FilesUnder("parts");
  EXPECT_TRUE(files.count("parts/A/1N4148"));
  EXPECT_TRUE(files.count("parts/R/Resistor_generic"));
  // One file per named row (the empty name skipped), "/" in a name an underscore.
  EXPECT_EQ(files.size(), NamedRows("Parts", "[Device Name]"));
  EXPECT_TRUE(files.count("parts/A/07_6 Hex Buffer OC"));
  EXPECT_TRUE(FilesUnder("models").empty());

  for (const char* name : {"1N4148", "Resistor_generic"}) {
    SCOPED_TRACE(name);
    std::string path;
    std::unique_ptr<skemora::CPartTemplate> back(app->RestorePartFromFile(path, name));
    ASSERT_NE(back, nullptr);
    std::unique_ptr<skemora::CPartTemplate> stored = FromDatabase(name);
    ASSERT_NE(stored, nullptr);
    ExpectSamePart(*back, *stored);
    EXPECT_FALSE(back->partPins.GetSize() == 0);
    EXPECT_EQ(path, (Data() / "parts" / (name[0] == '1' ? "A" : "R") / name).string());
    EXPECT_EQ(back->partFilePath, path);
  }
  std::string path;
  std::unique_ptr<skemora::CPartTemplate> diode(app->RestorePartFromFile(path, "1N4148"));
  EXPECT_EQ(diode->binaryText2, (Data() / "models/A/1N4148").string());
  EXPECT_EQ(diode->binaryText1, (Data() / "symbols/D/DIODE").string());
}

TEST_F(FileCopyCommandsTest, TwoPartsOfOneFileNameMeetTheQuestionForTheSecond) {
  Frame();
  const std::string first = "Resistor_generic_long_name_1";
  const std::string second = "Resistor_generic_long_name_2";
  for (const std::string& name : {first, second})
    ASSERT_EQ(Sql("INSERT INTO Parts ([Device Name], Description, SymbolID, modelID) VALUES ('" +
                  name + "', '" + name + "', 1, 1);"),
              "");
  const fs::path file = Data() / "parts/R/Resistor_generic_long_nam";
  Messages().Clear();
  Messages().Script({platform::Answer::No});
  Click(kParts);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kPartFileInUse});
  std::string path = file.string();
  std::unique_ptr<skemora::CPartTemplate> kept(app->RestorePartFromFile(path, "none such"));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->deviceName, first);
  path = file.string() + "_";
  std::unique_ptr<skemora::CPartTemplate> moved(app->RestorePartFromFile(path, "none such"));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->deviceName, second);

  // Run again, the files of the first run are replaced without a question but the one the
  // second part meets again; this time Yes gives it the file.
  const std::string before = ReadWhole(Data() / "parts/A/1N4148");
  ASSERT_EQ(Sql("UPDATE Parts SET Description = 'changed' WHERE [Device Name] = '1N4148';"), "");
  Messages().Clear();
  Messages().Script({platform::Answer::Yes});
  Click(kParts);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kPartFileInUse});
  EXPECT_NE(ReadWhole(Data() / "parts/A/1N4148"), before);
  path = file.string();
  kept.reset(app->RestorePartFromFile(path, "none such"));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->deviceName, second);
}

TEST_F(FileCopyCommandsTest, ProcessModelsAndSymbolsOfOneFileNameMeetTheirQuestions) {
  Frame();
  const std::string stem = "abcdefghijklmnopqrstuvwxy";  // 25 characters
  ASSERT_EQ(Sql("INSERT INTO SpiceModel (CategoryID, deviceClassID, modelClassID, modelName, "
                "Description, ManufacturerID) SELECT CategoryID, deviceClassID, modelClassID, '" +
                stem + "1', 'first', ManufacturerID FROM SpiceModel WHERE modelName = 'd1n4148';"
                "INSERT INTO SpiceModel (CategoryID, deviceClassID, modelClassID, modelName, "
                "Description, ManufacturerID) SELECT CategoryID, deviceClassID, modelClassID, '" +
                stem + "2', 'second', ManufacturerID FROM SpiceModel WHERE modelName = 'd1n4148';"
                "INSERT INTO Symbols ([symbol name], description) VALUES ('" + stem + "1', 'first'), ('" +
                stem + "2', 'second');"),
            "");
  const struct {
    int command;
    const char* folder;
    const char* question;
  } cases[] = {
      {kProcessModels, "processes/A/",
       "Model file name already in use.  Replace old model (Y), or choose a new file name (N)?"},
      {kSymbols, "symbols/A/", kettrin::kSymbolFileInUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    Messages().Clear();
    Messages().Script({platform::Answer::No});
    Click(c.command);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.question});
    EXPECT_TRUE(FilesUnder(c.folder).count(c.folder + stem));
    EXPECT_TRUE(FilesUnder(c.folder).count(c.folder + stem + "_"));
  }
  std::string path = (Data() / "symbols/A" / (stem + "_")).string();
  std::unique_ptr<glyfedx::CSymbolTemplate> second(app->RestoreSymbolFromFile(path, ""));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_strName, stem + "2");

  // A Yes replaces the file: the second process model is then the one the file holds.
  Messages().Clear();
  Messages().Script({platform::Answer::Yes, platform::Answer::Yes});
  Click(kProcessModels);
  kettrin::CPrimitiveModel model;
  ASSERT_EQ(kettrin::RestoreFromFile(model, (Data() / "processes/A" / stem).string()), 1);
  EXPECT_EQ(model.name, stem + "2");
}

TEST_F(FileCopyCommandsTest, ModelsProcessModelsAndSymbolsGoToTheirFolders) {
  Frame();
  Messages().Clear();
  Click(kModels);
  EXPECT_TRUE(FilesUnder("models").count("models/A/1N4148"));
  EXPECT_EQ(FilesUnder("models").size(), NamedRows("SimModels", "Name"));
  EXPECT_TRUE(FilesUnder("processes").empty());
  Click(kProcessModels);
  EXPECT_TRUE(FilesUnder("processes").count("processes/D/d1n4148"));
  EXPECT_EQ(FilesUnder("processes").size(), NamedRows("SpiceModel", "modelName"));
  Click(kSymbols);
  EXPECT_TRUE(FilesUnder("symbols").count("symbols/D/DIODE"));
  EXPECT_EQ(FilesUnder("symbols").size(), NamedRows("Symbols", "[symbol name]"));
  EXPECT_TRUE(FilesUnder("parts").empty());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  std::string path;
  std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelFromFile(path, "1N4148"));
  auto* diode = dynamic_cast<skemora::CPrimitiveBehavior*>(model.get());
  ASSERT_NE(diode, nullptr);
  EXPECT_EQ(path, (Data() / "models/A/1N4148").string());
  EXPECT_EQ(diode->title, "1N4148");
  ASSERT_NE(diode->GetProcessModel(), nullptr);
  EXPECT_EQ(diode->GetProcessModel()->name, "d1n4148");
  EXPECT_EQ(diode->GetProcessModel()->fileName, (Data() / "processes/D/d1n4148").string());

  path.clear();
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol(app->RestoreSymbolFromFile(path, "DIODE"));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(path, (Data() / "symbols/D/DIODE").string());
  glyfedx::CSymbolTemplate stored;
  ASSERT_TRUE(kettrin::RestoreDBByName(stored, "DIODE"));
  EXPECT_EQ(SymbolBytes(*symbol), SymbolBytes(stored));
}

TEST_F(FileCopyCommandsTest, WithoutFilesTheRestoresTakeTheDatabaseAndElseTellOfThePath) {
  Frame();
  Messages().Clear();
  std::string path;
  std::unique_ptr<skemora::CPartTemplate> part(app->RestorePartFromFile(path, "Resistor_generic"));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->deviceName, "Resistor_generic");
  EXPECT_NE(part->GetBehavior(), nullptr);
  std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelFromFile(path, "1N4148"));
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->title, "1N4148");
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol(app->RestoreSymbolFromFile(path, "DIODE"));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->m_strName, "DIODE");
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(path, "");

  const std::string parts = (Data() / "parts/N/NOSUCH").string();
  const std::string models = (Data() / "models/N/NOSUCH").string();
  const std::string symbols = (Data() / "symbols/N/NOSUCH").string();
  EXPECT_EQ(app->RestorePartFromFile(path, "NOSUCH"), nullptr);
  EXPECT_EQ(app->RestoreSimModelFromFile(path, "NOSUCH"), nullptr);
  EXPECT_EQ(app->RestoreSymbolFromFile(path, "NOSUCH"), nullptr);
  const std::vector<std::string> told = {"Path " + parts + " for part NOSUCH is invalid",
                                         "Path " + models + " for model NOSUCH is invalid",
                                         "path " + symbols + " for symbol NOSUCH is invalid"};
  EXPECT_EQ(Messages().Texts(), told);
  for (const std::string& text : told) EXPECT_NE(ErrorLog().find(text + "\r\n"), std::string::npos);
  EXPECT_EQ(path, "");
}

TEST_F(FileCopyCommandsTest, AModelFileOfAnotherKindOrABrokenOneGivesNone) {
  Frame();
  const fs::path file = Data() / "models/B/BROKEN";
  fs::create_directories(file.parent_path());
  std::string path;
  // Version 144, kind 4 (a digital model).
  std::ofstream(file, std::ios::binary) << std::string("\x90\x00\x04\x00", 4);
  EXPECT_EQ(app->RestoreSimModelFromFile(path, "BROKEN"), nullptr);
  // Kind 0, then nothing.
  std::ofstream(file, std::ios::binary) << std::string("\x90\x00\x00\x00", 4);
  Messages().Clear();
  EXPECT_EQ(app->RestoreSimModelFromFile(path, "BROKEN"), nullptr);
  EXPECT_NE(ErrorLog().find(file.string() + ": "), std::string::npos);
  // A part file cut short.
  const fs::path partFile = Data() / "parts/B/BROKEN";
  fs::create_directories(partFile.parent_path());
  std::ofstream(partFile, std::ios::binary) << std::string("\x90\x00", 2);
  EXPECT_EQ(app->RestorePartFromFile(path, "BROKEN"), nullptr);
  EXPECT_NE(ErrorLog().find(partFile.string() + ": "), std::string::npos);
}

TEST_F(FileCopyCommandsTest, PartPinsAreCheckedThroughTheirValidation) {
  Frame();
  KettrinContext::Get().errorLog.Empty();
  Messages().Clear();
  Click(kPartPins);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string starter = ErrorLog();
  EXPECT_EQ(starter.find("does not match any symbol pin"), std::string::npos) << starter;
  EXPECT_EQ(starter.find(kettrin::kPartWithoutSymbolNote), std::string::npos) << starter;

  // R9: the generic resistor whose symbol row is gone.
  ASSERT_EQ(Sql("INSERT INTO Symbols ([symbol name]) VALUES ('GONE');"
                "INSERT INTO Parts ([Device Name], SymbolID, modelID) "
                "SELECT 'R9', (SELECT id FROM Symbols WHERE [symbol name] = 'GONE'), modelID "
                "FROM Parts WHERE [Device Name] = 'Resistor_generic';"
                "DELETE FROM Symbols WHERE [symbol name] = 'GONE';"),
            "");
  KettrinContext::Get().errorLog.Empty();
  Messages().Clear();
  Click(kPartPins);
  EXPECT_EQ(ErrorLog(), std::string(kettrin::kPartWithoutSymbolNote) + "\r\nDevice: R9 failed its check.\r\n");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kPartWithoutSymbolNote});
}

TEST_F(FileCopyCommandsTest, AStoredValueOfAnUnknownParameterIsTold) {
  Frame();
  ASSERT_EQ(Sql("INSERT INTO SimModels (id, Name, [Internal Type]) VALUES (910, 'D1', 6);"
                "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) "
                "VALUES (910, 6, 910, -1);"
                "INSERT INTO ParamValues2 (bGiven, ownerID, modelClass, paramID, arrayIndex, "
                "stringVal, valueType) VALUES (1, 910, 0, 999, 0, '1', 4);"
                "INSERT INTO ParamValues2 (modelClass, ownerID, paramID, arrayIndex, stringVal) "
                "SELECT 1, id, 998, 0, '5' FROM SpiceModel WHERE modelName = 'd1n4148';"),
            "");
  const std::string text = "model: D1.Invalid old parameter id 999.  Use device editor to fix.\r\n"
                           "process: d1n4148.Invalid old parameter id 998.  Use device editor to fix.";
  for (bool boxes : {true, false}) {
    SCOPED_TRACE(boxes ? "boxes on" : "boxes off");
    KettrinContext::Get().messageBoxes = boxes;
    KettrinContext::Get().errorLog.Empty();
    Messages().Clear();
    Click(kPrimitives);
    EXPECT_EQ(ErrorLog(), text + "\r\n");
    const std::vector<std::string> shown = {text.substr(0, text.find('\r')), text.substr(text.find('\n') + 1)};
    EXPECT_EQ(Messages().Texts(), boxes ? shown : std::vector<std::string>{});
  }
}

TEST_F(FileCopyCommandsTest, SwitchModelsAreConvertedAgainAndOtherTextsKeptByteForByte) {
  Frame();
  const char* converted =
      "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n.model s1 SW  ron=1 roff=1meg VT=1 VH=0\r\n";
  const char* plain = ".SUBCKT Buf 1 2\r\nR1 1 2 1K\r\n.ENDS\r\n";
  ASSERT_EQ(Sql(std::string("INSERT INTO SubCktText (modelName, modelText) VALUES ('amp', '") +
                converted + "'), ('buf', '" + plain + "');"),
            "");
  const std::string before = Sql("SELECT hex(modelText) FROM SubCktText WHERE modelName = 'buf';");
  KettrinContext::Get().messageBoxes = false;
  Click(kSwitches);
  EXPECT_EQ(Sql("SELECT modelText FROM SubCktText WHERE modelName = 'amp';"),
            "* .model s1 vswitch(ron=1 roff=1meg von=1 voff=0)\r\n"
            ".model s1 SW  ron=1 roff=1meg VT=0.500000 VH=0.500000");
  EXPECT_EQ(Sql("SELECT hex(modelText) FROM SubCktText WHERE modelName = 'buf';"), before);
  EXPECT_NE(ErrorLog().find("switch model amp."), std::string::npos);
}

TEST_F(FileCopyCommandsTest, ProcessModelsTakeTheCategoryAndManufacturerOfTheirModel) {
  Frame();
  ASSERT_EQ(Sql("UPDATE SpiceModel SET CategoryID = 1, ManufacturerID = 1 WHERE modelName = 'd1n4148';"
                "UPDATE SimModels SET CategoryID = 3, ManufacturerID = 2 WHERE Name = '1N4148';"),
            "");
  const std::string others = Sql("SELECT group_concat(id || ':' || CategoryID || ':' || ManufacturerID) "
                                 "FROM SpiceModel WHERE id NOT IN (SELECT SpiceModelID FROM PrimSimModels);");
  Messages().Clear();
  Click(kProcessOwners);
  EXPECT_EQ(Sql("SELECT CategoryID || ',' || ManufacturerID FROM SpiceModel WHERE modelName = 'd1n4148';"),
            "3,2");
  EXPECT_EQ(Sql("SELECT group_concat(id || ':' || CategoryID || ':' || ManufacturerID) "
                "FROM SpiceModel WHERE id NOT IN (SELECT SpiceModelID FROM PrimSimModels);"),
            others);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(FileCopyCommandsTest, WithoutADatabaseEveryCommandAsksForOneAndWritesNothing) {
  CMainFrame& frame = Frame();
  app->SetDatabase(nullptr);
  int asked = 0;
  app->textFileChooser = [&](const skemora::DatabaseFileRequest&) {
    ++asked;
    return std::optional<std::string>((root / "names.dat").string());
  };
  for (int id : {kStoreNames, kSymbols, kProcessModels, kModels, kParts, kEverything, kPartPins,
                 kPrimitives, kSwitches, kProcessOwners}) {
    Messages().Clear();
    frame.Action(id)->trigger();
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"}) << id;
  }
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(fs::exists(root / "names.dat"));
  EXPECT_FALSE(fs::exists(Data()));
}

// The main path: everything converted to files, and every object read back from its file equal
// to its database restore.
TEST_F(FileCopyCommandsTest, EverythingConvertedReadsBackAsTheDatabaseHoldsIt) {
  Frame();
  Messages().Clear();
  KettrinContext::Get().errorLog.Empty();
  Click(kEverything);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(FilesUnder("parts").size(), NamedRows("Parts", "[Device Name]"));
  EXPECT_EQ(FilesUnder("models").size(), NamedRows("SimModels", "Name"));
  EXPECT_EQ(FilesUnder("processes").size(), NamedRows("SpiceModel", "modelName"));
  EXPECT_EQ(FilesUnder("symbols").size(), NamedRows("Symbols", "[symbol name]"));

  std::istringstream parts(Sql("SELECT [Device Name] FROM Parts;"));
  for (std::string name; std::getline(parts, name);) {
    SCOPED_TRACE(name);
    std::string path;
    std::unique_ptr<skemora::CPartTemplate> back(app->RestorePartFromFile(path, name));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(path.empty());
    std::unique_ptr<skemora::CPartTemplate> stored = FromDatabase(name);
    ASSERT_NE(stored, nullptr);
    ExpectSamePart(*back, *stored);
  }
  std::istringstream symbols(Sql("SELECT [symbol name] FROM Symbols;"));
  for (std::string name; std::getline(symbols, name);) {
    SCOPED_TRACE(name);
    std::string path;
    std::unique_ptr<glyfedx::CSymbolTemplate> back(app->RestoreSymbolFromFile(path, name));
    ASSERT_NE(back, nullptr);
    glyfedx::CSymbolTemplate stored;
    ASSERT_TRUE(kettrin::RestoreDBByName(stored, name));
    EXPECT_EQ(SymbolBytes(*back), SymbolBytes(stored));
  }
  std::istringstream models(Sql("SELECT Name FROM SimModels;"));
  for (std::string name; std::getline(models, name);) {
    SCOPED_TRACE(name);
    std::unique_ptr<skemora::CBehavior> stored(app->RestoreSimModelByName(name, true));
    ASSERT_NE(stored, nullptr);
    std::string path;
    std::unique_ptr<skemora::CBehavior> back(app->RestoreSimModelFromFile(path, name));
    const int kind = stored->behaviorKind;
    if (kind != 0 && kind != 2 && kind != 3) {
      // Only the primitive and subcircuit kinds are read from their files.
      EXPECT_EQ(back, nullptr);
      continue;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ModelSummary(*back), ModelSummary(*stored));
  }
}

}  // namespace
}  // namespace kettrin_test
