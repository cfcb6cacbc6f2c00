#pragma once
// The bus part: one pin on the single side carries the whole bus, every other pin a group of
// the single side's members. Groups are the connection lists (group g belongs to pin g + 1);
// the join lists say, per member, which group-side points it joins. The net rebuild gives
// the bus its internal pins (RebuildInternalPins) and join lists before it carries a bit
// across the bus.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/CPart.h"
#include "skemora/IndexLists.h"
#include "skemora/TConnect.h"

namespace skemora {

class CPartTemplate;

// What the "Bus Connections" dialog shows and returns: one text per group pin and the
// automatic distribution switch.
struct BusConnectionsForm {
  std::vector<std::string> groupTexts;
  bool autoDistribute = true;
};

class TBus : public CPart {
  SKEMORA_DECLARE_CLASS(TBus)

 public:
  static constexpr int kConnectionLists = 32;
  static constexpr int kMaxPins = kConnectionLists + 1;
  static constexpr std::uint16_t kNoMember = 0xFFFF;

  // hideLabels 1, in-layout, automatic distribution, no members.
  TBus();
  // Placed from a definition: the part's own construction without the definition's model (a
  // bus has no behaviour), then its pins classified and ordered (with messages), pinCount from
  // the pins.
  TBus(const CPartTemplate& source, CCktDoc* doc);
  TBus(const TBus& other);
  ~TBus() override;

  CElementInList* Clone() const override;
  // After the part's record: the side counts, the 32 groups (count, then count and start of
  // each entry), the distribution switch, pinCount, the join lists as word arrays, and
  // hideLabels in files above version 100. A loaded bus normalises its pins.
  void Serialize(platform::Archive& ar) override;
  bool IsBus() const override { return true; }
  std::string WriteText() override;
  // The part's pins from its symbol, classified and ordered, and the internal pins of the
  // groups.
  void CreatePins(int report) override;
  // The group texts at the group pins when hideLabels is 0.
  void DrawOwnGraphics(QPainter* dc) override;
  // A bus has no property sheet of its own: editing it edits its connections.
  void EditProperties(QPainter* dc, CCktDoc* doc) override;

  void ResetDefaults();
  // Classifies the pins as "in"/"out" names and orders them so that the single side is pin
  // 0 and the groups follow in number order; sets manySide. With report, a layout that fits
  // neither form is reported once more after the per-pin messages.
  void NormalizePins(bool report);
  // The "Bus Connections" dialog through connectionsEditor; true when the user pressed OK.
  bool EditConnections();

  // Number of groups that have a pin: pinCount - 1, at most 32.
  int GroupCount() const;
  int BusWidth() const;
  int GroupMemberTotal() const;
  void RebuildInternalPins();
  // The pins of a bus that follows its wiring: widths[i] bits for pin i (the trunk first),
  // numbered in pin order; the groups become consecutive runs of the trunk's members.
  void CreateBusPins(const std::vector<int>& widths);
  // One list per member of the single side (its width, or BusWidth when larger).
  void BuildJoinLists();
  int LocalMemberIndex(int side, int point, const CExtPin& pin) const;
  // Replaces the group's list with the one the text gives. A text that does not parse shows
  // "Wire list for pin %d is not valid: %s" and leaves the group as it was.
  bool SetGroupText(int group, std::string_view text);
  std::string GetGroupText(int group) const;

  // The entries of a group text, or none when it is not valid (a ":" without a number on
  // both sides, or a character other than digits, blanks, "," and ":").
  static std::optional<std::vector<std::pair<int, int>>> ParseGroupText(std::string_view text);
  static std::string InvalidGroupTextMessage(int pin, std::string_view text);

  // The dialog the control installs; none: EditConnections does nothing.
  static std::function<std::optional<BusConnectionsForm>(const BusConnectionsForm&)>&
  ConnectionsEditor();

  std::int32_t hideLabels = 1;
  std::vector<std::uint16_t> memberOfPoint;
  std::int32_t pinCount = 0;
  std::int32_t manySide = 1;
  std::int32_t autoDistribute = 1;
  // The groups: each list owns its connections.
  std::array<std::vector<std::unique_ptr<TConnect>>, kConnectionLists> connectionLists;
  // Pin IDs of each join list, in text order.
  std::vector<std::vector<std::uint16_t>> joinLists;
  std::int32_t manySideCount = 0;
  std::int32_t inSideCount = 0;

 private:
  // The join lists as last stored: an archive knows objects by address until it is done.
  std::vector<std::unique_ptr<CWordArray>> storedJoinLists_;
};

// Registers TBus with the part-class table.
void RegisterBusPart();

}  // namespace skemora
