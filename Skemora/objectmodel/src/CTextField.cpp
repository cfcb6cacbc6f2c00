#include "skemora/CTextField.h"

#include "skemora/ModelContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CTextField, "TRectangle")

CTextField::CTextField(const CTextField& other)
    : TRectangle(other),
      flag(other.flag),
      text(other.text),
      extra1(other.extra1),
      extra2(other.extra2),
      secondText(other.secondText),
      extra3(other.extra3),
      fontChoice(other.fontChoice),
      number1(other.number1),
      number2(other.number2),
      stored1(other.stored1),
      stored2(other.stored2) {}

void CTextField::Serialize(platform::Archive& ar) {
  TRectangle::Serialize(ar);
  if (ar.IsStoring()) {
    ar.WriteLong(bounds_.left);
    ar.WriteLong(bounds_.top);
    ar.WriteLong(bounds_.right);
    ar.WriteLong(bounds_.bottom);
    ar.WriteString(text);
    ar.WriteLong(flag);
    if (Context().fileVersionWritten >= kGraphTextFieldFullVersion) {
      ar.WriteDouble(number2);
      ar.WriteDouble(number1);
      ar.WriteLong(stored1);
      ar.WriteLong(stored2);
      ar.WriteLong(flag);
      ar.WriteString(secondText);
    }
    return;
  }
  bounds_.left = ar.ReadLong();
  bounds_.top = ar.ReadLong();
  bounds_.right = ar.ReadLong();
  bounds_.bottom = ar.ReadLong();
  text = ar.ReadString();
  flag = ar.ReadLong();
  if (Context().fileVersionRead >= kGraphTextFieldFullVersion) {
    number2 = ar.ReadDouble();
    number1 = ar.ReadDouble();
    stored1 = ar.ReadLong();
    stored2 = ar.ReadLong();
    flag = ar.ReadLong();
    secondText = ar.ReadString();
  }
}

}  // namespace skemora
