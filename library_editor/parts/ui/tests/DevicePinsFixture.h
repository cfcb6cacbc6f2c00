#pragma once
// The library editor started on a copy of the starter database with the test's own rows for
// "Set up Device Pins": symbols QUAD_SYM (+IN, -IN, OUT), GATE_SYM (A, B, Y) and DIP8_SYM, the
// package DIP8_T of 8 pins drawn by DIP8_SYM, the part gate_b of two sections on the starter's
// two-input gate model, QUAD_T of two sections on the op-amp model with gate_b as its sub-part
// (sections C and D) and TWIN_T with gate_b twice (1 and 3 sections). Test code only.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../../symbols/tests/SymbolStoreFixture.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolStore.h"
#include "skemora/CDevicePinsDlg.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test::device_pins_test {

using platform::testing::Messages;
using skemora::CDevicePinsDlg;
using skemora::CPartPin;
using skemora::CPartTemplate;
using Lines = std::vector<std::string>;

// A part pin as the tests compare it: symbol pin, group, pad, device pin name.
struct Pin {
  std::string symbolPin, group, pad, name;
  bool operator==(const Pin&) const = default;
};
inline void PrintTo(const Pin& p, std::ostream* os) {
  *os << p.symbolPin << "/" << p.group << "/" << p.pad << "/" << p.name;
}
using Pins = std::vector<Pin>;

inline Pins PinsOf(const CPartTemplate& part) {
  Pins pins;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (const CPartPin* p = part.partPins.GetElement(i))
      pins.push_back({p->m_symbolPinName, p->m_group, p->m_packagePins, p->m_name});
  return pins;
}

class DevicePinsTest : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    StoreSymbol("QUAD_SYM", {"+IN", "-IN", "OUT"});
    StoreSymbol("GATE_SYM", {"A", "B", "Y"});
    StoreSymbol("DIP8_SYM", {"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"});
    StorePackage("DIP8_T", 8, "DIP8_SYM");
    // The sub-part: two sections of the starter's two-input gate model (pins A, B, Y).
    StorePart("gate_b", "GATE_SYM", "And 2-input (XSpice)", 2, {},
              {{"A", "A", "", "A", "Input", "A"}, {"B", "A", "", "B", "Input", "B"},
               {"Y", "A", "", "Y", "Output", "Y"}});
    // Sections A and B of its own on the starter's op-amp model, C and D the sub-part's; OUT
    // of section A has no pad.
    StorePart("QUAD_T", "QUAD_SYM", "LM741CN", 2, {{"gate_b", 2}},
              {{"+IN", "A", "1", "IN1", "Input", "+IN"},
               {"-IN", "A", "2", "IN2", "Input", "-IN"},
               {"OUT", "A", "", "OUT", "Output", "OUT"},
               {"+IN", "B", "3", "IN1B", "Input", "+IN"},
               {"B", "C", "5", "GB", "Input", "B"}});
    StorePart("TWIN_T", "QUAD_SYM", "LM741CN", 1, {{"gate_b", 1}, {"gate_b", 3}},
              {{"+IN", "A", "1", "IN1", "Input", "+IN"}});
    Messages().Clear();
  }

  void StoreSymbol(const std::string& name, const Lines& pins) {
    glyfedx::CSymbolTemplate symbol(name);
    const int height = 20 + 20 * static_cast<int>(pins.size());
    symbol.AddObject(-1, std::make_unique<glyfedx::TRectangle>(40, 10, 160, height));
    int y = 10;
    for (const std::string& pin : pins) symbol.AddObject(-1, symbolstoretest::MakePin(pin, 20, y += 20));
    int mode = kettrin::kSymbolEditNew;
    ASSERT_TRUE(kettrin::Store(symbol, &mode, name, name)) << name;
  }
  void StorePackage(const std::string& name, int pins, const std::string& symbol) {
    skemora::CPackage package;
    package.m_name = name;
    package.m_nPins = pins;
    package.m_symbolName = symbol;
    int mode = kettrin::kPackageEditNew;
    ASSERT_TRUE(kettrin::StoreDB(package, mode)) << name;
  }
  struct Row {
    std::string symbolPin, group, pad, name, type, modelPin;
  };
  // The part on the model of that name, its sub-parts (stored before) of the sections given.
  void StorePart(const std::string& name, const std::string& symbol, const std::string& model, int sections,
                 const std::vector<std::pair<std::string, int>>& subParts, const std::vector<Row>& pins) {
    CPartTemplate part;
    part.deviceName = name;
    part.symbolName = symbol;
    part.modelName = model;
    part.partsPerPackage = sections;
    part.packageName = "DIP8_T";
    ASSERT_TRUE(kettrin::ResolveIDs(part)) << name;
    ASSERT_GE(part.modelID, 0) << model;
    part.SetBehavior(kettrin::RestoreModelByID(part.modelID));
    ASSERT_NE(part.GetBehavior(), nullptr) << model;
    for (const auto& [sub, subSections] : subParts) {
      auto subPart = Restored(sub);
      subPart->partsPerPackage = subSections;
      part.subParts.push_back(std::move(subPart));
    }
    for (const Row& r : pins) {
      auto* pin = new CPartPin;
      pin->m_symbolPinName = r.symbolPin;
      pin->m_group = r.group;
      pin->m_packagePins = r.pad;
      pin->m_name = r.name;
      pin->m_type = r.type;
      pin->m_modelPinName = r.modelPin;
      pin->m_active = 1;
      pin->m_template = &part;
      pin->Retain();
      pin->SetListIndex(part.partPins.Add(pin));
    }
    int mode = kettrin::kPartEditNew;
    ASSERT_TRUE(kettrin::Save(part, mode)) << name;
  }

  // The part as the library editor restores it, with its sub-parts.
  std::unique_ptr<CPartTemplate> Restored(const std::string& name) {
    auto part = std::make_unique<CPartTemplate>();
    EXPECT_TRUE(kettrin::RestoreByName(*part, *kettrin::KettrinContext::Get().Sets().GetPartsSet(),
                                       name, true))
        << name;
    return part;
  }

  // The dialog on a copy of the part, as Edit Device opens it: pad count, sections and package
  // name from the part. act works it once it is up; then OK (or Cancel). Returns the copy the
  // caller takes after OK, or the caller's part after Cancel.
  std::unique_ptr<CPartTemplate> Run(CDevicePinsDlg::Form form, const CPartTemplate& part,
                                     const std::function<void(CDevicePinsDlg&)>& act, bool ok = true) {
    CDevicePinsDlg dialog(form, std::unique_ptr<CPartTemplate>(static_cast<CPartTemplate*>(part.Clone())),
                          app->MainWindow());
    const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
    EXPECT_NE(package, nullptr);
    dialog.SetPadCount(package ? package->m_nPins : 0);
    dialog.SetPartsPerPackage(part.partsPerPackage);
    dialog.SetPackageName(part.packageName);
    bool acted = false;
    platform::testing::WhenShown([&](QDialog& d) {
      EXPECT_EQ(&d, &dialog);
      act(dialog);
      acted = true;
      if (ok)
        PressOk(d);
      else
        ButtonTexted(d, "Cancel")->click();
    });
    const int result = dialog.exec();
    EXPECT_TRUE(acted);
    EXPECT_EQ(result, ok ? QDialog::Accepted : QDialog::Rejected);
    if (!ok) return nullptr;
    auto copy = std::make_unique<CPartTemplate>(dialog.Working());
    sectionsTaken = dialog.PartsPerPackage();
    return copy;
  }

  template <class W>
  static W* Control(QWidget& d, int id) {
    auto* w = d.findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  static Lines Texts(QWidget& d, int id) {
    Lines lines;
    auto* list = Control<QListWidget>(d, id);
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }
  static std::string Field(QWidget& d, int id) { return Control<QLineEdit>(d, id)->text().toStdString(); }
  static void ClickLine(QWidget& d, int id, const std::string& text) {
    auto* list = Control<QListWidget>(d, id);
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    ASSERT_EQ(list->currentItem(), found.front()) << text;
  }
  static void Press(QWidget& d, int id) { QTest::mouseClick(Control<QAbstractButton>(d, id), Qt::LeftButton); }
  static void TypeName(QWidget& d, const std::string& name) {
    auto* field = Control<QLineEdit>(d, CDevicePinsDlg::kDevicePinNameEdit);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(name));
  }

  int sectionsTaken = -1;
};

}  // namespace kettrin_test::device_pins_test
