# Helpers shared by every CMakeLists of the tree.
#
# A library is a folder: the folder of the CMakeLists.txt that calls
# velmora_library(), with every .cpp/.c file below it, so adding a file or a
# folder needs no CMake edit. Every library includes from the repository
# root: #include "gx/cocoa/GXObject.h". Links go one way only, downwards;
# tools/check_includes.py checks every include against them.

set(VELMORA_LIBRARIES "" CACHE INTERNAL "")
set(VELMORA_GRAPH_FILE ${CMAKE_BINARY_DIR}/library_graph.txt)
add_custom_target(velmora_fuzzers)
# The suites labelled "threaded", which ./dev.sh test --tsan builds and runs.
add_custom_target(velmora_threaded_tests)
# Output that fails any test whose run prints it: a log line given the
# engine's prefix twice.
set(VELMORA_LOG_FAULT "GX: GX:")

# velmora_library(NAME [LINKS target...])
# A static library of the current folder (an interface library while the
# folder holds no source yet). LINKS names the Velmora libraries it uses and
# its third-party packages; nothing else reaches it.
function(velmora_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # A subfolder with a CMakeLists.txt of its own (a loadable module) is not part of the library.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS nested)
    get_filename_component(nested_folder ${list_file} DIRECTORY)
    set(kept "")
    foreach(source IN LISTS sources)
      string(FIND "${source}" "${nested_folder}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${source})
      endif()
    endforeach()
    set(sources ${kept})
  endforeach()
  foreach(link IN LISTS ARG_LINKS)
    if(NOT link MATCHES "::" AND NOT link IN_LIST VELMORA_LIBRARIES)
      message(FATAL_ERROR "velmora_library(${name}): ${link} is not a library defined before it")
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
  set(uses "")
  foreach(link IN LISTS ARG_LINKS)
    if(link IN_LIST VELMORA_LIBRARIES)
      list(APPEND uses ${link})
    endif()
  endforeach()
  set(VELMORA_LIBRARIES ${VELMORA_LIBRARIES} ${name} CACHE INTERNAL "")
  set(VELMORA_FOLDER_${name} ${folder} CACHE INTERNAL "")
  set(VELMORA_USES_${name} "${uses}" CACHE INTERNAL "")
endfunction()

# velmora_folder_unit(NAME [FOLDER dir] LINKS library...): a folder (the
# current one by default) that is no library but whose sources the include
# check covers: the executable, the test helpers.
function(velmora_folder_unit name)
  cmake_parse_arguments(ARG "" "FOLDER" "LINKS" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${ARG_FOLDER})
  set(VELMORA_UNITS ${VELMORA_UNITS} ${name} CACHE INTERNAL "")
  set(VELMORA_FOLDER_${name} ${folder} CACHE INTERNAL "")
  set(VELMORA_USES_${name} "${ARG_LINKS}" CACHE INTERNAL "")
endfunction()
set(VELMORA_UNITS "" CACHE INTERNAL "")

# velmora_library_of_folder(OUT): the library a test or benchmark folder is
# about. tests/ and benchmarks/ mirror the sources, so tests/gx/textures/
# tests the library of gx/, tests/libs/io/ the one of libs/io/.
function(velmora_library_of_folder out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "^(tests|benchmarks)/?" "" mirrored "${relative}")
  set(best "")
  set(best_length 0)
  foreach(unit IN LISTS VELMORA_LIBRARIES VELMORA_UNITS)
    set(folder ${VELMORA_FOLDER_${unit}})
    string(LENGTH "${folder}" length)
    if((mirrored STREQUAL folder OR mirrored MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${unit})
      set(best_length ${length})
    endif()
  endforeach()
  if(best STREQUAL "")
    message(FATAL_ERROR "${relative} mirrors no source folder")
  endif()
  if(best IN_LIST VELMORA_UNITS)
    set(${out} ${VELMORA_USES_${best}} PARENT_SCOPE)
  else()
    set(${out} ${best} PARENT_SCOPE)
  endif()
endfunction()

# Writes the link graph for tools/check_includes.py, one unit a line:
# NAME FOLDER [USED...]. Tests and benchmarks are read as their mirrored
# folder's library with the test helpers.
function(velmora_write_library_graph)
  set(text "")
  foreach(unit IN LISTS VELMORA_LIBRARIES VELMORA_UNITS)
    string(REPLACE ";" " " uses "${VELMORA_USES_${unit}}")
    string(APPEND text "${unit} ${VELMORA_FOLDER_${unit}} ${uses}\n")
  endforeach()
  file(WRITE ${VELMORA_GRAPH_FILE}.new "${text}")
  file(COPY_FILE ${VELMORA_GRAPH_FILE}.new ${VELMORA_GRAPH_FILE} ONLY_IF_DIFFERENT)
endfunction()

# velmora_films_beside(TARGET library...): when the libraries reach the
# platform layer (native), which plays films, the film module is copied
# beside the target's executable, where that layer loads it from, and copied
# again whenever it is rebuilt. Call it once the target's output folder is set.
function(velmora_films_beside target)
  set(pending ${ARGN})
  set(seen "")
  while(pending)
    list(POP_FRONT pending unit)
    if(unit IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${unit})
    list(APPEND pending ${VELMORA_USES_${unit}})
  endwhile()
  if(NOT "native" IN_LIST seen)
    return()
  endif()
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT folder)
    set(folder ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  # One copy per folder, shared by the executables there.
  string(MD5 key ${folder})
  set(copier velmora_media_beside_${key})
  if(NOT TARGET ${copier})
    add_custom_command(OUTPUT ${folder}/libvelmora_media.so
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:velmora_media> ${folder}/libvelmora_media.so
      DEPENDS velmora_media VERBATIM)
    add_custom_target(${copier} DEPENDS ${folder}/libvelmora_media.so)
  endif()
  add_dependencies(${target} ${copier})
endfunction()

# velmora_test(NAME [TOOL] SOURCES src... [LINKS target...] [DEPENDS target...] [ENV VAR=value...]
#              [LAUNCHER command...] [LABELS label...] [TIMEOUT seconds] [DEFINES NAME=value...])
# Links the library of the folder it mirrors (and what that library links),
# none for a TOOL's suite (tools are no library: the suite runs the program);
# LINKS adds third-party packages a test needs for itself, DEFINES the
# suite's own preprocessor definitions (fixture folders, paths). Each test runs
# through LAUNCHER when given (e.g. on a virtual display); a launcher exits 77
# when it cannot provide what the tests need: skipped. A "threaded" label
# puts the suite into what ./dev.sh test --tsan builds and runs. Each test
# may run 120 seconds unless TIMEOUT says otherwise.
function(velmora_test name)
  cmake_parse_arguments(ARG "TOOL" "TIMEOUT" "SOURCES;LINKS;DEPENDS;ENV;LAUNCHER;LABELS;DEFINES" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(tested "")
  if(NOT ARG_TOOL)
    velmora_library_of_folder(tested)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_main ${tested} ${ARG_LINKS} GTest::gtest GTest::gmock)
  if(ARG_DEFINES)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
  endif()
  velmora_films_beside(${name} ${tested})
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  set(launched "")
  # Each test (and its discovery) runs through cmake -E env with the
  # variables, then through the launcher when given; so every variable
  # reaches the test, which a list in the ENVIRONMENT property would not.
  set(emulator "")
  if(ARG_ENV)
    set(emulator ${CMAKE_COMMAND} -E env ${ARG_ENV})
  endif()
  if(ARG_LAUNCHER)
    list(APPEND emulator ${ARG_LAUNCHER})
    set(launched SKIP_RETURN_CODE 77)
  endif()
  if(emulator)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${emulator})
  endif()
  if("threaded" IN_LIST ARG_LABELS)
    add_dependencies(velmora_threaded_tests ${name})
  endif()
  if(ARG_LABELS)
    list(APPEND launched LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} FAIL_REGULAR_EXPRESSION "${VELMORA_LOG_FAULT}" ${launched})
endfunction()

# velmora_benchmark(NAME SOURCES src... [LINKS target...]): like velmora_test.
function(velmora_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  velmora_library_of_folder(measured)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE velmora_test_support ${measured} ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  velmora_films_beside(${name} ${measured})
endfunction()

# velmora_hub_benchmark(NAME SOURCES src... [LINKS target...] [DEPENDS target...]):
# a screen benchmark on the sample bundle, set up by HubBench
# (benchmarks/Classes/scene/HubBench.h).
function(velmora_hub_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;DEPENDS" ${ARGN})
  velmora_benchmark(${name} SOURCES ${ARG_SOURCES} LINKS velmora_hub_bench ${ARG_LINKS})
  add_dependencies(${name} velmora_bundle ${ARG_DEPENDS})
endfunction()

# velmora_fuzzer(NAME SOURCES src... [LINKS target...]): only with VELMORA_FUZZ.
function(velmora_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  velmora_library_of_folder(fuzzed)
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${fuzzed} ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  velmora_films_beside(${name} ${fuzzed})
  add_dependencies(velmora_fuzzers ${name})
endfunction()

# velmora_fuzz_built_seeds(FUZZER FIXTURES target FILES pattern...): the
# files that `target` writes into the folder's ../fixtures (in the build
# tree) matching the shell patterns, copied to seeds/FUZZER, seed the
# fuzzer's corpus. Only with VELMORA_FUZZ.
function(velmora_fuzz_built_seeds name)
  cmake_parse_arguments(ARG "" "FIXTURES" "FILES" ${ARGN})
  if(NOT VELMORA_FUZZ)
    return()
  endif()
  set(seeds ${CMAKE_BINARY_DIR}/seeds/${name})
  list(JOIN ARG_FILES " " files)
  add_custom_target(${name}_seeds
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND sh -c "cp ${files} ${seeds}/"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/../fixtures
    VERBATIM)
  add_dependencies(${name}_seeds ${ARG_FIXTURES})
  add_dependencies(${name} ${name}_seeds)
endfunction()

# velmora_fuzz_seeds(FUZZER pattern...): the committed files matching the
# patterns, copied to seeds/FUZZER, seed the fuzzer's corpus.
function(velmora_fuzz_seeds name)
  file(GLOB files CONFIGURE_DEPENDS ${ARGN})
  set(seeds ${CMAKE_BINARY_DIR}/seeds/${name})
  add_custom_target(${name}_seeds
    COMMAND ${CMAKE_COMMAND} -E make_directory ${seeds}
    COMMAND ${CMAKE_COMMAND} -E copy ${files} ${seeds}
    VERBATIM)
  add_dependencies(${name} ${name}_seeds)
endfunction()
