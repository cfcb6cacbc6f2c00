// A patch carries a part into an empty database: the library editor, started on a copy of the
// build's starter database, writes a patch of LM741CN; the library editor as built, started on
// a database the schema code made empty with the patch's path as its argument, applies it;
// then the schematic control, made by its module's class factory and shown in a window of its
// own on that database, places LM741CN by name.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "KettrinAppFixture.h"
#include "common/PartsSchema.h"
#include "kettrin/DatabasePatch.h"
#include "platform/Contexts.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

class PatchBothPrograms : public KettrinAppTest {
 protected:
  void TearDown() override {
    kettrin::PatchFileDialogs() = nullptr;
    KettrinAppTest::TearDown();
  }
};

TEST_F(PatchBothPrograms, APatchOfTheStarterOpAmpAppliedAtStartUpLetsTheControlPlaceIt) {
  // --- The library editor writes the patch.
  const fs::path patchFile = root / "x.pat";
  kettrin::PatchFileDialogs() = [&](const kettrin::PatchFileRequest&) -> std::optional<std::string> {
    return patchFile.string();
  };
  Start();
  ASSERT_NE(app->GetDatabase(), nullptr);
  {
    kettrin::CDatabasePatch patch(app->PatchRestores());
    skemora::CPartTemplate* part = app->RestorePartByName(*app->Sets().GetPartsSet(), "LM741CN", true);
    ASSERT_NE(part, nullptr);
    patch.AddPart(part);
    ASSERT_TRUE(patch.StoreToFile());
    patch.ReleaseProcessModelTypes();
  }
  app->ExitInstance();
  app.reset();
  kettrin::PatchFileDialogs() = nullptr;
  platform::ResetContexts();

  // --- An empty database, and the program as built started on it with the patch's path.
  const fs::path empty = root / "empty.mdb";
  {
    platform::db::Database d;
    common::CreatePartsDatabase(d, empty.string());
  }
  ASSERT_EQ(Sqlite(empty, "SELECT count(*) FROM Parts;"), "0\n");
  platform::Settings((root / "xdg-config" / "Zantrax" / "registry.ini").string())
      .SetString(kDb, "fileName", empty.string());
  const fs::path program = root / "program" / "Kettrin";
  std::error_code ec;
  fs::create_hard_link(ZX_KETTRIN_PROGRAM, program, ec);
  if (ec) fs::copy_file(ZX_KETTRIN_PROGRAM, program);
  fs::create_directories(root / "run");
  QProcess process;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("QT_QPA_PLATFORM", "offscreen");
  e.insert("XDG_CONFIG_HOME", QString::fromStdString((root / "xdg-config").string()));
  e.insert("XDG_STATE_HOME", QString::fromStdString((root / "xdg-state").string()));
  e.insert("XDG_DATA_HOME", QString::fromStdString((root / "xdg-data").string()));
  e.insert("KETTRIN_EXIT_AFTER_MS", "400");
  process.setProcessEnvironment(e);
  process.setWorkingDirectory(QString::fromStdString((root / "run").string()));
  process.start(QString::fromStdString(program.string()), {QString::fromStdString(patchFile.string())});
  ASSERT_TRUE(process.waitForFinished(60000));
  const std::string messages = process.readAllStandardError().toStdString();
  ASSERT_EQ(process.exitCode(), 0) << messages;
  ASSERT_EQ(Sqlite(empty, "SELECT count(*) FROM Parts WHERE [Device Name] = 'LM741CN';"), "1\n") << messages;

  // --- The schematic control on the patched database.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(600, 400);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(empty.string()));
  Messages().Clear();
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  bool found = false;
  ASSERT_NE(view->PlacePartByName("LM741CN", found, true), nullptr);
  ASSERT_TRUE(found);
  const QPoint drop = view->OnPrepareDC().ToDevice(skemora::CPoint{480, 288});
  QTest::mouseMove(view->viewport(), drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  skemora::CPart* placed = nullptr;
  for (skemora::CElementInList* element : doc->parts.Slots())
    if (element && element->IsPart()) placed = static_cast<skemora::CPart*>(element);
  ASSERT_NE(placed, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  ASSERT_NE(placed->GetBehavior(), nullptr);
  EXPECT_EQ(placed->GetBehavior()->GetName(), "LM741CN");
  EXPECT_GT(placed->GetPartPins().GetSize(), 0);
}

}  // namespace
}  // namespace kettrin_test
