#include <gtest/gtest.h>

#include "skemora/CCktDoc.h"
#include "skemora/CircuitPassword.h"

namespace skemora {
namespace {

TEST(CircuitPasswordTest, MatchesInAnyLetterCaseAndNothingElse) {
  CCktDoc doc;
  doc.SetPassword("Secret");
  EXPECT_EQ(doc.isPasswordEnabled, 1);
  EXPECT_TRUE(doc.PasswordMatches("sECRET"));
  EXPECT_TRUE(doc.PasswordMatches("Secret"));
  EXPECT_FALSE(doc.PasswordMatches("Secrets"));
  EXPECT_FALSE(doc.PasswordMatches(""));
}

TEST(CircuitPasswordTest, TheStoredTextHoldsNeitherFormOfThePasswordAndIsSaltedEachTime) {
  CCktDoc a, b;
  a.SetPassword("Secret");
  b.SetPassword("Secret");
  for (const std::string& stored : {a.defectPassword, b.defectPassword}) {
    EXPECT_EQ(stored.find("Secret"), std::string::npos);
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$100000$", 0), 0u) << stored;
    // Prefix, 32 hex digits of salt, "$", 64 hex digits of digest.
    EXPECT_EQ(stored.size(), std::string("pbkdf2-sha256$100000$").size() + 32 + 1 + 64);
  }
  EXPECT_NE(a.defectPassword, b.defectPassword);
  EXPECT_TRUE(b.PasswordMatches("SECRET"));
}

TEST(CircuitPasswordTest, AnOlderPlainPasswordIsProtectedWhenTaken) {
  CCktDoc doc;
  doc.TakeStoredPassword("Secret");
  EXPECT_TRUE(IsProtectedPassword(doc.defectPassword));
  EXPECT_TRUE(doc.PasswordMatches("SECRET"));
  EXPECT_FALSE(doc.PasswordMatches("Secret2"));

  // A protected text is taken as it stands.
  CCktDoc again;
  again.TakeStoredPassword(doc.defectPassword);
  EXPECT_EQ(again.defectPassword, doc.defectPassword);
}

TEST(CircuitPasswordTest, AnEmptyPasswordRemovesIt) {
  CCktDoc doc;
  doc.SetPassword("Secret");
  doc.SetPassword("");
  EXPECT_EQ(doc.isPasswordEnabled, 0);
  EXPECT_TRUE(doc.defectPassword.empty());
  EXPECT_FALSE(doc.PasswordMatches(""));
}

TEST(CircuitPasswordTest, TextsThatOnlyLookProtectedAreOlderPlainPasswords) {
  for (const char* text : {"pbkdf2-sha256$", "pbkdf2-sha256$100000$zz$00", "pbkdf2-sha256$5$00$00",
                           "pbkdf2-sha256$100000$0011$0011"})
    EXPECT_FALSE(IsProtectedPassword(text)) << text;
}

}  // namespace
}  // namespace skemora
