/*
 * Checks how MemberCredentials splits log-in details between the settings file and a password
 * store. The member name lives in the m key of the membership section, and the password lives in
 * the store under that name. A password found in the file's p key is moved to the store, removed
 * from the file, and preferred over an older stored one, while every other line of the file is
 * kept. When the store is unavailable, the moved password lasts only for the current read.
 */
#include "core/app/MemberCredentials.h"

#include "support/MemoryPasswordStore.h"
#include "support/TempDir.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

class MemberCredentialsTest : public ::testing::Test {
protected:
    // Opens the file afresh on each call, so each Read acts like a new program start that sees
    // only what earlier calls left on disk and in the store.
    MemberCredentials::Credentials Read() {
        IniFile file(dir / "Vantrel.ini");
        return MemberCredentials(ProgramSettings(file), passwords).Read();
    }

    test::TempDir dir;
    test::MemoryPasswordStore passwords;
};

TEST_F(MemberCredentialsTest, ThePasswordComesFromTheKeyring) {
    dir.Write("Vantrel.ini", "[membership]\r\nm=demo\r\n");
    passwords.passwords["demo"] = "secret";
    const auto credentials = Read();
    EXPECT_EQ(credentials.member, "demo");
    EXPECT_EQ(credentials.password, "secret");
}

TEST_F(MemberCredentialsTest, APasswordInTheSettingsFileMovesToTheKeyringAndLeavesTheFile) {
    dir.Write("Vantrel.ini", "; kept\r\n[membership]\r\nm=demo\r\np=from the file\r\n[settings]\r\nfs=1\r\n");
    passwords.passwords["demo"] = "older keyring entry";
    const auto credentials = Read();
    EXPECT_EQ(credentials.password, "from the file") << "the settings file's password is the newer one";
    EXPECT_EQ(passwords.passwords["demo"], "from the file");
    // Only the p line goes; the comment, the other section and the CR LF line ends stay.
    EXPECT_EQ(dir.Read("Vantrel.ini"), "; kept\r\n[membership]\r\nm=demo\r\n[settings]\r\nfs=1\r\n");
    EXPECT_EQ(Read().password, "from the file") << "the next start finds it in the keyring";
}

TEST_F(MemberCredentialsTest, AnOlderVersionsSettingsFileLosesItsPasswordAndKeepsTheRest) {
    const std::string old = test::ReadTestData("settings-with-password/Vantrel.ini");
    dir.Write("Vantrel.ini", old);
    const auto credentials = Read();
    EXPECT_EQ(credentials.member, "demo");
    EXPECT_EQ(credentials.password, "secret");
    EXPECT_EQ(passwords.passwords["demo"], "secret");
    const std::string kept = dir.Read("Vantrel.ini");
    EXPECT_EQ(kept.find("p="), std::string::npos);
    // The fixture must end with the password line, since everything before it is expected back
    // unchanged.
    EXPECT_EQ(kept, old.substr(0, old.find("p=secret\r\n"))) << "every other line stays as it was";
}

TEST_F(MemberCredentialsTest, WithoutAKeyringTheMovedPasswordLastsForThisRunOnly) {
    dir.Write("Vantrel.ini", "[membership]\r\nm=demo\r\np=secret\r\n");
    passwords.available = false;
    EXPECT_EQ(Read().password, "secret");
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[membership]\r\nm=demo\r\n") << "the file never keeps it";
    // Neither the file nor the unavailable store kept the password, so the next start finds none.
    EXPECT_EQ(Read().password, "");
}

TEST_F(MemberCredentialsTest, APasswordWithoutAMemberIsNotKeptAnywhere) {
    dir.Write("Vantrel.ini", "[membership]\r\np=orphan\r\n");
    EXPECT_EQ(Read().member, "");
    EXPECT_TRUE(passwords.passwords.empty());
    // The orphaned password is dropped, but the empty section header stays.
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[membership]\r\n");
}

TEST_F(MemberCredentialsTest, AnAcceptedLogInKeepsTheNameInTheFileAndThePasswordApart) {
    IniFile file(dir / "Vantrel.ini");
    MemberCredentials credentials(ProgramSettings(file), passwords);
    EXPECT_TRUE(credentials.Remember({"Ada", "pw"}));
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[membership]\r\nm=Ada\r\n");
    EXPECT_EQ(passwords.passwords["Ada"], "pw");
    passwords.available = false;
    // With the store unavailable, Remember reports false, yet the new member name is still written
    // to the file.
    EXPECT_FALSE(credentials.Remember({"Bob", "pw2"}));
    EXPECT_EQ(dir.Read("Vantrel.ini"), "[membership]\r\nm=Bob\r\n");
}

} // namespace
} // namespace vantrel
