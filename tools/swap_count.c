// Counts the frames the game it is preloaded into shows (its buffer swaps), for the report scripts:
//   SWAP_COUNT_FILE=/tmp/frames LD_PRELOAD=build/tools/libswap_count.so build/bin/Tidewell
// The file holds the count as an unsigned 64-bit integer (`od -An -tu8 -N8` reads it), in a shared
// mapping, so a frame costs no system call more. A frame the same as the one on screen is not swapped,
// so a still scene shows fewer frames than it runs.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static uint64_t* count;

__attribute__((constructor)) static void OpenCount(void)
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
    if (ftruncate(fd, sizeof(uint64_t)) == 0)
    {
        void* map = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        count = map == MAP_FAILED ? NULL : map;
    }
    close(fd);
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*swap)(void*);
    if (swap == NULL)
    {
        swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    }
    swap(window);
    if (count != NULL)
    {
        __atomic_add_fetch(count, 1, __ATOMIC_RELAXED);
    }
}
