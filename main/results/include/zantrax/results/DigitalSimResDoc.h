#pragma once
// CDigitalSimResDoc: the digital signals of one results document, the graph documents that
// show them and the maps from engine node numbers and names to signals. CDigSimResTemplate:
// the project's memory of the last run's digital signals and digital view settings, so that
// the next run's signals come up the same way.
//
// All name comparisons are case-insensitive.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "zantrax/core/CValue.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/ResultServices.h"

namespace zantrax {

class CSimResParent;
class CDigSimResTemplate;

// Entries of the document's command and display lists; nothing fills them yet.
struct TCommand {};
struct TSigDisplay {};

class CDigitalSimResDoc final : public CDigitalResults {
 public:
  static constexpr ColorRef kWhite = 16777215;
  static constexpr double kDefaultTimeStep = 2e-8;

  // Colours and fonts come from the application of ResultsContext, when there is one; project
  // and parent are set by the creator.
  CDigitalSimResDoc();
  CDigitalSimResDoc(const CDigitalSimResDoc&) = delete;
  CDigitalSimResDoc& operator=(const CDigitalSimResDoc&) = delete;
  // Resets, then clears the parent's link to this document.
  ~CDigitalSimResDoc() override;

  // ---- CDigitalResults.
  int AddExistingSignal(TQVSignal* signal) override;
  void DetachSignals() override;
  void SetParent(CSimResParent* parent) override { m_parent = parent; }
  CDigitalSimResDoc* AsDigitalSimResDoc() override { return this; }

  void SetProject(CResultProject* project) { m_project = project; }
  // The project set, else the parent's.
  CResultProject* GetProject() const { return Project(); }
  CSimResParent* GetParent() const { return m_parent; }

  // The existing signal of that name, whatever width or flags are asked; else a new one at
  // index (-1 appends).
  TDigitalSignal* AddSignal(const CString& name, int width, bool fromCodeModel, int index,
                            bool show);
  // The signal titled name, or whose "v(<full title>)" is name; none (after a warning) when
  // two match.
  TDigitalSignal* FindSignal(const CString& name) const;
  // The signal the name map holds under name (the text it was added under).
  TDigitalSignal* FindMappedSignal(const CString& name) const;
  void RenameSignal(const CString& oldName, const CString& newName);
  // Takes the signal out of the document and of every graph document and clears the
  // reference names equal to name.
  void DeleteSignal(const CString& name);
  // Takes the signal out of the document only.
  void RemoveSignal(const CString& name);
  // Word form for the signals of parts with more than one node, bit form for the others.
  void UpdateBusForms();
  void PushDisplayTime();
  void AddGraphDoc(CResultGraphDoc* graph);
  bool HasGraphDoc(const CResultGraphDoc* graph) const;
  void RemoveGraphDoc(const CResultGraphDoc* graph);
  void* GetGraphWindow() const;
  void* GetTableWindow() const;
  int GetRunIndex() const;
  void AssignColor(TDigitalSignal& signal);
  // Shown signals before the given one in the list; -1 for none given.
  int CountShownBefore(const TDigitalSignal* signal) const;
  // Forgets run indices, display time and signals.
  void Reset();

  int GetSignalCount() const { return static_cast<int>(m_signals.size()); }
  TDigitalSignal* GetSignal(int index) const;

  CResultProject* m_project = nullptr;  // not owned
  CSimResParent* m_parent = nullptr;    // not owned
  std::array<std::int32_t, 4> m_displayBlock{0, 0, 0, 0};
  std::vector<TCommand*> m_commands;  // owned
  CString m_name;
  CString m_text2;
  CString m_text3;
  std::uint8_t m_flag1 = 1;
  std::uint8_t m_flag2 = 1;
  std::array<ColorRef, 3> m_colors{};
  std::array<std::optional<FontDescription>, 3> m_fonts;
  ColorRef m_backgroundColor = kWhite;
  double m_displayTime = 0.0;
  CValue m_timeStep;
  // The first is set again when the application asks for a digital trace window.
  std::uint8_t m_flag3 = 1;
  std::uint8_t m_flag4 = 0;
  std::int16_t m_runIndexSlot = -1;
  std::vector<CResultGraphDoc*> m_graphDocs;           // not owned
  std::map<CString, CString> m_nodeNames;              // engine node number -> signal name
  std::map<CString, TDigitalSignal*> m_signalsByName;  // lower-cased name; not counted
  std::vector<TDigitalSignal*> m_signals;              // one reference each; may hold nulls
  std::vector<TSigDisplay*> m_displays;                // owned

 private:
  void RenumberIds();
  CResultProject* Project() const;
  CDigSimResTemplate* Template() const;
};

// Enters a digital meter or probe in the document: its signal of name with bits bits (made
// when missing) and, for a bus, one bit signal per node (made when missing) recorded as member
// i with the bus among its parents. The document is bound to project first (when given).
TDigitalSignal* AddMeterToDigitalSignalList(CDigitalSimResDoc& doc, CResultProject* project,
                                            const CString& name, int bits,
                                            const std::vector<CString>& nodes, bool bus);

class CDigSimResTemplate {
 public:
  static constexpr int kRunIndexCount = 10;

  // Fonts and colours from the application of ResultsContext, when there is one.
  CDigSimResTemplate();
  CDigSimResTemplate(const CDigSimResTemplate&) = delete;
  CDigSimResTemplate& operator=(const CDigSimResTemplate&) = delete;
  ~CDigSimResTemplate();

  // Takes the document's view settings and a copy of each of its signals.
  void SaveFrom(const CDigitalSimResDoc& doc);
  // The same from the project's latest transient digital results in run modes 0 and 1;
  // hidden signals are hidden in their graphs and appended.
  void SaveFromProject(CResultProject& project);
  // Takes the attributes of the graph's digital signals; appends the shown ones it lacks.
  void MergeFrom(CResultGraphDoc& graph);
  TDigitalSignal* FindSignal(const CString& fullTitle) const;

  int GetSignalCount() const { return static_cast<int>(m_signals.size()); }
  TDigitalSignal* GetSignal(int index) const;

  std::array<std::int32_t, 4> m_displayBlock{0, 0, 0, 0};
  std::array<std::int32_t, kRunIndexCount> m_runIndices{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CString m_name;
  CString m_text2;
  CString m_text3;
  std::uint8_t m_flag1 = 1;
  std::uint8_t m_flag2 = 1;
  std::array<FontDescription, 3> m_fonts{};
  std::array<ColorRef, 3> m_colors{};
  ColorRef m_backgroundColor = CDigitalSimResDoc::kWhite;
  CValue m_timeStep;
  std::uint8_t m_flag3 = 1;
  std::uint8_t m_flag4 = 0;
  std::map<CString, CString> m_map;
  std::vector<TDigitalSignal*> m_signals;  // one reference each; may hold nulls

 private:
  void TakeSettings(const CDigitalSimResDoc& doc);
  void ReleaseSignals();
  void Store(const TDigitalSignal& signal, int index);
};

}  // namespace zantrax
