// The graph window's own save dialog (Qt's, offscreen): its chart filter lists chart files
// whatever the letter case of their extension, and the file chosen in it is the one saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "GraphWindowFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

// The names the dialog lists in its folder, once at least count of them are there.
QStringList Listed(QFileDialog& dialog, int count) {
  auto* view = dialog.findChild<QListView*>("listView");
  if (!view) return {};
  QElapsedTimer waited;
  waited.start();
  QStringList names;
  while (waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    const QModelIndex root = view->rootIndex();
    names.clear();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
      names << view->model()->index(r, 0, root).data().toString();
    if (names.size() >= count) break;
  }
  names.sort();
  return names;
}

class ChartFileDialogsTest : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    zantrax::GraphsUiContext::Get().tableDialogs = nullptr;  // Qt's dialogs
    platform::testing::Messages().Clear();
    for (const char* name : {"a.tee", "B.TEE", "c.Tee", "d.txt", "e.tee.bak"})
      std::ofstream(dir.filePath(name).toStdString()) << "x";
  }
  QTemporaryDir dir;
};

TEST_F(ChartFileDialogsTest, TheSaveDialogListsChartFilesInAnyCaseAndSavesTheChosenOne) {
  doc->SetTitle("Graph1");
  Load({0.0, 1.0}, {0.5, 0.25});
  QStringList listed;
  QString title;
  const QString chosen = dir.filePath("Run2.TEE");
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no save dialog";
      return;
    }
    title = dialog->windowTitle();
    dialog->setDirectory(dir.path());
    listed = Listed(*dialog, 3);
    // The name typed into the dialog's name box, as a user types it.
    if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit")) edit->setText("Run2.TEE");
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  window->SaveGraph(false, false);
  EXPECT_EQ(title, "Save Graph1");
  EXPECT_EQ(listed, (QStringList{"B.TEE", "a.tee", "c.Tee"}));
  std::ifstream in(chosen.toStdString());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 9), "ZXCHART 1");
  EXPECT_EQ(std::string(doc->GetTitle()), "Run2");
  EXPECT_EQ(doc->GetPathName(), chosen.toStdString());
}

}  // namespace
}  // namespace zxtest
