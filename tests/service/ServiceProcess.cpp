/*
 * Spawns the real service binary for tests and manages its lifetime. The constructor prepends
 * "--port 0", sends the child's standard output into a pipe and its standard error to a log file,
 * then reads the first output line to learn the port. Client builds connections to that port, and
 * Stop or the destructor ends the child. RunToEnd instead sends both streams to files and waits
 * for a service that stops by itself; both paths share Spawn and WaitForExit.
 */
#include "ServiceProcess.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace vantrel::test {
namespace {

constexpr std::chrono::seconds kTimeLimit{10};
constexpr std::chrono::milliseconds kExitPoll{5};
constexpr std::string_view kListening = "vantrel-service listening on http://";
constexpr time_t kClientTimeoutSeconds = 10;

int RemainingMilliseconds(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Clamped at zero because a negative timeout would make poll wait without limit.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

ServiceProcess::ServiceProcess(const std::vector<std::string>& arguments) {
    int pipeFds[2];
    // O_CLOEXEC keeps both ends out of the child, except the copy Spawn duplicates onto its
    // standard output.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot create a pipe");
    std::vector<std::string> all{"--port", "0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid_ = Spawn(all, pipeFds[1], (logDir_ / "service.log").string());
    ::close(pipeFds[1]);
    outFd_ = pipeFds[0];
    if (pid_ < 0)
        throw std::runtime_error("cannot start " VANTREL_SERVICE_PATH);
    ReadPort();
}

ServiceProcess::~ServiceProcess() {
    Stop();
    if (outFd_ >= 0)
        ::close(outFd_);
}

httplib::Client ServiceProcess::Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_url_encode(false);
    client.set_connection_timeout(kClientTimeoutSeconds);
    client.set_read_timeout(kClientTimeoutSeconds);
    return client;
}

int ServiceProcess::Stop(int signal) {
    if (pid_ < 0)
        return -1;
    ::kill(pid_, signal);
    const int code = WaitForExit(pid_);
    // Cleared so a second Stop, or the destructor after an explicit Stop, returns -1 without
    // signalling again.
    pid_ = -1;
    return code;
}

ServiceProcess::Exit ServiceProcess::RunToEnd(const std::vector<std::string>& arguments) {
    const TempDir scratch;
    const int outFd = ::open((scratch / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = Spawn(arguments, outFd, (scratch / "err").string());
    ::close(outFd);
    if (pid < 0)
        throw std::runtime_error("cannot start " VANTREL_SERVICE_PATH);
    const int code = WaitForExit(pid);
    // Both files are read before scratch goes out of scope at return.
    return Exit{code, scratch.Read("out"), scratch.Read("err")};
}

pid_t ServiceProcess::Spawn(const std::vector<std::string>& arguments, int outFd, const std::string& errPath) {
    std::vector<std::string> all{VANTREL_SERVICE_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // posix_spawn uses argv[0] as a path without searching PATH; the child inherits this process's
    // environment.
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int ServiceProcess::WaitForExit(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs, so polling every 5 ms lets the
    // 10-second limit be enforced.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(kExitPoll);
    }
    // A child ended by a signal also yields -1, which tells a service that handled SIGTERM and
    // exited 0 apart from one the signal killed.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServiceProcess::ReadPort() {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    std::string line;
    char character = 0;
    // Reading one byte at a time takes nothing past the first line from the pipe.
    while (!line.ends_with('\n')) {
        pollfd ready{outFd_, POLLIN, 0};
        // Fails when the deadline passes (poll returns 0), on a poll error, or at end of file
        // because the child exited before a full line.
        if (::poll(&ready, 1, RemainingMilliseconds(deadline)) <= 0 || ::read(outFd_, &character, 1) != 1) {
            const int code = Stop(SIGKILL);
            ::close(outFd_);
            outFd_ = -1;
            throw std::runtime_error("the service did not start (exit " + std::to_string(code) + "): " + Log());
        }
        line += character;
    }
    const size_t colon = line.rfind(':');
    if (!line.starts_with(kListening) || colon < kListening.size()) {
        Stop(SIGKILL);
        throw std::runtime_error("unexpected first line: " + line);
    }
    port_ = std::stoi(line.substr(colon + 1));
}

} // namespace vantrel::test
