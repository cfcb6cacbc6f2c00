// The live session's device and model listings: the engine's listing callbacks open types,
// devices, models and property rows, and the values of a row arrive through the value
// callback, one per device of the type in the order the names came.
#include <cstdio>

#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/ShowData.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

CString Formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  CString text = buffer;
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? CString() : CString(text.substr(start));
}

}  // namespace

bool CIPCSrvDoc::ListingOpen() const {
  const SessionStreamState& st = StreamState();
  return st.deviceListOpen || st.modelListOpen || st.devicePropOpen || st.modelPropOpen;
}

// A type start without a listing makes no type: the devices and values that follow have no
// type to go to and are dropped.
void CIPCSrvDoc::ShowDeviceTypeStart(const CString& name, const CString&) {
  CSimulationResult* r = Receiving();
  auto* listing = r ? dynamic_cast<CShowData*>(r->m_listing) : nullptr;
  m_currentDeviceType = listing ? listing->AddType(CDeviceTypeData::kDeviceType, name) : nullptr;
  m_currentDevice = nullptr;
}

void CIPCSrvDoc::ShowModelTypeStart(const CString& name) {
  CSimulationResult* r = Receiving();
  auto* listing = r ? dynamic_cast<CShowData*>(r->m_listing) : nullptr;
  m_currentDeviceType = listing ? listing->AddType(CDeviceTypeData::kModelType, name) : nullptr;
  m_currentDevice = nullptr;
}

void CIPCSrvDoc::ShowDeviceStart() { StreamState().deviceListOpen = true; }
void CIPCSrvDoc::ShowDeviceEnd() { StreamState().deviceListOpen = false; }
void CIPCSrvDoc::ShowModelStart() { StreamState().modelListOpen = true; }
void CIPCSrvDoc::ShowModelEnd() { StreamState().modelListOpen = false; }

void CIPCSrvDoc::ShowDeviceName(const CString& name) {
  if (m_currentDeviceType) m_currentDevice = m_currentDeviceType->AddDevice(name);
}

void CIPCSrvDoc::ShowModelName(const CString& name) {
  if (StreamState().modelListOpen) {
    if (m_currentDeviceType) m_currentDevice = m_currentDeviceType->AddDevice(name);
  } else {
    AddDeviceText("Model", name);
  }
}

void CIPCSrvDoc::ShowPropStart(const CString& name, bool modelRow) {
  if (m_currentDeviceType) m_currentDeviceType->m_deviceIndex = 0;
  m_currentProperty = name;
  if (!modelRow) StreamState().devicePropOpen = true;
}

void CIPCSrvDoc::ShowPropEnd() {
  StreamState().devicePropOpen = false;
  StreamState().modelPropOpen = false;
  m_currentProperty.clear();
}

void CIPCSrvDoc::ShowModelPropStart() {
  StreamState().modelPropOpen = true;
  if (m_currentDeviceType) m_currentDeviceType->m_deviceIndex = 0;
}

void CIPCSrvDoc::ShowModelPropEnd() { StreamState().modelPropOpen = false; }

CDeviceData* CIPCSrvDoc::NextDevice() {
  if (!m_currentDeviceType) return nullptr;
  if (CDeviceData* device = m_currentDeviceType->GetDevice(m_currentDeviceType->m_deviceIndex)) {
    ++m_currentDeviceType->m_deviceIndex;
    m_currentDevice = device;
  }
  return m_currentDevice;
}

void CIPCSrvDoc::AddDeviceValue(const CString& property, double value) {
  const SessionStreamState& st = StreamState();
  if (!st.devicePropOpen && !st.deviceListOpen && !st.modelListOpen) return;
  if (st.modelListOpen) {
    AddModelValue(property, value);
    return;
  }
  if (CDeviceData* device = NextDevice()) device->AddProperty(property, Formatted("%f", value));
}

// Model values are mostly tiny or huge: "%f" would write 0.000000 for most of them.
void CIPCSrvDoc::AddModelValue(const CString& property, double value) {
  const SessionStreamState& st = StreamState();
  if (!st.modelPropOpen && !st.modelListOpen) return;
  if (CDeviceData* device = NextDevice()) device->AddProperty(property, Formatted("%e", value));
}

void CIPCSrvDoc::AddDeviceText(const CString& property, const CString& text) {
  if (CDeviceData* device = NextDevice()) device->AddProperty(property, text);
}

}  // namespace zantrax
