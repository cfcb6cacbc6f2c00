#pragma once
// An instrument's frame in the instrument holder, as the instrument models reach it. The holder
// implements it; an instrument's m_frame (its take record's frame pointer) points at one.
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class InstrumentFrame {
 public:
  virtual ~InstrumentFrame() = default;
  // In pixels.
  virtual int Height() const = 0;
  virtual void SetHeight(int height) = 0;
  // As wide as the holder's column it sits in.
  virtual void FitParentWidth() = 0;
  // Its title label.
  virtual CString Title() const = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Takes the frame out of the holder and deletes it.
  virtual void Destroy() = 0;
  // Its instrument is going: the frame no longer refers to it.
  virtual void ForgetInstrument() = 0;
};

}  // namespace zantrax
