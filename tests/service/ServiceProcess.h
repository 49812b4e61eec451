#pragma once

#include "support/TempDir.h"

#include <csignal>
#include <httplib.h>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vantrel::test {

// The real vantrel-service binary as a child process on a free loopback port. Its standard error
// goes to a log file that tests can read.
class ServiceProcess {
public:
    struct Exit {
        int code = -1;
        std::string out;
        std::string err;
    };

    // Starts the service with "--port 0" and the arguments (a later --port wins) and waits for its
    // "listening" line. Throws when the service does not start.
    explicit ServiceProcess(const std::vector<std::string>& arguments);
    ~ServiceProcess();
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    int Port() const { return port_; }
    // A client that sends addresses exactly as given (already percent-encoded) and follows no
    // redirection.
    httplib::Client Client() const;
    // Sends the signal and returns the exit code; -1 when the service did not exit by itself.
    int Stop(int signal = SIGTERM);
    std::string Log() const { return logDir_.Read("service.log"); }

    // Runs the service to its end, for arguments that make it stop at once.
    static Exit RunToEnd(const std::vector<std::string>& arguments);

private:
    static pid_t Spawn(const std::vector<std::string>& arguments, int outFd, const std::string& errPath);
    // The exit code, or -1 after killing a service that did not end within the time limit.
    static int WaitForExit(pid_t pid);
    void ReadPort();

    TempDir logDir_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int port_ = 0;
};

} // namespace vantrel::test
