#pragma once
// Where written files outlive the program. On the desktop a file is kept once written. In the
// browser the data folder lives in memory over the page's IndexedDB: after every committed save
// it is copied there, so a reload or a closed tab keeps it.
namespace engine {

class FileSync {
public:
    // Files of the data folder have changed; keep them (in the browser: copy them out now).
    static void Changed();
};

}  // namespace engine
