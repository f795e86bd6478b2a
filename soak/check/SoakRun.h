#pragma once
// What a finished soak run left in its user folder, read back and judged: the counters
// sampled between loops (their table and their growth after a warm-up), and whether the run
// ended normally with every file it wrote whole. Shared by soak-check.exe, which scripts/soak
// runs after a long run, and by the short run of the test suite.

#include <string>
#include <vector>

namespace soakrun {

enum Counter { privateKb, heapKb, handles, gdiObjects, userObjects, threads, counterCount };
extern const char* const counterNames[counterCount];

struct Sample {
    double minutes;   // since the game's start
    int loop;         // loops done when it was taken
    double values[counterCount];
};

// The samples of samples.txt; false with a reason when the file is missing or a line is not
// a sample.
bool readSamples(const std::string& path, std::vector<Sample>& out, std::string& reason);

// A counter's growth over the samples taken from fromMinutes on: the slope is the median of
// the slopes between every two of them (Theil and Sen's), which a blip at one boundary (a
// pool thread still ending, a heap not yet trimmed) does not move as it moves a fitted line.
struct Growth {
    int samples;           // judged
    double mean;           // of the judged values
    double perHour;        // the slope
    double percentPerHour; // of the mean
    double rise;           // the slope over the judged span
};
Growth growthOf(const std::vector<Sample>& samples, Counter counter, double fromMinutes);

// The samples as a Markdown table (minutes, loop, each counter), and the growth of each
// counter after the warm-up against the goal of at most goalPercentPerHour.
std::string sampleTable(const std::vector<Sample>& samples);
std::string growthTable(const std::vector<Sample>& samples, double fromMinutes, double goalPercentPerHour);

// The counters whose slope after the warm-up exceeds goalPercentPerHour of their value; the
// long run's goal.
std::vector<std::string> countersOverGoal(const std::vector<Sample>& samples, double fromMinutes,
    double goalPercentPerHour);
// The counters whose slope rises over the judged span by more than allowed: the larger of a
// counter's floor (the noise a flat counter shows between loops) and percent of its value;
// the short run's judgement, which a few minutes cannot put in per-hour terms.
std::vector<std::string> countersRising(const std::vector<Sample>& samples, double fromMinutes, double percent);

// The run's end and its files: the trace begins with INIT_ENTRY, holds every loop's line
// with each scene's answer and ends with EXIT_ENTRY, without an exception; the save data and
// the system registers are whole and hold what the last loop wrote. The faults found, or
// none; loops receives the number of loops the trace holds.
std::vector<std::string> checkRunFiles(const std::string& userFolder, int& loops);

} // namespace soakrun
