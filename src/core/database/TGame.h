#pragma once

#include <string>

namespace vantrel {

// One game of the catalogue: 36 texts named by the letter codes that are also their attribute
// names in the database and update files. A flag field is set when it holds exactly "1".
struct TGame {
    std::string c;   // country of origin
    std::string f;   // developer
    std::string i;   // ESRB rating
    std::string d;   // genre
    std::string h;   // number of players
    std::string e;   // publisher
    std::string g;   // review rating
    std::string b;   // release date
    std::string a;   // title
    std::string j;   // description, lines separated by a line feed
    std::string k;   // instructions, lines separated by a line feed
    std::string l;   // game id (UGN): 32 lowercase hexadecimal digits
    std::string n;   // revision number
    std::string m;   // update number (UPD), 0 to 65534
    std::string a01; // online features
    std::string a02;
    std::string a03;
    std::string a04;
    std::string a05;
    std::string a06;
    std::string a07;
    std::string b01; // controllers and accessories
    std::string b02;
    std::string b03;
    std::string b04;
    std::string b05;
    std::string b06;
    std::string c01; // picture formats
    std::string c02;
    std::string c03;
    std::string c04;
    std::string d01; // sound
    std::string d02;
    std::string d03;
    std::string e01; // other
    std::string e02;

    bool operator==(const TGame&) const = default;
};

} // namespace vantrel
