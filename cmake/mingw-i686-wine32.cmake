include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
# The tests' own programs need the posix thread model: GoogleTest uses std::mutex, which the win32
# model's runtime lacks. The plug-in they load is the shipped one, built with the win32 model.
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
# Tests run the 32-bit programs under the emulated 32-bit Wine (scripts/emulation/setup.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-test.sh;32)
