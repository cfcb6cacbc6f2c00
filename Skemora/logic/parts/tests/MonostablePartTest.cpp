// The monostable's part: made by the part-class table for a 74123 model once registered, and
// its model command editing the pulse width through the logic dialog seam.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ModelBench.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/LogicDialogs.h"
#include "skemora/MonostableModel.h"
#include "skemora/MonostablePart.h"
#include "skemora/PartClasses.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Stands in for the logic dialogs during its own lifetime: the constructor installs it and keeps
// the earlier object, which the destructor puts back. The tests therefore hold it in an inner
// block. An empty optional plays the user cancelling.
class AnsweringDialogs final : public LogicDialogs {
 public:
  explicit AnsweringDialogs(std::optional<std::string> answer) : answer_(std::move(answer)) {
    previous_ = SetLogicDialogs(this);
  }
  ~AnsweringDialogs() override { SetLogicDialogs(previous_); }
  std::optional<std::string> EditPulseWidth(const std::string& text) override {
    shown = text;
    return answer_;
  }
  std::string shown;

 private:
  std::optional<std::string> answer_;
  LogicDialogs* previous_ = nullptr;
};

TEST(MonostablePart, TheTableMakesItForAClockedModelOfCode104) {
  RegisterLogicModels();
  std::unique_ptr<CDigitalModel> model(CreateDigitalModel(104));
  ASSERT_EQ(model->modelClass, 2);
  EXPECT_STREQ(PartClassNameFor(model.get()), "TMonostablePart");
  // Checked before RegisterLogicParts. The table lives for the process, so a test that registers
  // the parts earlier and does not undo it would make this fail.
  EXPECT_EQ(FindPartConstructor("TMonostablePart"), nullptr);
  RegisterLogicParts();
  std::unique_ptr<CPart> part = NewPartOfClass(model.get(), nullptr, nullptr);
  EXPECT_NE(dynamic_cast<TMonostablePart*>(part.get()), nullptr);
  // Its run-time class is CPart's.
  EXPECT_EQ(std::string(part->GetRuntimeClass().name), "CPart");
  // Another digital model keeps the plain part.
  std::unique_ptr<CDigitalModel> counter(CreateDigitalModel(6));
  EXPECT_EQ(dynamic_cast<TMonostablePart*>(NewPartOfClass(counter.get(), nullptr, nullptr).get()),
            nullptr);
}

TEST(MonostablePart, ItsModelCommandRefusesAZeroWidthAndMarksThePart) {
  RegisterLogicModels();
  auto* model = dynamic_cast<T74123*>(CreateDigitalModel(104));
  ASSERT_NE(model, nullptr);
  testing::ModelBench bench(model);
  TMonostablePart part(&bench.doc);
  // The bench already has this model, so a further reference is taken before the part is given it
  // as well.
  model->Retain();
  part.SetBehavior(model);
  {
    AnsweringDialogs dialogs(std::string("0"));
    part.EditModelProperties(nullptr, 0);
    EXPECT_EQ(dialogs.shown, "100ns");
  }
  // The dialog offered 100ns and was answered with 0. The answer is refused with a message, but
  // the width does not stay at 100ns: it ends as 50n. That counts as a change, so the part is
  // marked while the document is not.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Pulse Width value out of range."});
  EXPECT_EQ(model->pulseWidth.GetText(), "50n");
  EXPECT_EQ(part.m_modified, 1);
  EXPECT_FALSE(bench.doc.IsModified());
  // Cancel changes nothing.
  Messages().Clear();
  // Reset, or the mark left by the first edit would hide whether cancelling sets it.
  part.m_modified = 0;
  {
    AnsweringDialogs dialogs(std::nullopt);
    part.EditModelProperties(nullptr, 0);
  }
  EXPECT_EQ(model->pulseWidth.GetText(), "50n");
  EXPECT_EQ(part.m_modified, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
