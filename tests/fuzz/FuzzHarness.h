#pragma once
// One harness per loader: a function taking the raw input, which writes it where the loader looks and
// runs the loader. TIDEWELL_FUZZ_HARNESS(name, function) makes it the libFuzzer entry of the harness's
// own executable (built with TIDEWELL_FUZZ_MAIN), or, in the test build, lists it under name so the
// corpus replay feeds it every file of tests/fuzz/corpus/<name>/.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace Fuzz
{
using Harness = int (*)(const uint8_t* data, size_t size);

// Every harness linked into this program, by corpus folder name.
std::map<std::string, Harness>& Harnesses();

struct HarnessListing
{
    HarnessListing(const char* name, Harness harness) { Harnesses()[name] = harness; }
};
} // namespace Fuzz

#ifdef TIDEWELL_FUZZ_MAIN
#define TIDEWELL_FUZZ_HARNESS(name, function)                                                                \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                                  \
    {                                                                                                        \
        return function(data, size);                                                                         \
    }
#else
#define TIDEWELL_FUZZ_HARNESS(name, function)                                                                \
    static const Fuzz::HarnessListing listing_##name(#name, function);
#endif
