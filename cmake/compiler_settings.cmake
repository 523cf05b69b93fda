set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

find_program(NELVOX_CCACHE ccache)
if(NELVOX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    # Relative paths in the cache keys let checkouts in different folders share their objects.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${NELVOX_CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Wpedantic -Wshadow=local -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers -fno-semantic-interposition)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 sees overlapping copies in ordinary std::string concatenation.
    add_compile_options(-Wno-restrict)
    # When optimising, it also sees unset members in the alternatives that a moved std::variant does not hold.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
else()
    add_compile_options(-Wno-unknown-warning-option)
endif()
if(NELVOX_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

if(NELVOX_SANITIZERS)
    add_compile_options(-fsanitize=${NELVOX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${NELVOX_SANITIZERS})
endif()
