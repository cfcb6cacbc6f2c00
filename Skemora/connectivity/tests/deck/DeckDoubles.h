#pragma once
// Doubles the deck tests share: a marker that is a subcircuit port, and file dialogs that
// answer with one path.
#include <optional>
#include <string>
#include <utility>

#include "skemora/CBehavior.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora::decktest {

// A marker flagged as a port of the subcircuit.
class PortMarker : public CBehavior {
 public:
  CElementInList* Clone() const override { return new PortMarker(*this); }
  bool IsMarker() const override { return true; }
  bool IsSubcktPort() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

// The file dialog answers with the path; no name is given. Installed while it lives.
class SavePath final : public NetlistDialogs {
 public:
  explicit SavePath(std::string path) : path_(std::move(path)) {
    previous_ = SetNetlistDialogs(this);
  }
  ~SavePath() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return path_; }

 private:
  std::string path_;
  NetlistDialogs* previous_;
};

}  // namespace skemora::decktest
