#pragma once
// Figures as the median of several processes: the speed of one process depends on where its
// pages and its thread happen to land (up to 1.8 times between processes on one machine),
// which ratios within a process share and a median over processes settles. Each process is
// a fork that measures and hands its figures back through a pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace nativebench {

// One line of figures: its label and its values, in the order the bench prints them.
struct FigureRow {
    std::string label;
    std::vector<double> values;
};

namespace detail {

inline std::string serialize(const std::vector<FigureRow>& rows)
{
    std::ostringstream out;
    out.precision(17);
    for (const FigureRow& row : rows) {
        out << row.label;
        for (double v : row.values)
            out << '\t' << v;
        out << '\n';
    }
    return out.str();
}

inline std::vector<FigureRow> parse(const std::string& text)
{
    std::vector<FigureRow> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        FigureRow row;
        std::getline(fields, row.label, '\t');
        std::string field;
        while (std::getline(fields, field, '\t'))
            row.values.push_back(std::strtod(field.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

// The figures of measure() run in a child process; none when the child fails.
template<class Measure> std::vector<FigureRow> inChild(Measure& measure)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = serialize(measure());
        size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0)
                _exit(1);
            written += size_t(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return parse(text);
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace detail

// measure() -> std::vector<FigureRow>, run in `processes` processes one after another; each
// row comes back with the median of each of its values over the processes. One process
// measures in this one. An empty answer means a child failed.
template<class Measure> std::vector<FigureRow> medianOfProcesses(int processes, Measure measure)
{
    if (processes <= 1)
        return measure();
    std::vector<std::vector<FigureRow>> runs;
    for (int p = 0; p < processes; ++p) {
        runs.push_back(detail::inChild(measure));
        if (runs.back().empty() || runs.back().size() != runs.front().size())
            return {};
    }
    std::vector<FigureRow> result = runs.front();
    for (size_t r = 0; r < result.size(); ++r) {
        for (size_t v = 0; v < result[r].values.size(); ++v) {
            std::vector<double> values;
            for (const auto& run : runs)
                values.push_back(v < run[r].values.size() ? run[r].values[v] : 0);
            result[r].values[v] = detail::median(values);
        }
    }
    return result;
}

} // namespace nativebench
