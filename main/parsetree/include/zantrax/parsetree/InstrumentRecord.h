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
  PassivePart,  // the passive-part form's hidden test instrument; no block
};

class InstrumentRecord : public CElementInList {
 public:
  explicit InstrumentRecord(InstrumentKind kind) : m_kind(kind) {}
  bool IsInstrument() const override { return true; }

  // Its block of the project text; empty for the kinds that no block reads back.
  virtual CString WriteText() const;
  // The properties every instrument's block begins with: title, SPICE name, reference name
  // and schematic title where it has them, then height, frame title, the part mark, the
  // sample period and the automatic-period mark.
  CString WriteCommonText() const;
  // Its frame's title label; empty without a frame.
  virtual CString ReadTitle() const { return {}; }
  // The length of its sliding window, in seconds.
  virtual void SetSamplePeriod(double period) { m_samplePeriod = period; }
  // The title of its schematic as the block names it.
  virtual CString CircuitTitle() const { return m_cktTitle; }

  // A common setting from a property; false when the name is none of them.
  bool ApplyCommonProperty(const CProp& prop);
  // A setting of the kind from a property; false when the kind has no such name. A record
  // keeps it by its name; an instrument class keeps its settings in members of its own.
  virtual bool ApplyKindProperty(const CProp& prop);
  // The settings the kind clears before its block is read.
  virtual void ClearBeforeRead();
  // What the kind fixes once its block has been read.
  virtual void FinishRead();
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
  // The common settings, each with the default a new instrument has.
  CString m_refName;    // unique among the project's instruments
  CString m_spiceName;  // of the part it belongs to, where it has one
  // Its title; for an instrument of a meter part placed on a schematic (m_usePart) the part's
  // reference name.
  CString m_title;
  CString m_cktTitle;  // its schematic's title as the project text gave it
  bool m_usePart = false;
  double m_samplePeriod = 0.001;  // the length of its sliding window, in seconds
  std::int32_t m_height = 15;     // its frame's height
  bool m_isAutoPeriod = true;     // takes the project's sample period when a run starts
  CString m_frameTitle;           // the text SetTitle gave last

 private:
  struct Setting {
    CString text;
    double number = 0.0;
  };
  std::map<std::string, Setting, std::less<>> m_settings;
};

// The keyword a kind's block begins with; empty for kinds without a block.
std::string_view InstrumentBlockKeyword(InstrumentKind kind);

// The property texts of instrument blocks: (prop name "text"), a double quote or a backslash
// in the text written after a backslash; (prop name value).
std::string QuotedProp(std::string_view name, std::string_view text);
std::string PlainProp(std::string_view name, std::string_view value);

}  // namespace zantrax
