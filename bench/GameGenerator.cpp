/*
 * Builds made-up game records for benchmarks from fixed word tables and a SplitMix64 stream held
 * in state_. NextBits advances and scrambles that state, Below and Chance turn its bits into
 * bounded picks, and Next uses them to fill one TGame in a fixed order of draws. GenerateGames
 * starts one generator from the seed and calls Next for each position in turn, so each record
 * depends on every draw made before it. The same seed and count always give the same list.
 */
#include "GameGenerator.h"

#include "core/database/GameFields.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::bench {
namespace {

using namespace std::string_view_literals;

// The tables are read only through AppendFrom, one draw per pick whatever their size, so entries
// can be added or removed without changing how many draws a game takes.
constexpr std::array kTitleFirst = {
    "Starfall"sv, "Ironhollow"sv,  "Crimson"sv,    "Tidewarden"sv, "Lantern"sv,     "Café"sv,      "Frostbite"sv,
    "Neon"sv,     "Ragnarök"sv,    "Shōgun"sv,     "Copperkite"sv, "Thunderline"sv, "Señor"sv,     "Midnight"sv,
    "Obsidian"sv, "Whisperwind"sv, "Über"sv,       "Hollowmere"sv, "Quicksilver"sv, "Emberfall"sv, "Gearwork"sv,
    "Moonlit"sv,  "Straßen"sv,     "Blackwater"sv, "Skyforge"sv,   "東京"sv,        "Sunken"sv,    "Rustbelt"sv,
};

constexpr std::array kTitleSecond = {
    "Couriers"sv, "Rally"sv,     "Brigade"sv,  "Legends"sv,  "Nocturne"sv, "Odyssey"sv,   "Tactics"sv,
    "Racers"sv,   "Chronicle"sv, "Uprising"sv, "Frontier"sv, "Kingdoms"sv, "Mayhem"sv,    "Protocol"sv,
    "Drift"sv,    "Gambit"sv,    "Dynasty"sv,  "Saga"sv,     "Vendetta"sv, "Outriders"sv, "Fútbol"sv,
};

constexpr std::array kSubtitles = {
    "Frozen Lakes"sv,  "The Lost Harbour"sv, "Dawn of Ash"sv,     "Second Wind"sv,     "Édition Spéciale"sv,
    "Night Shift"sv,   "Rise of the Tide"sv, "Iron & Steam"sv,    "Northern Lights"sv, "Director's Cut"sv,
    "Shadow Market"sv, "Año Cero"sv,         "Beyond the Reef"sv, "Overdrive"sv,       "Last Orders"sv,
};

constexpr std::array kSequels = {" 2"sv, " 3"sv, " II"sv, " III"sv, " 2004"sv, " Extreme"sv};

constexpr std::array kPlaces = {"Kell"sv,     "Varnholm"sv, "the Deep"sv,    "Ostrava"sv,
                                "Mórrígan"sv, "Ashgrove"sv, "Brightwater"sv, "Ys"sv};

constexpr std::array kCompanyNames = {
    "Bramblegate"sv, "Copperkite"sv,       "Maison Pivoine"sv, "Nordvik"sv,     "Hoshikawa"sv,       "Fjellgrind"sv,
    "Bluefen"sv,     "Atelier Chouette"sv, "Redmarch"sv,       "Quarry Lane"sv, "Sørensen & Berg"sv, "Tanuki Works"sv,
    "Kestrel"sv,     "Greyhound"sv,        "Umibotaru"sv,      "Halberd"sv,     "Vintergatan"sv,     "Palisade"sv,
};

constexpr std::array kCompanySuffixes = {" Interactive"sv, " Studios"sv, " Games"sv,
                                         " Software"sv,    " Play"sv,    " Entertainment"sv};

constexpr std::array kCountries = {"USA"sv,    "Japan"sv,  "France"sv, "Sweden"sv,         "Germany"sv,
                                   "Canada"sv, "Norway"sv, "España"sv, "United Kingdom"sv, "Australia"sv};

constexpr std::array kGenres = {"Action"sv,  "Racing"sv,   "Puzzle"sv,    "Role-Playing"sv, "Sports"sv,
                                "Shooter"sv, "Fighting"sv, "Adventure"sv, "Strategy"sv,     "Simulation"sv};

constexpr std::array kPlayers = {"1"sv, "1-2"sv, "1-4"sv, "2-8"sv, "1-16"sv};

constexpr std::array kEsrb = {"Everyone"sv, "Teen"sv, "Mature"sv, "E10+"sv, "Rating Pending"sv};

constexpr std::array kDescriptionSentences = {
    "Deliver sealed parcels across a collapsing star cluster before the rival guild gets there first."sv,
    "Boost between asteroid depots, dodge customs drones and upgrade your battered cargo skiff."sv,
    "Up to four friends can share a split screen and race for the biggest tip."sv,
    "Keep a tiny all-night café running in a city that never quite wakes up."sv,
    "An über-strong espresso works as a power-up when the queue reaches the door."sv,
    "Thirty muddy stages wind through pine forests, frozen lakes and the odd abandoned quarry."sv,
    "Tune gear ratios, tyres and suspension between each leg, then listen closely to your co-driver."sv,
    "Damage carries over, so one careless jump can end a whole championship."sv,
    "A lighthouse keeper's daughter inherits a lantern that can calm or raise the sea."sv,
    "Recruit a crew of odd companions & decide which of the feuding harbour towns deserves the tide."sv,
    "More than sixty hours of story lead to one of three endings — choose carefully."sv,
    "The \"Iron Guard\" patrols every bridge after dark, and they never forget a face."sv,
    "Build a naïve little village into a fortress while the seasons turn around you."sv,
    "Features a soundtrack recorded in Kraków by a forty-piece orchestra."sv,
    "Every weapon < 10 kg can be thrown, balanced on a ledge or traded at the market."sv,
    "Over 200 licensed cars from Europe, Japan and North America, each with a tuned engine note."sv,
    "Play the campaign alone or split it with a friend over System Link."sv,
    "Hand-drawn backgrounds shift with the time of day, from misty dawns to neon-lit nights."sv,
    "Challenge the Señor of the western docks in a tournament of cards, dice and bad manners."sv,
    "Download new tracks, costumes and challenge rooms as they are released."sv,
    "The Shōgun's castle has forty floors, and every one of them hides a different trap."sv,
    "Voice chat lets your squad call targets, share ammunition and argue about the map."sv,
    "A dynamic weather system turns a quiet lap into a fight against wind, rain and fog."sv,
    "Unlock concept art, developer commentary and a behind-the-scenes documentary."sv,
};

constexpr std::array kInstructionLines = {
    "Left stick: move"sv,
    "Right stick: look around / aim"sv,
    "A: jump / confirm"sv,
    "B: cancel / dodge"sv,
    "X: use the item in your hand"sv,
    "Y: open the crew menu"sv,
    "Right trigger: accelerate or fire"sv,
    "Left trigger: brake or block"sv,
    "White button: change the camera"sv,
    "Black button: call for backup"sv,
    "START: pause menu"sv,
    "BACK: show the map"sv,
    "Click the left stick to sprint; hold it to crouch."sv,
    "Hold X for two seconds to brew an espresso shot."sv,
    "Match three orders of the same colour to clear them."sv,
    "Press A & B together for a special move."sv,
};

constexpr char kHexDigits[] = "0123456789abcdef";

// SplitMix64's finaliser, a bijection on 64-bit values.
std::uint64_t Scramble(std::uint64_t z) {
    // Each xor-shift and each multiplication modulo 2^64 can be undone, which is what makes the
    // whole a bijection; the id in Next relies on it.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The index is reduced modulo the table's size, so any index is accepted: index 30 of the 28 first
// title words picks entry 2.
template <typename Array> void AppendFrom(std::string& text, const Array& choices, std::size_t index) {
    const std::string_view choice = choices[index % choices.size()];
    text.append(choice);
}

} // namespace

// The stream depends only on the seed and the number of calls, so adding, removing or reordering
// any draw in Next shifts every later value.
std::uint64_t GameGenerator::NextBits() {
    // SplitMix64: small, fast and the same on every platform.
    return Scramble(state_ += 0x9e3779b97f4a7c15ULL);
}

// Gives 0 to bound - 1, and bound must be above zero; 1 + Below(12) in Next thus yields months 1
// to 12.
std::size_t GameGenerator::Below(std::size_t bound) {
    return static_cast<std::size_t>(NextBits() % bound);
}

// True for the first percent of the 100 values Below(100) returns: Chance(30) for 0 to 29, never
// for 0, always for 100 or more.
bool GameGenerator::Chance(unsigned percent) {
    return Below(100) < percent;
}

TGame GameGenerator::Next(std::size_t position) {
    TGame game;

    // Title: about 25 characters on average.
    switch (Below(4)) {
    case 0:
        AppendFrom(game.a, kTitleFirst, Below(kTitleFirst.size()));
        game.a += ' ';
        AppendFrom(game.a, kTitleSecond, Below(kTitleSecond.size()));
        AppendFrom(game.a, kSequels, Below(kSequels.size()));
        break;
    case 1:
        AppendFrom(game.a, kTitleFirst, Below(kTitleFirst.size()));
        game.a += " of ";
        AppendFrom(game.a, kPlaces, Below(kPlaces.size()));
        break;
    default:
        AppendFrom(game.a, kTitleFirst, Below(kTitleFirst.size()));
        game.a += ' ';
        AppendFrom(game.a, kTitleSecond, Below(kTitleSecond.size()));
        game.a += ": ";
        AppendFrom(game.a, kSubtitles, Below(kSubtitles.size()));
        break;
    }

    // Days stop at 28, so every month is valid without a calendar. Month 3, day 7, year 2005 gives
    // "03/07/2005", ten characters and a terminator inside the 16-byte buffer.
    const std::size_t month = 1 + Below(12);
    const std::size_t day = 1 + Below(28);
    const std::size_t year = 2001 + Below(8);
    char date[16];
    std::snprintf(date, sizeof date, "%02zu/%02zu/%04zu", month, day, year);
    game.b = date;
    AppendFrom(game.c, kCountries, Below(kCountries.size()));
    AppendFrom(game.d, kGenres, Below(kGenres.size()));
    // e and f each get a name and a suffix drawn from the same tables, so the two can come out
    // equal.
    AppendFrom(game.e, kCompanyNames, Below(kCompanyNames.size()));
    AppendFrom(game.e, kCompanySuffixes, Below(kCompanySuffixes.size()));
    AppendFrom(game.f, kCompanyNames, Below(kCompanyNames.size()));
    AppendFrom(game.f, kCompanySuffixes, Below(kCompanySuffixes.size()));
    // Joins 4 to 9 and 0 to 9 with a dot, giving "4.0" to "9.9".
    game.g = std::to_string(4 + Below(6)) + '.' + std::to_string(Below(10));
    AppendFrom(game.h, kPlayers, Below(kPlayers.size()));
    AppendFrom(game.i, kEsrb, Below(kEsrb.size()));

    // Description: about 600 bytes, a line break every two or three sentences.
    const std::size_t descriptionSize = 500 + Below(121);
    // The loop ends only once the text reaches descriptionSize, so it can overshoot by up to one
    // sentence. Before every sentence but the first comes a line break before the 4th, 7th and so
    // on, else one time in five, else a space.
    for (std::size_t sentences = 0; game.j.size() < descriptionSize; ++sentences) {
        if (sentences > 0)
            game.j += (sentences % 3 == 0 || Chance(20)) ? '\n' : ' ';
        AppendFrom(game.j, kDescriptionSentences, Below(kDescriptionSentences.size()));
    }

    // Instructions: about 300 bytes, one control per line.
    const std::size_t instructionsSize = 240 + Below(81);
    // Lines may repeat; a break goes between lines and none at the end.
    while (game.k.size() < instructionsSize) {
        if (!game.k.empty())
            game.k += '\n';
        AppendFrom(game.k, kInstructionLines, Below(kInstructionLines.size()));
    }

    // The id's first half is a one-to-one scramble of the position, so that no two games share an
    // id while the digits still look random.
    game.l.resize(32);
    // Digits are written from indexes 15 and 31 downward, lowest nibble first, so a high ending in
    // 0xab gives a first half ending "ab". The second half carries no uniqueness.
    std::uint64_t high = Scramble(position);
    std::uint64_t low = NextBits();
    for (std::size_t digit = 0; digit < 16; ++digit) {
        game.l[15 - digit] = kHexDigits[high & 0xf];
        game.l[31 - digit] = kHexDigits[low & 0xf];
        high >>= 4;
        low >>= 4;
    }
    // Wraps every 65535 positions: position 70000 gives "4465".
    game.m = std::to_string(position % 65535);
    game.n = std::to_string(Below(4));

    // Flags are drawn in the order GameFields lists them, so adding a flag field changes every
    // later game.
    for (const GameField& field : GameFields())
        if (field.kind == FieldKind::Flag)
            game.*(field.member) = std::string(1, Chance(30) ? '1' : '0');
    return game;
}

// Because games are drawn in position order from a fresh generator, the first N games of a larger
// catalogue equal the catalogue of N with the same seed.
TGameList GenerateGames(std::size_t count, std::uint64_t seed) {
    GameGenerator generator(seed);
    TGameList games;
    games.Reserve(count);
    for (std::size_t position = 0; position < count; ++position)
        games.Append(generator.Next(position));
    return games;
}

} // namespace vantrel::bench
