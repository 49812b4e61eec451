// The baseline of bench_info_process: a program that parses an XML file with pugixml and does
// nothing else, the least any program that reads the game database must do.
//
//   bench_bare_parse FILE

#include <cstdio>
#include <pugixml.hpp>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_bare_parse FILE\n");
        return 2;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(argv[1]);
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", argv[1], parsed.description());
        return 1;
    }
    return 0;
}
