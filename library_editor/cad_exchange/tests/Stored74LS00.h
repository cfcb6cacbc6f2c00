#pragma once
// A 74LS00 stored through the library editor's symbol, digital model and part stores on the
// application's open database: symbol 74LS00SYM (pins A, B, Y, VCC, GND), digital model 74LS00
// of library LS (pins A, B, Y), part 74LS00 of TI in DIP14 with A, B, Y (pads 1, 2, 3) on their
// model pins in group A and VCC, GND (pads 14, 7) on none in group COM, its status empty.
// Also a symbol of the same pins under another name. Test code only.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PartStore.h"
#include "kettrin/SymbolStore.h"
#include "platform/Database.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"

namespace partslisttest {

inline void StoreGateSymbol(const std::string& name) {
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(name);
  int x = 0;
  for (const char* pinName : {"A", "B", "Y", "VCC", "GND"}) {
    auto pin = std::make_unique<glyfedx::CPin>(x, 0);
    pin->m_strName = pinName;
    symbol->AddObject(-1, std::move(pin));
    x += 32;
  }
  int mode = kettrin::kSymbolEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*symbol, &mode)) << name;
}

inline void AddPin(skemora::CPartTemplate& part, const std::string& name, const std::string& group,
                   const std::string& pads, const std::string& modelPin) {
  auto* pin = new skemora::CPartPin();
  pin->m_symbolPinName = name;
  pin->m_name = name;
  pin->m_group = group;
  pin->m_packagePins = pads;
  pin->m_modelPinName = modelPin;
  pin->m_template = &part;
  pin->Retain();
  pin->SetListIndex(part.partPins.Add(pin));
}

inline void Store74LS00() {
  platform::db::Database* database = kettrin::KettrinContext::Get().GetDatabase();
  ASSERT_NE(database, nullptr);
  skemora::RegisterLogicModels();
  StoreGateSymbol("74LS00SYM");

  skemora::CDigitalModel* model = skemora::CreateDigitalModel(58);
  ASSERT_NE(model, nullptr);
  skemora::CPartTemplate part;
  // The part owns the model; its stored pins name their [DigitalModelPins] rows, as the
  // starter's digital parts do.
  part.SetBehavior(model);
  model->title = "74LS00";
  model->libraryName = "LS";
  ASSERT_TRUE(model->StoreDB(2));

  database->ExecuteDefinition("INSERT INTO PackageNew (Name, nPins) VALUES ('DIP14', 14);");
  part.deviceName = "74LS00";
  part.manufacturer = "TI";
  part.manufacturerID = static_cast<std::int32_t>(kettrin::GetOrAddManufacturerID("TI"));
  part.packageName = "DIP14";
  part.partsPerPackage = 1;
  auto restored =
      skemora::objectrestore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), "74LS00SYM", true);
  ASSERT_TRUE(restored.found);
  part.SetSymbol(std::move(restored.symbol));
  AddPin(part, "A", "A", "1", "A");
  AddPin(part, "B", "A", "2", "B");
  AddPin(part, "Y", "A", "3", "Y");
  AddPin(part, "VCC", "COM", "14", "");
  AddPin(part, "GND", "COM", "7", "");
  int mode = kettrin::kPartEditNew;
  ASSERT_TRUE(kettrin::Save(part, mode));
  database->ExecuteDefinition("UPDATE Parts SET Status = '' WHERE [Device Name] = '74LS00';");
}

}  // namespace partslisttest
