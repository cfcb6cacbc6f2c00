#pragma once
// The digital results a circuit archive carries for the host: the digital signals with their
// port changes, the display entries, and the template that holds them with its display fonts
// and settings. The control keeps and stores them; the host gives them meaning.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/fonts/FontChoice.h"
#include "skemora/CMyObArray.h"
#include "skemora/CValue.h"
#include "skemora/TSignal.h"

namespace skemora {

class CPortChangeList;

// A digital signal or bus: the part whose port or probe it shows and its value changes.
//
// Archive form (file version V): from V 40 the list element's; A, B, the name, C; below 100 a
// part object whose reference designator becomes the part reference (from 100 on it is the
// name); D; from V 64 the format word; from V 68 E; from V 101 F, A again, G, H, I, J, the
// number of changes and each change.
class TDigitalSignal : public TSignal {
  SKEMORA_DECLARE_CLASS(TDigitalSignal)

 public:
  TDigitalSignal();
  // The signal's fields and these; the change list shared.
  TDigitalSignal(const TDigitalSignal& other);
  ~TDigitalSignal() override;
  CElementInList* Clone() const override { return new TDigitalSignal(*this); }
  void Serialize(platform::Archive& ar) override;

  // TSignal's, and on the format word 0.
  void SetCleared(bool cleared) override;
  bool IsDigital() const override { return true; }
  // A list of its own holding copies of the changes; the signal's data stay shared.
  void MakeDataPrivate() override;
  // The copy's fields, the legacy setting and the list index onto this signal; the other's
  // change list shared, its references and words appended to these.
  void CopyFrom(const TDigitalSignal& other);

  CPortChangeList& Changes() { return *changes_; }

  std::string partRef;
  std::uint8_t isSource = 0;
  std::int32_t a = 0, b = 0, c = 1, d = -1, e = -1, f = 0, g = -1, h = 1, i = 1, j = 1;
  std::uint16_t format = 1;
  std::vector<CElementInList*> references;  // not owned
  std::vector<std::uint16_t> words;

 private:
  CPortChangeList* changes_;
};

// A display entry: its slot and its mode.
class TSigDisplay : public CElementInList {
  SKEMORA_DECLARE_CLASS(TSigDisplay)

 public:
  CElementInList* Clone() const override { return new TSigDisplay(*this); }
  void Serialize(platform::Archive& ar) override;

  std::int32_t slot = -1;
  std::int32_t mode = 1;
};

// The digital results template of a circuit: its signals and display entries, background,
// time step, three display fonts and settings. A load gives each signal one more share.
// Created by its name where a circuit file names it (CCktDoc::SerializeDigitalResults).
class CDigSimResTemplate : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDigSimResTemplate)

 public:
  CDigSimResTemplate();
  CDigSimResTemplate(const CDigSimResTemplate&) = delete;
  CDigSimResTemplate& operator=(const CDigSimResTemplate&) = delete;

  void Serialize(platform::Archive& ar) override;
  // The trailer of circuit files above version 125: one counted text per signal, in order; a
  // non-empty one read becomes its part reference, and each signal's part reference is written.
  void ReadSignalParts(platform::Archive& ar);
  void WriteSignalParts(platform::Archive& ar) const;

  CMyObArray digitalSignals;
  CMyObArray displays;
  std::int32_t setting = 0;
  std::uint32_t background = 0xFFFFFF;
  CValue timeStep;
  std::array<common::LogFont, 3> fonts{};
  std::array<std::int32_t, 3> displaySettings{};
  std::array<std::int32_t, 4> reserved{};
};

// The older digital results document that circuit files of versions 26 to 69 carry: two
// object lists, five integers (the second the background), the time step and, from version
// 66, the three display fonts and settings.
class CDigitalSimResDoc : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CDigitalSimResDoc)

 public:
  CDigitalSimResDoc();
  CDigitalSimResDoc(const CDigitalSimResDoc&) = delete;
  CDigitalSimResDoc& operator=(const CDigitalSimResDoc&) = delete;

  void Serialize(platform::Archive& ar) override;
  // True at once when another window still shows it or prompting is off; else the
  // save-changes question's answer (true without one).
  bool CanCloseFrame() const;
  // The file must open for reading ("Failed to open document." and false when it does not);
  // the document is then emptied and marked modified. The contents are not read.
  bool OnOpenDocument(const std::string& path);

  CMyObArray first;
  CMyObArray second;
  std::array<std::int32_t, 5> settings{0, 0xFFFFFF, 1, 0, 0};
  CValue timeStep;
  std::array<common::LogFont, 3> fonts{};
  std::array<std::int32_t, 3> displaySettings{};
  bool modified = false;
  int otherWindows = 0;
  bool noPrompt = false;
  std::function<bool()> askSaveChanges;
};

}  // namespace skemora
