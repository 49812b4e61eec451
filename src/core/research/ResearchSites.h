#pragma once

#include "core/settings/IniFile.h"

#include <string>

namespace vantrel {

// The review site's two hosts, from the "research" section of "Vantrel.ini" ("image_host" and
// "page_host"), so that tests and a moved site need no new program.
struct ResearchSites {
    static constexpr char kDefaultImageHost[] = "image.gamespot.com";
    static constexpr char kDefaultPageHost[] = "www.gamespot.com";

    std::string imageHost = kDefaultImageHost;
    std::string pageHost = kDefaultPageHost;

    // "http://" + image host + "/gamespot/images/": where the site's pictures lie.
    std::string ImageServerPrefix() const;
    // "http://" + page host + "/pages": the start of the site's page addresses.
    std::string PagesPrefix() const;

    static ResearchSites Read(const IniFile& settings);
};

} // namespace vantrel
