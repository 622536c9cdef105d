include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
# Tests run the 32-bit programs under the emulated 32-bit Wine (scripts/emulation/setup.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test.sh;32)
