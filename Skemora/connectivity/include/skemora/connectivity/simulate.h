#pragma once
// The schematic control's analyses: the base CSimulation with its parameter values, built from
// the control's descriptors (AnalysisTables.h), and its 22 classes. The control's simulation
// interface owns one object per kind, builds its values, and asks each enabled one for its
// SPICE control line when it writes a netlist of its own.
//
// Lifetime: an analysis owns its values and refers to its owner without owning it.
// Failures: a line that cannot be written shows its message captioned with the control's
// title and gives ""; a parameter text holding a line break is refused and changes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/AnalysisDescriptor.h"
#include "common/ControlLines.h"
#include "skemora/CElementInList.h"
#include "skemora/CValue.h"

namespace skemora {

// What an analysis asks of the simulation interface that owns it.
class CAnalysisOwner {
 public:
  // An output entered by the user ("v(out)", "i(R1)") in the netlist's naming.
  virtual std::string GetOutputNodeName(std::string_view name) = 0;
  // Set: the deck carries the circuit's ".IC" line.
  virtual void SetUseIC(bool useIC) = 0;

 protected:
  ~CAnalysisOwner() = default;
};

// Settings that only the copy operations and the old binary form carry.
struct CFurtherSimSettings {
  struct TextPair {
    std::int16_t count = 0;
    std::string first;
    std::string second;
  };
  std::int32_t flags = 0;
  std::int32_t value = 0;
  double real1 = 0.0;
  double real2 = 0.0;
  std::array<TextPair, 3> groups{TextPair{0, "10", "0"}, TextPair{0, "1m", "0"},
                                 TextPair{0, "10", "0"}};
  std::int16_t last = 10;
};

// Settings of an analysis that only old binary circuit files carry, kept as read: S of the
// analysis record, W of its window record, X of its extension record.
struct CSimRecordSettings {
  std::int32_t s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
  std::int16_t s6 = 0;
  std::int32_t s7 = 0, s8 = 0;
  std::int32_t w1 = 0, w2 = 0, w3 = 0, w4 = 0;
  std::int32_t x1 = 0, x2 = 0;
  std::string x3;
  std::int16_t x4 = 0;
  std::string x5;
  std::int32_t x6 = 0, x7 = 0, x8 = 0, x9 = 0, x10 = 0, x11 = 0;
  std::string x12, x13;
  std::int32_t x14 = 0;
  std::string x15, x16;
  std::int32_t x17 = 0, x18 = 0;
  std::int16_t x19 = 0;
  std::int32_t x20 = 0, x21 = 0, x22 = 0, x23 = 0;
};

// The analysis record's failure message: "Error while restoring simulation TITLE, N", or
// "Error while restoring simulation, N" without a title.
std::string AnalysisRecordFailureText(std::string_view title, int number);

class CSimulation : public CElementInList {
  SKEMORA_DECLARE_CLASS(CSimulation)

 public:
  CSimulation();
  // A copy with its own values.
  CSimulation(const CSimulation& other);
  CSimulation& operator=(const CSimulation&) = delete;
  ~CSimulation() override;

  // A new analysis of the same class; the bare base gives null.
  CElementInList* Clone() const override;

  // The "(simulation" block of the circuit text.
  virtual std::string WriteText() const;
  virtual bool GetUpdatedPlots() const { return false; }
  virtual bool GetShowAmplitudePlots() const { return false; }
  virtual bool GetShowPhasePlots() const { return false; }
  virtual bool UseDB() const { return true; }
  virtual bool UseDegrees() const { return true; }
  // Copies every field and replaces the values with copies of the source's.
  virtual void Assign(const CSimulation& source);
  // The generic line: "." + name + " " + the field of every given, settable value + "\r\n";
  // "" when not enabled.
  virtual std::string GetControlLine();
  // One value per entry that has one, in table order, its text the entry's default.
  virtual void BuildParameters();

  // Copies the value into the last entry of that keyword (any case). An unknown keyword, or
  // a text holding a line break, changes nothing; answers whether the value was taken.
  bool SetParamByName(std::string_view keyword, const CValue& value);
  // The same from a text, read by the entry's type.
  bool SetParamText(std::string_view keyword, std::string_view text);
  // The value of the first entry with the id; null when none.
  CValue* GetParamByID(int id) const;
  CValue* GetParamByName(std::string_view keyword) const;
  // The text for control lines: "" when not given or the id is not in the table; a flag
  // gives its keyword when its integer is 1; numbers lose their trailing blanks.
  std::string GetParamText(int id) const;
  // A blank and GetParamText, commas kept.
  std::string GetParamField(int id) const;
  // Of the last entry with the id: a blank and the keyword when the flag is 1, "true" or "t".
  std::string GetFlagKeyword(int id) const;
  // Of the last entry with the id: a given flag whose integer is 1 or whose text is "true".
  bool GetFlagParam(int id) const;

  // Legacy record, gated by the file version read (stored at the version written): enabled
  // flag, S1, the parameter values, S2 to S8 by version, then the class's own additions. A
  // failure empties the values, shows the failure text numbered by the analysis records begun
  // since the context was reset (Context().analysisRecordsRead), sets the load error flag and
  // passes the archive error on.
  void Serialize(platform::Archive& ar) override;
  // W1 and W2, and W3 and W4 for the classes with a wide window record.
  void ReadWindowRecord(platform::Archive& ar);
  void WriteWindowRecord(platform::Archive& ar) const;
  // X1 to X23 by the version read; archive errors pass to the caller.
  void ReadExtension(platform::Archive& ar);

  const common::AnalysisDescriptor* GetDescriptor() const { return descriptor; }
  int GetValueCount() const { return static_cast<int>(params.size()); }
  CValue* GetValue(int k) const { return k >= 0 && k < GetValueCount() ? params[k] : nullptr; }

  // ---- Fields, in their order.
  bool ShowAmplitudePlots = true;
  bool ShowPhasePlots = false;
  bool UpdatedPlots = true;
  CAnalysisOwner* owner = nullptr;
  bool enabled = false;
  bool reservedFlag = false;
  bool isGraphable = false;
  bool showInternalSignals = false;
  bool ShowText = true;
  bool useCircuitVariables = true;
  bool hasComplexResults = false;
  bool LogX = false;
  bool isAllText = false;
  bool showTransposed = false;
  bool isMonotonic = true;
  bool DisplayGraph = true;
  bool DisplayTable = false;
  CFurtherSimSettings further;
  bool nestedResults = false;
  CSimRecordSettings record;

 protected:
  // What a class adds after the common record, in the archive's direction (v: the version
  // read, or the version written when storing).
  virtual void SerializeAdditions(platform::Archive& ar, int v);
  virtual bool HasWideWindowRecord() const { return false; }
  void ReadRecord(platform::Archive& ar);
  void StoreRecord(platform::Archive& ar);
  explicit CSimulation(const common::AnalysisDescriptor* descriptor);
  common::LineSource& Lines() { return m_lineView; }
  // The title part of the block.
  virtual std::string TitleText() const;
  void DeleteValues();
  // The table position of value k; -1 when none.
  int TablePosition(int k) const;

  const common::AnalysisDescriptor* descriptor = nullptr;
  std::vector<CValue*> params;  // owned, one per entry with a value

 private:
  class LineView final : public common::LineSource {
   public:
    explicit LineView(CSimulation& a) : a_(a) {}
    bool Enabled() const override { return a_.enabled; }
    std::string_view Name() const override;
    std::string Text(int id) const override { return a_.GetParamText(id); }
    std::string Field(int id) const override { return a_.GetParamField(id); }
    bool Given(int id) const override;
    std::string FlagKeyword(int id) const override { return a_.GetFlagKeyword(id); }
    bool FlagSet(int id) const override { return a_.GetFlagParam(id); }
    bool ReadsTrue(int id) const override;
    std::int64_t Integer(int id) const override;
    void SetRealFromText(int id, std::string_view text) override;
    bool SetFlagTrue(int id) override;
    int ValueCount() const override { return a_.GetValueCount(); }
    bool ValueWritten(int k) const override;
    int ValueId(int k) const override;
    std::string OutputName(std::string_view name) override;
    void Report(std::string_view message, common::LineSeverity severity) override;
    void MarkUseIC() override;
    void SetHasComplexResults(bool value) override { a_.hasComplexResults = value; }
    void SetUseCircuitVariables(bool value) override { a_.useCircuitVariables = value; }
    void SetDisplayTable(bool value) override { a_.DisplayTable = value; }

   private:
    CSimulation& a_;
  };
  LineView m_lineView{*this};
};

// The classes whose graphs have amplitude and phase plots and whose probes read in dB and
// degrees by their own flags.
class CACPlotAnalysis : public CSimulation {
 public:
  bool GetUpdatedPlots() const override { return UpdatedPlots; }
  bool GetShowAmplitudePlots() const override { return ShowAmplitudePlots; }
  bool GetShowPhasePlots() const override { return ShowPhasePlots; }
  bool UseDB() const override { return dbId_ < 0 || GetFlagParam(dbId_); }
  bool UseDegrees() const override { return degreesId_ < 0 || GetFlagParam(degreesId_); }

 protected:
  CACPlotAnalysis(const common::AnalysisDescriptor* d, int dbId, int degreesId)
      : CSimulation(d), dbId_(dbId), degreesId_(degreesId) {}
  CACPlotAnalysis(const CACPlotAnalysis& other);

 private:
  int dbId_;
  int degreesId_;
};

#define SKEMORA_ANALYSIS_CLONE(cls) \
  SKEMORA_DECLARE_CLASS(cls)         \
  CElementInList* Clone() const override { return new cls(*this); }

class COpAnal : public CSimulation {
 public:
  COpAnal();
  SKEMORA_ANALYSIS_CLONE(COpAnal)
};

class CDCsweep : public CSimulation {
 public:
  CDCsweep();
  SKEMORA_ANALYSIS_CLONE(CDCsweep)
  std::string GetControlLine() override;
};

class CDCparamSweep : public CSimulation {
 public:
  CDCparamSweep();
  SKEMORA_ANALYSIS_CLONE(CDCparamSweep)
  std::string GetControlLine() override;
};

class CDCsens : public CSimulation {
 public:
  CDCsens();
  SKEMORA_ANALYSIS_CLONE(CDCsens)

 protected:
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;
};

class CDCtf : public CSimulation {
 public:
  CDCtf();
  SKEMORA_ANALYSIS_CLONE(CDCtf)
  std::string GetControlLine() override;
};

class CACsweep : public CACPlotAnalysis {
 public:
  CACsweep();
  SKEMORA_ANALYSIS_CLONE(CACsweep)

 protected:
  bool HasWideWindowRecord() const override { return true; }

 public:
  std::string GetControlLine() override;
};

class CACsweepLarge : public CACPlotAnalysis {
 public:
  CACsweepLarge();
  SKEMORA_ANALYSIS_CLONE(CACsweepLarge)
  std::string GetControlLine() override;
};

class CACsens : public CACPlotAnalysis {
 public:
  CACsens();
  SKEMORA_ANALYSIS_CLONE(CACsens)

 protected:
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;

 protected:
  std::string TitleText() const override;
};

class CACnoise : public CACPlotAnalysis {
 public:
  CACnoise();
  CACnoise(const CACnoise& other);
  SKEMORA_ANALYSIS_CLONE(CACnoise)

 protected:
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;

  std::string extraText;
  std::int32_t extraValue = 0;
};

class CACdisto : public CACPlotAnalysis {
 public:
  CACdisto();
  CACdisto(const CACdisto& other) = default;
  SKEMORA_ANALYSIS_CLONE(CACdisto)

 protected:
  // The dword of the distortion flag, kept in extraValue as 1 or 0 (1 below version 36).
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;
  // Assigns, then copies the extra value of a distortion source.
  virtual CACdisto& operator=(const CSimulation& other);

  std::string extraText;
  std::int32_t extraValue = 0;
};

class CACpz : public CSimulation {
 public:
  CACpz();
  SKEMORA_ANALYSIS_CLONE(CACpz)
  std::string GetControlLine() override;
};

class CTranSweep : public CSimulation {
 public:
  CTranSweep();
  SKEMORA_ANALYSIS_CLONE(CTranSweep)
  // The transient line, followed by ".LINEARIZE" when "linearize" is true.
  std::string GetControlLine() override;
};

class CFourier : public CSimulation {
 public:
  CFourier();
  CFourier(const CFourier& other);
  SKEMORA_ANALYSIS_CLONE(CFourier)

 protected:
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;
};

// The show, show-model and linearize analyses share one line.
class CListAnalysis : public CSimulation {
 public:
  std::string GetControlLine() override;

 protected:
  explicit CListAnalysis(const common::AnalysisDescriptor* d) : CSimulation(d) {}
};

class CLinearize : public CListAnalysis {
 public:
  CLinearize();
  SKEMORA_ANALYSIS_CLONE(CLinearize)
};

class CShow : public CListAnalysis {
 public:
  CShow();
  SKEMORA_ANALYSIS_CLONE(CShow)

 protected:
  explicit CShow(const common::AnalysisDescriptor* d);
};

class CShowmod : public CShow {
 public:
  CShowmod();
  SKEMORA_ANALYSIS_CLONE(CShowmod)
};

class CParamTranSweep : public CSimulation {
 public:
  CParamTranSweep();
  SKEMORA_ANALYSIS_CLONE(CParamTranSweep)
  std::string GetControlLine() override;
};

class CParamACSweep : public CACPlotAnalysis {
 public:
  CParamACSweep();
  SKEMORA_ANALYSIS_CLONE(CParamACSweep)

 protected:
  bool HasWideWindowRecord() const override { return true; }

 public:
  std::string GetControlLine() override;
};

// The four Monte Carlo analyses share the "MC" table and are titled by their kind.
class CMonteCarlo_op : public CSimulation {
 public:
  CMonteCarlo_op();
  SKEMORA_ANALYSIS_CLONE(CMonteCarlo_op)

 protected:
  void SerializeAdditions(platform::Archive& ar, int v) override;

 public:
  std::string GetControlLine() override;

 protected:
  std::string TitleText() const override;
};

class CMonteCarlo_dc : public CSimulation {
 public:
  CMonteCarlo_dc();
  SKEMORA_ANALYSIS_CLONE(CMonteCarlo_dc)
  std::string GetControlLine() override;

 protected:
  std::string TitleText() const override;
};

class CMonteCarlo_ac : public CACPlotAnalysis {
 public:
  CMonteCarlo_ac();
  SKEMORA_ANALYSIS_CLONE(CMonteCarlo_ac)

 protected:
  bool HasWideWindowRecord() const override { return true; }

 public:
  std::string GetControlLine() override;

 protected:
  std::string TitleText() const override;
};

class CMonteCarlo_tran : public CSimulation {
 public:
  CMonteCarlo_tran();
  SKEMORA_ANALYSIS_CLONE(CMonteCarlo_tran)
  std::string GetControlLine() override;

 protected:
  std::string TitleText() const override;
};

class CNetworkAnalysis : public CACPlotAnalysis {
 public:
  CNetworkAnalysis();
  SKEMORA_ANALYSIS_CLONE(CNetworkAnalysis)
};

#undef SKEMORA_ANALYSIS_CLONE

// The "(simulation" titles of the four Monte Carlo analyses.
inline constexpr std::string_view kMonteCarloOpTitle = "Monte Carlo Operating Point";
inline constexpr std::string_view kMonteCarloDcTitle = "Monte Carlo D.C.";
inline constexpr std::string_view kMonteCarloAcTitle = "Monte Carlo A.C.";
inline constexpr std::string_view kMonteCarloTranTitle = "Monte Carlo Transient";
// The AC sensitivity's title, apart from the DC sensitivity's "SENS".
inline constexpr std::string_view kAcSensitivityTitle = "ACSENS";

}  // namespace skemora
