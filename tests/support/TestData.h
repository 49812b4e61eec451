#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantrel::test {

// The checked-in fixtures of tests/data, files as they lie in users' folders. The folder comes from
// the test program's build, so only programs that define VANTREL_TEST_DATA_DIR may include this.
// Tests never write a fixture; a test that changes one works on a copy.
inline std::filesystem::path TestData(std::string_view relative) {
    return std::filesystem::path(VANTREL_TEST_DATA_DIR) / relative;
}

inline std::string ReadTestData(std::string_view relative) {
    std::ifstream in(TestData(relative), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the fixture " + TestData(relative).string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace vantrel::test
