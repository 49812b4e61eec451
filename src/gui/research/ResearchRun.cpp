#include "gui/research/ResearchRun.h"

#include "core/settings/IniFile.h"
#include "core/support/TextRules.h"

#include <QMetaObject>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::filesystem::path IfStored(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

} // namespace

ResearchRun::ResearchRun(WebTransport& transport, MediaPaths paths, QObject* parent)
    : QObject(parent)
    , transport_(transport)
    , paths_(std::move(paths)) {}

ResearchRun::~ResearchRun() {
    if (worker_.joinable())
        worker_.join();
}

bool ResearchRun::Start(std::string reviewAddress, std::string title, ResearchSites sites) {
    if (running_)
        return false;
    if (worker_.joinable())
        worker_.join();
    running_ = true;
    failure_ = nullptr;
    worker_ =
        std::thread([this, address = std::move(reviewAddress), title = std::move(title), sites = std::move(sites)] {
            try {
                Work(address, title, sites);
            } catch (...) {
                failure_ = std::current_exception();
            }
            QMetaObject::invokeMethod(this, &ResearchRun::Finish, Qt::QueuedConnection);
        });
    return true;
}

// The settings file is opened afresh on this thread: the program's own settings object belongs
// to the window thread, and a settings file reads the changes of other writers before it writes.
void ResearchRun::Work(const std::string& reviewAddress, const std::string& title, const ResearchSites& sites) {
    IniFile settings(paths_.SettingsFile());
    // Recording the address is a convenience for the maintainers; the program tells the user of a
    // settings file it cannot write when it starts, and the run's findings do not depend on it.
    settings.SetWriteFailureHandler([](const std::string&) {});
    GameResearch research(transport_, paths_, settings, sites);
    Outcome outcome;
    outcome.result = research.Go(reviewAddress, title);
    const std::string fileSafeTitle = SafeFileName(title);
    if (!fileSafeTitle.empty()) {
        outcome.frontBoxShot = IfStored(research.BoxShotFile(fileSafeTitle, "front"));
        outcome.backBoxShot = IfStored(research.BoxShotFile(fileSafeTitle, "back"));
    }
    outcome_ = std::move(outcome);
}

void ResearchRun::Finish() {
    worker_.join();
    running_ = false;
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
    Q_EMIT finished();
}

} // namespace vantrel
