/*
 * Tests ProgramFolder::Resolve, which picks the folder for the program's data files. A non-empty
 * VANTREL_HOME wins and is created. Failing that, an executable folder holding Vantrel.ini or
 * Vantrel.xml is used as it stands. Otherwise the result is XDG_DATA_HOME/Vantrel, or
 * HOME/.local/share/Vantrel when XDG_DATA_HOME is unset, and it is created. Variables are read
 * through a lookup callback over a map, so tests set them without touching the process
 * environment.
 */
#include "core/app/ProgramFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>

namespace vantrel {
namespace {

class ProgramFolderTest : public ::testing::Test {
protected:
    std::filesystem::path Resolve(const std::filesystem::path& executableFolder) {
        return ProgramFolder::Resolve(executableFolder, [this](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
    }

    test::TempDir dir;
    // HOME always points inside the temporary folder, so the last fallback never reaches a real
    // home folder.
    std::map<std::string, std::string> environment{{"HOME", (dir / "home").string()}};
};

TEST_F(ProgramFolderTest, VantrelHomeComesFirstAndIsCreated) {
    // A Vantrel.ini beside the program would make it a portable install, yet VANTREL_HOME still
    // comes first.
    dir.Write("bin/Vantrel.ini", "");
    environment["VANTREL_HOME"] = (dir / "data" / "vantrel").string();
    EXPECT_EQ(Resolve(dir / "bin"), dir / "data" / "vantrel");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "vantrel"));
}

TEST_F(ProgramFolderTest, APortableInstallKeepsItsFilesBesideTheProgram) {
    dir.Write("ini/Vantrel.ini", "");
    dir.Write("xml/Vantrel.xml", "");
    EXPECT_EQ(Resolve(dir / "ini"), dir / "ini");
    EXPECT_EQ(Resolve(dir / "xml"), dir / "xml");
}

TEST_F(ProgramFolderTest, OtherwiseTheUsersDataFolder) {
    std::filesystem::create_directories(dir / "bin");
    EXPECT_EQ(Resolve(dir / "bin"), dir / "home" / ".local" / "share" / "Vantrel");
    environment["XDG_DATA_HOME"] = (dir / "xdg").string();
    // An empty VANTREL_HOME counts as unset, so the XDG folder is chosen.
    environment["VANTREL_HOME"] = "";
    EXPECT_EQ(Resolve(dir / "bin"), dir / "xdg" / "Vantrel");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "Vantrel"));
}

} // namespace
} // namespace vantrel
