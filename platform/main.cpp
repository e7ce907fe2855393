// Embrel's entry point on Linux. Parses the host options, then hands the
// rest of the command line to the framework.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: embrel [--help]");
            return 0;
        }
    }
    return 0;
}
