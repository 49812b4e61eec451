#include "gui/support/VantrelApplication.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

namespace vantrel {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

} // namespace

VantrelApplication::VantrelApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool VantrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Report(Demangle(typeid(error).name()), error.what());
    } catch (...) {
        Report("unknown exception", "an exception of an unknown kind");
    }
    return false;
}

void VantrelApplication::Report(const std::string& errorClass, const std::string& message) {
    std::fprintf(stderr, "vantrel: unexpected error %s: %s\n", errorClass.c_str(), message.c_str());
    if (hook_)
        hook_(errorClass, message);
}

void VantrelApplication::InstallTerminateHandler() {
    std::set_terminate([] {
        if (const std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "vantrel: ended by %s: %s\n", Demangle(typeid(error).name()).c_str(),
                             error.what());
            } catch (...) {
                std::fputs("vantrel: ended by an exception of an unknown kind\n", stderr);
            }
        }
        std::abort();
    });
}

} // namespace vantrel
