// A finished soak run read back and judged; see SoakRun.h.

#include "soak/check/SoakRun.h"

#include "soak/common/SoakGame.h"

#include "core/forms/RegisterArrayForm.h"
#include "core/Diagnostic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace soakrun {

// Indexed by counter number, in the same order as Sample's values and risingFloors; the three must
// change together.
const char* const counterNames[counterCount] = {
    "private KiB", "heap KiB in use", "handles", "GDI objects", "USER objects", "threads"};

namespace {

// What a flat counter shows between loop boundaries on a loaded machine: private bytes move
// with the heaps' pages and Wine's caches by about a megabyte, the heaps' blocks in use by
// a few kilobytes, the thread count by a pool thread or two that Wine ends in its own time;
// handles, GDI and USER objects by a cached object or two.
const double risingFloors[counterCount] = {4096, 64, 4, 4, 2, 3};

std::string fixed(double value, int decimals)
{
    // snprintf cuts a longer number to 47 characters and still ends it with a null.
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

bool readFile(const std::string& path, std::string& out)
{
    // Binary mode keeps the bytes as they are, which the register files need; lines() deals with
    // carriage returns in the text files.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    out = bytes.str();
    return true;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    // A line feed at the very end adds no empty line, so the last element is the last line
    // written, as checkTrace expects.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
    }
    return out;
}

bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// What one loop's line must hold when every scene ran and every wait was answered by the
// player (a click, a typed Enter, a movie's or an animation's end), none by its time-out.
void checkLoopLine(const std::string& line, int number, std::vector<std::string>& faults)
{
    static const char* const pieces[] = {" windows 8 ", " scaled 17 ", " pictures 12 ", " effects ", " text 13",
        " sprite 13 ", " avi 13 ", " names ", " input 1 ", " voices 7 ", " burst 24 ", " music ", " midi ",
        " registers"};
    // The added blank lets a piece that ends in a blank match at the end of the line. That closing
    // blank makes the number exact: " sprite 13 " is not found in " sprite 130 ".
    const std::string padded = line + " ";
    for (const char* piece : pieces) {
        if (!contains(padded, piece))
            faults.push_back("loop " + std::to_string(number) + " lacks \"" + piece + "\": " + line);
    }
    // These texts are faults wherever they stand in the line, even if every piece above was found.
    if (contains(padded, " 258 ") || contains(padded, " midi 0 "))
        faults.push_back("loop " + std::to_string(number) + " was not answered: " + line);
}

void checkTrace(const std::string& userFolder, int& loops, std::vector<std::string>& faults)
{
    std::string text;
    if (!readFile(userFolder + soak::traceFile, text)) {
        faults.push_back("no trace");
        return;
    }
    const std::vector<std::string> all = lines(text);
    // The test for an empty trace must come first, since front() and back() need an element. An
    // empty trace gives both faults.
    if (all.empty() || all.front() != "INIT_ENTRY")
        faults.push_back("the trace does not begin with INIT_ENTRY");
    if (all.empty() || all.back() != "EXIT_ENTRY")
        faults.push_back("the trace does not end with EXIT_ENTRY: the game did not end normally");
    for (const std::string& line : all) {
        if (line == "EXCEPTION_ENTRY")
            faults.push_back("an exception ended an entry");
        // The count is raised before the call, so the first loop is number 1, and a loop with a
        // faulty line still counts towards the total that the register checks use.
        if (line.compare(0, 5, "loop ") == 0)
            checkLoopLine(line, ++loops, faults);
    }
}

void checkSaveData(const std::string& userFolder, int loops, std::vector<std::string>& faults)
{
    std::string bytes;
    if (!readFile(userFolder + soak::saveFile, bytes)) {
        faults.push_back("no save data");
        return;
    }
    try {
        // The reader moves forward through the bytes, so the calls below must keep the file's
        // order: integer tag, integers, text tag, texts. A Diagnostic thrown on the way becomes a
        // fault in the list, and the remaining checks still run.
        ByteReader reader(bytes.data(), bytes.size(), "soak - save data");
        if (!registerArrayForm::takeTag(reader, "FCReg"))
            throw Diagnostic("soak - save data", "no integer registers");
        const std::vector<int32_t> values = registerArrayForm::readIntegers(reader);
        if (!registerArrayForm::takeTag(reader, "FCStrReg"))
            throw Diagnostic("soak - save data", "no string registers");
        const std::vector<serialString::Text> texts = registerArrayForm::readTexts(reader);
        if (reader.remaining() != 0)
            faults.push_back("the save data goes on after its registers");
        // The sizes must be right before any register is looked up by its index below.
        if (int(values.size()) != soak::integerRegisters || int(texts.size()) != soak::stringRegisters) {
            faults.push_back("the save data holds " + std::to_string(values.size()) + " and "
                + std::to_string(texts.size()) + " registers");
            return;
        }
        bool kept = values[soak::regLoops] == loops;
        // Each checked register grows by its own step per loop: after 5 loops the first holds 5
        // and the second 10. A missed or repeated update in any loop therefore shows in the final
        // value.
        for (int i = 0; i < soak::checkedRegisters; ++i)
            kept = kept && values[soak::regFirstChecked + i] == loops * (i + 1);
        // A run of the full load alone ends before any loop has named itself.
        const std::string loopText(texts[soak::strLoopText].text, texts[soak::strLoopText].length);
        const std::string lastLoop = loops > 0 ? "loop " + std::to_string(loops) : "";
        if (!kept || loopText != lastLoop)
            faults.push_back("the save data does not hold the last loop's registers (" + loopText + ")");
    } catch (const Diagnostic& fault) {
        faults.push_back(std::string("the save data is not whole: ") + fault.message());
    }
    // Any attributes at all mean that the temporary file exists.
    if (GetFileAttributesA((userFolder + soak::saveFile + ".tmp").c_str()) != INVALID_FILE_ATTRIBUTES)
        faults.push_back("a half-written save data file was left behind");
}

void checkSystemRegisters(const std::string& userFolder, int loops, std::vector<std::string>& faults)
{
    std::string bytes;
    if (!readFile(userFolder + soak::scenarioName + ".system.dat", bytes)) {
        // A loop writes them; a run of the full load alone has none.
        if (loops > 0)
            faults.push_back("no system registers");
        return;
    }
    try {
        ByteReader reader(bytes.data(), bytes.size(), "soak - system registers");
        if (!registerArrayForm::takeTag(reader, "FCReg"))
            throw Diagnostic("soak - system registers", "no tag");
        const std::vector<int32_t> values = registerArrayForm::readIntegers(reader);
        // The size is tested before the element is read, so a short array is reported and not read
        // past its end.
        if (reader.remaining() != 0 || int(values.size()) != soak::systemRegisters || values[soak::sysLoops] != loops)
            faults.push_back("the system registers do not hold the last loop");
    } catch (const Diagnostic& fault) {
        faults.push_back(std::string("the system registers are not whole: ") + fault.message());
    }
}

} // namespace

bool readSamples(const std::string& path, std::vector<Sample>& out, std::string& reason)
{
    std::string text;
    if (!readFile(path, text)) {
        reason = "no samples in " + path;
        return false;
    }
    out.clear();
    for (const std::string& line : lines(text)) {
        if (line.empty() || line[0] == '#')
            continue;
        unsigned long ms = 0;
        Sample sample = {};
        char rest = 0;
        // The last field catches anything but white space after the numbers. A good line converts
        // exactly 8 fields; a short line converts fewer, and one with extra text converts 9.
        if (std::sscanf(line.c_str(), "%lu %d %lf %lf %lf %lf %lf %lf %c", &ms, &sample.loop, &sample.values[0],
                &sample.values[1], &sample.values[2], &sample.values[3], &sample.values[4], &sample.values[5], &rest)
            != 2 + counterCount) {
            reason = "not a sample: " + line;
            return false;
        }
        // 90000 ms is 1.5 minutes.
        sample.minutes = ms / 60000.0;
        out.push_back(sample);
    }
    if (out.empty()) {
        reason = "no samples in " + path;
        return false;
    }
    return true;
}

// Estimates the growth as the median of the slopes between all pairs of samples, so a few outlying
// samples hardly move it, as they would a line through the first and last. The number of pairs
// grows with the square of the samples: 100 samples give 4950 slopes.
Growth growthOf(const std::vector<Sample>& samples, Counter counter, double fromMinutes)
{
    std::vector<const Sample*> judged;
    for (const Sample& sample : samples) {
        if (sample.minutes >= fromMinutes)
            judged.push_back(&sample);
    }
    // With no sample after the warm-up the count stays 0, by which callers can tell this from a
    // flat counter.
    Growth growth = {int(judged.size()), 0, 0, 0, 0};
    if (judged.empty())
        return growth;
    std::vector<double> slopes;
    for (size_t i = 0; i < judged.size(); ++i) {
        growth.mean += judged[i]->values[counter] / double(judged.size());
        for (size_t j = i + 1; j < judged.size(); ++j) {
            const double hours = (judged[j]->minutes - judged[i]->minutes) / 60;
            // Two samples with the same time have no slope, and dividing by 0 would spoil the
            // median.
            if (hours > 0)
                slopes.push_back((judged[j]->values[counter] - judged[i]->values[counter]) / hours);
        }
    }
    if (!slopes.empty()) {
        const size_t middle = slopes.size() / 2;
        // Only the middle element is put in its sorted place, with none greater before it. For an
        // even count the lower middle is then the largest of those before it: slopes 9, 1, 5, 3
        // give 5 and 3, so the median is 4.
        std::nth_element(slopes.begin(), slopes.begin() + long(middle), slopes.end());
        growth.perHour = slopes[middle];
        if (slopes.size() % 2 == 0)
            growth.perHour = (growth.perHour + *std::max_element(slopes.begin(), slopes.begin() + long(middle))) / 2;
    }
    // A counter whose mean is 0 has no percentage and gets 0.
    growth.percentPerHour = growth.mean != 0 ? 100 * growth.perHour / growth.mean : 0;
    // The slope applied to the judged time span: 6 an hour over 30 minutes is a rise of 3. The
    // samples must be in time order, as the first and last give the span.
    growth.rise = growth.perHour * (judged.back()->minutes - judged.front()->minutes) / 60;
    return growth;
}

std::string sampleTable(const std::vector<Sample>& samples)
{
    // The heading and the rule below it grow in the same loop, so their column counts agree.
    std::string table = "| minutes | loops |";
    std::string rule = "|---:|---:|";
    for (const char* name : counterNames) {
        table += std::string(" ") + name + " |";
        rule += "---:|";
    }
    table += "\n" + rule + "\n";
    for (const Sample& sample : samples) {
        table += "| " + fixed(sample.minutes, 1) + " | " + std::to_string(sample.loop) + " |";
        for (double value : sample.values)
            table += " " + fixed(value, 0) + " |";
        table += "\n";
    }
    return table;
}

std::string growthTable(const std::vector<Sample>& samples, double fromMinutes, double goalPercentPerHour)
{
    std::string table = "| counter | samples | mean | slope per hour | % of mean per hour | goal |\n"
                        "|---|---:|---:|---:|---:|---|\n";
    for (int counter = 0; counter < counterCount; ++counter) {
        const Growth growth = growthOf(samples, Counter(counter), fromMinutes);
        // A falling counter has a negative percentage and meets any goal of 0 or more.
        table += std::string("| ") + counterNames[counter] + " | " + std::to_string(growth.samples) + " | "
            + fixed(growth.mean, 1) + " | " + fixed(growth.perHour, 2) + " | " + fixed(growth.percentPerHour, 3)
            + " | " + (growth.percentPerHour <= goalPercentPerHour ? "met" : "NOT met") + " |\n";
    }
    return table;
}

std::vector<std::string> countersOverGoal(const std::vector<Sample>& samples, double fromMinutes,
    double goalPercentPerHour)
{
    std::vector<std::string> over;
    for (int counter = 0; counter < counterCount; ++counter) {
        const Growth growth = growthOf(samples, Counter(counter), fromMinutes);
        // One sample gives no slope and a growth of 0, so too few samples count as a failure;
        // otherwise a run that ended early would pass.
        if (growth.samples < 2 || growth.percentPerHour > goalPercentPerHour)
            over.push_back(std::string(counterNames[counter]) + " grows by " + fixed(growth.percentPerHour, 3)
                + " % an hour over " + std::to_string(growth.samples) + " samples");
    }
    return over;
}

std::vector<std::string> countersRising(const std::vector<Sample>& samples, double fromMinutes, double percent)
{
    std::vector<std::string> rising;
    for (int counter = 0; counter < counterCount; ++counter) {
        const Growth growth = growthOf(samples, Counter(counter), fromMinutes);
        // The larger limit applies. For private KiB at 2 percent, a mean of 100000 would allow
        // 2000, so the floor of 4096 holds; a mean of 300000 allows 6000.
        const double allowed = std::fmax(risingFloors[counter], growth.mean * percent / 100);
        // Two samples have a single slope, which one outlier decides; three is the least for which
        // the median has something to choose from.
        if (growth.samples < 3 || growth.rise > allowed)
            rising.push_back(std::string(counterNames[counter]) + " rises by " + fixed(growth.rise, 1) + " (allowed "
                + fixed(allowed, 1) + ") over " + std::to_string(growth.samples) + " samples");
    }
    return rising;
}

std::vector<std::string> checkRunFiles(const std::string& userFolder, int& loops)
{
    std::vector<std::string> faults;
    loops = 0;
    // The trace comes first because it counts the loops, and the two register checks compare their
    // files with that count.
    checkTrace(userFolder, loops, faults);
    checkSaveData(userFolder, loops, faults);
    checkSystemRegisters(userFolder, loops, faults);
    return faults;
}

} // namespace soakrun
