#include "gui/components/FlagPictures.h"

#include <QLatin1String>
#include <array>

// The resources sit in a static library, where nothing else would pull their registration into the
// program; the declaration this makes must be in the global namespace.
static void RegisterFlagResources() {
    Q_INIT_RESOURCE(flags);
}

namespace vantrel {
namespace {

constexpr std::array<const char*, FlagPictures::kCount> kFlagFiles = {
    ":/flags/00_Australia.png",   ":/flags/01_Canada.png",       ":/flags/02_Denmark.png",  ":/flags/03_France.png",
    ":/flags/04_Germany.png",     ":/flags/05_GreatBritain.png", ":/flags/06_Italy.png",    ":/flags/07_Japan.png",
    ":/flags/08_Netherlands.png", ":/flags/09_Norway.png",       ":/flags/10_Portugal.png", ":/flags/11_Spain.png",
    ":/flags/12_Sweden.png",      ":/flags/13_USA.png",
};

} // namespace

QPixmap FlagPictures::ForRegion(int index) {
    [[maybe_unused]] static const bool registered = (RegisterFlagResources(), true);
    if (index < 0 || index >= kCount)
        return {};
    return QPixmap(QLatin1String(kFlagFiles[static_cast<std::size_t>(index)]));
}

} // namespace vantrel
