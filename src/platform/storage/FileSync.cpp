#include "platform/storage/FileSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void FileSync::Changed() {
#ifdef __EMSCRIPTEN__
    // The page's script copies the data folder into IndexedDB, one copy at a time, and one more when
    // files changed during a copy.
    EM_ASM({
        if (Module.pmSyncFiles) Module.pmSyncFiles();
    });
#endif
}

}  // namespace engine
