include_guard(GLOBAL)

# velmora_screen_test(NAME [HUB | ONLINE] SOURCES src... [UI dir] [SHEETS dir] [IMAGES dir] [TABLES dir]
#                     and velmora_test's other arguments)
# A suite of screen tests: the screen fixture and the director's (HUB: and
# the hub's; ONLINE: and the hub signed in to the fake game server), with
# the folders the fixture reads, each the sample bundle unless given: UI
# files, sheets, sheet images and the folder of the table pack
# "screens.bin" (TABLES, always given).
function(velmora_screen_test name)
  cmake_parse_arguments(ARG "HUB;ONLINE" "UI;SHEETS;IMAGES;TABLES" "SOURCES;LINKS;DEFINES" ${ARGN})
  set(scene ${PROJECT_SOURCE_DIR}/tests/Classes/scene)
  set(sources ${scene}/ScreenFixture.cpp ${PROJECT_SOURCE_DIR}/tests/gx/director/DirectorFixture.cpp)
  set(links ${ARG_LINKS})
  if(ARG_HUB OR ARG_ONLINE)
    list(APPEND sources ${scene}/MainMenu/HubFixture.cpp)
  endif()
  if(ARG_ONLINE)
    list(APPEND sources ${scene}/MainMenu/OnlineHubFixture.cpp)
    list(APPEND links velmora_fake_server)
  endif()
  foreach(folder UI SHEETS IMAGES)
    if(NOT ARG_${folder})
      set(ARG_${folder} ${VELMORA_BUNDLE_DIR})
    endif()
  endforeach()
  velmora_test(${name}
    SOURCES ${sources} ${ARG_SOURCES}
    LINKS ${links}
    DEFINES
      VELMORA_SCENE_FIXTURES="${ARG_UI}/"
      VELMORA_SCENE_SHEETS="${ARG_SHEETS}/"
      VELMORA_SCENE_SHEET_IMAGES="${ARG_IMAGES}/"
      VELMORA_BUNDLE_DIR="${VELMORA_BUNDLE_DIR}/"
      VELMORA_SCENE_TABLES="${ARG_TABLES}/"
      VELMORA_MODEL_REPLIES="${PROJECT_SOURCE_DIR}/tests/Classes/gameobj/replies/"
      ${ARG_DEFINES}
    ${ARG_UNPARSED_ARGUMENTS})
endfunction()

# velmora_bundle_tables(TARGET DIR): the sample bundle's table pack copied
# into DIR under the name the screen fixture reads.
function(velmora_bundle_tables target dir)
  add_custom_command(OUTPUT ${dir}/screens.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${VELMORA_BUNDLE_DIR}/tables.bin ${dir}/screens.bin
    DEPENDS ${VELMORA_BUNDLE_DIR}/tables.bin velmora_bundle VERBATIM)
  add_custom_target(${target} DEPENDS ${dir}/screens.bin)
endfunction()
