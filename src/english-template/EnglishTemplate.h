#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

class TKeelLanguage;

// The English template "english.lng", written as a start in developer mode writes it: each
// window's design-time texts as the window is created, then the message defaults. The template
// shipped in assets/languages is made this way (build target english-template), and a test checks
// that it is current.
class EnglishTemplate {
public:
    // Creates a window as the program does in developer mode; the window translates itself, and so
    // exports its texts, as it is created.
    using WindowFactory = std::function<std::unique_ptr<QWidget>(TKeelLanguage& language)>;

    // The program's windows whose texts the template holds, in the order the program creates
    // them.
    static std::vector<WindowFactory> ProgramWindows();

    // Writes "languages/english.lng" below the program folder from the windows and the message
    // defaults; the file is extended when it exists already.
    static void Write(const std::filesystem::path& programFolder, const std::vector<WindowFactory>& windows);
};

} // namespace vantrel
