# Shared build settings and helpers for every target of the project.

# Warnings fail the build only in the development and CI presets (CMAKE_COMPILE_WARNING_AS_ERROR),
# so that a packager's build with another compiler's new warnings still goes through.
set(POKER_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12 at -O3 reports overlapping copies inside std::string's own operator+ ("a" + text) that
# cannot happen (its bug 105651), and strings of a table of aggregates as maybe used before they
# are set; the warnings stay on, they only do not fail the build there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND POKER_WARNINGS -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()

# Every test and benchmark links the libraries it needs with their debug information; compressed
# in the linked programs, a build tree takes a third of the disk.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" POKER_LINKER_COMPRESSES_DEBUG)
if(POKER_LINKER_COMPRESSES_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

if(POKER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# poker_include_root(TARGET DIR PATH): lets TARGET and what links it include the headers of DIR as
# "PATH/...", and nothing else of the repository. The include root is a folder of the build tree
# that holds one link, PATH, to DIR; so a header of a target that is not linked does not compile.
function(poker_include_root target dir path)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${dir} ${root}/${path} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# poker_library(NAME [DIR dir] [DEPS ...]): a library made of every .cpp below DIR (default: the
# current folder). Its headers are included by their path below src/ or tests/ ("core/Provider.h",
# "support/LogCapture.h"), or below the repository root elsewhere ("engine/log/Log.h"); a target
# sees the headers of its own folder and of the targets it links, no others.
function(poker_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${ARG_DIR})
  string(REGEX REPLACE "^(src|tests)/" "" path ${path})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${POKER_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  poker_include_root(${name} ${ARG_DIR} ${path})
endfunction()

# poker_test(NAME DEPS ...): one GoogleTest executable from every .cpp in the current
# folder; its cases are registered with ctest one by one.
function(poker_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${POKER_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  # gtest_discover_tests splits a list-valued property into separate words, so the environment
  # is set by a ctest script that runs after the discovered tests have been defined.
  # Stored settings and files of the tests go to a home of the test executable in the build
  # tree, never to the user's own.
  set(home ${CMAKE_CURRENT_BINARY_DIR}/${name}_home)
  set(environment "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;POKER_SOURCE_DIR=${PROJECT_SOURCE_DIR};POKER_BINARY_DIR=${PROJECT_BINARY_DIR};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data")
  set(environment_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${environment_script}
    "foreach(test IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${test}\" PROPERTIES ENVIRONMENT \"${environment}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_script})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt.
function(poker_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
