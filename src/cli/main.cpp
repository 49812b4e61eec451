#include "cli/ToolCommands.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        return vantrel::ToolCommands(std::cin, std::cout, std::cerr)
            .Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "vantrel-tool: " << error.what() << '\n';
        return vantrel::ToolCommands::kFailure;
    }
}
