#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform
{
// The function names of the running program, read from its own ELF symbol table once at start-up, so a
// crash report can name the frames of our code (also those of anonymous namespaces) without exporting
// anything. Lookups allocate nothing and lock nothing: a signal handler may make them.
class ProgramSymbols
{
public:
    // Reads /proc/self/exe; false when it has no symbol table (a stripped program).
    bool Load();

    // The function holding address and how far into it; null when the address is not the program's.
    const char* Find(const void* address, std::uintptr_t& offset) const;

    // The address as an offset into the program file's image (what addr2line reads); false when the
    // address is not the program's.
    bool ImageOffset(const void* address, std::uintptr_t& offset) const;

private:
    struct Function
    {
        std::uintptr_t start; // in the file's address space
        std::uintptr_t size;
        std::uint32_t name; // into names
    };
    std::vector<Function> functions; // by start
    std::vector<char> names;
    std::uintptr_t loadBias = 0;
    std::uintptr_t imageEnd = 0;
};
} // namespace Platform
