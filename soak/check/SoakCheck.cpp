// Judges a finished soak run from what it left in its game folder, for scripts/soak:
//   soak-check GAMEFOLDER REPORT [--warmup MINUTES] [--goal PERCENT | --no-goal]
// writes REPORT (Markdown: every sample, each counter's slope after the warm-up against the
// goal of at most PERCENT of its value an hour, and the faults of the run's end and files)
// and answers 0 when the goal is met and the run ended normally with its files whole.
// Defaults: a warm-up of 5 minutes, a goal of 1 % an hour; --no-goal leaves the slopes
// unjudged (a run of the full load alone has no loops to judge).

#include "soak/check/SoakRun.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: soak-check GAMEFOLDER REPORT [--warmup MINUTES] [--goal PERCENT]\n");
        return 2;
    }
    double warmupMinutes = 5, goalPercent = 1;
    bool judged = true;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-goal") == 0)
            judged = false;
        else if (std::strcmp(argv[i], "--warmup") == 0 && i + 1 < argc)
            warmupMinutes = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--goal") == 0 && i + 1 < argc)
            goalPercent = std::atof(argv[++i]);
    }
    const std::string userFolder = std::string(argv[1]) + "\\userdata\\";
    std::string report = "## Samples\n\n";
    std::vector<soakrun::Sample> samples;
    std::string reason;
    std::vector<std::string> faults;
    if (soakrun::readSamples(userFolder + "samples.txt", samples, reason)) {
        report += soakrun::sampleTable(samples);
        report += "\n## Growth after " + std::to_string(int(warmupMinutes)) + " minutes\n\n";
        report += soakrun::growthTable(samples, warmupMinutes, goalPercent);
        if (judged)
            faults = soakrun::countersOverGoal(samples, warmupMinutes, goalPercent);
    } else {
        faults.push_back(reason);
    }
    int loops = 0;
    for (const std::string& fault : soakrun::checkRunFiles(userFolder, loops))
        faults.push_back(fault);
    report += "\n## The run\n\n" + std::to_string(loops) + " loops.\n";
    for (const std::string& fault : faults)
        report += "- " + fault + "\n";
    if (faults.empty())
        report += judged ? "The goal is met; the game ended normally with every file whole.\n"
                         : "The game ended normally with every file whole.\n";
    std::ofstream(argv[2], std::ios::binary) << report;
    std::fputs(report.c_str(), stdout);
    return faults.empty() ? 0 : 1;
}
