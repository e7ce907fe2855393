// A lent window destroyed while the program attaches to it: for each
// trial, a fresh window (as a screensaver's owner makes one), the program
// run into it with --window-id, and the window destroyed at a random time
// within 100 ms of the program's first request on it: the moment its
// selection of the window's end shows in the window's event masks. Each
// run must end by itself with status 0 and exactly the one line that says
// the window is gone.
// usage: lent_window_race TRIALS PROGRAM [ARG...]  (--window-id ID is added)
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits (generously) for the child to end: its status, or -1 after 30 s.
int WaitEnd(pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: lent_window_race TRIALS PROGRAM [ARG...]\n");
        return 2;
    }
    const int trials = std::atoi(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "lent_window_race: cannot open the display\n");
        return 1;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string err = std::string(tmp && *tmp ? tmp : "/tmp") + "/lent_window_race." +
                            std::to_string(getpid()) + ".err";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> within(0, 99'999);  // microseconds
    int failures = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        const int screen = DefaultScreen(display);
        // No events selected: what the window's masks show is the program's.
        const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 800,
                                                  600, 0, 0, BlackPixel(display, screen));
        XMapWindow(display, window);
        XSync(display, False);
        const std::string id = std::to_string(window);
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, STDERR_FILENO);
            std::vector<char*> args(argv + 2, argv + argc);
            args.push_back(const_cast<char*>("--window-id"));
            args.push_back(const_cast<char*>(id.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        // The program's first request on the window selects its end.
        bool selected = false;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!selected && Clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0) {
            XWindowAttributes attributes{};
            selected = XGetWindowAttributes(display, window, &attributes) &&
                       (attributes.all_event_masks & StructureNotifyMask);
            if (!selected) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const int after = within(random);
        if (selected) std::this_thread::sleep_for(std::chrono::microseconds(after));
        XDestroyWindow(display, window);
        XSync(display, False);
        const int status = WaitEnd(pid);
        char want[256];
        std::snprintf(want, sizeof want,
                      "embrel: the window 0x%lx on the display %s is gone; the run ends\n", window,
                      DisplayString(display));
        const std::string said = ReadAll(err);
        std::string problem;
        if (!selected) {
            problem = "the window's end was never selected";
        } else if (status == -1) {
            problem = "still running 30 s after the window was destroyed";
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            problem = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                        : "killed by signal " + std::to_string(WTERMSIG(status));
        } else if (said != want) {
            problem = "stderr is not the one line";
        }
        std::printf("%s: trial %d: destroyed %d.%03d ms after the first request%s%s\n",
                    problem.empty() ? "ok" : "FAIL", trial, after / 1000, after % 1000,
                    problem.empty() ? "" : ": ", problem.c_str());
        if (!problem.empty()) {
            std::printf("%s", said.c_str());
            ++failures;
        }
    }
    unlink(err.c_str());
    XCloseDisplay(display);
    std::printf("%d of %d trials failed\n", failures, trials);
    return failures == 0 ? 0 : 1;
}
