# The web preset's toolchain: Debian's emscripten one, which names the C and
# C++ compilers but leaves the assembler (the resource blob is assembled)
# for CMake to identify, and CMake cannot tell emcc's. emcc assembles as
# the Clang it drives.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_ASM_COMPILER "${CMAKE_C_COMPILER}")
set(CMAKE_ASM_COMPILER_ID Clang)
set(CMAKE_ASM_COMPILER_ID_RUN TRUE)
