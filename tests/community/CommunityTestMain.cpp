#include "BrowserEngineForTests.h"
#include "gui/support/VantrelApplication.h"

#include <gtest/gtest.h>

// What the crash report hook was handed, for the tests of unexpected errors.
std::vector<std::string> g_reportedErrors;

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    vantrel::test::PrepareBrowserEngineForTests();
    vantrel::VantrelApplication application(argc, argv);
    application.SetCrashReportHook([] {
        try {
            throw;
        } catch (const std::exception& error) {
            g_reportedErrors.emplace_back(error.what());
        }
    });
    return RUN_ALL_TESTS();
}
