#pragma once
// A virtual instrument as a record of its settings: the common ones every kind has and the
// settings of its kind by name, read from its block of a project text and written back the
// same way. The instrument classes take these records over.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "zantrax/core/CString.h"
#include "zantrax/core/objdef.h"

namespace zantrax {

class CProp;

enum class InstrumentKind : std::uint8_t {
  Ammeter,
  Voltmeter,
  Wattmeter,
  GainMeter,
  DistoMeter,
  IMDistoMeter,
  FreqSweep,
  NetworkAnalyzer,
  FuncGenerator,
  PowerSupply,
  Switch,
  Toggle,
  Scope,
  Recorder,
  Fuse,
};

class InstrumentRecord : public CElementInList {
 public:
  explicit InstrumentRecord(InstrumentKind kind) : m_kind(kind) {}
  bool IsInstrument() const override { return true; }

  // Its block of the project text; empty for the kinds that no block reads back.
  virtual CString WriteText() const;
  // The title of its schematic as the block names it.
  virtual CString CircuitTitle() const { return m_circuitTitle; }

  // A common setting from a property; false when the name is none of them.
  bool ApplyCommonProperty(const CProp& prop);
  // A setting of the kind from a property; false when the kind has no such name.
  bool ApplyKindProperty(const CProp& prop);
  // The settings the kind clears before its block is read.
  void ClearBeforeRead();
  // What the kind fixes once its block has been read.
  void FinishRead();
  // The caption text the block's reading ends with.
  CString ReadCaption() const;
  // The text its frame's caption is given; each instrument class composes the caption from
  // it or from its own title. A record keeps the text.
  virtual void SetTitle(std::string_view text) { m_frameTitle = text; }

  // A kind setting by its name: the number of a number, flag or mode (0 when absent), the
  // text of a text.
  double Number(std::string_view name) const;
  CString Text(std::string_view name) const;
  bool Has(std::string_view name) const { return m_settings.count(std::string(name)) != 0; }
  void SetNumber(std::string_view name, double value) {
    m_settings[std::string(name)].number = value;
  }
  void SetText(std::string_view name, std::string_view text) {
    m_settings[std::string(name)].text = text;
  }

  InstrumentKind m_kind;
  CString m_name;      // unique among the project's instruments
  CString m_partName;  // reference name of its part
  bool m_isPartInstrument = false;
  // Common settings.
  CString m_circuitTitle, m_title, m_spiceName, m_refName;
  bool m_usePart = false;
  bool m_hasSamplePeriod = false;
  double m_samplePeriod = 0.0;
  std::int32_t m_height = 0;
  bool m_isAutoPeriod = false;
  CString m_frameTitle;  // the text SetTitle gave last

 private:
  struct Setting {
    CString text;
    double number = 0.0;
  };
  std::map<std::string, Setting, std::less<>> m_settings;
};

// The keyword a kind's block begins with; empty for kinds without a block.
std::string_view InstrumentBlockKeyword(InstrumentKind kind);

}  // namespace zantrax
