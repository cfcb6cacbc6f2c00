// "Save to File..." of both distortion meters' Export pages, in the program as it starts over
// the RC project in the real control: the chart's picture into the PNG file the user names,
// the proposed name, a cancelled dialog and a file that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QToolButton>
#include <string>
#include <vector>

#include "MeterFramesSupport.h"
#include "ScriptedDialogs.h"
#include "zantrax/instrument_views/DistoMeterFrame.h"
#include "zantrax/instrument_views/IMDistoForm.h"

namespace zxtest {
namespace {

using platform::testing::Messages;
using DistortionChartExport = MeterFramesProgram;

TEST_F(DistortionChartExport, SaveToFileWritesTheChartsPictureWhereTheUserSays) {
  auto* harmonic = Add<zantrax::TFrameDistoMeter>("Distortion Meter");
  auto* intermodulation = Add<zantrax::TIMDistoForm>("IM Distortion Meter");
  ASSERT_TRUE(harmonic && intermodulation);
  struct Case {
    QToolButton* save;
    const char* proposed;
  };
  const Case cases[] = {{harmonic->SpdBtnSaveFile, "Distortion.png"},
                        {intermodulation->SpdBtnSaveFile, "Intermodulation.png"}};
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.proposed);
    ScriptedDialogs dialogs;
    const std::string file = QDir(folder.path()).filePath(c.proposed).toStdString();
    dialogs.answers = {file, std::nullopt, folder.path().toStdString() + "/none/x.png"};

    c.save->click();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].kind, "save");
    EXPECT_EQ(dialogs.calls[0].request.fileName, c.proposed);
    QImage written(QString::fromStdString(file));
    ASSERT_FALSE(written.isNull());
    EXPECT_GE(written.width(), 400);
    EXPECT_GE(written.height(), 300);

    // Cancelled: nothing is written and nothing said.
    Messages().Clear();
    c.save->click();
    EXPECT_TRUE(Messages().Texts().empty());

    // A folder that is not there: the error is said.
    c.save->click();
    const std::string unwritable = folder.path().toStdString() + "/none/x.png";
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"The chart could not be saved to " + unwritable});
  }
}

}  // namespace
}  // namespace zxtest
