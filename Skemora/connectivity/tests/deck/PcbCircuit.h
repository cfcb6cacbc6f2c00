#pragma once
// The divider of the PCB netlist tests, drawn as an editor places it: R1 (1k) and R2 (2k), each
// in a package instance of its own on a package RES400 (pads 1 and 2, pin type PA), R1's
// package with footprint aliases for OrCAD, SuperPCB, Ultiboard and the board script's program
// (0207/10 in rcl.lbr); R2.2 on ground (node 0),
// R1.1 alone (node 1), R1.2 joined to R2.1 (node 2). With the chip, U1 (a 7400 on DIP14 whose
// pad 7 has the pin type "gnd" and pad 14 "VCC") holds one gate without pins.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::pcbtest {

struct Alias {
  std::string language, alias, library;
  std::vector<std::string> remap{};
};

// A package of the name with one pin per pad, 1 to pads, and the aliases.
inline CPackage* Package(const std::string& name, int pads, const std::vector<Alias>& aliases) {
  auto* package = new CPackage;
  package->m_name = name;
  package->m_nPins = pads;
  for (const Alias& a : aliases) {
    auto alias = std::make_shared<CPackageAlias>();
    alias->m_pcbLanguage = a.language;
    alias->m_alias = a.alias;
    alias->m_pcbLibrary = a.library;
    alias->m_remapPins = a.remap;
    package->AddAlias(alias);
  }
  return package;
}

// A package instance of the document: its title, device, package and pins (pad, part pin
// name, pin type), one section kind of the device.
inline CPartPackage* Instance(CCktDoc& doc, const std::string& title, const std::string& device,
                              CPackage* package,
                              const std::vector<std::pair<std::string, std::string>>& pins,
                              const std::string& pinType = "PA", int sections = 1) {
  auto* instance = new CPartPackage;
  instance->SetTitle(title);
  instance->m_refPrefix = title.substr(0, 1);
  instance->m_deviceTitle = device;
  instance->m_groupTitles = {device};
  instance->m_groupStarts = {0};
  instance->m_groupCounts = {static_cast<std::uint16_t>(sections)};
  instance->m_slotsInUse.assign(sections, 0);
  if (package) {
    package->Retain();
    instance->SetFootprint(package);
    package->Release();
  }
  for (const auto& [pad, partPin] : pins) {
    auto pin = std::make_unique<CPackagePin>(partPin, pad);
    pin->m_partPinName = partPin;
    pin->m_pinType = pinType;
    instance->AddPackagePin(std::move(pin));
  }
  doc.AddDevice(instance);
  return instance;
}

// A placed part of the device's section kind joining the instance.
inline CPart* Section(CCktDoc& doc, CPartPackage* instance, const std::string& name,
                      const std::string& symbol, CPoint at, CBehavior* behavior,
                      const std::vector<std::string>& pins, int partsPerPackage = 1) {
  CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, at, behavior, pins);
  part->m_parttitle = instance ? instance->GetDeviceTitle() : std::string();
  part->m_partsPerPkg = partsPerPackage;
  part->AttachPinVertices(&doc);
  if (instance) instance->AddPart(*part, -1);
  return part;
}

struct Divider {
  explicit Divider(bool withChip = false) {
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"g"});
    testing::AddSymbol(doc, "CHIP", {});
    doc.SetTitle("Divider");
    res1 = Instance(doc, "R1", "Resistor",
                    Package("RES400", 2,
                            {{"Orcad", "AX400", ""},
                             {"SuperPCB", "R400", "discrete"},
                             {"Ultiboard", "R400U", "ub"},
                             {"Eagle", "0207/10", "rcl.lbr"}}),
                    {{"1", "1"}, {"2", "2"}});
    res2 = Instance(doc, "R2", "Resistor", Package("RES400", 2, {}), {{"1", "1"}, {"2", "2"}});
    r1 = Section(doc, res1, "R1", "RES", {0, 0}, testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r2 = Section(doc, res2, "R2", "RES", {192, 0}, testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    r1->SetParamValue("resistance", "1k");
    r2->SetParamValue("resistance", "2k");
    CPart* ground = testing::PlaceNamedPart(doc, new CPart(&doc), "GND1", "GND", {192, 192},
                                            testing::DeviceBehavior("GROUND"), {"g"});
    ground->AttachPinVertices(&doc);
    testing::JoinPins(doc, r1, 1, r2, 0);
    testing::JoinPins(doc, r2, 1, ground, 0);
    if (!withChip) return;
    std::vector<std::pair<std::string, std::string>> pads;
    for (int pad = 1; pad <= 14; ++pad) pads.emplace_back(std::to_string(pad), std::to_string(pad));
    chip = Instance(doc, "U1", "7400", Package("DIP14", 14, {}), pads, "IN", 4);
    chip->GetPackagePins()[6]->m_pinType = "gnd";
    chip->GetPackagePins()[13]->m_pinType = "VCC";
    Section(doc, chip, "U1A", "CHIP", {0, 384}, testing::DeviceBehavior("DIODE"), {}, 4);
  }

  CCktDoc doc;
  CPartPackage* res1 = nullptr;
  CPartPackage* res2 = nullptr;
  CPartPackage* chip = nullptr;
  CPart* r1 = nullptr;
  CPart* r2 = nullptr;
};

}  // namespace skemora::pcbtest
