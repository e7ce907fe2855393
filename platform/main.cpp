// Embrel's entry point on Linux: takes the host options off the command
// line, sets up the host, and hands the rest to the framework's start-up.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <afxwin.h>

#include "exit_status.h"
#include "host/host.h"
#include "host_options.h"
#include "monitor_list.h"
#include "standard_descriptors.h"
#include "win32/res_reader.h"

// The program's compiled resources, linked into the executable between
// these two symbols (res/CMakeLists.txt).
extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

// Before any other initialiser of the program's and before main, so that no
// library of ours has opened anything yet: SDL, Xlib, fontconfig and the
// quit signals' pipe all open theirs later.
[[gnu::constructor(101)]] void StandardDescriptors() {
    // Where even /dev/null cannot be had, a line could go into whatever
    // file took the number next: better not to run.
    if (!embrel::OpenClosedStandardDescriptors()) _exit(1);
}

// What --help and --version print must have reached its reader: a full
// disk or a closed pipe is an error, as with the coreutils.
int Printed() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "embrel: write error: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    embrel::ParsedCommandLine parsed = embrel::ParseHostOptions(args);
    embrel::TakeScreensaverWindow(std::getenv("XSCREENSAVER_WINDOW"), &parsed);
    switch (parsed.action) {
        case embrel::ParsedCommandLine::Action::kHelp:
            std::fputs(embrel::UsageText().c_str(), stdout);
            return Printed();
        case embrel::ParsedCommandLine::Action::kVersion:
            std::printf("embrel %s\n", EMBREL_VERSION);
            return Printed();
        case embrel::ParsedCommandLine::Action::kUsageError:
            std::fprintf(stderr, "embrel: %s\nTry 'embrel --help' for more information.\n",
                         parsed.error.c_str());
            return embrel::kExitUsage;
        case embrel::ParsedCommandLine::Action::kCheckDisplay:
        case embrel::ParsedCommandLine::Action::kListMonitors:
        case embrel::ParsedCommandLine::Action::kRun:
            break;
    }

    // The executable's resources are its module's, as on Windows.
    win32::res::AttachModuleResources(
        {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    // A run that SIGINT, SIGTERM or SIGHUP ended does its clean-up, then
    // ends by that signal, so that a shell loop stops at Ctrl+C and a
    // screensaver or a service manager sees what ended it.
    host::EndBySignalAtExit();
    std::string why;
    std::unique_ptr<host::Host> chosen = host::Create(parsed.options, &why);
    if (!chosen) {
        std::fprintf(stderr, "embrel: %s\n", why.c_str());
        return 1;
    }
    if (parsed.action == embrel::ParsedCommandLine::Action::kCheckDisplay) {
        // For scripts (make run): the same question DirectDraw asks.
        if (chosen->HasDisplay()) return 0;
        chosen->ExplainNoDisplay();
        return 1;
    }
    if (parsed.action == embrel::ParsedCommandLine::Action::kListMonitors) {
        return embrel::ListMonitors(*chosen);
    }
    host::Install(std::move(chosen));

    // The framework sees the program's own name and arguments only.
    std::vector<char*> programArgv{argv[0]};
    for (std::string& arg : parsed.programArgs) programArgv.push_back(arg.data());
    programArgv.push_back(nullptr);
    AfxWinMain(static_cast<int>(programArgv.size() - 1), programArgv.data());

    // The program ends without a message loop on every path, so its result
    // says nothing; what it reported and what the host could not write does.
    return embrel::RunExitStatus(host::Current());
}
