#pragma once
// Which program and which content a run was made with, as hashes: a replay made
// by another build or over other content would not play to the same end.
#include <string>

class BuildIdentity {
public:
    // The running executable's bytes, hashed.
    static std::string Build();
    // Every file under the content folder (its relative path and bytes), hashed in path order.
    static std::string Content(const std::string& contentRoot);
};
