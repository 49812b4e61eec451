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
