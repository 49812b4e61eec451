#pragma once

#include <chrono>
#include <string>

namespace vantrel {

// Where the start-up session shows its progress: the loading window's caption, progress text and
// bar, or the command line's output; and how it lets pending events run and waits.
class SessionProgress {
public:
    virtual ~SessionProgress() = default;

    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetBar(int maximum, int position) = 0;
    // Lets pending events run once.
    virtual void ProcessEvents() = 0;
    // Waits for the given time, during which pending events run.
    virtual void Wait(std::chrono::milliseconds time) = 0;
};

} // namespace vantrel
