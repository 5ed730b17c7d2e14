/*
 * Plays one mode for many minutes and judges from once-a-second samples whether the game's counts,
 * memory or frame cost grew. run alternates menu stays with levels, and both advance through
 * Recorder::step, which times the frame, adds to the soak's own clock and files a sample under the
 * latest visit. A visit therefore has to begin before its scene is loaded. When the time is up,
 * the visits go to Judge, which works on the recorded data alone and needs no running game.
 */
#include "game/autopilot/soak.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/autopilot/level_check.h"
#include "game/level/GameManagerzz.h"
#include "game/state/game_mode.h"

namespace game::soak {
namespace {

// Has to stay below the length of a menu stay (3 s by default), or the menu has no settled sample
// and drops out of the count comparison.
constexpr double kSettled = 2;        // seconds into a visit before its counts are compared
constexpr double kLongVisit = 120;    // visits this long are also compared with themselves
constexpr double kLoadSeconds = 120;  // wall-clock seconds the menu may take to load

// Counts that reload the same scene should find again: a little slack for
// what the autopilot happens to knock loose by then.
double acrossVisits(double base) { return std::max(3.0, 0.02 * base); }
// Late in one long visit against early in it: sparks and debris come and go.
double withinVisit(double base) { return std::max(5.0, 0.05 * base); }
// Frame cost: the same work may take half as long again on a busy machine.
bool slower(double late, double early) { return late > early * 1.5 + 0.05; }
// The 5% takes over from the flat 8 MB once the base passes 160 MB.
double memorySlack(double base) { return std::max(8.0, 0.05 * base); }

// Counts the calling thread's own work, so sleeping or waiting for another thread adds nothing.
// The value means something only as a difference between two calls.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Takes a copy because nth_element reorders it. An even number of values gives the upper of the
// middle two: 1, 2, 3, 4 gives 3. No values give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

std::string place(int level) { return level == 0 ? "the menu" : "level " + std::to_string(level); }

std::string fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Minutes run on past 59 instead of turning into hours: 3725 s gives "62:05".
std::string timeText(double seconds) {
    const int s = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// The samples of a visit once it is in play, from `after` seconds on.
std::vector<const Sample*> inPlay(const Visit& v, double after = 0) {
    std::vector<const Sample*> out;
    double start = -1;
    for (const Sample& s : v.samples) {
        if (!s.inPlay) continue;
        // `after` counts from the first sample in play and not from the start of the visit, so
        // loading time does not use it up. A visit that begins at 10 and is in play at 13 gives
        // samples from 15 on when `after` is 2. The pointers refer into the visit and last as long
        // as its samples stay put.
        if (start < 0) start = s.time;
        if (s.time >= start + after) out.push_back(&s);
    }
    return out;
}

// Null when the visit ended before it settled; such visits are left out of the count comparison.
const Sample* settledStart(const Visit& v) {
    auto samples = inPlay(v, kSettled);
    return samples.empty() ? nullptr : samples.front();
}

struct Counter {
    const char* name;
    size_t Sample::*field;
};
// Both the comparison across visits and the one within a visit walk this table, so a new row is
// judged in both.
constexpr Counter kCounters[] = {
    {"objects", &Sample::objects},
    {"pending named calls", &Sample::invokes},
    {"routines", &Sample::routines},
};

// Good for one call: the verdict is moved out at the end. It keeps a reference to the visits,
// which must outlive it.
class Judge {
public:
    explicit Judge(const std::vector<Visit>& visits) : visits_(visits) {}

    Verdict operator()() {
        // The menu is first compared from its stay after a level: before any
        // level was loaded the objects they keep across loads are not there yet.
        std::map<int, std::vector<const Visit*>> byScene;
        bool levelSeen = false;
        for (const Visit& v : visits_) {
            levelSeen = levelSeen || v.level != 0;
            // The test for a settled start is what lets compareVisits dereference that sample
            // without asking again.
            if (settledStart(v) && (v.level != 0 || levelSeen)) byScene[v.level].push_back(&v);
        }
        for (const auto& [level, visits] : byScene) {
            // Sets the first visit against the last; those between add to the count in the text
            // but are not compared. A scene seen once has nothing to compare with.
            if (visits.size() >= 2) compareVisits(level, *visits.front(), *visits.back(), visits.size());
            for (const Visit* v : visits) compareWithin(*v);
        }
        compareMemory();
        return std::move(verdict_);
    }

private:
    // A noted line is a figure for the report, while a fault makes the verdict fail. A comparison
    // that fails across visits puts the same line in both.
    void note(const std::string& line) { verdict_.summary += line + "\n"; }
    void fault(const std::string& line) { verdict_.faults.push_back(line); }

    void compareVisits(int level, const Visit& first, const Visit& last, size_t count) {
        const Sample& a = *settledStart(first);
        const Sample& b = *settledStart(last);
        const std::string over = " over " + std::to_string(count) + " visits";
        for (const Counter& c : kCounters) {
            const double from = static_cast<double>(a.*c.field), to = static_cast<double>(b.*c.field);
            const std::string line = std::string(c.name) + " at the start of " + place(level) + ": " + fixed(from, 0) +
                                     " then " + fixed(to, 0) + over;
            note(line);
            // Only growth counts, a drop passes. From 500 objects the slack is 10, so 511 is a
            // fault; from 20 it is the flat 3, so 24 is one.
            if (to > from + acrossVisits(from)) fault(line);
        }
        const double early = visitFrameMs(first), late = visitFrameMs(last);
        const std::string line =
            "frame cost in " + place(level) + ": " + fixed(early, 3) + " ms then " + fixed(late, 3) + " ms" + over;
        note(line);
        // With 4 ms early, anything above 4 * 1.5 + 0.05 = 6.05 ms is a fault.
        if (slower(late, early)) fault(line);
    }

    static double visitFrameMs(const Visit& v) {
        std::vector<double> ms;
        for (const Sample* s : inPlay(v, kSettled)) ms.push_back(s->frameMs);
        return median(ms);
    }

    // A long visit: its last third against its first, after it settled. Minimum
    // counts, so that a burst of sparks at the wrong moment is not taken for growth.
    void compareWithin(const Visit& v) {
        auto samples = inPlay(v, kSettled);
        // Three samples are the least that leave one in each third, which the minimum and the
        // median below rely on.
        if (samples.size() < 3 || samples.back()->time - samples.front()->time < kLongVisit) return;
        // Of 300 samples the first 100 are set against the last 100; the middle 100 are not looked
        // at.
        const size_t third = samples.size() / 3;
        const std::vector<const Sample*> early(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(third));
        const std::vector<const Sample*> late(samples.end() - static_cast<std::ptrdiff_t>(third), samples.end());
        const std::string at = " in " + place(v.level) + " (" + timeText(v.samples.front().time) + ")";
        for (const Counter& c : kCounters) {
            auto least = [&](const std::vector<const Sample*>& part) {
                size_t m = SIZE_MAX;
                for (const Sample* s : part) m = std::min(m, s->*c.field);
                return static_cast<double>(m);
            };
            const double from = least(early), to = least(late);
            if (to > from + withinVisit(from))
                fault(std::string(c.name) + " grew" + at + ": fewest " + fixed(from, 0) + " early, " + fixed(to, 0) +
                      " late");
        }
        auto cost = [](const std::vector<const Sample*>& part) {
            std::vector<double> ms;
            for (const Sample* s : part) ms.push_back(s->frameMs);
            return median(ms);
        };
        if (slower(cost(late), cost(early)))
            fault("frame cost grew" + at + ": " + fixed(cost(early), 3) + " ms early, " + fixed(cost(late), 3) +
                  " ms late");
    }

    // Memory, read at the end of each stay in the menu: once every level of
    // the turn has been loaded (the allocator has seen the largest of them)
    // against the last stay.
    void compareMemory() {
        // `levels` holds what this soak really visited, not what the mode has, so a short soak can
        // still find a stay after all of its levels.
        std::set<int> levels, seen;
        for (const Visit& v : visits_)
            if (v.level != 0) levels.insert(v.level);
        const Sample *first = nullptr, *base = nullptr, *end = nullptr;
        for (const Visit& v : visits_) {
            if (v.level != 0) {
                seen.insert(v.level);
                continue;
            }
            auto samples = inPlay(v);
            // Leaves out stays that never came into play, those whose memory could not be read,
            // and those before the first level.
            if (samples.empty() || samples.back()->residentMB <= 0 || seen.empty()) continue;
            if (!first) first = samples.back();
            if (!base && seen.size() == levels.size()) base = samples.back();
            end = samples.back();
        }
        // With levels 1, 10, 20, 1 the base is the stay after 20 and the end the stay after the
        // second 1. With just 1, 10 the base would be the end itself, so the first stay after a
        // level serves instead. If that is the end too, there is nothing to compare.
        if (!base || base == end) base = first;
        if (!base || base == end) return;
        const std::string line = "memory in the menu: " + fixed(base->residentMB, 1) + " MB at " +
                                 timeText(base->time) + ", " + fixed(end->residentMB, 1) + " MB at " +
                                 timeText(end->time);
        note(line);
        if (end->residentMB > base->residentMB + memorySlack(base->residentMB)) fault(line);
    }

    const std::vector<Visit>& visits_;
    Verdict verdict_;
};

// Runs the frames and notes a sample each second of game time.
class Recorder {
public:
    // Mode and frame function are kept by reference and must outlive the recorder; the options are
    // copied.
    Recorder(const ModeRow& mode, const Options& o, const std::function<void()>& frame, std::FILE* out)
        : mode_(mode), options_(o), frame_(frame), out_(out) {}

    std::vector<Visit> visits;
    double time() const { return time_; }
    // The function holds a pointer to this recorder, so it must not be called once the recorder is
    // gone.
    std::function<void()> frameFunction() {
        return [this] { step(); };
    }

    void begin(int level) { visits.push_back({level, {}}); }

    // A stay in the menu, as between levels; none when there is no menu scene.
    void visitMenu() {
        if (!engine::SceneManager::buildEntry(scene_index::kMenu)) return;
        begin(0);
        engine::AsyncLoad* load = engine::SceneManager::loadSceneAsync(scene_index::kMenu);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLoadSeconds);
        while (load && !(load->isDone() && engine::SceneManager::activeBuildIndex() == scene_index::kMenu) &&
               std::chrono::steady_clock::now() < deadline) {
            step();
            if (!load->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The stay is counted from the end of the load, so a slow load does not shorten it.
        for (double until = time_ + options_.menuSeconds; time_ < until;) step();
    }

private:
    void step() {
        const double before = threadCpuMs();
        frame_();
        // Only the frame itself is timed; the cost of taking a sample stays out of the figures.
        costs_.push_back(threadCpuMs() - before);
        time_ += options_.frameDt;
        // Sixty steps of a sixtieth may add up to a hair under a whole second; the tolerance keeps
        // the sample from slipping to the next frame.
        if (time_ + 1e-9 < nextSample_) return;
        nextSample_ += 1;
        sample();
    }

    bool playing() const {
        const int active = engine::SceneManager::activeBuildIndex();
        // Reads the latest visit, so there must be one; sample() asks for that first.
        if (visits.back().level == 0) return active == scene_index::kMenu;
        auto* gm = engine::findObjectOfType<GameManagerzz>();
        return active == mode_.scene && gm && gm->started();
    }

    void sample() {
        Sample s;
        s.time = time_;
        if (!visits.empty()) s.inPlay = playing();
        if (engine::Runtime::exists()) {
            const engine::Runtime& rt = engine::Runtime::current();
            s.objects = rt.objectCount();
            s.invokes = rt.pendingInvokeCount();
            s.routines = rt.routineCount();
        }
        s.residentMB = residentMB();
        s.frameMs = median(costs_);
        // Emptied so that the next median covers just the frames after this sample.
        costs_.clear();
        if (visits.empty()) begin(0);
        visits.back().samples.push_back(s);
        if (++samples_ % 60 == 0)
            std::fprintf(
                out_,
                "soak %s %s in %s: %zu objects, %zu pending named calls, %zu routines, %.1f MB, %.3f ms a frame\n",
                mode_.name, timeText(time_).c_str(), place(visits.back().level).c_str(), s.objects, s.invokes,
                s.routines, s.residentMB, s.frameMs);
        std::fflush(out_);
    }

    const ModeRow& mode_;
    Options options_;
    const std::function<void()>& frame_;
    std::FILE* out_;
    double time_ = 0, nextSample_ = 1;
    long samples_ = 0;
    std::vector<double> costs_;
};

void report(const char* mode, const Verdict& v, std::FILE* out) {
    // A line is printed when its newline is found, so text after the last newline would be lost;
    // note() ends its lines with one.
    for (size_t at = 0, nl; (nl = v.summary.find('\n', at)) != std::string::npos; at = nl + 1)
        std::fprintf(out, "soak %s: %s\n", mode, v.summary.substr(at, nl - at).c_str());
    for (const std::string& f : v.faults) std::fprintf(out, "soak %s FAILS: %s\n", mode, f.c_str());
    std::fprintf(out, "soak %s: %s\n", mode, v.passed() ? "flat" : "not flat");
    std::fflush(out);
}

}  // namespace

Verdict judge(const std::vector<Visit>& visits) { return Judge(visits)(); }

std::vector<int> levelsInTurn(int levels) {
    if (levels <= 4) {
        std::vector<int> all;
        for (int i = 1; i <= levels; ++i) all.push_back(i);
        return all;
    }
    // 20 levels give 1, 10, 20 and 10 levels give 1, 5, 10.
    return {1, (levels + 1) / 2, levels};
}

Result run(const std::string& modeName, const Options& o, const std::function<void()>& frame, std::FILE* out) {
    Result result;
    const ModeRow* mode = findMode(modeName);
    if (!mode) {
        result.verdict.faults.push_back("no mode \"" + modeName + "\"");
        return result;
    }
    Recorder recorder(*mode, o, frame, out);
    const std::vector<int> turn = levelsInTurn(mode->levels);
    recorder.visitMenu();
    // The time is checked between levels, so the last level and the menu stay after it run past
    // the end.
    for (size_t next = 0; recorder.time() < o.minutes * 60; ++next) {
        const int level = turn[next % turn.size()];
        recorder.begin(level);
        const LevelOutcome played = playLevel(*mode, level, o.frameDt, recorder.frameFunction(), o.freeRideSeconds);
        // Taken after the level and not used past the next visitMenu, which adds a visit and may
        // move the others in memory.
        const Visit& visit = recorder.visits.back();
        // A lost level is printed and the soak goes on: it judges growth, not play.
        std::fprintf(out, "soak %s %s %s\n", mode->name, timeText(recorder.time()).c_str(),
                     formatOutcome(played).c_str());
        std::fflush(out);
        if (inPlay(visit).empty()) {
            // Nothing to soak: the level never started (its scene is missing or broken).
            result.verdict.faults.push_back("level " + std::to_string(level) + " did not start: " + played.why);
            break;
        }
        recorder.visitMenu();
    }
    result.visits = std::move(recorder.visits);
    // When a level failed to start, the judgement is skipped and that failure stays the reported
    // fault.
    if (result.verdict.passed()) result.verdict = judge(result.visits);
    report(mode->name, result.verdict, out);
    return result;
}

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two fields are total and resident size in pages: 25600 resident pages of 4096
    // bytes are 100 MB. compareMemory skips samples with the 0 returned here on failure.
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace game::soak
