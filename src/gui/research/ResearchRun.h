#pragma once

#include "core/database/MediaPaths.h"
#include "core/net/WebTransport.h"
#include "core/research/GameResearch.h"
#include "core/research/ResearchSites.h"

#include <QObject>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

namespace vantrel {

// Runs GameResearch on a worker thread, one run at a time, so that the window that starts it
// keeps painting and answering while the pages and box shots download. The outcome is handed back
// on the thread that owns this object; what the run threw is thrown again there, so that it
// reaches the crash reporter like any other unexpected error.
class ResearchRun : public QObject {
    Q_OBJECT

public:
    struct Outcome {
        GameResearch::Result result;
        // The large box shots stored for the title when the run ended; empty when a side has none.
        std::filesystem::path frontBoxShot;
        std::filesystem::path backBoxShot;
    };

    // The transport is used by this object's worker only, so it needs no care for other threads.
    ResearchRun(WebTransport& transport, MediaPaths paths, QObject* parent = nullptr);
    // Waits for a run still going; its outcome is dropped.
    ~ResearchRun() override;

    bool Running() const { return running_; }
    // Starts a run for the review page and the entry's title; false, and nothing started, while
    // another run is going.
    bool Start(std::string reviewAddress, std::string title, ResearchSites sites);
    // The outcome of the run that finished last.
    const Outcome& LastOutcome() const { return outcome_; }

Q_SIGNALS:
    // The run has ended; LastOutcome holds what it found.
    void finished();

private:
    void Work(const std::string& reviewAddress, const std::string& title, const ResearchSites& sites);
    void Finish();

    WebTransport& transport_;
    MediaPaths paths_;
    bool running_ = false;
    // Written by the worker only while a run is going, read on the owner's thread only after it.
    Outcome outcome_;
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace vantrel
