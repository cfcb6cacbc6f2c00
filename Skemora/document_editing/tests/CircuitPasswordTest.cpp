/*
 * Pins down how a circuit document stores, checks and changes its password. The first group drives
 * CCktDoc directly: SetPassword or TakeStoredPassword fills defectPassword with a salted digest
 * text, and PasswordMatches tests a typed text against it without regard to letter case. The
 * second group runs the Password command with scripted dialogs: it asks for the current password
 * if one is set and not yet given, then takes a new one typed twice. The document's
 * m_bPasswordGiven carries the fact that the password was given from one guarded edit to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CircuitPassword.h"
#include "skemora/DocumentCommands.h"
#include "skemora/testing/BehaviorDoubles.h"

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
    // rfind with start 0 can match at index 0 alone, so a result of 0 means the text begins with
    // this prefix.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$100000$", 0), 0u) << stored;
    // Prefix, 32 hex digits of salt, "$", 64 hex digits of digest.
    EXPECT_EQ(stored.size(), std::string("pbkdf2-sha256$100000$").size() + 32 + 1 + 64);
  }
  // Both documents took the same password, so the texts differ through the salt alone, and
  // comparing stored texts can't show whether two passwords are equal.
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
  // Having the prefix isn't enough: each of these breaks off or has fields unlike the 32 and 64
  // hex digits of a real one, such as the four-digit salt 0011.
  for (const char* text : {"pbkdf2-sha256$", "pbkdf2-sha256$100000$zz$00", "pbkdf2-sha256$5$00$00",
                           "pbkdf2-sha256$100000$0011$0011"})
    EXPECT_FALSE(IsProtectedPassword(text)) << text;
}

}  // namespace
}  // namespace skemora

namespace skemora {
namespace {

using platform::testing::Messages;

// The Password command on a document that has the starting password ("" none), given or not,
// answered from the scripts: the password typed when asked, then the two texts of Set
// Password.
struct PasswordCase {
  const char* name;
  const char* start;
  bool given;
  std::optional<std::string> typed;
  std::optional<PasswordEntry> entry;
  // Expected: the message shown ("" none), whether Set Password opened, the password the
  // document then matches ("" none) and whether it is marked modified.
  const char* message;
  bool setOpened;
  const char* matches;
  bool modified;
};

TEST(CircuitPasswordCommandTest, ThePasswordCommandAsksFirstAndTakesOnlyAgreedTexts) {
  const PasswordCase cases[] = {
      {"none, both empty", "", false, {}, PasswordEntry{"", ""}, "", true, "", false},
      {"none, set", "", false, {}, PasswordEntry{"Secret", "Secret"}, "", true, "secret", true},
      {"given, mismatch", "old", true, {}, PasswordEntry{"abc", ""}, kPasswordsDoNotMatch, true,
       "old", false},
      {"given, removed", "old", true, {}, PasswordEntry{"", ""}, "", true, "", true},
      {"given, the same again", "old", true, {}, PasswordEntry{"OLD", "OLD"}, "", true, "old",
       false},
      {"locked, wrong", "Secret", false, "nope", PasswordEntry{"x", "x"},
       "Password is incorrect.", false, "secret", false},
      {"locked, right", "Secret", false, "SECRET", PasswordEntry{"new", "new"}, "", true, "new",
       true},
      {"locked, cancelled", "Secret", false, std::nullopt, PasswordEntry{"x", "x"}, "", false,
       "secret", false},
      {"set cancelled", "", false, {}, std::nullopt, "", true, "", false},
  };
  for (const PasswordCase& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    CCktDoc doc;
    doc.SetPassword(c.start);
    doc.m_bPasswordGiven = c.given ? 1 : 0;
    // Cleared after the set-up so that IsModified below answers for the command alone.
    doc.SetModifiedFlag(false);
    const std::string before = doc.defectPassword;
    testing::ScriptedBehaviorDialogs dialogs;
    dialogs.passwords = {c.typed};
    dialogs.newPasswords = {c.entry};
    ASSERT_TRUE(RunDocumentCommand(doc, kIdEditPassword));
    EXPECT_EQ(Messages().Texts(),
              *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(dialogs.setPasswordDialogs, c.setOpened ? 1 : 0);
    // The current password is asked for when one is set and not yet given: once in the three
    // locked cases, not at all in the others.
    EXPECT_EQ(dialogs.passwordDialogs, *c.start && !c.given ? 1 : 0);
    if (*c.matches) {
      EXPECT_EQ(doc.isPasswordEnabled, 1);
      EXPECT_TRUE(doc.PasswordMatches(c.matches));
      EXPECT_EQ(doc.defectPassword.find(c.matches), std::string::npos);
    } else {
      EXPECT_EQ(doc.isPasswordEnabled, 0);
      EXPECT_TRUE(doc.defectPassword.empty());
    }
    EXPECT_EQ(doc.IsModified(), c.modified);
    if (!c.modified) {
      // Setting a password salts it anew, so an unchanged text proves that nothing was stored
      // again, even for OLD typed over old.
      EXPECT_EQ(doc.defectPassword, before);
    }
  }
}

TEST(CircuitPasswordCommandTest, ANewPasswordIsAskedForByTheNextGuardedEditAndOnceOnly) {
  Messages().Clear();
  CCktDoc doc;
  testing::ScriptedBehaviorDialogs dialogs;
  dialogs.newPasswords = {PasswordEntry{"Secret", "Secret"}, PasswordEntry{"Secret", "Secret"}};
  doc.OnEditPassword();
  // Setting a password doesn't count as giving it, so the guarded edit below has to ask.
  EXPECT_EQ(doc.m_bPasswordGiven, 0);
  dialogs.passwords = {std::string("secret")};
  EXPECT_TRUE(UnlockProtectedEdit(dialogs, &doc));
  doc.OnEditPassword();
  // One question for the three calls: the first found no password, the guarded edit asked, and the
  // second Password command took that answer as still valid.
  EXPECT_EQ(dialogs.passwordDialogs, 1);
  EXPECT_EQ(dialogs.setPasswordDialogs, 2);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
