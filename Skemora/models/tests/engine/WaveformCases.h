// Non-default values of each of the six waveforms, shared by the engine tests of the waveforms
// and of the sources that hold them.
#pragma once

#include <utility>
#include <vector>

#include "skemora/CTransient.h"

namespace skemora::testing {

struct Waveform {
  int kind;
  std::vector<std::pair<const char*, const char*>> values;
};

// Non-default values of every kind; the corners start at 1 ms, after the run's start.
inline const Waveform kWaveforms[] = {
    {CTransient::kConstant, {{"V", "2.5"}}},
    {CTransient::kSinusoidal,
     {{"Vo", "0.5"}, {"Va", "2"}, {"Freq", "1k"}, {"Td", "0.3m"}, {"Df", "200"}}},
    {CTransient::kExponential,
     {{"V1", "-1"},
      {"V2", "3"},
      {"Td1", "0.2m"},
      {"Tau1", "0.3m"},
      {"Td2", "1.2m"},
      {"Tau2", "0.5m"}}},
    {CTransient::kPulse,
     {{"V1", "-1"},
      {"V2", "4"},
      {"Td", "0.1m"},
      {"Tr", "50u"},
      {"Tf", "80u"},
      {"Pw", "0.3m"},
      {"Period", "1m"}}},
    {CTransient::kSFFM, {{"Vo", "0.2"}, {"Va", "1.5"}, {"Fc", "5k"}, {"Mdi", "2"}, {"Fs", "500"}}},
    {CTransient::kPiecewiseLinear, {{"T-V [...]", "1m 2\n1.5m 5\n2.5m -1\n3m 0.5"}}},
};

}  // namespace skemora::testing
