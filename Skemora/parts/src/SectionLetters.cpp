/*
 * Converts section slots to letters and back, with -1 for the common section: 0 is A, 25 is Z, 26
 * is AA.
 */
#include "skemora/SectionLetters.h"

namespace skemora {

std::string SectionIndexToLetter(int slot) {
  if (slot == -1) return kCommonSection;
  if (slot >= 0 && slot <= 25) return std::string(1, static_cast<char>('A' + slot));
  return {static_cast<char>(slot / 26 + 'A' - 1), static_cast<char>(slot % 26 + 'A')};
}

int SectionLetterToIndex(std::string letters) {
  if (letters.empty() || letters.size() > 2) return -1;
  if (letters.size() == 1) return letters[0] - 'A';
  // BC gives (1 + 1) * 26 + 2 = 54.
  return (letters[0] - 'A' + 1) * 26 + (letters[1] - 'A');
}

}  // namespace skemora
