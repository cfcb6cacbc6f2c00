#pragma once
// The protected form of a circuit password: PBKDF2-HMAC-SHA256 over the password with its
// ASCII letters folded to lower case, 100 000 rounds, a random 16-byte salt from the system's
// random source, written "pbkdf2-sha256$100000$<salt hex>$<digest hex>". Any other text is
// a plain password of an older circuit.
#include <string>
#include <string_view>

namespace skemora {

inline constexpr std::string_view kPasswordFormPrefix = "pbkdf2-sha256$";

std::string ProtectPassword(std::string_view password);
bool IsProtectedPassword(std::string_view stored);
// Compared in constant time; false for a text that is not in the protected form.
bool MatchesProtectedPassword(std::string_view stored, std::string_view typed);

}  // namespace skemora
