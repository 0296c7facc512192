#pragma once
#include <benchmark/benchmark.h>

// The test suite runs every benchmark program with TIDEWELL_BENCH_ONCE=1: each case one iteration, to
// show it still runs (its figures mean nothing then), and a case that reports an error fails the run.
// Registrations that fix their own iteration count or minimum time go through these helpers, e.g.
//   BENCHMARK(Frame)->Apply(BenchRun::MinTime<3>);
namespace BenchRun
{
bool Once();

template <int Seconds> void MinTime(benchmark::internal::Benchmark* benchmark)
{
    if (Once())
    {
        benchmark->Iterations(1);
    }
    else
    {
        benchmark->MinTime(Seconds);
    }
}

template <int Count> void Iterations(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(Once() ? 1 : Count);
}
} // namespace BenchRun
