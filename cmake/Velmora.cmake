# Helpers shared by every CMakeLists of the tree.
#
# Sources are collected by folder, so adding a file needs no CMake edit.
# Every library includes from the repository root: #include "gx/cocoa/GXObject.h".

set(VELMORA_LIBRARIES "" CACHE INTERNAL "")
add_custom_target(velmora_fuzzers)

# velmora_library(NAME [DIRS dir...] [RECURSIVE_DIRS dir...] [LINKS target...])
# A static library made of the .cpp/.c files of the given folders (relative to
# the repository root). No library is made while its folders hold no source.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;RECURSIVE_DIRS;LINKS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS ARG_RECURSIVE_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  set(VELMORA_LIBRARIES ${VELMORA_LIBRARIES} ${name} CACHE INTERNAL "")
endfunction()

# The engine and game libraries call each other (the director draws scenes of
# the display nodes, the platform layer drives the director), so each links
# all the others; CMake repeats such a cycle of static libraries on the link line.
function(velmora_finish_libraries)
  add_library(velmora_all INTERFACE)
  target_include_directories(velmora_all INTERFACE ${PROJECT_SOURCE_DIR})
  foreach(lib IN LISTS VELMORA_LIBRARIES)
    set(others ${VELMORA_LIBRARIES})
    list(REMOVE_ITEM others ${lib})
    target_link_libraries(${lib} PUBLIC ${others})
    set_property(TARGET ${lib} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  endforeach()
  target_link_libraries(velmora_all INTERFACE ${VELMORA_LIBRARIES})
endfunction()

# velmora_test(NAME SOURCES src... [LINKS target...] [DEPENDS target...] [ENV VAR=value...]
#              [LAUNCHER command...])
# Each test runs through LAUNCHER when given (e.g. on a virtual display); a
# launcher exits 77 when it cannot provide what the tests need: skipped.
function(velmora_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;DEPENDS;ENV;LAUNCHER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_support velmora_all ${ARG_LINKS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  set(launched "")
  if(ARG_LAUNCHER)
    # gtest_discover_tests runs the discovered tests through the emulator.
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${ARG_LAUNCHER})
    set(launched SKIP_RETURN_CODE 77)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "${ARG_ENV}" ${launched})
endfunction()

# velmora_benchmark(NAME SOURCES src... [LINKS target...])
function(velmora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_support velmora_all ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# velmora_fuzzer(NAME SOURCES src... [LINKS target...]): only with VELMORA_FUZZ.
function(velmora_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE velmora_all ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(velmora_fuzzers ${name})
endfunction()
