/*
 * Runs each download or fetch of the wrapped transport on a new worker thread per call while the
 * calling thread waits in a local event loop. When the worker is done it posts a quit to that
 * loop. After the join, the worker's result is returned, or its exception is rethrown on the
 * calling thread.
 */
#include "gui/support/BackgroundTransport.h"

#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <thread>

namespace vantrel {
namespace {

// Runs work on a worker thread and waits for it in a local event loop.
template <typename Work> auto RunWhileProcessingEvents(Work work) -> decltype(work()) {
    using Result = decltype(work());
    QEventLoop loop;
    Result result{};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            result = work();
        } catch (...) {
            failure = std::current_exception();
        }
        // The quit is queued, so it runs in the loop's thread; if the worker finishes before exec
        // starts, the posted quit waits in the queue and ends exec at once.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return result;
}

} // namespace

BackgroundTransport::BackgroundTransport(WebTransport& transport)
    : transport_(transport) {}

bool BackgroundTransport::DownloadToFile(const std::string& url, const std::filesystem::path& path,
                                         std::uintmax_t maxBytes) {
    return RunWhileProcessingEvents([&] { return transport_.DownloadToFile(url, path, maxBytes); });
}

std::optional<std::string> BackgroundTransport::Fetch(const std::string& url, std::size_t maxBytes) {
    return RunWhileProcessingEvents([&] { return transport_.Fetch(url, maxBytes); });
}

} // namespace vantrel
