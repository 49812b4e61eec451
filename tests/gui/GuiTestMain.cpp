#include "BrowserEngineForTests.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    vantrel::test::PrepareBrowserEngineForTests();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
