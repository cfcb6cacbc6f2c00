/*
 * Fills the registries from which digital models are built and described. RegisterLogicModels
 * walks a table that pairs class names with functions creating the objects, then hands over the
 * device rows of each family, which give a device its class ID, title, description and pins. The
 * two halves meet elsewhere: a row names no class, so a device can be built only if the class its
 * ID is mapped to has a constructor registered here. Call it before models are created by name.
 */
#include "skemora/LogicModels.h"

#include "skemora/ArithmeticModels.h"
#include "skemora/BusBufferModels.h"
#include "skemora/ClockModel.h"
#include "skemora/CounterModels.h"
#include "skemora/DecodeCompareModels.h"
#include "skemora/DecoderModels.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/GateModels.h"
#include "skemora/InputDeviceModels.h"
#include "skemora/MemoryModels.h"
#include "skemora/MonostableModel.h"
#include "skemora/MsiModels.h"
#include "skemora/PortModels.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/RegisterModels.h"
#include "skemora/RegisteredTransceiverModel.h"
#include "skemora/RippleCounterModels.h"
#include "skemora/SegmentAluModels.h"
#include "skemora/SelectorModels.h"
#include "skemora/ShiftDividerModels.h"
#include "skemora/StorageModels.h"
#include "skemora/UpDownCounterModels.h"

namespace skemora {

namespace {

// Gives each class a plain function with the one signature BehaviorConstructor needs, since a
// constructor's address can't be taken. T must be default constructible and convert to CBehavior*.
// The object comes from new, so whoever calls the function owns it.
template <class T>
CBehavior* Make() {
  return new T;
}

// Pairs the name a class is looked up by with the function that creates it. The names are string
// literals, which live as long as the program, so the pointers stay valid for whoever keeps them.
struct BuiltClass {
  const char* className;
  BehaviorConstructor make;
};

// A new model class needs a row here, and its string must match the name it is asked for by; the
// compiler checks the type inside Make but not the text beside it. Shared bases such as
// TCombDevice, TCustomDev and TROM have no row, while the classes built on them do: TROM32,
// TROM256 and TROM4K stand for TROM. Being constexpr, the table is ready before any code runs, so
// registration does not depend on the order of static initialization.
constexpr BuiltClass kBuiltClasses[] = {
    {"TAnd", &Make<TAnd>},
    {"TOr", &Make<TOr>},
    {"TXOr", &Make<TXOr>},
    {"TNor4", &Make<TNor4>},
    {"TDecoder", &Make<TDecoder>},
    {"TDemux", &Make<TDemux>},
    {"TDemux24", &Make<TDemux24>},
    {"TAdder", &Make<TAdder>},
    {"TComp", &Make<TComp>},
    {"TCompEq", &Make<TCompEq>},
    {"TPullUp", &Make<TPullUp>},
    {"TPullDown", &Make<TPullDown>},
    {"TGround", &Make<TGround>},
    {"TVCC", &Make<TVCC>},
    {"T74381", &Make<T74381>},
    {"T7442", &Make<T7442>},
    {"T7451LS", &Make<T7451LS>},
    {"T74521", &Make<T74521>},
    {"T7482", &Make<T7482>},
    {"TDynDevModel", &Make<TDynDevModel>},
    {"TFF", &Make<TFF>},
    {"TDFF", &Make<TDFF>},
    {"TJKFF", &Make<TJKFF>},
    {"TJKFF_general", &Make<TJKFF_general>},
    {"TFFgen", &Make<TFFgen>},
    {"TCkSRLatch", &Make<TCkSRLatch>},
    {"TSRLatch", &Make<TSRLatch>},
    {"TQSR", &Make<TQSR>},
    {"TDFF4", &Make<TDFF4>},
    {"T7475", &Make<T7475>},
    {"T7477", &Make<T7477>},
    {"TDLat3S", &Make<TDLat3S>},
    {"TDFF3S", &Make<TDFF3S>},
    {"T468DFF", &Make<T468DFF>},
    {"TTriState", &Make<TTriState>},
    {"TDualMux", &Make<TDualMux>},
    {"TEncoder", &Make<TEncoder>},
    {"TMux", &Make<TMux>},
    {"TQuadMux", &Make<TQuadMux>},
    {"TDemux159", &Make<TDemux159>},
    {"TDemux137", &Make<TDemux137>},
    {"TComp8", &Make<TComp8>},
    {"TAOIGate", &Make<TAOIGate>},
    {"TEncoder147", &Make<TEncoder147>},
    {"T7455", &Make<T7455>},
    {"T134", &Make<T134>},
    {"T135", &Make<T135>},
    {"T436", &Make<T436>},
    {"T265", &Make<T265>},
    {"TCounter160", &Make<TCounter160>},
    {"TCounter161", &Make<TCounter161>},
    {"TCounter162", &Make<TCounter162>},
    {"TCounter163", &Make<TCounter163>},
    {"TUpDown", &Make<TUpDown>},
    {"T393", &Make<T393>},
    {"T7473", &Make<T7473>},
    {"T74113", &Make<T74113>},
    {"TJKFFLS", &Make<TJKFFLS>},
    {"T7497", &Make<T7497>},
    {"TDFF8", &Make<TDFF8>},
    {"TJKFF276", &Make<TJKFF276>},
    {"TMux298", &Make<TMux298>},
    {"T176", &Make<T176>},
    {"T177", &Make<T177>},
    {"T164", &Make<T164>},
    {"T396", &Make<T396>},
    {"T259", &Make<T259>},
    {"T74123", &Make<T74123>},
    {"TComp677", &Make<TComp677>},
    {"T7441", &Make<T7441>},
    {"T7445", &Make<T7445>},
    {"T7447", &Make<T7447>},
    {"T7448", &Make<T7448>},
    {"T74247", &Make<T74247>},
    {"T7449", &Make<T7449>},
    {"T181", &Make<T181>},
    {"T182", &Make<T182>},
    {"T280", &Make<T280>},
    {"T7490", &Make<T7490>},
    {"T7492", &Make<T7492>},
    {"T7493", &Make<T7493>},
    {"TXCeiverNI", &Make<TXCeiverNI>},
    {"TQV3Sx8", &Make<TQV3Sx8>},
    {"TQV541", &Make<TQV541>},
    {"T7491", &Make<T7491>},
    {"TUnivReg", &Make<TUnivReg>},
    {"T7456", &Make<T7456>},
    {"T74192", &Make<T74192>},
    {"T74193", &Make<T74193>},
    {"TXCeiver646", &Make<TXCeiver646>},
    {"TPortModel", &Make<TPortModel>},
    {"TClockModel", &Make<TClockModel>},
    {"TInPortModel", &Make<TInPortModel>},
    {"TOutPortModel", &Make<TOutPortModel>},
    {"TBiDirectModel", &Make<TBiDirectModel>},
    {"TKeypadModel", &Make<TKeypadModel>},
    {"TToggleModel", &Make<TToggleModel>},
    {"TDIP8Model", &Make<TDIP8Model>},
    {"TSevenSegModel", &Make<TSevenSegModel>},
    {"TSevenSegModelNew", &Make<TSevenSegModelNew>},
    {"TROM32", &Make<TROM32>},
    {"TROM256", &Make<TROM256>},
    {"TROM4K", &Make<TROM4K>},
    {"TRAM16x4", &Make<TRAM16x4>},
    {"TRAM1024", &Make<TRAM1024>},
    {"TRAM4K", &Make<TRAM4K>},
};

}  // namespace

// Constructors go in before the device rows, so that by the time a row is known its class can be
// made. To add a family, include its header, give its classes rows in kBuiltClasses and register
// its device rows here; leaving out the last step gives classes that can be built but devices that
// are not described.
void RegisterLogicModels() {
  for (const BuiltClass& built : kBuiltClasses) SetBehaviorConstructor(built.className, built.make);
  // The gate rows, like the memory rows below, arrive as a span over a static constexpr table, so
  // the view outlives this call.
  RegisterDigitalDevices(GateDeviceRows());
  RegisterDigitalDevices(DecoderDeviceRows());
  RegisterDigitalDevices(ArithmeticDeviceRows());
  RegisterDigitalDevices(MsiDeviceRows());
  RegisterDigitalDevices(FlipFlopDeviceRows());
  RegisterDigitalDevices(SelectorDeviceRows());
  RegisterDigitalDevices(DecodeCompareDeviceRows());
  RegisterDigitalDevices(CounterDeviceRows());
  // A single entry rather than a span of rows, hence the singular function.
  RegisterDigitalDevice(RateMultiplierEntry());
  RegisterDigitalDevices(StorageDeviceRows());
  RegisterDigitalDevices(MonostableDeviceRows());
  RegisterDigitalDevices(SegmentAluDeviceRows());
  RegisterDigitalDevices(RippleCounterDeviceRows());
  RegisterDigitalDevices(BusBufferDeviceRows());
  RegisterDigitalDevices(ShiftDividerDeviceRows());
  RegisterDigitalDevices(UpDownCounterDeviceRows());
  RegisterDigitalDevices(RegisteredTransceiverDeviceRows());
  RegisterDigitalDevices(PortDeviceRows());
  RegisterDigitalDevices(SevenSegmentDeviceRows());
  RegisterDigitalDevices(MemoryDeviceRows());
}

}  // namespace skemora
