/*
 * Finds the name of the program's own function that contains a code address, using the symbol
 * table in the running executable's file. Load takes the load bias and image extent from the
 * loaded program headers, reads the first full symbol table and its string table from
 * /proc/self/exe, and keeps the function symbols sorted by start with their names packed into one
 * buffer. Find turns an address into an image offset and binary-searches that list.
 */
#include "platform/ProgramSymbols.h"
#include <algorithm>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

namespace Platform
{
namespace
{
struct ImageInfo
{
    std::uintptr_t bias = 0;
    std::uintptr_t end = 0;
};

// The first object listed is the program itself: its load bias and the end of its loaded segments.
int ReadProgramImage(dl_phdr_info* info, size_t, void* out)
{
    auto* image = static_cast<ImageInfo*>(out);
    image->bias = info->dlpi_addr;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD)
        {
            // The end is the highest segment end relative to the bias, so ImageOffset compares
            // offsets, not raw addresses.
            image->end = std::max<std::uintptr_t>(image->end, segment.p_vaddr + segment.p_memsz);
        }
    }
    // Returning nonzero stops the iteration after the first object, so only the program is read.
    return 1;
}

template <typename T> bool ReadAt(int fd, std::uint64_t offset, T* out, std::size_t count)
{
    const std::size_t bytes = sizeof(T) * count;
    return pread(fd, out, bytes, static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes);
}

struct Section
{
    ElfW(Shdr) symbols = {};
    ElfW(Shdr) strings = {};
};

bool FindSymbolSection(int fd, Section& found)
{
    ElfW(Ehdr) header = {};
    // A section-entry size other than this build's struct is refused, since the table is read as
    // an array of them.
    if (!ReadAt(fd, 0, &header, 1) || header.e_shentsize != sizeof(ElfW(Shdr)))
    {
        return false;
    }
    std::vector<ElfW(Shdr)> sections(header.e_shnum);
    if (sections.empty() || !ReadAt(fd, header.e_shoff, sections.data(), sections.size()))
    {
        return false;
    }
    for (const ElfW(Shdr) & section : sections)
    {
        // Only the first SHT_SYMTAB is used; its sh_link names the string table and is checked to
        // be in range.
        if (section.sh_type == SHT_SYMTAB && section.sh_link < sections.size())
        {
            found.symbols = section;
            found.strings = sections[section.sh_link];
            return true;
        }
    }
    return false;
}
} // namespace

bool ProgramSymbols::Load()
{
    functions.clear();
    names.clear();
    ImageInfo image;
    dl_iterate_phdr(ReadProgramImage, &image);
    loadBias = image.bias;
    imageEnd = image.end;
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    Section section;
    std::vector<ElfW(Sym)> symbols;
    std::vector<char> strings;
    bool read = FindSymbolSection(fd, section);
    if (read)
    {
        // The division drops any trailing partial entry. The strings get one extra zero byte so
        // the last name ends even if the section's own text does not.
        symbols.resize(section.symbols.sh_size / sizeof(ElfW(Sym)));
        strings.resize(section.strings.sh_size + 1, '\0');
        read = ReadAt(fd, section.symbols.sh_offset, symbols.data(), symbols.size()) &&
               ReadAt(fd, section.strings.sh_offset, strings.data(), section.strings.sh_size);
    }
    close(fd);
    if (!read)
    {
        return false;
    }
    for (const ElfW(Sym) & symbol : symbols)
    {
        // Keeps only functions with a nonzero address and a name index inside the string table.
        if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 ||
            symbol.st_name >= strings.size())
        {
            continue;
        }
        // The stored name is the offset into names where this symbol's zero-terminated text
        // begins.
        functions.push_back({symbol.st_value, symbol.st_size, static_cast<std::uint32_t>(names.size())});
        const char* name = strings.data() + symbol.st_name;
        names.insert(names.end(), name, name + std::strlen(name) + 1);
    }
    std::sort(functions.begin(), functions.end(),
              [](const Function& a, const Function& b) { return a.start < b.start; });
    return !functions.empty();
}

bool ProgramSymbols::ImageOffset(const void* address, std::uintptr_t& offset) const
{
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    if (value < loadBias || value - loadBias >= imageEnd)
    {
        return false;
    }
    offset = value - loadBias;
    return true;
}

const char* ProgramSymbols::Find(const void* address, std::uintptr_t& offset) const
{
    std::uintptr_t inImage = 0;
    if (!ImageOffset(address, inImage))
    {
        return nullptr;
    }
    // The last function starting at or before the address, when the address lies inside it.
    std::size_t low = 0;
    // An upper-bound search: low ends at the first start above the offset. Example: starts 0x100
    // (size 0x40) and 0x200 with offset 0x130 give low 1, so function 0 with offset 0x30, while
    // offset 0x150 lies past its 0x40 bytes and finds nothing.
    std::size_t high = functions.size();
    while (low < high)
    {
        const std::size_t middle = low + (high - low) / 2;
        if (functions[middle].start <= inImage)
        {
            low = middle + 1;
        }
        else
        {
            high = middle;
        }
    }
    if (low == 0)
    {
        return nullptr;
    }
    const Function& function = functions[low - 1];
    // A size of 0 counts as 1, so such a symbol matches only its exact start.
    if (inImage - function.start >= std::max<std::uintptr_t>(function.size, 1))
    {
        return nullptr;
    }
    offset = inImage - function.start;
    return names.data() + function.name;
}
} // namespace Platform
