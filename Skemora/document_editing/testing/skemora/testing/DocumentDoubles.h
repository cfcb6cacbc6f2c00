#pragma once
// Test doubles of the circuit document's seams: a control that records the events fired to
// the host, a circuit view that counts finished edits, and a process-model type.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CCktView.h"
#include "skemora/CElementInList.h"
#include "skemora/ControlEvents.h"

namespace skemora::testing {

class RecordingControlEvents final : public ControlEvents {
 public:
  void SetCurrentDocument(CCktDoc* doc) override { current = doc; }
  CCktDoc* GetCurrentDocument() const override { return current; }
  void FireNotifyNewSchematicTitle(const std::string& title) override { titles.push_back(title); }
  void FireIsRunInSession(std::int16_t* flag) override {
    ++runQueries;
    if (flag) *flag = runInSession;
  }
  void FireNotifyNodeNameChange(const std::string& oldName, const std::string& newName) override {
    nodeNameChanges.push_back(oldName + ">" + newName);
  }
  void FireRequestModelDialog(const std::string& refName) override { modelDialogRequests.push_back(refName); }

  CCktDoc* current = nullptr;
  std::vector<std::string> titles;
  std::vector<std::string> nodeNameChanges;
  std::vector<std::string> modelDialogRequests;
  int runQueries = 0;
  std::int16_t runInSession = 0;
};

class CountingCktView final : public CCktView {
 public:
  using CCktView::CCktView;
  void FinishEdit() override { ++finishedEdits; }
  int finishedEdits = 0;
};

// A circuit view that records the part operations asked of it as "detach R1", "refit R1".
class RecordingCktView final : public CCktView {
 public:
  using CCktView::CCktView;
  void DetachPartPins(CPart& part) override;
  void RefitPartSymbol(CPart& part) override;
  double GetZoomFactor() const override { return zoom; }
  std::vector<std::string> calls;
  double zoom = 1.0;
};

// A view of the framework that is no circuit view.
class OtherView final : public CView {
 public:
  using CView::CView;
  std::string_view GetRuntimeClassName() const override { return "CEditView"; }
};

class FakeModelType final : public CElementInList {
 public:
  explicit FakeModelType(std::string letter) : name(std::move(letter)) {}
  bool IsPrimitiveModelType() const override { return true; }
  std::string name;
};

}  // namespace skemora::testing
