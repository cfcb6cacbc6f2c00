// Waveforms of the deck's independent sources as the instruments change them during a run: the
// program switches a source between constant, sine and pulse ("tranType") and sets the waveform's
// numbers one by one ("vo", "va", "freq", ...); ngspice changes a waveform only as a whole vector.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xspice {

struct SourceWaveform {
  enum class Kind { Constant, Sine, Pulse, Other };
  Kind kind = Kind::Constant;
  double dc = 0.0;
  double sine[5] = {0, 0, 0, 0, 0};         // vo va freq td df
  double pulse[7] = {0, 0, 0, 0, 0, 0, 0};  // v1 v2 td tr tf pw period
};

// The top-level independent sources (V and I lines outside subcircuit definitions) of a deck's
// lines, by lower-case name, with their waveforms as written.
std::map<std::string, SourceWaveform> ReadSourceWaveforms(const std::vector<std::string>& lines);

// Applies one of the program's changes to the shadow: "tranType" with "sin", "pulse" or
// "constant" (text), or a number ("dc", "vo", "va", "freq", "td", "df", "v1", "v2", "tr", "tf",
// "pw", "period"; "td" is the sine's delay for a sine, the pulse's for a pulse). False when the
// parameter or the text is not one of these.
bool SetWaveformText(SourceWaveform& w, std::string_view parameter, std::string_view value);
bool SetWaveformNumber(SourceWaveform& w, std::string_view parameter, double value);
// True for the parameter names SetWaveformNumber takes.
bool IsWaveformParameter(std::string_view parameter);

// The parameter and vector text of the ngspice alter that gives the source its waveform:
// ("sin", "[ vo va freq td df ]"), ("pulse", "[ v1 v2 td tr tf pw period ]"); a constant is a sine
// of no amplitude ("sin", "[ dc 0 1000 0 0 ]"). Empty parameter for Other.
std::pair<std::string, std::string> WaveformAlter(const SourceWaveform& w);

}  // namespace xspice
