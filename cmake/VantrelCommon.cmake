# One interface target carries the language standard, the warnings and the Qt strictness macros;
# every target of the project links it.
add_library(vantrel_common INTERFACE)
target_compile_features(vantrel_common INTERFACE cxx_std_23)
target_compile_options(vantrel_common INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VANTREL_WERROR}>:-Werror>)
target_compile_definitions(vantrel_common INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT QT_NO_KEYWORDS)
set(CMAKE_CXX_EXTENSIONS OFF)
