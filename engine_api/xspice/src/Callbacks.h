// The callbacks registered through the Define* calls, for the library and the replayer.
#pragma once

#include "xspice/xspice.h"

namespace xspice {

// Holds the function pointers through which results reach the program: a Define* call overwrites
// one field, and delivery reads the table by reference, so a new registration acts from the next
// call on. Delivery tests a field for null and skips that callback.
struct CallbackTable {
  XsVoidCallback presetSources = nullptr;
  XsBeginSimCallback beginSim = nullptr;
  XsVoidCallback endSim = nullptr;
  // Also carries the values of show and showmod listings; a listing word that is not a number
  // arrives as NaN.
  XsSendDoubleCallback sendDouble = nullptr;
  XsSendComplexCallback sendComplex = nullptr;
  XsVoidCallback endData = nullptr;
  XsBeginDataCallback beginData = nullptr;
  XsBeginDataCallback beginDataMC = nullptr;
  XsSendDictCallback sendDict = nullptr;
  XsSendPointCallback sendPoint = nullptr;
  // Used only while sendPoint is set too, since PointsInBlocks first asks PointTakenWhole.
  XsSendPointsCallback sendPoints = nullptr;
  XsVoidCallback beginDict = nullptr;
  XsVoidCallback endDict = nullptr;
  XsTextCallback sendLine = nullptr;
  XsTextCallback sendError = nullptr;
  // Also called when a run is stopped, its engine is lost or the deck has no devices, but not at a
  // pause.
  XsVoidCallback sendEnd = nullptr;
  XsVoidCallback terminateServer = nullptr;
  XsTwoTextCallback showDeviceTypeStart = nullptr;
  XsVoidCallback showDeviceTypeEnd = nullptr;
  XsVoidCallback showDeviceStart = nullptr;
  XsVoidCallback showDeviceEnd = nullptr;
  XsTwoTextCallback showModelTypeStart = nullptr;
  XsVoidCallback showModelTypeEnd = nullptr;
  XsVoidCallback showModelStart = nullptr;
  XsVoidCallback showModelEnd = nullptr;
  XsVoidCallback showModelPropEnd = nullptr;
  XsVoidCallback showModelPropStart = nullptr;
  XsTextCallback showModelName = nullptr;
  XsTextCallback showDeviceName = nullptr;
  XsShowPropStartCallback showPropStart = nullptr;
  XsVoidCallback showPropEnd = nullptr;
  XsVoidCallback sendEvtDictPrefix = nullptr;
  XsVoidCallback sendEvtDictSuffix = nullptr;
  XsTextCallback sendEvtDict = nullptr;
  XsVoidCallback sendEvtDataPrefix = nullptr;
  XsVoidCallback sendEvtDataSuffix = nullptr;
  XsSendEvtDataCallback sendEvtData = nullptr;
};

// The table the Define* calls fill (one per process).
XSPICE_API CallbackTable& RegisteredCallbacks();

}  // namespace xspice
