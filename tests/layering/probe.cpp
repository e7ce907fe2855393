// Compiled as a program file is: with the program's include path only.
// PROBE_HEADER names the header it tries to include.
#include PROBE_HEADER

int LayeringProbe() {
    return 0;
}
