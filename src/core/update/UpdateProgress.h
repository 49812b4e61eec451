#pragma once

#include <string>

namespace vantrel {

// Where the automatic update shows its progress: the loading window's caption, progress text and
// bar, its way of letting pending events run, and the pause after each download.
class UpdateProgress {
public:
    virtual ~UpdateProgress() = default;

    virtual void SetCaption(const std::string& text) = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetBar(int maximum, int position) = 0;
    // Lets pending events run once.
    virtual void ProcessEvents() = 0;
    // The pause after each download, during which pending events run.
    virtual void Pause() = 0;
};

} // namespace vantrel
