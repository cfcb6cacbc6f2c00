#pragma once
// The world of the choosers' and the palette's tests: the panel's world (PanelFixture.h) with a
// category tree of two top levels and the devices, manufacturers and models the choosers' filters
// are tried on; a scripted symbol editor registered under a ProgID of its own; and a dialog shown
// modally, driven while it waits.
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "ScriptedSymbolEditor.h"
#include "zantrax/projects/AppServices.h"

namespace zxtest {

// The categories of the choosers' tree.
inline constexpr int kTransistors = 7;

class ChooserWorld : public PanelWorld {
 protected:
  void SetUp() override {
    symbolEditors = std::make_unique<platform::automation::ScriptedControlFactory>(
        kSymbolClass, SymbolEditorSignatures(), kSymbolProgId);
    PanelWorld::SetUp();
    PartsPanelContext& context = PartsPanelContext::Get();
    context.symbolEditorProgId = kSymbolProgId;
    context.routeSymbolToDeviceDialog = &deviceRoute;
    context.routeSymbolToPalette = &paletteRoute;
    context.clearEditShortcuts = [this] { shortcuts.push_back("clear"); };
    context.restoreEditShortcuts = [this] { shortcuts.push_back("restore"); };
  }
  void TearDown() override {
    zantrax::g_displayScale = 1.0;
    PanelWorld::TearDown();
    symbolEditors.reset();
  }

  // Root with Analog (Passive with Resistor and Capacitor; Transistors) and Digital.
  void BuildTree(zantrax::testing::PartsFile& f) override {
    const char* names[] = {"Root",      "Analog",  "Passive",    "Resistor",
                           "Capacitor", "Digital", "Transistors"};
    for (int i = 0; i < 7; ++i) f.Category(i + 1, names[i]);
    f.Relation(kRoot, kAnalog, 0);
    f.Relation(kRoot, kDigital, 1);
    f.Relation(kAnalog, kPassive, 0);
    f.Relation(kAnalog, kTransistors, 1);
    f.Relation(kPassive, kResistor, 0);
    f.Relation(kPassive, kCapacitor, 1);
  }
  void AddParts() override {
    // Name, category, model, package, manufacturer, description, symbol.
    Device("o'brien", kResistor, 1, "DIP8", 5, "carbon film", 11);
    Device("100%load", kResistor, 2, nullptr, 0, "dummy load", 12);
    Device("100xload", kResistor, 3, nullptr, 0, "load bank", 13);
    Device("Q1", kTransistors, 5, "TO92", 6, "small amplifier", 14);
    Device("Q0", kTransistors, 0, nullptr, 6, "switching", 15);
    Device("CabAmp", kCapacitor, 4, nullptr, 5, "cable amp filter", 16);
    Device("Grab", kDigital, -1, nullptr, 6, "grabber", 17);
    Device("Lamp", kDigital, 7, nullptr, 5, "lamp driver", 18);
    file->Add("Manufacturer", {{"id", 5}, {"Manufacturer", "Amphenol"}});
    file->Add("Manufacturer", {{"id", 6}, {"Manufacturer", "Amp"}});
    Model("Q2N2222", kTransistors, 6, "npn amplifier");
    Model("Q2N3906", kTransistors, 5, "pnp amplifier");
    Model("  BC547 ", kTransistors, 6, "npn switch");
    Model("D1N4148", 0, 6, "diode");
  }

  void Device(const std::string& name, int category, int model, const char* package,
              int manufacturer, const std::string& description, int symbol) {
    std::vector<std::pair<const char*, platform::db::Value>> values = {
        {"Device Name", name},       {"CategoryID", category},
        {"modelID", model},          {"ManufacturerID", manufacturer},
        {"Description", description}, {"SymbolID", symbol},
        {"NameIndex", platform::AsciiLower(name)}};
    if (package) values.emplace_back("Package", std::string(package));
    file->Add("Parts", values);
  }
  void Model(const std::string& name, int category, int manufacturer,
             const std::string& description) {
    file->Add("SimModels", {{"Name", name},
                            {"CategoryID", category},
                            {"ManufacturerID", manufacturer},
                            {"Description", description}});
  }

  // Shown as the program shows a dialog modally, and driven while it waits; false when it did
  // not come up. A dialog the drive left open is rejected, so no test waits on it.
  template <typename Dialog>
  static bool WhileModal(const std::function<void(Dialog&)>& drive,
                         const std::function<void()>& open) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      shown = true;
      drive(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    open();
    return shown;
  }

  // The text typed into the edit, as a user types it, after its old text is cleared.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // The symbol editor control made last.
  platform::automation::ScriptedControl* SymbolEditor() const { return symbolEditors->last(); }

  // "I2(1)" as "1".
  static std::string Plain(const std::string& described) {
    const std::size_t open = described.find('(');
    return open == std::string::npos || described.back() != ')'
               ? described
               : described.substr(open + 1, described.size() - open - 2);
  }
  // The symbol editor's calls since the last look, as "Name(args)", and forgotten.
  static std::vector<std::string> EditorCalls(platform::automation::ScriptedControl& editor) {
    std::vector<std::string> out;
    for (const auto& call : editor.calls()) {
      std::string text = call.name + "(";
      for (std::size_t i = 0; i < call.args.size(); ++i) {
        const auto& a = call.args[i];
        text += (i ? ", " : "");
        // A long text is said by its length.
        text += a.type() == platform::automation::VarType::Text
                    ? (a.text().size() > 40 ? std::to_string(a.text().size()) : a.text())
                    : Plain(platform::automation::Describe(a));
      }
      out.push_back(text + ")");
    }
    editor.ClearCalls();
    return out;
  }

  static constexpr const char* kSymbolProgId = "ZXTEST.SymbolPreview.1";
  static constexpr platform::automation::Guid kSymbolClass =
      platform::automation::Guid::Of("{3F0A8C21-77D4-4B6E-9A52-1C8E4D7B9F30}");
  std::unique_ptr<platform::automation::ScriptedControlFactory> symbolEditors;
  bool deviceRoute = false, paletteRoute = false;
  std::vector<std::string> shortcuts;
};

}  // namespace zxtest
