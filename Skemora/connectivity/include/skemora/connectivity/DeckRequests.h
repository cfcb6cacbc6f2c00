#pragma once
// The host's deck requests, as the control's automation methods make them: each sets the
// document's deck flags the sources read, then asks the document for its body. Flags are the
// methods' 16-bit integers, true when non-zero.
#include <cstdint>
#include <string>

namespace skemora {

class CCktDoc;

struct DeckFlags {
  std::int16_t calcFormulas = 1;
  std::int16_t needsVirtAm = 0;
  std::int16_t deckFormat = 0;
  std::int16_t showErrors = 1;
  std::int16_t isInSubcircuit = 0;
};

// m_deckDCsim and m_deckACsim from the two flags, then the full body.
std::string RequestDeckBody(CCktDoc& doc, const DeckFlags& flags, std::int16_t isDCsim,
                            std::int16_t isACsim);
// Sources write their DC values only: the no-transient and DC flags set, AC cleared; the
// no-transient flag is cleared again afterwards, the DC flag stays.
std::string RequestDeckBodyNoTransients(CCktDoc& doc, const DeckFlags& flags);
// As RequestDeckBody with the suffix on the body's names.
std::string RequestDeckBodyUsingSuffix(CCktDoc& doc, const std::string& suffix,
                                       const DeckFlags& flags, std::int16_t isDCsim,
                                       std::int16_t isACsim);
// The no-source bodies clear the DC and AC flags first.
std::string RequestDeckBodyNoSource(CCktDoc& doc, const std::string& srcName,
                                    const DeckFlags& flags);
std::string RequestDeckBodyNoSourceAtNodes(CCktDoc& doc, const std::string& nodeNamePos,
                                           const std::string& nodeNameNeg, const DeckFlags& flags);
std::string RequestDeckBodyNoSourceAtNodesx2(CCktDoc& doc, const std::string& nodeNamePos,
                                             const std::string& nodeNameNeg,
                                             const std::string& nodeNamePos2,
                                             const std::string& nodeNameNeg2,
                                             const DeckFlags& flags);
// The branch currents: the count rebuilds the lists (BuildVirtualAmmeters, its text
// dropped); an entry outside the lists is "".
std::int32_t GetBranchCurrentCount(CCktDoc& doc);
std::string GetBranchCurrentRefName(const CCktDoc& doc, std::int32_t index);
std::string GetBranchCurrentPinName(const CCktDoc& doc, std::int32_t index);
std::string GetBranchCurrentAmmeter(const CCktDoc& doc, std::int32_t index);

}  // namespace skemora
