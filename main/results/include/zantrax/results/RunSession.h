#pragma once
// CRunSession: one start of the simulator (one press of a run button, one sweep or Monte
// Carlo series, one live engine session). It lists the results documents of the run, one
// reference held per entry, in the order they were added, and collects the engine's text.
// Removing a document leaves an empty entry, so the positions of the others do not move.
#include <cstdint>
#include <memory>
#include <vector>

#include "zantrax/core/Chg_str.h"
#include "zantrax/core/CString.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CSimResParent;
class CSimulationResult;

// The run's start time (seconds since the epoch, UTC).
struct RunStartTime {
  double seconds = 0.0;
};

class CRunSession {
 public:
  // startTime (owned; may be null), owner (not counted; may be null).
  CRunSession(std::unique_ptr<RunStartTime> startTime, CResultSimIF* owner, bool fromRunner);
  CRunSession(const CRunSession&) = delete;
  CRunSession& operator=(const CRunSession&) = delete;
  // Every document still listed loses its session link and run index (-1) and is released.
  virtual ~CRunSession();

  // Appends a document (retained) and sets its session; answers its position.
  int AddSimResParent(CSimResParent* doc);
  // The result set of the newest document of the kind; sweep containers and documents
  // without a result set are passed over.
  CSimulationResult* GetResult(int kind) const;
  void SetRealValue(int kind, const CString& name, double value, int index);
  void SetComplexValue(int kind, const CString& name, double re, double im, int index);
  bool Contains(const CSimResParent* doc) const;
  // Every entry that is the document becomes empty; the document loses its session link;
  // with release it is released once per entry.
  void RemoveSimResParent(CSimResParent* doc, bool release);

  int GetDocCount() const { return static_cast<int>(m_docs.size()); }
  CSimResParent* GetDoc(int index) const;
  const RunStartTime* GetStartTime() const { return m_startTime.get(); }
  CResultSimIF* GetOwner() const { return m_owner; }

  // ---- Fields, in declaration order.
  std::uint8_t m_quiet = 0;
  std::uint8_t m_fromRunner = 0;
  std::uint8_t m_flagA = 0;
  std::uint8_t m_flagB = 0;
  CResultSimIF* m_owner = nullptr;
  std::vector<CSimResParent*> m_docs;  // entries may be null
  std::unique_ptr<RunStartTime> m_startTime;
  CString m_text;
  std::uint8_t m_begun = 0;
  std::uint8_t m_flagC = 1;
  CChangingString m_runText;
};

}  // namespace zantrax
