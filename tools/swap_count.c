// Counts the frames of the game it is preloaded into, for the report scripts:
//   SWAP_COUNT_FILE=/tmp/frames LD_PRELOAD=build/tools/libswap_count.so build/bin/Tidewell
// The file holds two unsigned 64-bit counts (`od -An -tu8 -N16` reads them): the frames run (the engine
// begins a GUI frame in every frame it runs) and the frames shown (buffer swaps; a frame the same as the
// one on screen is not swapped). They live in a shared mapping, so a frame costs no system call more.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static uint64_t* counts;

__attribute__((constructor)) static void OpenCounts(void)
{
    const char* path = getenv("SWAP_COUNT_FILE");
    if (path == NULL || *path == '\0')
    {
        return;
    }
    const int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return;
    }
    if (ftruncate(fd, 2 * sizeof(uint64_t)) == 0)
    {
        void* map = mmap(NULL, 2 * sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        counts = map == MAP_FAILED ? NULL : map;
    }
    close(fd);
}

static void Count(int which)
{
    if (counts != NULL)
    {
        __atomic_add_fetch(&counts[which], 1, __ATOMIC_RELAXED);
    }
}

// ImGui::NewFrame(), by its C++ symbol name.
void NewGuiFrame(void) __asm__("_ZN5ImGui8NewFrameEv");
void NewGuiFrame(void)
{
    static void (*newFrame)(void);
    if (newFrame == NULL)
    {
        newFrame = (void (*)(void))dlsym(RTLD_NEXT, "_ZN5ImGui8NewFrameEv");
    }
    newFrame();
    Count(0);
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*swap)(void*);
    if (swap == NULL)
    {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    swap(window);
    Count(1);
}
