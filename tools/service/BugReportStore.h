#pragma once

#include <expected>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace vantrel::service {

// Keeps the bug reports the program sends, each as a new text file "report-<n>.txt" (n counting
// from 1) that holds the report's query values and then every part of its form, byte for byte.
// Safe to use from several request threads.
class BugReportStore {
public:
    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Report {
        std::string member;
        std::string errorClass;
        std::string version;
        std::vector<Part> parts;
    };

    explicit BugReportStore(std::filesystem::path folder);

    // Creates the folder when it is missing.
    std::expected<void, std::string> Prepare() const;
    // The file the report was written to.
    std::expected<std::filesystem::path, std::string> Store(const Report& report);

private:
    int NextNumber() const;
    static std::string Format(const Report& report);

    std::filesystem::path folder_;
    std::mutex mutex_;
};

} // namespace vantrel::service
