/*
 * Tests the English language template export. EnglishTemplate::Write takes a folder and a list of
 * window factories and writes languages/english.lng under that folder. One test compares the
 * export of the program's windows with the shipped asset. The other checks the file's section
 * order and that its messages match the English defaults.
 */
#include "english-template/EnglishTemplate.h"

#include "TestWindow.h"
#include "core/support/FileIo.h"
#include "gui/localization/TKeelLanguage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Exports every program window and compares the result byte for byte with english.lng in
// VANTREL_LANGUAGES_DIR. On a mismatch the failure text names the build target that regenerates
// the file.
TEST(EnglishTemplateTest, TheShippedTemplateIsWhatTheProgramExports) {
    test::TempDir dir;
    EnglishTemplate::Write(dir.Path(), EnglishTemplate::ProgramWindows());
    const auto shipped = ReadWholeFile(std::filesystem::path(VANTREL_LANGUAGES_DIR) / "english.lng");
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(dir.Read("languages/english.lng"), *shipped)
        << "assets/languages/english.lng is out of date: run `ninja -C build english-template`, then bring "
           "deutsch.lng up to date";
}

TEST(EnglishTemplateTest, HoldsTheLanguageTheWindowsAndTheMessagesInThisOrder) {
    test::TempDir dir;
    // A single factory that builds a TestWindow, translates it and hands it back as a plain
    // QWidget.
    const EnglishTemplate::WindowFactory testWindow = [](TKeelLanguage& language) {
        auto window = std::make_unique<test::TestWindow>();
        language.TranslateForm(*window, true);
        return std::unique_ptr<QWidget>(std::move(window));
    };
    EnglishTemplate::Write(dir.Path(), {testWindow});
    const std::string text = dir.Read("languages/english.lng");

    const size_t language = text.find("[Language]\r\nname=English\r\n");
    const size_t components = text.find("[Components]\r\ntest_form.Caption=Vantrel\r\n");
    const size_t messages = text.find("[Messages]\r\nSTR_WELCOME=Welcome\r\n");
    // Language sits at offset 0, which also rules out npos. The npos checks on the other two are
    // needed because npos is the largest size_t, so a missing Messages section would still pass
    // the ordering test.
    EXPECT_EQ(language, 0u);
    EXPECT_LT(language, components);
    EXPECT_NE(components, std::string::npos);
    EXPECT_LT(components, messages);
    EXPECT_NE(messages, std::string::npos);
    const LanguageFile english(dir / "languages" / "english.lng");
    const auto exported = english.ReadSection(LanguageFile::kMessagesSection);
    // Reading the Messages section back must give the whole English default table.
    EXPECT_EQ(exported, MessageTable::EnglishDefaults());
}

} // namespace
} // namespace vantrel
