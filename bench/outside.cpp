// Times Tolvari as a user waits for it, from outside the process: it is started as a fresh process on the X
// display, typed into and clicked with X test events, and watched through its paint probe
// (app/paint_probe.h). Each of its runs is paired with a run of a reference command, alternately ours first
// and the reference first; a figure is the median of the per-pair ratios with their minimum and maximum.
//
//   outside wait-display
//   outside ready     OPTIONS [--rss NAME GOAL] -- REFERENCE...
//   outside startup   OPTIONS --bare EXE CATALOGUE
//   outside keystroke OPTIONS --names FILE --texts T1,T2,...   (the reference is grep -F -i -m1 on FILE)
//                     [--echo FIGURE --echo-goal G]  (the floor, and the worst text as a ratio to it)
//   outside save      OPTIONS                                  (the reference is dd ... conv=fsync)
//   outside switch    OPTIONS --to-rows N -- REFERENCE...      (English to Russian through the window)
//   outside import    OPTIONS --export FILE --to-rows N --result FILE --rss NAME GOAL
//                     (Import foods… of the grid's menu; the reference is sort -f of the catalogue it saves)
// OPTIONS: --name FIGURE --goal G --runs N --tsv FILE --work DIR --exe TOLVARI --language N
//          --catalogue SUFFIX=FILE (repeated) --rows N [--screenshot PNG] [--deadline SECONDS (60)]
// A REFERENCE may begin with NAME=VALUE settings for its environment. Its output goes to /dev/null.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Ns = long long;

Ns now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

double ms(Ns ns)
{
    return double(ns) / 1e6;
}

[[noreturn]] void fail(const std::string& why)
{
    throw std::runtime_error(why);
}

// ---- the command line

struct Options {
    std::multimap<std::string, std::string> values;
    std::vector<std::string> reference;

    std::string get(const std::string& key, const std::string& fallback = {}) const
    {
        const auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    std::string need(const std::string& key) const
    {
        const auto it = values.find(key);
        if (it == values.end())
            fail("missing --" + key);
        return it->second;
    }
    long number(const std::string& key, long fallback) const
    {
        const std::string v = get(key);
        return v.empty() ? fallback : std::stol(v);
    }
};

Options parse(int argc, char** argv, int first)
{
    Options o;
    for (int i = first; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            o.reference.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a.rfind("--", 0) != 0 || i + 1 >= argc)
            fail("unexpected argument " + a);
        const std::string key = a.substr(2);
        o.values.emplace(key, argv[++i]);
        if (key == "rss" || key == "bare") {  // these take two values
            if (i + 1 >= argc)
                fail("--" + key + " takes two values");
            o.values.emplace(key + "2", argv[++i]);
        }
    }
    return o;
}

// ---- processes

pid_t ourChild = -1;  // killed if the driver fails half-way

std::vector<std::string> environmentWith(const std::vector<std::string>& settings)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const std::string& s) {
            return entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
        });
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

// Forks and execs argv with its output in /dev/null; keepFd stays open in the child.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1)
{
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        fail("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int waitExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// A whole reference process: exec to exit.
Ns timeReference(const std::vector<std::string>& command)
{
    std::vector<std::string> settings, argv;
    for (const std::string& a : command)
        (argv.empty() && a.find('=') != std::string::npos && a.find('/') == std::string::npos ? settings
                                                                                              : argv)
            .push_back(a);
    const std::vector<std::string> env = environmentWith(settings);
    const Ns start = now();
    const int status = waitExit(spawn(argv, env));
    const Ns took = now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)  // grep says 1 for no match
        fail("reference failed: " + argv[0]);
    return took;
}

std::size_t countLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::size_t lines = 0;
    char last = '\n';
    std::vector<char> block(1 << 20);
    while (in.read(block.data(), std::streamsize(block.size())) || in.gcount() > 0) {
        const std::size_t n = std::size_t(in.gcount());
        lines += std::size_t(std::count(block.data(), block.data() + n, '\n'));
        last = block[n - 1];
    }
    return lines + (last != '\n' ? 1 : 0);
}

// ---- the display

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

Display* display = nullptr;

void openDisplay(int seconds)
{
    for (int i = 0; i < seconds * 10 && !display; ++i) {
        display = XOpenDisplay(nullptr);
        if (!display)
            usleep(100'000);
    }
    if (!display)
        fail("no X display at DISPLAY");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor))
        fail("the X display lacks the XTEST extension");
}

unsigned keycodeOf(KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (code == 0)
        fail("no key for a symbol");
    return code;
}

KeySym symbolOf(char c)
{
    switch (c) {
        case ' ':
            return XK_space;
        case ',':
            return XK_comma;
        default:
            return KeySym(c);  // letters and digits are their own symbols
    }
}

// Press and release, the release right behind the press as a quick typist's.
void key(KeySym symbol, KeySym modifier = NoSymbol)
{
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, keycodeOf(modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, keycodeOf(symbol), True, CurrentTime);
    XTestFakeKeyEvent(display, keycodeOf(symbol), False, CurrentTime);
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(display, keycodeOf(modifier), False, CurrentTime);
    XFlush(display);
}

// Any printable ASCII character, whose keysym is its code; Shift when the key gives it only shifted.
void type(char c)
{
    const KeySym symbol = c == ' ' ? XK_space : KeySym(static_cast<unsigned char>(c));
    const KeyCode code = KeyCode(keycodeOf(symbol));
    key(symbol, XkbKeycodeToKeysym(display, code, 0, 0) == symbol ? NoSymbol : XK_Shift_L);
}

// The windows on the screen: without a window manager every top-level window is a child of the root.
struct Shown {
    Window window;
    Rect at;
    bool popup;  // override-redirect: a menu or a completer's list
};

std::vector<Shown> shownWindows()
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Shown> shown;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        fail("cannot list the display's windows");
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable)
            shown.push_back({children[i], {a.x, a.y, a.width, a.height}, a.override_redirect != 0});
    }
    if (children)
        XFree(children);
    return shown;
}

// A window shown since `before` was listed, of that kind; none when it has not appeared yet.
std::optional<Shown> newWindow(const std::vector<Shown>& before, bool popup)
{
    for (const Shown& s : shownWindows())
        if (s.popup == popup &&
            std::none_of(before.begin(), before.end(), [&](const Shown& b) { return b.window == s.window; }))
            return s;
    return std::nullopt;
}

Shown awaitNewWindow(const std::vector<Shown>& before, bool popup, const char* what)
{
    for (int i = 0; i < 1000; ++i) {
        if (const std::optional<Shown> s = newWindow(before, popup))
            return *s;
        usleep(10'000);
    }
    fail(std::string("no ") + what + " appeared");
}

void click(int x, int y, unsigned button = Button1)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
}

// ---- our process and its probe

// A waking of the event loop this soon after it went idle means it never really waited (a zero timer, a
// posted event, the repaint Qt holds back for 5 ms after it is asked for); a longer pause is idle. Far
// below the caret's blink, which wakes it twice a second.
constexpr Ns idleGap = 15'000'000;
// How long any wait of a run may take (--deadline, in seconds): a lost key or a dialog that never opened
// ends the run, which is then run once more (retriedOnce).
int timeoutSeconds = 60;

// A run that misses a deadline is run once more; a second miss fails the figure, saying what it waited for.
template <typename Run>
auto retriedOnce(const std::string& what, const Run& run) -> decltype(run())
{
    try {
        return run();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "outside: %s: %s; running it once more\n", what.c_str(), e.what());
    }
    try {
        return run();
    } catch (const std::runtime_error& e) {
        fail(what + " failed twice: " + e.what());
    }
}

class Ours {
public:
    // The program's folder: a hard link (or copy) of the executable, the catalogues and the settings.
    static void prepare(const Options& o, const fs::path& folder)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto place = [](const fs::path& from, const fs::path& to) {
            std::error_code linked;
            fs::create_hard_link(from, to, linked);
            if (linked)
                fs::copy_file(from, to);
        };
        place(o.need("exe"), folder / "Tolvari");
        for (auto [it, end] = o.values.equal_range("catalogue"); it != end; ++it) {
            const std::string& suffixAndFile = it->second;  // "en=/path/to/file.txt"
            const std::size_t eq = suffixAndFile.find('=');
            place(suffixAndFile.substr(eq + 1), folder / ("Tolvari_" + suffixAndFile.substr(0, eq) + ".txt"));
        }
        std::ofstream(folder / "Tolvari.ini")
            << "[Calories]\nfirst_run_of_program=0\nlanguage=" << o.get("language", "1") << "\n";
    }

    explicit Ours(const std::vector<std::string>& argv)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            fail("pipe failed");
        const std::vector<std::string> env =
            environmentWith({"TOLVARI_PAINT_PROBE_FD=" + std::to_string(fds[1]), "QT_QPA_PLATFORM=xcb"});
        started = now();
        pid = spawn(argv, env, fds[1]);
        ourChild = pid;
        close(fds[1]);
        probe_ = fds[0];
    }
    ~Ours()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitExit(pid);
        }
        ourChild = -1;
        close(probe_);
    }

    // The time of the first flushed paint of the grid with that many rows, at or after `after`.
    Ns paintWithRows(long rows, Ns after)
    {
        waitFor("a paint of the grid with " + std::to_string(rows) + " rows");
        for (;;) {
            const std::vector<std::string> line = next();
            if (line[0] == "paint" && std::stol(line[1]) == rows && stamp(line) >= after)
                return stamp(line);
        }
    }

    // The time the event loop went idle after the input sent at `sent` was taken in (or, without input, after
    // that time), and after a repaint when one is sure to come: the last "idle" that was not followed by a
    // waking within the gap.
    Ns idleAfterInput(Ns sent, bool withInput = true, bool withRepaint = false)
    {
        waitFor(withInput ? "the input taken in and the event loop idle" : "the event loop idle");
        bool input = !withInput;
        bool repainted = !withRepaint;
        Ns idle = -1;  // none yet
        for (;;) {
            std::optional<std::vector<std::string>> line;
            if (idle >= 0) {
                const Ns wait = idle + idleGap - now();
                line = next(wait > 0 ? int(wait / 1'000'000) + 1 : 0);
                if (!line && now() >= idle + idleGap)
                    return idle;
                if (!line)
                    continue;
            } else {
                line = next();
            }
            const std::string& kind = (*line)[0];
            const Ns at = stamp(*line);
            if (kind == "input" && at >= sent)
                input = true;
            else if (kind == "update" && input)
                repainted = true;
            else if (kind == "idle" && input && repainted && at >= sent)
                idle = at;
            else if (kind == "awake" && idle >= 0) {
                if (at > idle + idleGap)
                    return idle;
                idle = -1;
            }
        }
    }

    Ns stampOf(const std::string& kind)
    {
        waitFor("the probe's \"" + kind + "\"");
        for (;;) {
            const std::vector<std::string> line = next();
            if (line[0] == kind)
                return stamp(line);
        }
    }

    Rect control(const std::string& name)
    {
        const auto it = controls_.find(name);
        if (it == controls_.end())
            fail("the probe named no control " + name);
        return it->second;
    }

    long peakResidentKiB() const
    {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string word;
        while (status >> word)
            if (word == "VmHWM:") {
                long kib = 0;
                status >> kib;
                return kib;
            }
        fail("no VmHWM for our process");
    }

    // Asks for the normal close (the window saves what changed) and waits for the exit.
    void closeNormally()
    {
        kill(pid, SIGTERM);
        int status = 0;
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited > timeoutSeconds * 100)
                fail("our process did not close (a dialog waiting?)");
            usleep(10'000);
        }
        pid = -1;
        ourChild = -1;
    }

    // The next probe line as words, its stamp last; none when the wait ran out first.
    std::optional<std::vector<std::string>> line(int timeoutMs) { return next(timeoutMs); }
    static Ns stamp(const std::vector<std::string>& line) { return std::stoll(line.back()); }

    pid_t pid = -1;
    Ns started = 0;

private:
    // Every wait has the same deadline, counted from its start.
    void waitFor(std::string what)
    {
        waiting_ = std::move(what);
        deadline_ = now() + Ns(timeoutSeconds) * 1'000'000'000;
    }

    // The next probe line, split into words; none when the wait ran out first.
    std::optional<std::vector<std::string>> next(int timeoutMs)
    {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::istringstream words(buffer_.substr(0, end));
                buffer_.erase(0, end + 1);
                std::vector<std::string> line;
                for (std::string w; words >> w;)
                    line.push_back(w);
                if (line.size() == 6 && line[0] == "control")
                    controls_[line[1]] = {std::stoi(line[2]), std::stoi(line[3]), std::stoi(line[4]),
                                          std::stoi(line[5])};
                else if (line.size() >= 2)
                    return line;
                continue;
            }
            pollfd p{probe_, POLLIN, 0};
            const int ready = poll(&p, 1, timeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return std::nullopt;
            char block[4096];
            const ssize_t n = read(probe_, block, sizeof block);
            if (n <= 0)
                fail("our process ended before it was measured");
            buffer_.append(block, std::size_t(n));
        }
    }
    // A process that goes on talking (the caret's blink wakes it) never lets a wait for a line run out: the
    // wait's deadline ends it.
    std::vector<std::string> next()
    {
        const Ns left = deadline_ - now();
        const std::optional<std::vector<std::string>> line =
            left > 0 ? next(int(left / 1'000'000) + 1) : std::nullopt;
        if (!line)
            fail("no end within " + std::to_string(timeoutSeconds) + " s, waiting for " +
                 (waiting_.empty() ? std::string("our process to speak") : waiting_));
        return *line;
    }

    std::string waiting_;
    Ns deadline_ = now() + Ns(timeoutSeconds) * 1'000'000'000;
    int probe_ = -1;
    std::string buffer_;
    std::map<std::string, Rect> controls_;
};

// ---- figures

struct Pairs {
    std::vector<double> ours, reference;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figure {
    double ours, reference, ratio, min, max;
};

Figure summarise(const Pairs& p)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < p.ours.size(); ++i)
        ratios.push_back(p.ours[i] / p.reference[i]);
    return {median(p.ours), median(p.reference), median(ratios),
            *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end())};
}

void report(const Options& o, const std::string& name, const std::string& goal, const Figure& f,
            const char* unit = "ms")
{
    std::printf("%-22s %10.1f %10.1f %s   ratio %6.3f  (%.3f-%.3f)  goal %s\n", name.c_str(), f.ours,
                f.reference, unit, f.ratio, f.min, f.max, goal.c_str());
    std::fflush(stdout);
    const std::string tsv = o.get("tsv");
    if (tsv.empty())
        return;
    std::FILE* out = std::fopen(tsv.c_str(), "a");
    if (!out)
        fail("cannot append to " + tsv);
    std::fprintf(out, "%s\t%.1f\t%.1f\t%.3f\t%.3f\t%.3f\t%s\n", name.c_str(), f.ours, f.reference, f.ratio,
                 f.min, f.max, goal.c_str());
    std::fclose(out);
}

// Runs the pairs, ours first in even pairs and the reference first in odd ones; each of our runs is
// retried once when it misses a deadline.
Pairs alternate(int runs, const std::function<double()>& ours, const std::function<double()>& reference)
{
    Pairs p;
    const auto oursOnce = [&](int i) { return retriedOnce("our run " + std::to_string(i + 1), ours); };
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            p.ours.push_back(oursOnce(i));
            p.reference.push_back(reference());
        } else {
            p.reference.push_back(reference());
            p.ours.push_back(oursOnce(i));
        }
    }
    return p;
}

fs::path folderOf(const Options& o)
{
    return fs::path(o.need("work")) / "tolvari";
}

void screenshotOnce(const Options& o)
{
    static bool taken = false;
    const std::string file = o.get("screenshot");
    if (file.empty() || taken)
        return;
    taken = true;
    waitExit(spawn({"import", "-window", "root", file}, environmentWith({})));
}

// Exec to the grid's rows painted.
int ready(const Options& o)
{
    const int runs = int(o.number("runs", 7));
    const long rows = o.number("rows", 0);
    const fs::path folder = folderOf(o);
    Ours::prepare(o, folder);
    std::vector<double> peaks;
    const Pairs p = alternate(
        runs,
        [&] {
            Ours ours({(folder / "Tolvari").string()});
            const Ns painted = ours.paintWithRows(rows, 0);
            screenshotOnce(o);
            if (o.values.count("rss")) {
                ours.idleAfterInput(painted, false);
                peaks.push_back(double(ours.peakResidentKiB()) / 1024);
            }
            return ms(painted - ours.started);
        },
        [&] { return ms(timeReference(o.reference)); });
    report(o, o.need("name"), o.need("goal"), summarise(p));
    if (!peaks.empty()) {
        // The file's size, in MiB, is the reference of every run.
        const std::string file = o.reference.back();
        const double size = double(fs::file_size(file)) / 1048576;
        report(o, o.need("rss"), o.need("rss2"), summarise({peaks, std::vector<double>(peaks.size(), size)}),
               "MiB");
    }
    return 0;
}

// Our start-up and a bare window's, each exec to its rows painted.
int startup(const Options& o)
{
    const long rows = o.number("rows", 0);
    const fs::path folder = folderOf(o);
    Ours::prepare(o, folder);
    const auto painted = [rows](const std::vector<std::string>& argv) {
        Ours process(argv);
        const double took = ms(process.paintWithRows(rows, 0) - process.started);
        // As a user's start follows a close: a killed program leaves its lock for the next start to clear.
        process.closeNormally();
        return took;
    };
    const Pairs p = alternate(
        int(o.number("runs", 7)), [&] { return painted({(folder / "Tolvari").string()}); },
        [&] {
            return painted({o.need("bare"), o.need("bare2")});
        });
    report(o, o.need("name"), o.need("goal"), summarise(p));
    return 0;
}

// The first line of a case-insensitive search in a buffer of lower-case lines, or -1.
long firstLineHolding(const std::string& lower, const std::vector<std::size_t>& starts,
                      const std::string& text)
{
    const std::size_t at = lower.find(text);
    if (at == std::string::npos)
        return -1;
    return long(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1;
}

std::string lowered(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The shortest typeable beginning of a late name whose first match lies in the last tenth of the lines.
std::string lateText(const std::string& lower, const std::vector<std::size_t>& starts)
{
    const long lines = long(starts.size());
    for (long row = lines - 1; row > lines - 2000 && row > 0; --row) {
        const std::size_t end = row + 1 < lines ? starts[std::size_t(row) + 1] - 1 : lower.size() - 1;
        const std::string name = lower.substr(starts[std::size_t(row)], end - starts[std::size_t(row)]);
        if (name.size() > 30 ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789 ,") != std::string::npos)
            continue;
        for (std::size_t n = 2; n <= name.size(); ++n) {
            const std::string text = name.substr(0, n);
            if (text.back() == ' ')
                continue;
            if (firstLineHolding(lower, starts, text) >= lines - lines / 10)
                return text;
        }
    }
    fail("no text whose first match is near the end");
}

// The rarest pair of letters that does occur in the names.
std::string rarePair(const std::string& lower)
{
    std::map<std::string, long> counts;
    for (std::size_t i = 0; i + 1 < lower.size(); ++i)
        if (std::islower(static_cast<unsigned char>(lower[i])) &&
            std::islower(static_cast<unsigned char>(lower[i + 1])))
            ++counts[lower.substr(i, 2)];
    const auto rarest =
        std::min_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return rarest->first;
}

// Each text typed a key at a time into the search edit of a window that holds the catalogue; each key timed
// from its sending to the window idle again, its repaint flushed.
int keystroke(const Options& o);
int keystrokeOnce(const Options& o);

// Every typed text is timed in one process: a run that misses a deadline is the whole figure run again.
int keystroke(const Options& o)
{
    return retriedOnce("the keystroke run", [&] { return keystrokeOnce(o); });
}

int keystrokeOnce(const Options& o)
{
    const fs::path folder = folderOf(o);
    Ours::prepare(o, folder);
    const std::string names = o.need("names");
    std::string lower;
    std::vector<std::size_t> starts;
    {
        std::ifstream in(names, std::ios::binary);
        lower.assign(std::istreambuf_iterator<char>(in), {});
        lower = lowered(lower);
        for (std::size_t at = 0; at < lower.size(); at = lower.find('\n', at) + 1)
            starts.push_back(at);
    }
    std::vector<std::string> texts;
    std::stringstream list(o.need("texts"));
    for (std::string t; std::getline(list, t, ',');)
        texts.push_back(t == "RARE" ? rarePair(lower) : t == "LATE" ? lateText(lower, starts) : t);

    Ours ours({(folder / "Tolvari").string()});
    ours.idleAfterInput(ours.paintWithRows(o.number("rows", 0), 0), false);
    const Rect edit = ours.control("SearchEdit");
    Ns sent = now();
    click(edit.x + edit.w / 2, edit.y + edit.h / 2);
    ours.idleAfterInput(sent);

    // Every prefix of every text, in typing order, with its pairs; and the floor's, a key of a text with no
    // match made longer.
    std::vector<std::string> prefixes;
    std::map<std::string, Pairs> pairs;
    std::map<std::string, std::vector<int>> roundsOf;  // the round of each of a prefix's samples
    Pairs echo;
    const std::string echoBase = "zzqx";
    const std::string echoText = echoBase + "x";
    if (firstLineHolding(lower, starts, echoBase) >= 0)
        fail("the floor's text \"" + echoBase + "\" has a match in the catalogue");
    const int runs = int(o.number("runs", 7));
    int pair = 0;
    for (int run = 0; run < runs; ++run) {
        for (const std::string& text : texts) {
            sent = now();
            key(XK_a, XK_Control_L);
            ours.idleAfterInput(sent);
            sent = now();
            key(XK_BackSpace);
            ours.idleAfterInput(sent);
            for (std::size_t n = 1; n <= text.size(); ++n) {
                const std::string prefix = text.substr(0, n);
                if (!pairs.count(prefix))
                    prefixes.push_back(prefix);
                Pairs& p = pairs[prefix];
                const auto reference = [&] {
                    p.reference.push_back(ms(timeReference({"grep", "-F", "-i", "-m1", prefix, names})));
                };
                if (pair++ % 2)
                    reference();
                const Ns start = now();
                key(symbolOf(prefix.back()));
                p.ours.push_back(ms(ours.idleAfterInput(start, true, true) - start));  // the edit repaints
                roundsOf[prefix].push_back(run);
                if (p.ours.size() > p.reference.size())
                    reference();
            }
        }
        // The floor: a key whose answer is known before it is asked, as a text that extends one without a
        // match has none either; what is left is the key's event, the edit's repaint and the flush.
        sent = now();
        key(XK_a, XK_Control_L);
        ours.idleAfterInput(sent);
        for (const char c : echoBase) {
            sent = now();
            key(symbolOf(c));
            ours.idleAfterInput(sent, true, true);
        }
        const auto echoReference = [&] {
            echo.reference.push_back(ms(timeReference({"grep", "-F", "-i", "-m1", echoText, names})));
        };
        if (pair++ % 2)
            echoReference();
        const Ns start = now();
        key(symbolOf(echoText.back()));
        echo.ours.push_back(ms(ours.idleAfterInput(start, true, true) - start));
        if (echo.ours.size() > echo.reference.size())
            echoReference();
    }
    screenshotOnce(o);
    std::printf("  %-24s %10s %10s      %6s  %-15s %s\n", "typed text", "ours", "grep", "ratio", "(min-max)",
                "x floor");
    // The figure is the keystroke worst against its reference; the slowest in itself is named too; and the
    // worst against the floor, each text's runs paired with the floor's in the same round.
    std::string worst, slowest, worstOverFloor;
    Figure worstFigure{}, slowestFigure{}, overFloorFigure{};
    for (const std::string& prefix : prefixes) {
        const Figure f = summarise(pairs[prefix]);
        // A prefix typed in several texts ("z" of "zz" and "zzqx") has several samples a round.
        std::vector<double> floors;
        for (const int round : roundsOf[prefix])
            floors.push_back(echo.ours[std::size_t(round)]);
        const Figure overFloor = summarise({pairs[prefix].ours, floors});
        const long line = firstLineHolding(lower, starts, prefix);
        std::printf("  %-24s %10.1f %10.1f ms   %6.3f  (%.3f-%.3f)  %6.3f  %s\n",
                    ("\"" + prefix + "\"").c_str(), f.ours, f.reference, f.ratio, f.min, f.max,
                    overFloor.ratio,
                    line < 0 ? "no match" : ("first match on line " + std::to_string(line + 1)).c_str());
        if (worst.empty() || f.ratio > worstFigure.ratio) {
            worst = prefix;
            worstFigure = f;
        }
        if (slowest.empty() || f.ours > slowestFigure.ours) {
            slowest = prefix;
            slowestFigure = f;
        }
        if (worstOverFloor.empty() || overFloor.ratio > overFloorFigure.ratio) {
            worstOverFloor = prefix;
            overFloorFigure = overFloor;
        }
    }
    const Figure floor = summarise(echo);
    std::printf("  the floor (\"%s\" after \"%s\"): %.1f ms, grep %.1f ms\n", echoText.c_str(),
                echoBase.c_str(), floor.ours, floor.reference);
    std::printf(
        "  the worst against grep is \"%s\"; the slowest is \"%s\", %.1f ms; the worst against the floor is "
        "\"%s\"\n",
        worst.c_str(), slowest.c_str(), slowestFigure.ours, worstOverFloor.c_str());
    report(o, o.need("name"), o.need("goal"), worstFigure);
    if (o.values.count("echo")) {
        report(o, o.need("echo"), "-", floor);
        report(o, o.need("echo") + "_worst", o.need("echo-goal"), overFloorFigure);
    }
    return 0;
}

// One catalogue edit through the window (a food added from the grid's menu), then the normal close; timed
// from the window's close event to its hiding, which holds the settings' write, the catalogue's save and the
// release of its name index. The reference writes the same bytes with dd and fsync (the save syncs too).
int save(const Options& o)
{
    const fs::path folder = folderOf(o);
    const long rows = o.number("rows", 0);
    const fs::path saved = fs::path(o.need("work")) / "saved.txt";
    const fs::path copy = fs::path(o.need("work")) / "dd.out";
    const Pairs p = alternate(
        int(o.number("runs", 7)),
        [&] {
            Ours::prepare(o, folder);
            Ours ours({(folder / "Tolvari").string()});
            ours.idleAfterInput(ours.paintWithRows(rows, 0), false);
            const Rect grid = ours.control("ProductStringGrid");
            const auto step = [&](const std::function<void()>& act) {
                const Ns sent = now();
                act();
                ours.idleAfterInput(sent);
            };
            step([&] { click(grid.x + grid.w / 3, grid.y + grid.h / 2, Button3); });  // the grid's menu
            for (int i = 0; i < 3; ++i)  // its third item: a new food
                step([] { key(XK_Down); });
            step([] { key(XK_Return); });
            for (const char c : std::string("zzbench food"))
                step([c] { key(symbolOf(c)); });
            for (int i = 0; i < 3; ++i)  // the name, the kcal, the grams
                step([] { key(XK_Return); });
            ours.closeNormally();
            const Ns closing = ours.stampOf("close");
            const Ns closed = ours.stampOf("closed");
            const fs::path file = folder / "Tolvari_en.txt";
            if (countLines(file) != std::size_t(rows) + 1)
                fail("the edit did not reach the saved catalogue");
            fs::remove(saved);
            fs::create_hard_link(file, saved);
            return ms(closed - closing);
        },
        [&] {
            const double took = ms(
                timeReference({"dd", "if=" + saved.string(), "of=" + copy.string(), "bs=1M", "conv=fsync"}));
            fs::remove(copy);
            return took;
        });
    report(o, o.need("name"), o.need("goal"), summarise(p));
    return 0;
}

// The interface language switched through the language list, English to Russian: from the key that
// chooses the entry to the grid's new rows painted. The Russian catalogue has its own row count, so its
// paint is told apart from the English one's.
int languageSwitch(const Options& o)
{
    const fs::path folder = folderOf(o);
    Ours::prepare(o, folder);
    const long toRows = o.number("to-rows", 0);
    const Pairs p = alternate(
        int(o.number("runs", 7)),
        [&] {
            Ours ours({(folder / "Tolvari").string()});
            ours.idleAfterInput(ours.paintWithRows(o.number("rows", 0), 0), false);
            const Rect list = ours.control("LanguageComboBox");
            Ns sent = now();
            click(list.x + list.w / 2, list.y + list.h / 2);  // opens the list
            ours.idleAfterInput(sent);
            sent = now();
            key(XK_Down);
            ours.idleAfterInput(sent);
            sent = now();
            key(XK_Return);
            const Ns painted = ours.paintWithRows(toRows, sent);
            screenshotOnce(o);
            return ms(painted - sent);
        },
        [&] { return ms(timeReference(o.reference)); });
    report(o, o.need("name"), o.need("goal"), summarise(p));
    return 0;
}

// Import foods… from the grid's menu, the export's path typed into the file dialog: timed from that Return
// to the grid's first paint with the imported rows (the summary box then waits over the window), with the
// peak resident memory at that paint. The import reads on a thread while the event loop turns under its
// progress box; the longest silence of the loop after it marks where the window took over (the rows sorted
// in, the grid refilled), so the time is told in those two parts too.
struct Import {
    Ns took = 0;
    Ns reading = 0;  // to the loop's last turn before its longest silence
    long peakKiB = 0;
};

Import importThroughWindow(const Options& o, const fs::path& folder, bool saveAfter)
{
    const long rows = o.number("rows", 0);
    const long toRows = o.number("to-rows", 0);
    Ours ours({(folder / "Tolvari").string()});
    ours.idleAfterInput(ours.paintWithRows(rows, 0), false);
    const Rect grid = ours.control("ProductStringGrid");
    std::vector<Shown> before = shownWindows();
    Ns sent = now();
    click(grid.x + grid.w / 3, grid.y + grid.h / 2, Button3);
    ours.idleAfterInput(sent);
    awaitNewWindow(before, true, "menu on the grid");
    before = shownWindows();
    sent = now();
    // Import foods…, the last of its items that can be chosen in a catalogue not yet changed (Undo below
    // it is not): Up from none comes to it.
    key(XK_Up);
    ours.idleAfterInput(sent);
    sent = now();
    key(XK_Return);
    ours.idleAfterInput(sent);
    awaitNewWindow(before, false, "file dialog");
    for (const char c : fs::absolute(o.need("export")).string()) {
        sent = now();
        type(c);
        ours.idleAfterInput(sent);
    }

    before = shownWindows();
    Import result;
    const Ns start = now();
    key(XK_Return);
    bool progressShown = false;
    Ns looked = start;
    std::vector<Ns> turns{start};  // the stamps of the loop's lines since the Return
    for (;;) {
        const std::optional<std::vector<std::string>> line = ours.line(50);
        const Ns t = now();
        if (!progressShown && t - looked >= 50'000'000) {
            progressShown = newWindow(before, false).has_value();
            looked = t;
            if (!progressShown && t - start > 10'000'000'000LL)
                fail("no progress box within 10 s of the file's name entered");
        }
        if (t - start > Ns(timeoutSeconds) * 1'000'000'000)
            fail("the grid did not show the imported rows within " + std::to_string(timeoutSeconds) + " s");
        if (!line || Ours::stamp(*line) < start)
            continue;
        const Ns at = Ours::stamp(*line);
        turns.push_back(at);
        if ((*line)[0] != "paint")
            continue;
        const long painted = std::stol((*line)[1]);
        if (painted == toRows) {
            result.took = at - start;
            result.peakKiB = ours.peakResidentKiB();
            break;
        }
        if (painted != rows)
            fail("the grid shows " + std::to_string(painted) + " rows after the import, not " +
                 std::to_string(toRows));
    }
    Ns silence = 0;
    for (std::size_t i = 1; i < turns.size(); ++i)
        if (turns[i] - turns[i - 1] > silence) {
            silence = turns[i] - turns[i - 1];
            result.reading = turns[i - 1] - start;
        }
    if (saveAfter) {
        ours.idleAfterInput(start + result.took, false);
        screenshotOnce(o);
        sent = now();
        key(XK_Return);  // the summary's OK
        ours.idleAfterInput(sent);
        ours.closeNormally();  // saves the changed catalogue
    }
    return result;
}

// One untimed import makes the catalogue the window saves after it, the reference's input; then the pairs,
// each of ours from an empty catalogue again.
int importFoods(const Options& o)
{
    const fs::path folder = folderOf(o);
    const long toRows = o.number("to-rows", 0);
    const fs::path result = o.need("result");
    Ours::prepare(o, folder);
    importThroughWindow(o, folder, true);
    const fs::path saved = folder / "Tolvari_en.txt";
    if (countLines(saved) != std::size_t(toRows))
        fail("the catalogue saved after the import has " + std::to_string(countLines(saved)) +
             " lines, not " + std::to_string(toRows));
    fs::remove(result);
    fs::copy_file(saved, result);
    Ours::prepare(o, folder);

    std::vector<double> peaks;
    const Pairs p = alternate(
        int(o.number("runs", 7)),
        [&] {
            const Import i = importThroughWindow(o, folder, false);
            peaks.push_back(double(i.peakKiB) / 1024);
            std::printf("  import %.1f ms: reading %.1f ms, then %.1f ms to the paint; peak %.1f MiB\n",
                        ms(i.took), ms(i.reading), ms(i.took - i.reading), peaks.back());
            return ms(i.took);
        },
        [&] {
            return ms(timeReference({"LC_ALL=en_US.UTF-8", "sort", "-f", result.string()}));
        });
    report(o, o.need("name"), o.need("goal"), summarise(p));
    const double size = double(fs::file_size(result)) / 1048576;
    report(o, o.need("rss"), o.need("rss2"), summarise({peaks, std::vector<double>(peaks.size(), size)}),
           "MiB");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: outside wait-display|ready|startup|keystroke|save|switch|import OPTIONS\n");
        return 2;
    }
    const std::string command = argv[1];
    try {
        const Options o = parse(argc, argv, 2);
        timeoutSeconds = int(o.number("deadline", 60));
        openDisplay(command == "wait-display" ? 30 : 1);
        if (command == "wait-display")
            return 0;
        XAutoRepeatOff(display);  // a long keystroke must not repeat its key
        XFlush(display);
        if (command == "ready")
            return ready(o);
        if (command == "startup")
            return startup(o);
        if (command == "keystroke")
            return keystroke(o);
        if (command == "save")
            return save(o);
        if (command == "switch")
            return languageSwitch(o);
        if (command == "import")
            return importFoods(o);
        fail("unknown command " + command);
    } catch (const std::exception& e) {
        if (ourChild > 0)
            kill(ourChild, SIGKILL);
        std::fprintf(stderr, "outside: %s\n", e.what());
        return 1;
    }
}
