# Fails when an include runs against the direction of the layers:
#   - nothing under engine/ includes game/;
#   - an engine module includes only itself and the modules on lower levels;
#   - a game folder includes only itself and the folders on lower levels.
# Modules on the same level do not include each other.
# Run: cmake -DROOT=<repository> -P CheckLayers.cmake

# Engine modules, lowest first.
set(ENGINE_LEVELS
  "core"
  "assets platform"
  "physics motion audio input"
  "render"
  "ui"
  "runtime")
# Game folders, lowest first; files directly in game/ (the content registration) sit on top.
set(GAME_LEVELS
  "framework"
  "device localisation"
  "config"
  "player"
  "run demo"
  "track"
  "screens")

function(level_table levels prefix)
  set(i 0)
  foreach(group IN LISTS levels)
    string(REPLACE " " ";" names "${group}")
    foreach(name IN LISTS names)
      set(${prefix}_${name} ${i} PARENT_SCOPE)
    endforeach()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${prefix}_TOP ${i} PARENT_SCOPE)
endfunction()
level_table("${ENGINE_LEVELS}" ENGINE)
level_table("${GAME_LEVELS}" GAME)

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^(engine|game)/" layer "${source}")
  set(layer "${CMAKE_MATCH_1}")
  if(layer STREQUAL "engine")
    set(prefix ENGINE)
  else()
    set(prefix GAME)
  endif()
  # The module is the first folder below the layer; a file directly in the layer is its top.
  if(source MATCHES "^${layer}/([^/]+)/")
    set(module "${CMAKE_MATCH_1}")
    if(NOT DEFINED ${prefix}_${module})
      list(APPEND failures "${source}: the folder '${layer}/${module}' has no level in tests/layers/CheckLayers.cmake")
      continue()
    endif()
    set(level ${${prefix}_${module}})
  else()
    set(module "")
    set(level ${${prefix}_TOP})
  endif()

  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|game)/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"((engine|game)/[^\"]+)\"" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(targetLayer "${CMAKE_MATCH_2}")
    if(layer STREQUAL "engine" AND targetLayer STREQUAL "game")
      list(APPEND failures "${source}: the engine includes the game (${target})")
      continue()
    endif()
    if(NOT targetLayer STREQUAL layer)
      continue()  # the game on the engine: always allowed
    endif()
    if(module STREQUAL "")
      continue()  # the top of a layer may include all of it
    endif()
    if(NOT target MATCHES "^${layer}/([^/]+)/")
      list(APPEND failures "${source}: includes ${target}, the top of its layer")
      continue()
    endif()
    set(targetModule "${CMAKE_MATCH_1}")
    if(targetModule STREQUAL module)
      continue()
    endif()
    if(NOT DEFINED ${prefix}_${targetModule})
      list(APPEND failures "${source}: includes ${target} from a folder with no level")
      continue()
    endif()
    if(NOT ${prefix}_${targetModule} LESS level)
      list(APPEND failures "${source}: '${module}' may not include '${targetModule}' (${target})")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "layers hold for ${count} files")
