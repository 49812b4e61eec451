#include "cli/ToolCommands.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        vantrel::ToolCommands commands(std::cin, std::cout, std::cerr);
        const int code = commands.Run(std::vector<std::string>(argv + 1, argv + argc));
        // The process ends here without destroying what the command loaded: the system takes the
        // memory back at once, where freeing a large catalogue game by game would add about a
        // tenth to a command that reads it. Everything written is flushed first.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(code);
    } catch (const std::exception& error) {
        std::cerr << "vantrel-tool: " << error.what() << '\n';
        return vantrel::ToolCommands::kFailure;
    }
}
