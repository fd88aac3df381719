cmake_minimum_required(VERSION 3.25)
# Fails when a source includes a header of a higher layer. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayers.cmake
# Layers, lowest first: engine core, game core, engine, services (platform and the other
# managers), interface and minigames, screens, the composition root (Game, main, tools).

set(CORE_MANAGERS
  "ApplicationRecord|PersistentDataManager|GameManager|TimeManager|LanguageManager|MinigameResult|HouseCore|HouseStatus|HouseArrival|EditionOutcome|SceneId|SqliteDb")

function(layer_of path out)
  if(path MATCHES "^engine/core/")
    set(l 0)
  elseif(path MATCHES "^managers/(${CORE_MANAGERS})\\.(h|cpp)$" OR path MATCHES "^(catalog|lang|utilities)/")
    set(l 1)
  elseif(path MATCHES "^engine/")
    set(l 2)
  elseif(path MATCHES "^(platform|managers)/")
    set(l 3)
  elseif(path MATCHES "^(ui|minigames)/")
    set(l 4)
  elseif(path MATCHES "^screens/")
    set(l 5)
  else()
    set(l 6)
  endif()
  set(${out} ${l} PARENT_SCOPE)
endfunction()

# Still reaching the root through Game.h; each is to take the few references it uses instead.
# The list may only shrink.
set(STILL_ON_GAME
  "screens/MinigameScene.cpp")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults 0)
foreach(f IN LISTS files)
  layer_of(${f} from)
  file(STRINGS ${SOURCE_DIR}/src/${f} includes REGEX "^#include \"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/src/${inc})
      continue()
    endif()
    layer_of(${inc} to)
    if(to GREATER from)
      if(inc STREQUAL "Game.h" AND f IN_LIST STILL_ON_GAME)
        continue()
      endif()
      message(SEND_ERROR "${f} (layer ${from}) includes ${inc} (layer ${to})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes run up a layer")
endif()
message(STATUS "layers: no include runs up a layer")
