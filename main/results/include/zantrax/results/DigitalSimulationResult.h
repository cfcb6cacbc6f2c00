#pragma once
// TDigitalSignal: the result signal of one digital node or of a bus of digital signals. It
// has no value vector: it holds its present value and drive strength, its history as a
// shared change list and, for a bus, the full titles of its member bits (bit 0 first).
#include <cstdint>
#include <vector>

#include "zantrax/results/Queue.h"
#include "zantrax/results/signals.h"

namespace zantrax {

class CDigitalSimResDoc;

class TDigitalSignal : public TQVSignal {
 public:
  // Values of a signal that has none or whose value is not known.
  static constexpr std::int64_t kNoValue = -1;
  static constexpr std::int64_t kUnknown = -2;
  // Members past this many are left out of a bus word.
  static constexpr int kMaxBusWidth = 64;

  TDigitalSignal();
  // Shares and retains the change list; member names are not copied.
  TDigitalSignal(const TDigitalSignal& other);
  ~TDigitalSignal() override;

  CElementInList* Clone() const override;
  CElementInList* Retain() override;
  // Above 1: one less; at 1 the signal is deleted; at 0 a failed check.
  CElementInList* Release() override;
  void SetId(int n) override { m_id = n; }
  int GetId() const override { return m_id; }
  void SetDeleted(bool flag) override;
  bool IsDigital() const override { return true; }
  // A digital signal belongs to no result set: a result is a failed check.
  void SetResult(CSimulationResult* r) override;
  CSimulationResult* GetResult() const override;
  // Parents, width and display settings; no members, values or document, an empty list.
  TQVSignal* ShallowClone() const override;
  // A change list of its own holding copies of the shared changes.
  void MakeUnique() override;
  virtual void Assign(const TDigitalSignal& source);

  void SetValue(std::int64_t value) { m_currentValue = value; }
  void ResetStartValue() { m_startValue = kUnknown; }
  void SetDoc(CDigitalSimResDoc* doc) { m_doc = doc; }
  CDigitalSimResDoc* GetDoc() const { return m_doc; }
  CString GetRefName() const { return m_refName; }
  // Some bus this signal is a member of has the full title of bus (any case).
  bool HasParent(const TDigitalSignal& bus) const;
  void AddParent(const CString& busTitle, int bitPosition);
  CPortChangeList* GetChanges() const { return m_changes; }
  // Lets go of its change list and shares (retains) the given one.
  void ShareChanges(CPortChangeList* list);

  // Recomputes a bus word from its members, records it at time and updates the buses this
  // one is a member of. The result set (may be null) names the run's document.
  void UpdateBusValue(double time, CSimulationResult* result);
  // The table text of a value with its strength suffix.
  CString FormatValue(std::int32_t value, std::int32_t strength, bool letters) const;
  using TQVSignal::CopyAttributes;
  void CopyAttributes(TDigitalSignal& target) const;

  CDigitalSimResDoc* m_doc = nullptr;  // not owned
  std::int64_t m_startValue = 0;
  std::int64_t m_currentValue = 0;
  std::int16_t m_width = -1;
  bool m_fromCodeModel = false;
  std::vector<CString> m_parents;
  std::vector<std::int16_t> m_bitPositions;
  std::vector<CString> m_members;
  std::int32_t m_driveStrength = kStrengthUndetermined;
  std::int32_t m_inverted = 0;
  std::int32_t m_templateIndex = -1;
  CString m_refName;
  std::uint8_t m_busForm = 1;
  CPortChangeList* m_changes = nullptr;  // one reference held
  std::int32_t m_cursor = 0;

 private:
  void CopyParents(const TDigitalSignal& other);
};

}  // namespace zantrax
