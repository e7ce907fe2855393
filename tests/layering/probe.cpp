// Compiled as a program file or a host library's file is: with that one's
// include path only. PROBE_HEADER names the header it tries to include.
#include PROBE_HEADER

int LayeringProbe() {
    return 0;
}
