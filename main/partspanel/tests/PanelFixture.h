#pragma once
// The world the parts panel's tests run in: a parts database made by the schema code with a
// small category tree, seven parts and three manufacturers; the data module over it and the
// application's tree built from it; a workspace whose active project shows one schematic with
// a scripted schematic control, recording every call; and the panel, shown offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "PartsFile.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/partsdb/Category.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/partsdb/PartsDbContext.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/FakeApp.h"

namespace zxtest {

using namespace zantrax;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

// Made once and never destroyed: QTest's mouse device outlives a static application object.
inline void QtApp() {
  static QApplication* app = [] {
    static int argc = 1;
    static char name[] = "zantrax_partspanel_tests";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// A recorded control call as "Name(arg, arg)".
inline std::string CallText(const platform::automation::RecordedCall& call) {
  std::string text = call.name + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i)
    text += (i ? ", " : "") + (call.args[i].type() == platform::automation::VarType::Text
                                   ? call.args[i].text()
                                   : platform::automation::Describe(call.args[i]));
  return text + ")";
}

// The category IDs of the small tree (PartsFile::SmallTree).
inline constexpr int kRoot = 1, kAnalog = 2, kPassive = 3, kResistor = 4, kCapacitor = 5,
                     kDigital = 6;

class PanelWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    file = std::make_unique<zantrax::testing::PartsFile>("panel.mdb");
    BuildTree(*file);
    AddParts();
    module = std::make_unique<TDataModule1>(nullptr, file->db);
    BuildModuleCategoryTree(tree, "root");
    PartsDbContext::Get().categoryTree = &tree;

    app = std::make_unique<zantrax::testing::FakeApp>();
    app->tabbed = std::make_unique<zantrax::testing::FakeTabbedWindow>();
    app->tabbed->makeControl = [this](CCktDoc*) { return NewControl(); };
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    project = new CCircuitProject;
    project->SetTitle("P");
    workspace->AddProject(project, true);
    doc = new CCktDoc;
    doc->SetTitle("S");
    project->AddSchematic(doc);
    SchematicForm* form = app->tabbed->AddSchematicTab(doc, doc->GetTitle());
    doc->SetForm(form);
    doc->m_formOpen = true;
    app->tabbed->currentForm = form;
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    panel.reset();
    delete workspace;
    app.reset();
    controls.clear();
    PartsDbContext::Get().categoryTree = nullptr;
    module.reset();
    file.reset();
  }
  // The categories before the parts; a test may give the tree more.
  virtual void BuildTree(zantrax::testing::PartsFile& f) { f.SmallTree(); }
  // The parts and manufacturers; a test may give others.
  virtual void AddParts() {
    // Name, category, model, package, manufacturer.
    Part("Alpha", kResistor, 1, "DIP8", 0);
    Part("alpha2", kCapacitor, 2, nullptr, 0);
    Part("Amp", kPassive, -1, "TO92", 12);
    Part("Beta", kAnalog, 3, nullptr, 12);
    Part("Zeta", kDigital, 4, nullptr, 13);
    Part("9V", kAnalog, 5, nullptr, 0);
    Part("_x", 0, 6, nullptr, 0);
    file->Add("Manufacturer", {{"id", 12}, {"Manufacturer", "Amp"}});
    file->Add("Manufacturer", {{"id", 13}, {"Manufacturer", "Amphenol"}});
    file->Add("Manufacturer", {{"id", 14}, {"Manufacturer", "  "}});
  }

  void Part(const std::string& name, int category, int model, const char* package,
            int manufacturer) {
    std::vector<std::pair<const char*, platform::db::Value>> values = {
        {"Device Name", name},
        {"CategoryID", category},
        {"modelID", model},
        {"ManufacturerID", manufacturer},
        {"NameIndex", platform::AsciiLower(name)}};
    if (package) values.emplace_back("Package", std::string(package));
    file->Add("Parts", values);
  }

  ScriptedControl* NewControl() {
    controls.push_back(
        std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures()));
    return controls.back().get();
  }
  ScriptedControl& Control() { return *controls.front(); }
  // The control's calls since the last look, as "Name(args)", and forgotten.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    for (const auto& call : Control().calls()) out.push_back(CallText(call));
    Control().ClearCalls();
    return out;
  }

  // The panel made and shown as the main window makes and shows it.
  TFormSelectParts2& Show() {
    panel = std::make_unique<TFormSelectParts2>();
    panel->resize(190, 700);
    panel->show();
    return *panel;
  }

  static std::vector<std::string> Entries(const QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  // A click on the list's entry of that text, as the user makes it.
  static void ClickEntry(QListWidget* list, const QString& text, bool twice = false) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list->scrollToItem(found.front());
    const QPoint at = list->visualItemRect(found.front()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  static platform::testing::RecordingMessageSink& Messages() {
    return platform::testing::Messages();
  }

  std::unique_ptr<zantrax::testing::PartsFile> file;
  std::unique_ptr<TDataModule1> module;
  CCategoryTree tree;
  std::unique_ptr<zantrax::testing::FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  CCircuitProject* project = nullptr;
  CCktDoc* doc = nullptr;
  std::vector<std::unique_ptr<ScriptedControl>> controls;
  std::unique_ptr<TFormSelectParts2> panel;
};

}  // namespace zxtest
