// A part deleted by the library editor, then the schematic control on the same file: the part
// whose model and symbol the deleted copy shared is still placed and its deck line still
// comes from the model.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/PartDeletion.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"

namespace kettrin_test {
namespace {

using platform::Answer;
using platform::testing::Messages;

class PartDeletionBothPrograms : public KettrinAppTest {};

TEST_F(PartDeletionBothPrograms, TheSharedModelStillServesThePartLeft) {
  Start();
  // R2 copies the resistor's row with the same modelID and SymbolID, so both parts share one model
  // and one symbol. The pin rows are copied second because they look up R2's new id by name.
  Sqlite(database, "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, SymbolID, "
                   "[Sch Name]) SELECT CategoryID, Description, 'R2', modelID, SymbolID, [Sch "
                   "Name] FROM Parts WHERE [Device Name] = 'Resistor_generic';"
                   "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, "
                   "SymbolBitNum, type, [group], name) SELECT modelPinID, symbolPinID, "
                   "packagePins, (SELECT id FROM Parts WHERE [Device Name] = 'R2'), SymbolBitNum, "
                   "type, [group], name FROM partPins WHERE partID = (SELECT id FROM Parts WHERE "
                   "[Device Name] = 'Resistor_generic');");
  Messages().Clear();
  // The answer is queued before the call, ready for the question DeletePart puts.
  Messages().Script({Answer::Yes});
  kettrin::DeletePart("R2", true);
  ASSERT_EQ(Sqlite(database, "SELECT count(*) FROM Parts WHERE [Device Name] = 'R2';"), "0\n");
  // The editor is gone and its contexts are reset before the control opens the file, so nothing
  // held in memory can stand in for a deleted row.
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();

  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control =
      skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(600, 400);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();

  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  // Zoom and scroll are fixed first because ToDevice below turns the document point into a pixel
  // through them.
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  bool found = false;
  ASSERT_NE(view->PlacePartByName("Resistor_generic", found, true), nullptr);
  ASSERT_TRUE(found);
  const QPoint drop = view->OnPrepareDC().ToDevice(skemora::CPoint{480, 288});
  QTest::mouseMove(view->viewport(), drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  skemora::CPart* placed = nullptr;
  for (skemora::CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
  // The message list may be empty when this fails, so front() is called only if there is something
  // in it.
  ASSERT_NE(placed, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  ASSERT_NE(placed->GetBehavior(), nullptr);
  // The name comes from the model the part was restored with, which is the one R2 shared.
  EXPECT_EQ(placed->GetBehavior()->GetName(), "Resistor_generic");
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  const std::string ref = placed->GetRefName();
  // The line break before and the space after make this match a whole reference at the start of a
  // line: R1 does not match R10.
  const std::size_t at = body.find("\n" + ref + " ");
  ASSERT_NE(at, std::string::npos) << body;
  // The model's line: the resistor element, its two nets and the model's value.
  std::vector<std::string> words;
  // For "\nR1 a b 1k\r\n", at is 0 and the next line break is at 11, so 10 characters are taken,
  // the CR included. If no line break follows, substr stops at the end of the body.
  const std::string line = body.substr(at + 1, body.find('\n', at + 1) - at - 1);
  // The loop has no step of its own; the two inner loops move p past the separators and then past
  // a word.
  for (std::size_t p = 0; p < line.size();) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\r')) ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\r') ++p;
    // After the trailing CR no word follows and p equals start, so no empty word is added.
    if (p > start) words.push_back(line.substr(start, p - start));
  }
  // Checked with ASSERT because words[3] is read below.
  ASSERT_EQ(words.size(), 4u) << body;
  EXPECT_EQ(words[0], ref);
  EXPECT_EQ(ref.substr(0, 1), "R");
  EXPECT_EQ(words[3], "1k") << body;
}

}  // namespace
}  // namespace kettrin_test
