#pragma once
// Hands the heap's free pages back to the system. The allocator keeps what was
// freed for later use, so after the big, short-lived work of loading (a navmesh
// bake, a scene's objects built and torn down) the resident size stays at that
// work's high-water mark. Called between levels, where a few milliseconds do not
// show; never per frame (the renderer keeps the heap's top for its frames).
namespace engine {

// True when the allocator released anything (always false where it cannot).
bool ReleaseFreeHeapPages();

}  // namespace engine
