#include "SessionFixture.h"

#include "xspice/xspice.h"

namespace zantrax::testing {

namespace {
CIPCSrvDoc** g_slot = nullptr;
CIPCSrvDoc* Live() { return g_slot ? *g_slot : nullptr; }
void Note(const char* name) { SessionHandlers::Order().push_back(name); }

void OnBeginSim(unsigned char kind, const char* name) {
  Note("BeginSim");
  if (CIPCSrvDoc* s = Live()) s->BeginSim(kind, name ? name : "");
}
void OnEndSim() {
  Note("EndSim");
  if (CIPCSrvDoc* s = Live()) s->EndSim();
}
void OnSendEnd() {
  Note("SendEnd");
  if (CIPCSrvDoc* s = Live()) s->SendEnd();
}
void OnBeginData(double x, double, int, int, short, int) {
  Note("BeginData");
  if (CIPCSrvDoc* s = Live()) s->BeginData(x);
}
void OnDouble(const char* v, double x) {
  Note("SendDouble");
  if (CIPCSrvDoc* s = Live()) s->SendDouble(v, x);
}
void OnComplex(const char* v, double re, double im) {
  Note("SendComplex");
  if (CIPCSrvDoc* s = Live()) s->SendComplex(v, re, im);
}
void OnEndData() {
  Note("EndData");
  if (CIPCSrvDoc* s = Live()) s->EndData();
}
void OnBeginDict() {
  Note("BeginDict");
  if (CIPCSrvDoc* s = Live()) s->BeginDict();
}
void OnSendDict(const char* v, int i, int) {
  Note("SendDict");
  if (CIPCSrvDoc* s = Live()) s->SendDict(v, i);
}
void OnEndDict() {
  Note("EndDict");
  if (CIPCSrvDoc* s = Live()) s->EndDict();
}
void OnLine(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->SendLine(t);
}
void OnError(const char* t) {
  if (CIPCSrvDoc* s = Live()) s->SendError(t);
}
void OnEvtDictPrefix() {
  if (CIPCSrvDoc* s = Live()) s->SendEvtDictPrefix();
}

void Register(bool on) {
  DefineBeginSim(on ? OnBeginSim : nullptr);
  DefineEndSim(on ? OnEndSim : nullptr);
  DefineSendEnd(on ? OnSendEnd : nullptr);
  DefineBeginData(on ? OnBeginData : nullptr);
  DefineSendDouble(on ? OnDouble : nullptr);
  DefineSendComplex(on ? OnComplex : nullptr);
  DefineEndData(on ? OnEndData : nullptr);
  DefineBeginDict(on ? OnBeginDict : nullptr);
  DefineSendDict(on ? OnSendDict : nullptr);
  DefineEndDict(on ? OnEndDict : nullptr);
  DefineSendLine(on ? OnLine : nullptr);
  DefineSendError(on ? OnError : nullptr);
  DefineSendEvtDictPrefix(on ? OnEvtDictPrefix : nullptr);
}
}  // namespace

SessionHandlers::SessionHandlers(CIPCSrvDoc** slot) {
  g_slot = slot;
  Order().clear();
  Register(true);
}

SessionHandlers::~SessionHandlers() {
  Register(false);
  g_slot = nullptr;
}

std::vector<std::string>& SessionHandlers::Order() {
  static std::vector<std::string> order;
  return order;
}

}  // namespace zantrax::testing
