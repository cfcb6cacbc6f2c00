// The control-line readers: each analysis sets its parameters from the text after its
// control keyword. A reader works on a copy of the analysis and assigns it back only when the
// line is taken, so a refused line leaves the analysis as it was.
#include <functional>
#include <memory>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/core/NetlistNames.h"
#include "zantrax/core/scan.h"

namespace zantrax {

namespace {

constexpr const char* kPoleZeroSyntax = "Problem with pole-zero syntax";
constexpr const char* kNoACSensitivity = "AC sensitivity analysis is not supported.";

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // All-blank text must leave here: last would be npos as well, and substr from npos throws
  // std::out_of_range.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The words of a line, read one after another with the scanner; a missing word is empty.
class Words {
 public:
  explicit Words(std::string_view line) : m_line(Trimmed(line)) {}
  // m_pos and m_last carry over from call to call, so the order of the calls decides which word
  // goes to which parameter.
  std::string Next() { return std::string(ScanWordFromText(m_line, m_pos, m_last)); }
  // Text other than blanks is left.
  bool Left() const {
    return m_pos < static_cast<int>(m_line.size()) &&
           m_line.find_first_not_of(" \t\r\n", static_cast<std::size_t>(m_pos)) !=
               std::string::npos;
  }
  // Shares the cursor with Next(), so the words after an output variable are read with Next() once
  // this returns. The readers take any result other than 0 as a reason to refuse the line.
  int ReadOutput(const NetlistNames& names, OutputVariable& out) {
    return ParseOutputVariable(names, m_line, m_pos, m_last, out);
  }

 private:
  std::string m_line;
  int m_pos = 0;
  char m_last = 0;
};

// A keyword the analysis has no parameter for is skipped silently. Empty text is written too, so a
// missing word overwrites the earlier value; SetIfGiven keeps it instead.
void Set(CSimulation& a, std::string_view keyword, std::string_view text) {
  if (CValue* v = a.GetParamByName(keyword)) v->SetText(text);
}
void SetIfGiven(CSimulation& a, std::string_view keyword, std::string_view text) {
  if (!text.empty()) Set(a, keyword, text);
}
void Flag(CSimulation& a, std::string_view keyword, bool on) {
  if (CValue* v = a.GetParamByName(keyword)) v->SetFlag(on);
}
// Clears only the given mark; the value itself is left alone.
void NotGiven(CSimulation& a, std::string_view keyword) {
  if (CValue* v = a.GetParamByName(keyword)) v->m_given = false;
}
bool Is(std::string_view word, std::string_view fixed) { return platform::IEquals(word, fixed); }

// Falls back to one shared empty table when the analysis has no owner or the owner has no names,
// so callers can use the reference without a check.
const NetlistNames& NamesOf(const CSimulation& a) {
  static const EmptyNetlistNames kNone;
  const NetlistNames* names = a.owner ? a.owner->GetNetlistNames() : nullptr;
  return names ? *names : kNone;
}

// Reads into a copy of the analysis; the copy is assigned back when the reader takes the
// line. reset: the copy starts from the parameters' defaults.
int ReadIntoCopy(CSimulation& a, bool reset, const std::function<bool(CSimulation&)>& read) {
  std::unique_ptr<CSimulation> copy(static_cast<CSimulation*>(a.Clone()));
  if (!copy) return 0;
  // The owner must be set before read runs, because NamesOf looks up the netlist names through the
  // copy's owner.
  copy->owner = a.owner;
  if (reset) copy->ResetParameters();
  // Returning before Assign is what keeps a refused line from changing the analysis; the
  // unique_ptr frees the copy on every path.
  if (!read(*copy)) return 0;
  a.Assign(*copy);
  return 1;
}

// The words of a transient after tstep and tstop: tstart, tmax and a last one, each ending
// at "uic", which sets the flag; an empty word ends the line.
void ReadTransientTail(CSimulation& a, Words& w, std::initializer_list<const char*> keywords) {
  for (const char* keyword : keywords) {
    const std::string word = w.Next();
    if (word.empty()) return;
    if (Is(word, "uic")) {
      Flag(a, "uic", true);
      return;
    }
    // A null keyword stands for a place where only "uic" counts: another word there is read and
    // dropped. With tstart, tmax and null, "0 1u uic" gives tstart 0, tmax 1u and the flag, while
    // "uic" alone leaves both times untouched.
    if (keyword) Set(a, keyword, word);
  }
}

// The device and property of a step's first word.
void SetDeviceProperty(CSimulation& a, const std::string& word, const char* deviceKeyword,
                       const char* propertyKeyword) {
  CString device, property;
  SplitDeviceProperty(word, device, property);
  Set(a, deviceKeyword, device);
  Set(a, propertyKeyword, property);
}

// Pairs words with keywords in list order. A short line still writes every keyword: "dec 10"
// against step_by, numsteps, start and stop leaves the last two with empty text.
void SetWords(CSimulation& a, Words& w, std::initializer_list<const char*> keywords) {
  for (const char* keyword : keywords) Set(a, keyword, w.Next());
}

// The output variable of a sensitivity line, then the rest of the line warned about.
bool ReadSensitivity(CSimulation& a, std::string_view line, bool translate) {
  Words w(line);
  OutputVariable out;
  const NetlistNames& names = NamesOf(a);
  if (w.ReadOutput(names, out) != 0) return false;
  // A source name that the table translates to itself is taken as a node and moved to the positive
  // output, so "outname" keeps its default and "outpos" gets the name.
  if (translate && !out.source.empty() &&
      std::string(names.TranslateOutputName(out.source)) == std::string(out.source)) {
    out.positive = out.source;
    out.source.clear();
  }
  SetIfGiven(a, "outname", out.source);
  SetIfGiven(a, "outpos", out.positive);
  SetIfGiven(a, "outneg", out.negative);
  // Further text only brings up the warning; the line is still taken, with its output variable and
  // the dc flag set.
  if (w.Left())
    platform::ShowMessage(kNoACSensitivity, "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
  Flag(a, "dc", true);
  return true;
}

}  // namespace

int CSimulation::ReadControlLine(std::string_view) { return 0; }

int CTranSweep::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, false, [line](CSimulation& a) {
    Words w(line);
    // This copy does not start from the defaults and the tail can only set the flag, so an earlier
    // "uic" would otherwise survive a line without it. An omitted tstart or tmax does keep its
    // earlier value.
    Flag(a, "uic", false);
    SetWords(a, w, {"tstep", "tstop"});
    ReadTransientTail(a, w, {"tstart", "tmax", nullptr});
    return true;
  });
}

int CACsweep::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, false, [line](CSimulation& a) {
    Words w(line);
    SetWords(a, w, {"step_by", "numsteps", "start", "stop"});
    return true;
  });
}

int CDCsweep::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    SetWords(a, w, {"name1", "start1", "stop1", "step1"});
    // Any text after the first four words starts a second sweep: "V1 0 5 1 V2 0 3 1" fills both
    // sets, "V1 0 5 1" blanks the second.
    if (w.Left()) {
      SetWords(a, w, {"name2", "start2", "stop2", "step2"});
    } else {
      for (const char* keyword : {"name2", "start2", "stop2", "step2"}) Set(a, keyword, "");
    }
    return true;
  });
}

int CACdisto::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    SetWords(a, w, {"step_by", "numsteps", "start", "stop"});
    if (w.Left()) SetIfGiven(a, "f2overf1", w.Next());
    return true;
  });
}

int CACnoise::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    OutputVariable out;
    if (w.ReadOutput(NamesOf(a), out) != 0) return false;
    // An output given as a source leaves "output" with empty text; only a positive node is written
    // here.
    Set(a, "output", out.source.empty() ? out.positive : CString());
    SetIfGiven(a, "outputref", out.negative);
    Set(a, "input", w.Next());
    // A line that ends after the input keeps the default sweep values, since SetWords would blank
    // them.
    if (w.Left()) SetWords(a, w, {"step_by", "numsteps", "start", "stop"});
    if (w.Left())
      Set(a, "ptspersum", w.Next());
    else
      NotGiven(a, "ptspersum");
    return true;
  });
}

int CACpz::ReadControlLine(std::string_view line) {
  // Set inside the reader and tested after it, so that the message appears for a syntax error but
  // not when the copy could not be made.
  bool badSyntax = false;
  const int taken = ReadIntoCopy(*this, true, [line, &badSyntax](CSimulation& a) {
    Words w(line);
    SetWords(a, w, {"nodeg", "nodei", "nodej", "nodek"});
    // Both flags are cleared first, so at most one is on afterwards. A line that ends before the
    // mode is taken with both off.
    Flag(a, "cur", false);
    Flag(a, "vol", false);
    const std::string mode = w.Next();
    if (Is(mode, "cur"))
      Flag(a, "cur", true);
    else if (Is(mode, "vol"))
      Flag(a, "vol", true);
    else if (!mode.empty())
      return !(badSyntax = true);
    for (const char* keyword : {"pol", "zer", "pz"}) Flag(a, keyword, false);
    const std::string result = w.Next();
    // The result word may be missing: "1 0 2 0 vol" is taken with vol on and pol, zer and pz all
    // off.
    if (result.empty()) return true;
    for (const char* keyword : {"pol", "zer", "pz"})
      if (Is(result, keyword)) {
        Flag(a, keyword, true);
        return true;
      }
    // The assignment records the error and its negation returns false, which refuses the line.
    return !(badSyntax = true);
  });
  if (badSyntax)
    platform::ShowMessage(kPoleZeroSyntax, "Error", platform::Buttons::Ok, platform::Icon::Error);
  return taken;
}

int CDCtf::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    OutputVariable out;
    if (w.ReadOutput(NamesOf(a), out) != 0) return false;
    SetIfGiven(a, "outsrc", out.source);
    SetIfGiven(a, "outpos", out.positive);
    SetIfGiven(a, "outneg", out.negative);
    Set(a, "insrc", w.Next());
    return true;
  });
}

int CDCsens::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true,
                      [line](CSimulation& a) { return ReadSensitivity(a, line, true); });
}

int CACsens::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true,
                      [line](CSimulation& a) { return ReadSensitivity(a, line, false); });
}

int CFourier::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    // The frequency comes before the output variable on this line. If the output is then refused,
    // the frequency is dropped along with the copy.
    Set(a, "freq", w.Next());
    OutputVariable out;
    if (w.ReadOutput(NamesOf(a), out) != 0) return false;
    // A source goes into "outpos" with "outneg" blanked; a node pair fills both, and an absent
    // negative node is written as empty text.
    if (!out.source.empty()) {
      Set(a, "outpos", out.source);
      Set(a, "outneg", "");
    } else {
      Set(a, "outpos", out.positive);
      Set(a, "outneg", out.negative);
    }
    return true;
  });
}

int CParamTranSweep::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    Flag(a, "uic", false);
    SetDeviceProperty(a, w.Next(), "device", "property");
    SetWords(a, w, {"start", "stop", "step", "tstep", "tstop"});
    ReadTransientTail(a, w, {"tstart", "tmax", nullptr});
    return true;
  });
}

int CParamACSweep::ReadControlLine(std::string_view line) {
  // Starts from the present values, yet each keyword read here is overwritten, with empty text
  // where the line is short.
  return ReadIntoCopy(*this, false, [line](CSimulation& a) {
    Words w(line);
    SetDeviceProperty(a, w.Next(), "device", "property");
    SetWords(a, w, {"start", "stop", "step", "step_by", "ac_numsteps", "ac_start", "ac_stop"});
    return true;
  });
}

int CMonteCarlo_op::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    Set(a, "npoints_OP", w.Next());
    return true;
  });
}

int CMonteCarlo_dc::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    Set(a, "npoints_DC", w.Next());
    // The word is skipped unchecked so that the next ones meet their keywords: in "50 dc V1 0 5
    // 1", V1 goes to the device split and 0, 5 and 1 to dcstart, dcstop and dcstep.
    w.Next();  // "dc"
    SetDeviceProperty(a, w.Next(), "name", "property");
    SetWords(a, w, {"dcstart", "dcstop", "dcstep"});
    return true;
  });
}

int CMonteCarlo_ac::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    Set(a, "npoints_AC", w.Next());
    w.Next();  // "ac"
    SetWords(a, w, {"step_by", "acnumsteps", "acstart", "acstop"});
    return true;
  });
}

int CMonteCarlo_tran::ReadControlLine(std::string_view line) {
  return ReadIntoCopy(*this, true, [line](CSimulation& a) {
    Words w(line);
    Set(a, "npoints_Tran", w.Next());
    w.Next();  // "tran"
    SetWords(a, w, {"tstep", "tstop"});
    // The tail follows the same rules as a plain transient: "30 tran 1n 1u uic" sets 30 points,
    // tstep 1n, tstop 1u and the flag, with tstart and tmax at their defaults.
    ReadTransientTail(a, w, {"tstart", "tmax", nullptr});
    return true;
  });
}

}  // namespace zantrax
