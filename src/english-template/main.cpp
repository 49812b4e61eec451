// vantrel-english-template FILE: writes the English template, as a start in developer mode
// writes it, to FILE. The build target english-template runs it on assets/languages/english.lng.

#include "english-template/EnglishTemplate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: vantrel-english-template FILE\n", stderr);
        return 2;
    }
    // A fresh program folder, so the template holds exactly what the windows export now.
    QTemporaryDir programFolder;
    if (!programFolder.isValid()) {
        std::fputs("vantrel-english-template: cannot create a temporary folder\n", stderr);
        return 1;
    }
    const std::filesystem::path folder = programFolder.path().toStdString();
    vantrel::EnglishTemplate::Write(folder, vantrel::EnglishTemplate::ProgramWindows());
    std::error_code error;
    std::filesystem::copy_file(folder / "languages" / "english.lng", argv[1],
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "vantrel-english-template: cannot write %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    std::printf("wrote %s\n", argv[1]);
    return 0;
}
