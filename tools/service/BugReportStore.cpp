/*
 * Saves each bug report as a new numbered text file in one folder, which Prepare creates. Store
 * formats the report and then, under a mutex, takes one more than the highest number present and
 * creates that file exclusively, so two request threads never pick the same name.
 */
#include "BugReportStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>

namespace vantrel::service {
namespace {

constexpr std::string_view kPrefix = "report-";
constexpr std::string_view kSuffix = ".txt";

// The number of a file named report-<n>.txt, else 0.
int ReportNumber(std::string_view name) {
    // "report-12.txt" gives 12, while "report-.txt" and "report-3a.txt" give 0, because the digits
    // must parse and fill the whole middle of the name.
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return 0;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc{} && end == digits.data() + digits.size() ? number : 0;
}

// A value on one header line: line breaks in it would let it pose as another field.
std::string OneLine(std::string value) {
    // A member of "a\r\nt: x" becomes "a  t: x" and stays on the m: line.
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

BugReportStore::BugReportStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {}

std::expected<void, std::string> BugReportStore::Prepare() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // is_directory also fails when the path exists but is not a folder.
    if (error || !std::filesystem::is_directory(folder_, error))
        return std::unexpected("cannot create the reports folder " + folder_.string());
    return {};
}

std::expected<std::filesystem::path, std::string> BugReportStore::Store(const Report& report) {
    // Formatting touches no shared state, so it runs before the lock and keeps the locked part
    // short.
    const std::string text = Format(report);
    const std::lock_guard lock(mutex_);
    const std::filesystem::path path =
        folder_ / (std::string(kPrefix) + std::to_string(NextNumber()) + std::string(kSuffix));
    // "x": never overwrite a report, even one another process has just written.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbx"));
    if (!file)
        return std::unexpected("cannot create " + path.string());
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // release hands the file to fclose so the deleter does not close it a second time; fclose is
    // checked because buffered bytes may fail to reach the file only there. A partly written
    // report is removed.
    if (std::fclose(file.release()) != 0 || !written) {
        std::error_code error;
        std::filesystem::remove(path, error);
        return std::unexpected("cannot write " + path.string());
    }
    return path;
}

int BugReportStore::NextNumber() const {
    int highest = 0;
    std::error_code error;
    // A missing or unreadable folder ends the scan and gives 1; other names count as 0. With
    // report-1.txt and report-3.txt present, the next number is 4.
    for (std::filesystem::directory_iterator file(folder_, error), end; !error && file != end; file.increment(error))
        highest = std::max(highest, ReportNumber(file->path().filename().string()));
    return highest + 1;
}

std::string BugReportStore::Format(const Report& report) {
    // Header values are forced onto one line, but part content is copied raw; the bytes= count
    // tells a reader where the content ends, since the content may itself hold text that looks
    // like the end marker.
    std::string text = "m: " + OneLine(report.member) + "\nt: " + OneLine(report.errorClass) +
                       "\nv: " + OneLine(report.version) + "\nparts: " + std::to_string(report.parts.size()) + "\n";
    for (size_t i = 0; i < report.parts.size(); ++i) {
        const Part& part = report.parts[i];
        const std::string number = std::to_string(i + 1);
        text += "\n--- part " + number + ": name=\"" + OneLine(part.name) + "\" filename=\"" + OneLine(part.fileName) +
                "\" content-type=\"" + OneLine(part.contentType) + "\" bytes=" + std::to_string(part.content.size()) +
                "\n";
        text += part.content;
        text += "\n--- end of part " + number + "\n";
    }
    return text;
}

} // namespace vantrel::service
