/*
 * Runs the real service on a temporary root and checks its download endpoint. Published files must
 * come back unchanged as octet streams. Missing files and refused names must come back as a short
 * plain-text answer with status 200. SetUp plants a secret outside the root and two links pointing
 * out of it, so the refusal cases show that neither a name nor a link escapes. gtest builds a new
 * fixture, and so a new service, for each test.
 */
#include "ServiceProcess.h"
#include "core/publishing/UpdateFileBuilder.h"
#include "core/support/Gzip.h"
#include "support/GameFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// Every byte value, then 1.5 MiB of noise: larger than any buffer a server might read in one piece.
std::string BinaryBytes(size_t size) {
    // Starting with all 256 values puts NUL, CR, LF and high bytes into every result, so
    // BinaryBytes(256) yields exactly those values and no noise.
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes += static_cast<char>(value);
    // A fixed seed gives the same noise on every run, so a failure at a given size can be
    // reproduced.
    std::mt19937 noise(42);
    while (bytes.size() < size)
        bytes += static_cast<char>(noise());
    return bytes;
}

class ServiceDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp / "root/data");
        temp.Write("secret.txt", "top secret");
        temp.Write("outside/secret.txt", "top secret");
        // A folder under the root whose target lies outside it; the "xbox/escape/secret.txt"
        // refusal goes through it.
        fs::create_directory_symlink(temp / "outside", temp / "root/escape");
        // A file link with an accepted name and extension that points at the secret outside the
        // root; the "xbox/data/leak.upd" refusal uses it.
        fs::create_symlink(temp / "secret.txt", temp / "root/data/leak.upd");
        service = std::make_unique<test::ServiceProcess>(std::vector<std::string>{"--root", (temp / "root").string()});
    }

    // The query is appended as written, so percent sequences in the refusal cases reach the
    // service unchanged.
    httplib::Result Download(const std::string& query) { return service->Client().Get("/dl/dl.php" + query); }

    test::TempDir temp;
    std::unique_ptr<test::ServiceProcess> service;
};

TEST_F(ServiceDownloadTest, ServesPublishedFilesByteForByte) {
    const std::string id = test::MakeId(1);
    const struct {
        std::string relative;
        std::string bytes;
    } files[] = {
        {"updates.vtl", gzip::Compress(UpdateFileBuilder::BuildIndex(TGameList{}).Serialize())},
        {"data/" + id + ".upd", UpdateFileBuilder::UpdateFileBytes(test::MakeGame(1))},
        {"thumbnails/front/" + id + ".jpg", BinaryBytes(256)},
        {"thumbnails/back/" + id + ".jpg", BinaryBytes(3 << 19)},
    };
    for (const auto& file : files) {
        temp.Write("root/" + file.relative, file.bytes);
        // The "xbox/" prefix maps onto the root, so "xbox/data/<id>.upd" is read from
        // root/data/<id>.upd.
        const auto result = Download("?p=xbox/" + file.relative);
        ASSERT_TRUE(result) << file.relative;
        EXPECT_EQ(result->status, 200) << file.relative;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/octet-stream") << file.relative;
        // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch prints only the served size instead of
        // both megabyte bodies.
        EXPECT_TRUE(result->body == file.bytes) << file.relative << ": " << result->body.size() << " bytes served";
    }
}

TEST_F(ServiceDownloadTest, FollowsSymbolicLinksThatStayInsideTheRoot) {
    temp.Write("root/thumbnails/front/real.jpg", "picture");
    // A relative target is resolved against the link's own folder, so this link stays inside the
    // root.
    fs::create_symlink("real.jpg", temp / "root/thumbnails/front/alias.jpg");

    const auto result = Download("?p=xbox/thumbnails/front/alias.jpg");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->body, "picture");
}

TEST_F(ServiceDownloadTest, RefusesWithAShortTextInsteadOfTheFile) {
    temp.Write("root/updates.vtl", "index");
    const struct {
        std::string query;
        std::string answer;
    } cases[] = {
        {"?p=xbox/data/" + test::MakeId(7) + ".upd", "File Not Found."},
        {"?p=xbox/data", "File Not Found."},
        {"?p=xbox/data/", "File Not Found."},
        {"", "Invalid File Name."},
        {"?p=", "Invalid File Name."},
        {"?p=xbox/", "Invalid File Name."},
        {"?p=updates.vtl", "Invalid File Name."},
        {"?p=other/updates.vtl", "Invalid File Name."},
        {"?p=XBOX/updates.vtl", "Invalid File Name."},
        {"?p=xbox/../secret.txt", "Invalid File Name."},
        {"?p=xbox/../root/updates.vtl", "Invalid File Name."},
        {"?p=xbox/%2e%2e/secret.txt", "Invalid File Name."},
        {"?p=xbox/data/%2E%2E%2F..%2Fsecret.txt", "Invalid File Name."},
        {"?p=%2Fetc%2Fpasswd", "Invalid File Name."},
        {"?p=xbox//etc/passwd", "Invalid File Name."},
        {"?p=xbox/data%5C..%5C..%5Csecret.txt", "Invalid File Name."},
        {"?p=xbox/updates.vtl%00.jpg", "Invalid File Name."},
        {"?p=xbox/escape/secret.txt", "Invalid File Name."},
        {"?p=xbox/data/leak.upd", "Invalid File Name."},
    };
    for (const auto& refusal : cases) {
        const auto result = Download(refusal.query);
        ASSERT_TRUE(result) << refusal.query;
        // Refusals still answer 200; only the text body and its content type set them apart from a
        // served file.
        EXPECT_EQ(result->status, 200) << refusal.query;
        EXPECT_EQ(result->get_header_value("Content-Type"), "text/plain; charset=utf-8") << refusal.query;
        EXPECT_EQ(result->body, refusal.answer) << refusal.query;
    }
}

} // namespace
} // namespace vantrel
