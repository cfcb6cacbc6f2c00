/*
 * Turns requests with integer flags into calls on the document's deck writer and hands out its
 * branch-current tables one entry at a time. Each deck request first stores the DC and AC choice
 * in the document's fields and then calls the matching deck method, so the fields still hold the
 * last request's choice afterwards. The three branch readers look up one index in three lists of
 * the document. They take a const document and build nothing, so GetBranchCurrentCount, which
 * builds the ammeters, has to be called before them.
 */
#include "skemora/connectivity/DeckRequests.h"

#include <string>
#include <vector>

#include "skemora/CCktDoc.h"

namespace skemora {

namespace {

// A list of three answers indices 0 to 2; -1 and 3 give an empty string, so a caller cannot tell a
// bad index from an empty entry.
std::string Entry(const std::vector<std::string>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

std::string RequestDeckBody(CCktDoc& doc, const DeckFlags& f, std::int16_t isDCsim,
                            std::int16_t isACsim) {
  doc.m_deckDCsim = isDCsim != 0;
  doc.m_deckACsim = isACsim != 0;
  return doc.GetDeckBody(f.calcFormulas != 0, f.needsVirtAm != 0, f.deckFormat, f.showErrors != 0,
                         f.isInSubcircuit != 0);
}

std::string RequestDeckBodyNoTransients(CCktDoc& doc, const DeckFlags& f) {
  doc.m_deckNoTransients = true;
  doc.m_deckDCsim = true;
  doc.m_deckACsim = false;
  std::string body = doc.GetDeckBody(f.calcFormulas != 0, f.needsVirtAm != 0, f.deckFormat,
                                     f.showErrors != 0, f.isInSubcircuit != 0);
  // Cleared because the other requests never touch this flag: left true, it would carry over into
  // the next RequestDeckBody. The DC choice set above does stay.
  doc.m_deckNoTransients = false;
  return body;
}

std::string RequestDeckBodyUsingSuffix(CCktDoc& doc, const std::string& suffix, const DeckFlags& f,
                                       std::int16_t isDCsim, std::int16_t isACsim) {
  doc.m_deckDCsim = isDCsim != 0;
  doc.m_deckACsim = isACsim != 0;
  return doc.GetDeckBodyUsingSuffix(suffix, f.calcFormulas != 0, f.needsVirtAm != 0, f.deckFormat,
                                    f.showErrors != 0, f.isInSubcircuit != 0);
}

std::string RequestDeckBodyNoSource(CCktDoc& doc, const std::string& srcName, const DeckFlags& f) {
  // This request takes no simulation arguments, so both fields are cleared; otherwise the choice
  // of the previous request would apply.
  doc.m_deckDCsim = false;
  doc.m_deckACsim = false;
  return doc.GetDeckBodyNoSource(srcName, f.calcFormulas != 0, f.needsVirtAm != 0, f.deckFormat,
                                 f.showErrors != 0, f.isInSubcircuit != 0);
}

std::string RequestDeckBodyNoSourceAtNodes(CCktDoc& doc, const std::string& nodeNamePos,
                                           const std::string& nodeNameNeg, const DeckFlags& f) {
  doc.m_deckDCsim = false;
  doc.m_deckACsim = false;
  return doc.GetDeckBodyNoSourceAtNodes(nodeNamePos, nodeNameNeg, f.calcFormulas != 0,
                                        f.needsVirtAm != 0, f.deckFormat, f.showErrors != 0,
                                        f.isInSubcircuit != 0);
}

std::string RequestDeckBodyNoSourceAtNodesx2(CCktDoc& doc, const std::string& nodeNamePos,
                                             const std::string& nodeNameNeg,
                                             const std::string& nodeNamePos2,
                                             const std::string& nodeNameNeg2, const DeckFlags& f) {
  doc.m_deckDCsim = false;
  doc.m_deckACsim = false;
  return doc.GetDeckBodyNoSourceAtNodesx2(nodeNamePos, nodeNameNeg, nodeNamePos2, nodeNameNeg2,
                                          f.calcFormulas != 0, f.needsVirtAm != 0, f.deckFormat,
                                          f.showErrors != 0, f.isInSubcircuit != 0);
}

std::int32_t GetBranchCurrentCount(CCktDoc& doc) {
  // The size is read after the build, so it counts the entries the readers will then find.
  doc.BuildVirtualAmmeters();
  return static_cast<std::int32_t>(doc.m_branchRefNames.size());
}

std::string GetBranchCurrentRefName(const CCktDoc& doc, std::int32_t index) {
  return Entry(doc.m_branchRefNames, index);
}

std::string GetBranchCurrentPinName(const CCktDoc& doc, std::int32_t index) {
  return Entry(doc.m_branchPinNames, index);
}

std::string GetBranchCurrentAmmeter(const CCktDoc& doc, std::int32_t index) {
  return Entry(doc.m_branchAmmeters, index);
}

}  // namespace skemora
