/*
 * Builds the review site's address prefixes from its two hosts and reads those hosts from the
 * settings.
 */
#include "core/research/ResearchSites.h"

namespace vantrel {

std::string ResearchSites::ImageServerPrefix() const {
    return "http://" + imageHost + "/gamespot/images/";
}

std::string ResearchSites::PagesPrefix() const {
    return "http://" + pageHost + "/pages";
}

ResearchSites ResearchSites::Read(const IniFile& settings) {
    ResearchSites sites;
    sites.imageHost = settings.ReadString("research", "image_host", kDefaultImageHost);
    sites.pageHost = settings.ReadString("research", "page_host", kDefaultPageHost);
    // An entry that is present but empty also falls back to the default host, so neither host is
    // empty after Read.
    if (sites.imageHost.empty())
        sites.imageHost = kDefaultImageHost;
    if (sites.pageHost.empty())
        sites.pageHost = kDefaultPageHost;
    return sites;
}

} // namespace vantrel
