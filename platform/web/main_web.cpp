// The browser build's entry point around platform/main.cpp (compiled there
// as EmbrelMain). It ends through std::exit: once Asyncify has suspended and
// resumed main, emscripten drops main's return value and the run would end
// with status 0 whatever happened; std::exit keeps the status and runs the
// exit handlers in the same order as a return from main.
#include <cstdlib>

int EmbrelMain(int argc, char** argv);

int main(int argc, char** argv) {
    std::exit(EmbrelMain(argc, argv));
}
