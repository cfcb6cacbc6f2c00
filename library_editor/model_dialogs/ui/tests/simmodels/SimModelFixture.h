#pragma once
// The library editor started on a copy of the build's starter database, for the simulation
// model dialogs: models added through the library editor's own stores, rows read back with the
// sqlite3 tool.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/ModelEditSheet.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"

namespace sim_model_test {

// Replaces a field's text as a user does: select all, delete, type.
inline void Retype(QWidget* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

class SimModelFixture : public kettrin_test::KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    platform::testing::Messages().Clear();
  }
  std::string Db(const std::string& sql) { return kettrin_test::Sqlite(database, sql); }
  // The lines of the tool's answer.
  std::vector<std::string> Lines(const std::string& sql) {
    std::vector<std::string> lines;
    std::string all = Db(sql);
    std::size_t at = 0;
    while (at < all.size()) {
      const std::size_t end = all.find('\n', at);
      lines.push_back(all.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return lines;
  }
  // A copy of a stored model under another name (and description) stored as a new row.
  void AddCopy(const std::string& of, const std::string& as, const std::string& description = {}) {
    std::unique_ptr<skemora::CBehavior> model(app->RestoreSimModelByName(of, true));
    ASSERT_NE(model, nullptr) << of;
    std::unique_ptr<skemora::CBehavior> copy(kettrin::LibraryCopy(*model));
    copy->title = as;
    if (!description.empty()) copy->description = description;
    std::int16_t mode = 2;
    ASSERT_TRUE(copy->StoreDBGuarded(mode)) << as;
  }
  static std::vector<std::string> Entries(const QListWidget& list) {
    std::vector<std::string> texts;
    for (int k = 0; k < list.count(); ++k) texts.push_back(list.item(k)->text().toStdString());
    return texts;
  }
};

}  // namespace sim_model_test
