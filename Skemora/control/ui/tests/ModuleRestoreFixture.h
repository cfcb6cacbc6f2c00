#pragma once
// A parts file whose rows the sqlite3 tool writes, and the control made by the module's class
// factory (as a host makes it, starting the module up once) with that database set as the host
// sets it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "PartsDbFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/Module.h"
#include "skemora/CCktDoc.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"

namespace skemora {

class ModuleRestoreTest : public partsdbtest::PartsDbTest {
 protected:
  void SetUp() override {
    testing::QtApp();
    PartsDbTest::SetUp();
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    path = partsdbtest::NewPartsFile(dir);
  }
  void TearDown() override {
    Context().currentDocument = nullptr;
    control.reset();
  }

  // The control through the module, its target document and the database.
  void StartModule() {
    ASSERT_FALSE(App().initialised);
    control = testing::ControlFromClassFactory();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(App().initialised);
    control->widget()->resize(400, 300);
    control->widget()->show();
    auto* ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    doc = ctrl->TargetDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(App().SetDatabase(path));
  }

  std::string Sql(const std::string& query) { return partsdbtest::SqlRows(path, query); }

  std::string path;
  std::unique_ptr<platform::automation::Control> control;
  CCktDoc* doc = nullptr;
};

}  // namespace skemora
