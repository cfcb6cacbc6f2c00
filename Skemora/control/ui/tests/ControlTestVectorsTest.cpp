// Loading a test vector file through the control created by its ProgID: DoOnLoadTestVectorFile
// asks for the file in the file dialog with its filter, and the file's columns reach the
// digital sources' vector texts and the tables of their models in the circuit text.
#include <gtest/gtest.h>

#include <QFileDialog>

#include <fstream>
#include <string>

#include "HostedControlSupport.h"
#include "common/SexprTokens.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModelType.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

// Two code-model digital sources, IN1 and IN2, each of one bit and its own model.
std::string TwoSourcesText() {
  DrawnCircuit c;
  for (const char* name : {"IN1", "IN2"}) {
    CPart* source = c.Part(name, "ONE", "XSPICE", {"pin"});
    c.Model(source, std::string(name) + "_model", "d_source", 0, {{"input_file", ""}});
    CPrimitiveModel* model = source->GetBehavior()->GetProcessModel();
    model->GetModelType()->definitions[0]->type = kParmSet | kTypeParseTree;
    // Each source's type differs from the last one made until its table is a file text: the
    // document gave it a name of its own.
    model->GetModelType()->name = "d_source";
    model->RebuildValues();
  }
  return c.Text();
}

class ControlTestVectorsTest : public HostedLibraryTest {
 protected:
  // The file dialog's answer: the file chosen, or Cancel for an empty path.
  void Answer(const std::string& path) {
    WhenShown([this, path](QDialog& d) {
      auto* files = qobject_cast<QFileDialog*>(&d);
      ASSERT_NE(files, nullptr);
      filters = files->nameFilters().join(";;").toStdString();
      if (path.empty()) {
        d.reject();
        return;
      }
      files->selectFile(QString::fromStdString(path));
      d.accept();
    });
  }

  std::string filters;
};

TEST_F(ControlTestVectorsTest, TheChosenFileFillsTheSourcesOfTheControlsCircuit) {
  const std::string path = dir_ + "/vectors.txt";
  std::ofstream(path, std::ios::binary) << "time IN1 IN2\r\n0 0 0\r\n10 1 -\r\n12.5 x 1\r\n";
  ProgIdControl control;
  control.SendCircuit(TwoSourcesText(), 1000);
  const std::string before = control.Text("GetEdifText");

  Answer("");
  EXPECT_TRUE(control.Call("DoOnLoadTestVectorFile").ok());
  EXPECT_EQ(filters, "test vector file (*.txt);;All Files (*.*)");
  EXPECT_EQ(control.Text("GetEdifText"), before);

  Answer(path);
  EXPECT_TRUE(control.Call("DoOnLoadTestVectorFile").ok());
  const std::string text = control.Text("GetEdifText");
  for (const char* expected : {"0n 0\r\n10n 1\r\n", "0n 0\r\n12500p 1\r\n", "0n 0 \r\n10n 1 \r\n",
                               "0n 0 \r\n12500p 1 \r\n"})
    EXPECT_NE(text.find(common::QuoteString(expected)), std::string::npos)
        << common::QuoteString(expected) << "\n" << text;
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

}  // namespace
}  // namespace skemora
