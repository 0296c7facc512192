// The main of every benchmark program (in place of BENCHMARK_MAIN): under TIDEWELL_BENCH_ONCE a single
// iteration of each case, and a non-zero exit when a case reported an error or none ran.
#include "bench/BenchRun.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
class ErrorCountingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            ++cases;
            errors += run.error_occurred ? 1 : 0;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    int cases = 0;
    int errors = 0;
};
} // namespace

bool BenchRun::Once()
{
    const char* value = std::getenv("TIDEWELL_BENCH_ONCE");
    return value != nullptr && std::strcmp(value, "") != 0 && std::strcmp(value, "0") != 0;
}

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    // Cases without a count or time of their own stop after their first iteration.
    char oneIteration[] = "--benchmark_min_time=0";
    if (BenchRun::Once())
    {
        args.insert(args.begin() + 1, oneIteration);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
    {
        return 1;
    }
    if (!BenchRun::Once())
    {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0 || reporter.cases == 0)
    {
        std::fprintf(stderr, "%d of %d cases failed\n", reporter.errors, reporter.cases);
        return 1;
    }
    return 0;
}
