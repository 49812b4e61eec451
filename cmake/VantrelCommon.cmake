# One interface target carries the language standard, the warnings and the Qt strictness macros;
# every target of the project links it.
add_library(vantrel_common INTERFACE)
target_compile_features(vantrel_common INTERFACE cxx_std_23)
target_compile_options(vantrel_common INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VANTREL_WERROR}>:-Werror>)
# GCC 12 warns about overlapping copies inside std::string's own code when it inlines deeply (its
# bug 105651), as in optimised Release builds; later versions do not.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(vantrel_common INTERFACE -Wno-restrict)
endif()
target_compile_definitions(vantrel_common INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
set(CMAKE_CXX_EXTENSIONS OFF)

# Sanitized builds stop at the first fault of either kind: undefined behaviour that only printed a
# warning would let a test or a fuzz run pass over it. The frame pointers give whole stacks cheaply.
if(VANTREL_SANITIZE OR VANTREL_FUZZ)
    target_compile_options(vantrel_common INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(vantrel_common INTERFACE -fsanitize=address,undefined)
endif()
# Everything the fuzz targets link is instrumented for libFuzzer's coverage feedback; only the
# targets themselves link its driver (tests/fuzz).
if(VANTREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VANTREL_FUZZ needs clang with libFuzzer: configure with CXX=clang++-19")
    endif()
    target_compile_options(vantrel_common INTERFACE -fsanitize=fuzzer-no-link)
endif()
