// Counts the frames a program shows, for bench/side-by-side: loaded with LD_PRELOAD, it passes
// every present of SDL 2 (window surface updates, renderer presents, OpenGL swaps) and of SDL 1.2
// (flips and rectangle updates) on to SDL and adds one to a counter in the file named by
// PRESENT_COUNTER_FILE, which another process reads while the program runs. A present made
// inside another (SDL 1.2's flip updates its rectangles) counts once.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t* counter;
static __thread int depth;

__attribute__((constructor)) static void OpenCounter(void) {
  const char* path = getenv("PRESENT_COUNTER_FILE");
  if (!path) return;
  const int file = open(path, O_RDWR | O_CREAT, 0644);
  if (file < 0) return;
  if (ftruncate(file, sizeof *counter) == 0) {
    void* mapped = mmap(NULL, sizeof *counter, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    if (mapped != MAP_FAILED) counter = mapped;
  }
  close(file);
}

/// SDL's own function: the next in the global scope, or in SDL itself where a library loaded
/// on its own (a Perl module) brought SDL in.
static void* Next(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  const char* libraries[] = {"libSDL2-2.0.so.0", "libSDL-1.2.so.0"};
  for (int i = 0; !found && i < 2; ++i) {
    void* library = dlopen(libraries[i], RTLD_LAZY | RTLD_NOLOAD);
    if (library) found = dlsym(library, name);
  }
  if (!found) abort();
  return found;
}

static void Enter(void) { ++depth; }
static void Leave(void) {
  if (--depth == 0 && counter) __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}

#define PASS_VOID(name, params, args)              \
  void name params {                               \
    static void(*next) params;                     \
    if (!next) next = (void(*) params)Next(#name); \
    Enter();                                       \
    next args;                                     \
    Leave();                                       \
  }
#define PASS_INT(name, params, args)              \
  int name params {                               \
    static int(*next) params;                     \
    if (!next) next = (int(*) params)Next(#name); \
    Enter();                                      \
    const int result = next args;                 \
    Leave();                                      \
    return result;                                \
  }

// SDL 2
PASS_INT(SDL_UpdateWindowSurface, (void* window), (window))
PASS_INT(SDL_UpdateWindowSurfaceRects, (void* window, const void* rects, int count),
         (window, rects, count))
PASS_VOID(SDL_RenderPresent, (void* renderer), (renderer))
PASS_VOID(SDL_GL_SwapWindow, (void* window), (window))
// SDL 1.2
PASS_INT(SDL_Flip, (void* screen), (screen))
PASS_VOID(SDL_UpdateRect, (void* screen, int32_t x, int32_t y, uint32_t w, uint32_t h),
          (screen, x, y, w, h))
PASS_VOID(SDL_UpdateRects, (void* screen, int count, void* rects), (screen, count, rects))
PASS_VOID(SDL_GL_SwapBuffers, (void), ())
