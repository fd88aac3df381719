# Fuzz targets of our readers of outside data. Each target is one source file defining
# LLVMFuzzerTestOneInput. A normal build links each with a replay program and runs its seed corpus
# (tests/fuzz/corpus/<target>/) and the crashes it has found (tests/fuzz/crashes/<target>/) as
# tests labelled "fuzz"; scripts/fuzz builds them with clang's libFuzzer instead (QUIVERA_FUZZ).
set(QUIVERA_FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
# A new crash folder must reach the tests' command lines: watching the files re-runs CMake.
file(GLOB_RECURSE QUIVERA_FUZZ_CRASHES CONFIGURE_DEPENDS ${QUIVERA_FUZZ_DIR}/crashes/*)

function(quivera_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(sources ${QUIVERA_FUZZ_DIR}/${name}.cpp ${ARG_SOURCES})
  if(QUIVERA_FUZZ)
    add_executable(fuzz_${name} ${sources})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(target fuzz_${name})
  else()
    add_executable(fuzz_replay_${name} ${sources} ${QUIVERA_FUZZ_DIR}/Replay.cpp)
    set(target fuzz_replay_${name})
    set(dirs ${QUIVERA_FUZZ_DIR}/corpus/${name})
    if(IS_DIRECTORY ${QUIVERA_FUZZ_DIR}/crashes/${name})
      list(APPEND dirs ${QUIVERA_FUZZ_DIR}/crashes/${name})
    endif()
    add_test(NAME fuzz.${name} COMMAND ${target} ${dirs})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz)
  endif()
  target_include_directories(${target} PRIVATE ${QUIVERA_FUZZ_DIR} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()

if(TARGET quivera_engine)
  quivera_fuzz_target(sheet_data LIBS quivera_engine)
  quivera_fuzz_target(font_descriptor LIBS quivera_engine)
  quivera_fuzz_target(app_options LIBS quivera_engine)
  quivera_fuzz_target(build_settings
    SOURCES ${CMAKE_SOURCE_DIR}/src/platform/settings/BuildSettings.cpp
    LIBS quivera_engine nlohmann_json::nlohmann_json)
endif()
quivera_fuzz_target(house_options LIBS quivera_house_args)
