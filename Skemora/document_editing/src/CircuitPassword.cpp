/*
 * Keeps the document's password as a salted PBKDF2 digest instead of the typed text, and checks
 * typed passwords against it. The stored form is one string: a prefix, the round count, the salt
 * and the digest, the last three separated by dollar signs. Matching parses that string, derives a
 * digest from the typed text with the same salt, and compares the two. The document's methods
 * build on this to set, change and load its password.
 */
#include "skemora/CircuitPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <vector>

#include "platform/Text.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"

namespace skemora {

namespace {

// Parse() compares the stored count with the literal "100000", so the two must change together;
// otherwise newly made forms would not be recognised.
constexpr int kRounds = 100000;
// Must stay a multiple of 4, because the salt is filled as 32-bit words.
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

// ASCII letters are lowered before hashing, so "Abc" and "aBC" give the same digest. Changing this
// step would make existing digests stop matching passwords typed with capitals.
QByteArray Digest(std::string_view password, const QByteArray& salt, int rounds) {
  const std::string folded = platform::AsciiLower(password);
  return QPasswordDigestor::deriveKeyPbkdf2(
      QCryptographicHash::Sha256, QByteArray(folded.data(), static_cast<qsizetype>(folded.size())),
      salt, rounds, kDigestBytes);
}

struct ProtectedForm {
  int rounds = 0;
  QByteArray salt;
  QByteArray digest;
};

// Accepts lower-case digits only, which is what toHex() writes. The even length ensures that whole
// bytes are decoded.
bool IsHex(std::string_view text) {
  if (text.empty() || text.size() % 2) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The form is filled only after all parts pass, so a false result leaves it untouched. The digest
// must be 64 hex characters for its 32 bytes, while the salt may be of any non-zero even length. A
// third dollar sign would fall into the digest and fail the hex test.
bool Parse(std::string_view stored, ProtectedForm& form) {
  if (stored.substr(0, kPasswordFormPrefix.size()) != kPasswordFormPrefix) return false;
  std::string_view rest = stored.substr(kPasswordFormPrefix.size());
  const auto a = rest.find('$');
  if (a == std::string_view::npos) return false;
  const auto b = rest.find('$', a + 1);
  if (b == std::string_view::npos) return false;
  const std::string_view rounds = rest.substr(0, a);
  const std::string_view salt = rest.substr(a + 1, b - a - 1);
  const std::string_view digest = rest.substr(b + 1);
  if (rounds != "100000" || !IsHex(salt) || !IsHex(digest) || digest.size() != kDigestBytes * 2)
    return false;
  form.rounds = kRounds;
  form.salt = QByteArray::fromHex(QByteArray(salt.data(), static_cast<qsizetype>(salt.size())));
  form.digest =
      QByteArray::fromHex(QByteArray(digest.data(), static_cast<qsizetype>(digest.size())));
  return true;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  // Differences are gathered over the full length with no early exit, so the running time does not
  // depend on where the first difference lies.
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

// A new random salt is drawn on each call, so the same password gives a different string every
// time. Stored forms must be compared through MatchesProtectedPassword, not as strings.
std::string ProtectPassword(std::string_view password) {
  std::vector<quint32> words(kSaltBytes / 4);
  QRandomGenerator::system()->fillRange(words.data(), static_cast<qsizetype>(words.size()));
  const QByteArray salt(reinterpret_cast<const char*>(words.data()), kSaltBytes);
  const QByteArray digest = Digest(password, salt, kRounds);
  return std::string(kPasswordFormPrefix) + std::to_string(kRounds) + "$" +
         salt.toHex().toStdString() + "$" + digest.toHex().toStdString();
}

bool IsProtectedPassword(std::string_view stored) {
  ProtectedForm form;
  return Parse(stored, form);
}

bool MatchesProtectedPassword(std::string_view stored, std::string_view typed) {
  ProtectedForm form;
  if (!Parse(stored, form)) return false;
  return SameBytes(Digest(typed, form.salt, form.rounds), form.digest);
}

// ---- The document's password ----------------------------------------------------------------

void CCktDoc::SetPassword(const std::string& password) {
  defectPassword = password.empty() ? std::string() : ProtectPassword(password);
  isPasswordEnabled = password.empty() ? 0 : 1;
}

// With no password stored this is false for any typed text, the empty one included, since an empty
// string does not parse as a stored form.
bool CCktDoc::PasswordMatches(const std::string& typed) const {
  return MatchesProtectedPassword(defectPassword, typed);
}

void CCktDoc::OnEditPassword() {
  BehaviorDialogs* dialogs = Behaviors().dialogs;
  if (!dialogs || !UnlockProtectedEdit(*dialogs, this)) return;
  const std::optional<PasswordEntry> entry = dialogs->SetPassword();
  if (!entry) return;
  const std::optional<std::string> agreed = AgreedPassword(*entry);
  if (!agreed) return;
  // The same password again (any letter case) keeps its stored form.
  const bool same =
      agreed->empty() ? !isPasswordEnabled : isPasswordEnabled && PasswordMatches(*agreed);
  // Leaving early keeps the document unmodified; storing the same password again would draw a new
  // salt and mark a change that is none.
  if (same) return;
  SetPassword(*agreed);
  SetModifiedFlag(true);
}

// A protected form is kept as it is, because hashing it again would stop the real password from
// matching. Any other text is taken as a plain password and protected at once. The enabled flag is
// not touched here.
void CCktDoc::TakeStoredPassword(const std::string& stored) {
  if (stored.empty() || IsProtectedPassword(stored))
    defectPassword = stored;
  else
    defectPassword = ProtectPassword(stored);
}

}  // namespace skemora
