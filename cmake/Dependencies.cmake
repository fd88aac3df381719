# Every library the project links, found once here. scripts/setup installs them.
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)  # no version: Debian's version file is broken
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(box2d REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
# The install identity's keyed hash and the broadcaster's digest: a small library, where OpenSSL's
# start costs megabytes of memory (OpenSSL stays for the tests' HTTPS servers).
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(SVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# The loopback HTTP(S) servers of the service tests.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_rect_pack.h PATHS /usr/include REQUIRED)

set(QUIVERA_ENGINE_LIBS
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf
  box2d::box2d PkgConfig::MPG123)
# libcurl's headers only: the HTTP client loads the library at its first request, so that its
# two dozen dependencies cost a start nothing (the package depends on it by name).
add_library(quivera_curl_headers INTERFACE)
target_include_directories(quivera_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
target_link_libraries(quivera_curl_headers INTERFACE ${CMAKE_DL_LIBS})
set(QUIVERA_SERVICE_LIBS quivera_curl_headers PkgConfig::NETTLE nlohmann_json::nlohmann_json)
