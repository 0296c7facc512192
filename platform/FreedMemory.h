#pragma once

namespace Platform
{
// Hands memory the allocator keeps after frees back to the system. Worker threads leave their freed
// buffers in arenas of their own, which otherwise stay resident after the threads end.
void ReturnFreedMemory();
} // namespace Platform
