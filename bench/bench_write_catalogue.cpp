// Writes a generated game database, for the benchmarks that run whole programs on one.
//
//   bench_write_catalogue GAMES FILE

#include "GameGenerator.h"
#include "core/database/XmlDatabase.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_write_catalogue GAMES FILE\n");
        return 2;
    }
    const auto saved =
        vantrel::XmlDatabase::Save(argv[2], vantrel::bench::GenerateGames(std::strtoull(argv[1], nullptr, 10)));
    if (!saved) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], saved.error().message.c_str());
        return 1;
    }
    return 0;
}
