#pragma once

#include "core/settings/IniFile.h"

#include <string>

namespace vantrel {

// How the program reaches the web service, from the "service" and "update" sections of
// "Vantrel.ini". The defaults reach the stand-in service on this machine.
struct ServiceSettings {
    static constexpr char kDefaultUrl[] = "http://127.0.0.1:8095";
    static constexpr int kDefaultPauseMs = 500;
    static constexpr int kDefaultConnectTimeoutMs = 30000;
    static constexpr int kDefaultStallTimeoutMs = 60000;
    static constexpr int kDefaultTransferTimeoutMs = 120000;
    // Every time read is kept within these, whatever the file says.
    static constexpr int kLongestPauseMs = 60000;
    static constexpr int kLongestTimeoutMs = 3600000;

    // The service's base address without a trailing "/".
    std::string url = kDefaultUrl;
    // The pause after each download of the automatic update.
    int pauseMs = kDefaultPauseMs;
    // Giving up on a server that does not accept the connection, or that stops sending.
    int connectTimeoutMs = kDefaultConnectTimeoutMs;
    int stallTimeoutMs = kDefaultStallTimeoutMs;
    // The longest one transfer may take, so that a service trickling its answer cannot hold the
    // program.
    int transferTimeoutMs = kDefaultTransferTimeoutMs;

    static ServiceSettings Read(const IniFile& settings);
};

} // namespace vantrel
